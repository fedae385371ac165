#include "app/application.h"
#include "platform/memory_arena.h"
#include "dock_recents_cleaner.h"
#include "host_window.h"
#include "platform_registration.h"
#include "window_channel.h"

#include <QGuiApplication>
#include <QScreen>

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
    // The window's close (and a signal) has already stopped the demo browsers by the time the
    // application quits; the recent-apps list is tidied once more at the end.
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [&cleaner] { cleaner.cleanupOnApplicationTermination(); });

    const vantrel::ApplicationRoot root = vantrel::startApplication(&window);
    if (root.refused) {
        // Another copy owns the workspace: its message shows until closed, then exit 1.
        if (window.rootObject()) {
            if (const QScreen *screen = window.screen()) {
                const QRect area = screen->availableGeometry();
                window.setPosition(area.center() - QPoint(window.width() / 2, window.height() / 2));
            }
            window.show();
            QGuiApplication::exec();
        }
        return 1;
    }
    window.showCentered();
    return QGuiApplication::exec();
}
