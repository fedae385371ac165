#include "platform_services.h"

#include <QStandardPaths>

namespace vantrel {

namespace {
PlatformServices::DirectoryProvider &supportDirectoryProvider() {
    static PlatformServices::DirectoryProvider provider;
    return provider;
}
} // namespace

QString PlatformServices::applicationSupportDirectory() {
    if (const auto &provider = supportDirectoryProvider())
        return provider();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void PlatformServices::setApplicationSupportDirectoryProvider(DirectoryProvider provider) {
    supportDirectoryProvider() = std::move(provider);
}

} // namespace vantrel
