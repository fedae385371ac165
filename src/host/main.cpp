#include "app/application.h"
#include "dock_recents_cleaner.h"
#include "host_window.h"
#include "platform/platform_services.h"
#include "window_channel.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <exception>

namespace {

// Each registration runs in its own guard: a failure is printed and start goes on; the
// features that need the service report their own failure when used.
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

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vantrel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    QGuiApplication::setOrganizationName(QStringLiteral("orbelund"));

    registerService("the application directories", [] {
        vantrel::PlatformServices::setApplicationSupportDirectoryProvider(
            [] { return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation); });
    });

    vantrel::host::HostWindow window;
    vantrel::host::installWindowChannel(&window);
    vantrel::host::DockRecentsCleaner &cleaner = vantrel::host::DockRecentsCleaner::shared();
    vantrel::host::installDockChannel(cleaner);
    // At termination only the Dock is tidied; demo browsers stay open.
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [&cleaner] { cleaner.cleanupOnApplicationTermination(); });

    vantrel::startApplication(&window);
    window.showCentered();
    return QGuiApplication::exec();
}
