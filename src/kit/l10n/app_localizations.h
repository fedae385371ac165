#pragma once

// The texts of one language. Every text of the interface is an English source text in the code,
// marked for the translation tools by a call of translate() with its context written out; a
// language's translations come from its compiled translation file. Texts handed out earlier (a
// notice on screen, an error message) keep the language they were made in; a text to be shown
// in whatever language is current when it is shown is kept as a TranslatableText.

#include "app_language.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

class QTranslator;

namespace vantrel {

class AppLocalizations {
public:
    // The texts of a language, made on first use and kept for the life of the process. A
    // language without translations (English, or one whose file cannot be read) gives the
    // source texts.
    static const AppLocalizations &of(const AppLanguage &language);

    ~AppLocalizations();
    AppLocalizations(const AppLocalizations &) = delete;
    AppLocalizations &operator=(const AppLocalizations &) = delete;

    const AppLanguage &language() const { return m_language; }
    // The language code alone: "en", "zh".
    QString localeName() const { return m_language.localeName(); }

    // The text in this language. With a count, the count's form is chosen and every "%n" is
    // the count as a plain decimal number.
    QString translate(const char *context, const char *source, const char *disambiguation = nullptr,
                      int count = -1) const;

    QString backupOperationFailed() const;

    // The translations, for the language holder to install for the views' own texts; none for
    // a language without them.
    QTranslator *translator() const { return m_translator.get(); }

private:
    explicit AppLocalizations(AppLanguage language);

    AppLanguage m_language;
    std::unique_ptr<QTranslator> m_translator;
};

class UnsupportedLocaleError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// By language code alone: a listed language's texts; a code of no listed language raises
// UnsupportedLocaleError.
const AppLocalizations &lookupAppLocalizations(const QLocale &locale);

// Puts the values into a text in one pass: "%1" … "%9" each take their value, and a value that
// itself holds "%2" is left as it is.
QString substituteArguments(const QString &text, const QStringList &values);

// A text to be put in a language when it is shown: a source text of a context, with its count
// and the values put into it (plain values, or texts of their own). The messages of fields and
// the notices a dialog keeps are held this way, so that they follow a change of language.
class TranslatableText {
public:
    // No text.
    TranslatableText() = default;

    // The source text of a context, marked for the translation tools.
    static TranslatableText translate(const char *context, const char *source,
                                      const char *disambiguation = nullptr, int count = -1);
    // A text that is the same in every language: a value the user typed, a message of a file.
    static TranslatableText literal(const QString &text);

    // The text with the next "%N" filled.
    TranslatableText arg(const QString &value) const;
    TranslatableText arg(const TranslatableText &text) const;

    QString in(const AppLocalizations &l10n) const;
    QString in(const AppLanguage &language) const { return in(AppLocalizations::of(language)); }

    bool isEmpty() const { return !m_source && m_literal.isEmpty(); }
    bool operator==(const TranslatableText &other) const;

private:
    struct Argument;

    const char *m_context = nullptr;
    const char *m_source = nullptr;
    const char *m_disambiguation = nullptr;
    int m_count = -1;
    QString m_literal;
    std::vector<std::shared_ptr<const Argument>> m_arguments;
};

struct TranslatableText::Argument {
    std::variant<QString, TranslatableText> value;
};

} // namespace vantrel
