#include "app/application.h"
#include "platform/memory_arena.h"
#include "dock_recents_cleaner.h"
#include "host_window.h"
#include "platform_registration.h"
#include "window_channel.h"

#include <QGuiApplication>

int main(int argc, char *argv[]) {
    vantrel::useOneMemoryArena();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vantrel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    QGuiApplication::setOrganizationName(QStringLiteral("orbelund"));

    vantrel::host::HostWindow window;
    vantrel::host::registerPlatformServices(&window);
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
