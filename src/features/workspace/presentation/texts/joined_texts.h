#pragma once

// Texts made of other texts: a list of names in a sentence, and two sentences in a row.

#include "kit/l10n/app_localizations.h"

#include <QStringList>

namespace vantrel {

// The names as a sentence lists them: ", " between two, " and " before the last, each quoted
// where the language quotes names.
TranslatableText joinedNamesText(const QStringList &names);
// The first sentence, then the second, spaced as the language spaces sentences.
TranslatableText twoSentencesText(const TranslatableText &first, const TranslatableText &second);

} // namespace vantrel
