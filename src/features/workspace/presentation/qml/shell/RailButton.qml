pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// A 42×42 icon button of the rail; selected: tinted background, border and accent icon.
Pressable {
    id: button
    property string iconName: ""
    property string tip: ""
    property bool selected: false

    implicitWidth: 42
    implicitHeight: 42
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tip
    // The current section reads as a pressed toggle.
    Accessible.checkable: true
    Accessible.checked: button.selected
    readonly property bool accessibleCheckable: true
    readonly property bool accessibleChecked: button.selected
    Accessible.ignored: !visible

    background: Rectangle {
        radius: 10
        color: button.selected ? Theme.accentTint : (button.hovered && button.enabled ? "#E9EDF2" : "transparent")
        border.width: button.selected ? 1 : 0
        border.color: "#CFE3FC"
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            width: 21
            height: 21
            name: button.iconName
            color: !button.enabled ? Theme.mutedText : (button.selected ? Theme.accent : Theme.secondaryText)
        }
    }
    LazyHoverTip {
        target: button
        text: button.tip
        shown: button.hovered
        beside: true
    }
}
