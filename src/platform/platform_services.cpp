/*
 * Keeps the host's registrations in one process-wide Registry that the static setters fill and the
 * getters read. Setting a service again replaces the earlier one, while callers that already hold
 * its shared_ptr keep the old object alive.
 */
#include "platform_services.h"

#include "file_dialogs.h"
#include "secure_store.h"

#include <QStandardPaths>

namespace vantrel {

namespace {

struct Registry {
    PlatformServices::DirectoryProvider supportDirectory;
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<SecureStore> secureStore;
};

// Built on first use, so it is ready however early a setter runs.
Registry &registry() {
    static Registry instance;
    return instance;
}

} // namespace

QString PlatformServices::applicationSupportDirectory() {
    // The provider is asked on each call and its answer is not cached; an empty provider falls
    // back to Qt's location.
    if (const auto &provider = registry().supportDirectory)
        return provider();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void PlatformServices::setApplicationSupportDirectoryProvider(DirectoryProvider provider) {
    registry().supportDirectory = std::move(provider);
}

std::shared_ptr<FileDialogs> PlatformServices::fileDialogs() {
    return registry().fileDialogs;
}

void PlatformServices::setFileDialogs(std::shared_ptr<FileDialogs> dialogs) {
    registry().fileDialogs = std::move(dialogs);
}

std::shared_ptr<SecureStore> PlatformServices::secureStore() {
    return registry().secureStore;
}

void PlatformServices::setSecureStore(std::shared_ptr<SecureStore> store) {
    registry().secureStore = std::move(store);
}

} // namespace vantrel
