#include "app/application.h"
#include "platform/crash_dump_protection.h"
#include "platform/memory_arena.h"
#include "desktop_activation.h"
#include "dock_recents_cleaner.h"
#include "host_window.h"
#include "platform_registration.h"
#include "window_channel.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <cstdio>
#include <optional>

namespace {

// `--version` and `--help` are answered before the application object exists, so they work
// without a display. Every other argument is left to Qt (-platform, -style, …). Gives the exit
// status when the process is to end here.
std::optional<int> answerInformationalOptions(int argc, char *argv[]) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Opens one browser window per demo role, login form filled in."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version."));
    parser.addOption(help);
    parser.addOption(version);
    // Options of Qt's own are not known here: a failed parse still tells what it recognised.
    parser.parse(arguments);
    if (parser.isSet(help)) {
        // Without an application object the parser cannot name the program itself.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("vantrel"));
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("vantrel %s\n", VANTREL_VERSION);
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[]) {
    // Before anything that may hold a password is in memory.
    vantrel::protectFromCrashDumps();
    if (const std::optional<int> status = answerInformationalOptions(argc, argv))
        return *status;
    vantrel::useOneMemoryArena();
    // Qt's platform plugin takes the launch's startup id out of the environment as it starts.
    const QVariantMap launchData = vantrel::host::launchPlatformData();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vantrel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    QGuiApplication::setOrganizationName(QStringLiteral("orbelund"));
    // Task switchers match the window to the desktop entry, and so to its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vantrel::host::kApplicationId));
    // The embedded logo, the same image the installed icons are made from: no icon-theme
    // lookup at start-up.
    QGuiApplication::setWindowIcon(
        QIcon(QStringLiteral(":/qt/qml/Vantrel/assets/branding/tibrana_logo.png")));

    vantrel::host::HostWindow window;
    vantrel::host::registerPlatformServices(&window);
    vantrel::host::installWindowChannel(&window);
    vantrel::host::DockRecentsCleaner &cleaner = vantrel::host::DockRecentsCleaner::shared();
    vantrel::host::installDockChannel(cleaner);
    // The window's close (and a signal) has already stopped the demo browsers by the time the
    // application quits; the recent-apps list is tidied once more at the end.
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [&cleaner] { cleaner.cleanupOnApplicationTermination(); });

    // A second start in the same session brings the running window forward and leaves quietly.
    const vantrel::ApplicationRoot root = vantrel::startApplication(
        &window, {}, [&launchData](qint64 owner) {
            return vantrel::host::DesktopActivation::handOverTo(owner, launchData);
        });
    if (root.handedOver)
        return 0;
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
    vantrel::host::DesktopActivation::publish(&window);
    window.showCentered();
    return QGuiApplication::exec();
}
