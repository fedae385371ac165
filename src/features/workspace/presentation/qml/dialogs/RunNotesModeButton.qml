pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// One segment of the notes editor's mode switch: raised with dark text when it is the mode
// shown, flat and grey otherwise.
Pressable {
    id: control
    property bool current: false

    implicitWidth: implicitContentWidth + 28
    implicitHeight: 28
    hoverEnabled: true
    font.pixelSize: 12
    font.weight: Font.Medium
    readonly property int accessibleRole: Accessible.PageTab
    Accessible.role: Accessible.PageTab
    Accessible.name: control.text
    Accessible.selectable: true
    Accessible.selected: control.current
    Accessible.ignored: !control.visible

    background: Rectangle {
        radius: 6
        color: control.current ? Theme.surface : "transparent"
        border.width: control.visualFocus ? 2 : (control.current ? 1 : 0)
        border.color: control.visualFocus ? Theme.focusOutline : Theme.outline
        // A soft shadow under the raised segment.
        Rectangle {
            visible: control.current
            z: -1
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: parent.radius
            color: "#14253142"
        }
    }
    contentItem: AppLabel {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.current ? Theme.text : Theme.secondaryText
        Accessible.ignored: true
    }
}
