#include "web_address.h"

#include <QUrl>

namespace vantrel {

bool isWebAddress(const QString &text) {
    const QUrl url(text.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isPathOrWebAddress(const QString &text) {
    const QString trimmed = text.trimmed();
    // An empty QUrl counts as invalid; as a reference it is the base itself.
    if (trimmed.isEmpty())
        return true;
    const QUrl url(trimmed);
    if (!url.isValid())
        return false;
    if (!url.scheme().isEmpty())
        return isWebAddress(trimmed);
    // "//host/path" keeps the base's scheme but names a host of its own.
    return !trimmed.startsWith(QLatin1String("//"));
}

QString resolvedEntryAddress(const QString &baseUrl, const QString &entryPath) {
    return QUrl(baseUrl).resolved(QUrl(entryPath)).toString(QUrl::FullyEncoded);
}

} // namespace vantrel
