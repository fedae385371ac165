#pragma once

class QQmlEngine;
class QQuickView;

namespace vantrel {

class TibranaAppState;
class WorkspaceScreenState;

// What the entry built; both objects live as long as the window.
struct ApplicationRoot {
    TibranaAppState *appState = nullptr;
    WorkspaceScreenState *screenState = nullptr;
};

// The entry of the library: the host gives it the window to fill once the platform services
// and channel handlers are registered. It installs the theme and the language, shows the root
// and starts loading the catalog.
ApplicationRoot startApplication(QQuickView *window);

// Where the library's QML module lives inside its resources.
inline constexpr const char *kQmlImportPath = "qrc:/qt/qml";
inline constexpr const char *kMainQmlUrl = "qrc:/qt/qml/Vantrel/Main.qml";

} // namespace vantrel
