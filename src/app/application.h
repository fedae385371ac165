#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class QQmlEngine;
class QQuickView;

namespace vantrel {

class TibranaAppState;
class WorkspaceScreenState;

struct ApplicationOptions {
    // Whether the OS credential store can be used; default: the platform check.
    std::function<QCoro::Task<bool>()> keychainAvailable = {};
};

// What the entry built; both objects live as long as the window.
struct ApplicationRoot {
    TibranaAppState *appState = nullptr;
    WorkspaceScreenState *screenState = nullptr;
};

// The entry of the library: the host gives it the window to fill once the platform services
// and channel handlers are registered. It installs the theme and the language, shows the root
// and starts loading the catalog.
ApplicationRoot startApplication(QQuickView *window, ApplicationOptions options = {});

// Where the library's QML module lives inside its resources.
inline constexpr const char *kQmlImportPath = "qrc:/qt/qml";
inline constexpr const char *kMainQmlUrl = "qrc:/qt/qml/Vantrel/Main.qml";

} // namespace vantrel
