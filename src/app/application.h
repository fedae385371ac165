#pragma once

#include <functional>
#include <memory>

class QLocale;
class QQmlEngine;
class QQuickView;

#include <QFont>
#include <QList>
#include <QString>

namespace vantrel {

class BrowserRunner;
class TibranaAppState;
class WorkspaceScreenState;

// What the entry built; the objects live as long as the window.
struct ApplicationRoot {
    TibranaAppState *appState = nullptr;
    WorkspaceScreenState *screenState = nullptr;
    // Set when another copy of the app owns the data directory: nothing was read or built, the
    // reason was written to stderr and, where there is a display, the window holds a small
    // message that closes it. The process is to exit with status 1.
    bool refused = false;
    // Set with `refused` when the copy that owns the data directory took the start over (it came
    // forward on the desktop): nothing was shown, and the process is to exit with status 0.
    bool handedOver = false;
};

// Asked, when another live process owns the data directory, to hand the start over to it
// (given its process id); true when it did, and the refused start then shows nothing.
using HandOverToOwner = std::function<bool(qint64 ownerProcessId)>;

// The entry of the library: the host gives it the window to fill once the platform services
// and channel handlers are registered. It takes the data directory's lock, installs the theme
// and the language, shows the root and reads the catalog once the first frame is out. SIGTERM, SIGINT, SIGHUP and
// the end of the desktop session leave as closing the window does. The runs' browsers are
// started by the given runner, by default the local one (tests give one that starts no
// browser). A start refused because another copy owns the data directory is first offered to
// `handOverToOwner`, when given.
ApplicationRoot startApplication(QQuickView *window,
                                 std::shared_ptr<BrowserRunner> browserRunner = {},
                                 const HandOverToOwner &handOverToOwner = {});

// A size and weight of text the window's first frame shows, in the application's font.
struct FirstFrameTextStyle {
    int pixelSize = 0;
    QFont::Weight weight = QFont::Normal;
    friend bool operator==(const FirstFrameTextStyle &, const FirstFrameTextStyle &) = default;
};

// The text styles of the window's first frame, whose fonts are opened ahead of it.
QList<FirstFrameTextStyle> firstFrameTextStyles();

// The message of a refused start, in the language of the locale.
QString alreadyRunningMessage(const QLocale &locale, qint64 processId);

// Where the library's QML module lives inside its resources.
inline constexpr const char *kQmlImportPath = "qrc:/qt/qml";
inline constexpr const char *kMainQmlUrl = "qrc:/qt/qml/Vantrel/Main.qml";

} // namespace vantrel
