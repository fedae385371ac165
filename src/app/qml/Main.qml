pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Controls
import Vantrel.Workspace

// The root of the interface (TibranaApp): the theme's window background, the one workspace
// screen in the current language.
Rectangle {
    id: root
    objectName: "app-root"
    required property TibranaAppState appState
    required property WorkspaceScreenState screenState
    color: Theme.windowBackground

    WorkspaceScreen {
        anchors.fill: parent
        screenState: root.screenState
    }
}
