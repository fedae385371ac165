#include "dialog_field_checks.h"

#include <QUrl>

namespace vantrel {

std::optional<TranslatableText> requiredMessage(const QString &text) {
    if (!text.trimmed().isEmpty())
        return std::nullopt;
    return TranslatableText::translate("DialogFieldChecks", "This field is required");
}

std::optional<TranslatableText> urlMessage(const QString &text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() && !url.authority().isEmpty())
        return std::nullopt;
    const QString example = QString::fromLatin1(kExampleDemoUrl);
    return TranslatableText::translate("DialogFieldChecks", "Enter a complete URL such as %1")
        .arg(example);
}

} // namespace vantrel
