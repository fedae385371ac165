pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls

// One of the project's password storage preferences: a radio mark and a one-line label.
Pressable {
    id: control
    property bool selected: false

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 40
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    readonly property int accessibleRole: Accessible.RadioButton
    Accessible.role: Accessible.RadioButton
    Accessible.name: control.text
    Accessible.checkable: true
    Accessible.checked: control.selected
    readonly property bool accessibleCheckable: true
    readonly property bool accessibleChecked: control.selected
    Accessible.ignored: !visible

    background: Rectangle {
        radius: 9
        color: control.selected ? Theme.accentTint : (control.hovered && control.enabled ? Theme.neutralTint : Theme.surface)
        border.width: control.selected || control.visualFocus ? 1.5 : 1
        border.color: control.visualFocus ? Theme.focusOutline : (control.selected ? Theme.accent : Theme.outline)
    }
    contentItem: RowLayout {
        spacing: 8
        Rectangle {
            Layout.leftMargin: 12
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            radius: 8
            color: "white"
            border.width: control.selected ? 5 : 1.5
            border.color: control.selected ? Theme.accent : Theme.mutedText
        }
        AppLabel {
            Layout.fillWidth: true
            Layout.rightMargin: 10
            text: control.text
            color: control.selected ? Theme.accent : Theme.text
            font.pixelSize: 13
            font.weight: control.selected ? Font.DemiBold : Font.Normal
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
