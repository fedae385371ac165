pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// A 36×36 icon button with a secondary-text icon; its tooltip names it.
Pressable {
    id: control
    property string iconName: ""
    property string tip: ""
    property color iconColor: Theme.secondaryText
    property int iconSize: 18
    // Named by its tooltip unless a fuller name is given.
    property string accessibleName: tip

    implicitWidth: Theme.iconButtonSize
    implicitHeight: Theme.iconButtonSize
    hoverEnabled: true
    // Icon only: the action's name is the tooltip's text.
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.ignored: !visible

    background: Rectangle {
        radius: Theme.buttonRadius
        color: control.hovered && control.enabled ? Theme.neutralTint : "transparent"
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            width: control.iconSize
            height: control.iconSize
            name: control.iconName
            color: control.enabled ? control.iconColor : Theme.mutedText
        }
    }

    LazyHoverTip {
        target: control
        text: control.tip
        shown: control.hovered
    }
}
