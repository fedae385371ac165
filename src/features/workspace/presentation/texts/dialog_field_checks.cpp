/*
 * Checks the text of a dialog field and returns either nothing or a message not yet tied to a
 * language.
 */
#include "dialog_field_checks.h"

#include "features/workspace/domain/web_address.h"

namespace vantrel {

// Whitespace counts as missing: a field holding only blanks gets the message.
std::optional<TranslatableText> requiredMessage(const QString &text) {
    if (!text.trimmed().isEmpty())
        return std::nullopt;
    return TranslatableText::translate("DialogFieldChecks", "This field is required");
}

std::optional<TranslatableText> urlMessage(const QString &text) {
    if (isWebAddress(text))
        return std::nullopt;
    const QString example = QString::fromLatin1(kExampleDemoUrl);
    // The example address is filled in as an argument, so translations carry only the %1
    // placeholder.
    return TranslatableText::translate("DialogFieldChecks", "Enter a complete URL such as %1")
        .arg(example);
}

std::optional<TranslatableText> pathOrUrlMessage(const QString &text) {
    if (isPathOrWebAddress(text))
        return std::nullopt;
    return TranslatableText::translate(
        "DialogFieldChecks",
        "Use a path such as /login, or an address that starts with http:// or https://.");
}

} // namespace vantrel
