/*
 * Builds longer texts from translatable parts while leaving the language open until the result is
 * resolved.
 */
#include "joined_texts.h"

namespace vantrel {

// Grows the list from the left: three names a, b, c give "a", then "a, b", then "a, b and c" in
// English. One name stands alone, and an empty list gives a default-constructed text.
TranslatableText joinedNamesText(const QStringList &names) {
    TranslatableText list;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const TranslatableText name =
            TranslatableText::translate("JoinedTexts", "%1", "a name in the list").arg(names.at(i));
        if (i == 0) {
            list = name;
            continue;
        }
        const TranslatableText separator =
            i + 1 == names.size()
                ? TranslatableText::translate("JoinedTexts", " and ", "before the last name")
                : TranslatableText::translate("JoinedTexts", ", ", "between two names");
        list =
            TranslatableText::literal(QStringLiteral("%1%2%3")).arg(list).arg(separator).arg(name);
    }
    return list;
}

TranslatableText twoSentencesText(const TranslatableText &first, const TranslatableText &second) {
    return TranslatableText::translate("JoinedTexts", "%1 %2", "two sentences in a row")
        .arg(first)
        .arg(second);
}

} // namespace vantrel
