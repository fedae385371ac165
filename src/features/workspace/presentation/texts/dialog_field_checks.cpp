/*
 * Checks the text of dialog fields, ignoring surrounding spaces, and returns a message in both
 * languages when a check fails.
 */
#include "dialog_field_checks.h"

#include <QUrl>

namespace vantrel {

std::optional<LocalizedText> requiredMessage(const QString &text) {
    if (!text.trimmed().isEmpty())
        return std::nullopt;
    return LocalizedText{QStringLiteral("This field is required"), QStringLiteral("此项不能为空")};
}

std::optional<LocalizedText> urlMessage(const QString &text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // "demo.example.com" fails for lack of a scheme, and "mailto:user" for lack of an authority.
    if (url.isValid() && !url.scheme().isEmpty() && !url.authority().isEmpty())
        return std::nullopt;
    const QString example = QString::fromLatin1(kExampleDemoUrl);
    return LocalizedText{QStringLiteral("Enter a complete URL such as ") + example,
                         QStringLiteral("请输入完整地址，例如 ") + example};
}

} // namespace vantrel
