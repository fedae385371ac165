/*
 * Fills the static slots of PlatformServices with the objects behind the library's file dialogs,
 * secure store and data directory, each made inside its own guarded step.
 */
#include "platform_registration.h"

#include "platform/secure_store.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform_services.h"
#include "quick_file_dialogs.h"

#include <QStandardPaths>

#include <exception>

namespace vantrel::host {

namespace {

// The catch-all also takes exceptions that do not derive from std::exception; they carry no
// what(), so the message names just the service.
template <typename Registration> void registerService(const char *name, Registration registration) {
    try {
        registration();
    } catch (const std::exception &error) {
        qWarning("Could not register %s: %s", name, error.what());
    } catch (...) {
        qWarning("Could not register %s", name);
    }
}

} // namespace

void registerPlatformServices(QQuickView *window) {
    registerService("the file dialogs", [window] {
        PlatformServices::setFileDialogs(std::make_shared<QuickFileDialogs>(window));
    });
    registerService("the secure store", [] {
        PlatformServices::setSecureStore(
            std::make_shared<KeychainSecureStore>(QString::fromLatin1(kCredentialServiceName)));
    });
    registerService("the application directories", [] {
        // A function is passed rather than a path: Qt derives this location from the organization
        // and application names, which must be set before it is called.
        PlatformServices::setApplicationSupportDirectoryProvider(
            [] { return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation); });
    });
}

} // namespace vantrel::host
