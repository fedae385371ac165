#pragma once

// A language made at test time from the translation files: every text is its English source
// (or, for a count, its English forms) between ⟦ and ⟧, so that a text on screen without the
// marks is one that does not go through the translations.

#include <QString>

namespace vantrel::test {

inline constexpr char16_t kPseudoOpen = u'⟦';
inline constexpr char16_t kPseudoClose = u'⟧';

// Writes the pseudo-language's translation file from the Chinese one (the marked texts) and
// the English one (the forms of counts) and compiles it with lrelease into the folder. Returns
// the compiled file, or an empty string with the reason in `error`.
QString buildPseudoLanguage(const QString &translationsDirectory, const QString &lrelease,
                            const QString &folder, QString *error);

} // namespace vantrel::test
