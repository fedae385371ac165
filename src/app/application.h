#pragma once

#include <memory>

class QQmlEngine;
class QQuickView;

namespace vantrel {

class BrowserRunner;
class TibranaAppState;
class WorkspaceScreenState;

// What the entry built; both objects live as long as the window.
struct ApplicationRoot {
    TibranaAppState *appState = nullptr;
    WorkspaceScreenState *screenState = nullptr;
};

// The entry of the library: the host gives it the window to fill once the platform services
// and channel handlers are registered. It installs the theme and the language, shows the root
// and starts loading the catalog. The runs' browsers are started by the given runner, by
// default the local one (tests give one that starts no browser).
ApplicationRoot startApplication(QQuickView *window,
                                 std::shared_ptr<BrowserRunner> browserRunner = {});

// Where the library's QML module lives inside its resources.
inline constexpr const char *kQmlImportPath = "qrc:/qt/qml";
inline constexpr const char *kMainQmlUrl = "qrc:/qt/qml/Vantrel/Main.qml";

} // namespace vantrel
