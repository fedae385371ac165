#pragma once

#include <QString>

class QQmlEngine;
class QQuickView;

namespace vantrel {

// The entry of the library: the host gives it the window to fill once the platform services
// and channel handlers are registered.
void startApplication(QQuickView *window);

// Where the library's QML module lives inside its resources.
inline constexpr const char *kQmlImportPath = "qrc:/qt/qml";
inline constexpr const char *kMainQmlUrl = "qrc:/qt/qml/Vantrel/Main.qml";

} // namespace vantrel
