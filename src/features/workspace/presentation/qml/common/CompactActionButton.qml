pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// A 28×28 icon button; its label is its tooltip and its name for assistive technology. Without
// an action it is disabled and grey.
Pressable {
    id: control
    property string iconName: ""
    property string label: ""
    property color iconColor: Theme.secondaryText
    property bool available: true

    implicitWidth: 28
    implicitHeight: 28
    enabled: available
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.label
    Accessible.ignored: !control.visible

    background: Rectangle {
        radius: 6
        color: control.hovered && control.enabled ? Theme.neutralTint : "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.focusOutline
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            width: 16
            height: 16
            name: control.iconName
            color: control.enabled ? control.iconColor : Theme.mutedText
        }
    }
    LazyHoverTip {
        target: control
        text: control.label
        shown: control.hovered
    }
}
