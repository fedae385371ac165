pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// A 30×30 button of the notes toolbar showing an icon or a short text, its label as tooltip.
// A click leaves the focus in the editor (the action gives it back there anyway); Tab still
// reaches the button.
Pressable {
    id: control
    property string iconName: ""
    property string glyph: ""
    property string tip: ""

    implicitWidth: 30
    implicitHeight: 30
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.tip
    Accessible.ignored: !control.visible

    background: Rectangle {
        radius: 6
        color: control.down ? Theme.divider : (control.hovered ? Theme.neutralTint : "transparent")
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.focusOutline
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            visible: control.iconName !== ""
            width: 17
            height: 17
            name: control.iconName
            color: Theme.text
        }
        AppLabel {
            anchors.centerIn: parent
            visible: control.glyph !== ""
            text: control.glyph
            color: Theme.text
            font.pixelSize: 12
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
    }

    LazyHoverTip {
        target: control
        text: control.tip
        shown: control.hovered
    }
}
