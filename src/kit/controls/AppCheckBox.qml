pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// A check box of the theme with its label on the right (plain text, wrapping). Named for
// assistive technology by its label, or by accessibleName when it has none.
CheckBox {
    id: control
    property string accessibleName: control.text

    spacing: 10
    padding: 0
    // The box alone (no text) still takes its own width.
    implicitWidth: Math.max(implicitContentWidth, implicitIndicatorWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight) + topPadding + bottomPadding
    font.pixelSize: 13
    Accessible.role: Accessible.CheckBox
    Accessible.name: control.accessibleName
    Accessible.checkable: true
    Accessible.checked: control.checked
    Accessible.ignored: !control.visible
    // Assistive technology's press and toggle are a click: the state changes and whoever
    // listens for the user's change hears it.
    Accessible.onPressAction: control.activate()
    Accessible.onToggleAction: control.activate()

    function activate() {
        if (!control.enabled)
            return;
        control.toggle();
        control.toggled();
        control.clicked();
    }

    indicator: Rectangle {
        x: control.leftPadding
        y: control.text === "" ? (control.height - height) / 2 : control.topPadding + 1
        implicitWidth: 18
        implicitHeight: 18
        radius: 4
        color: !control.enabled ? Theme.neutralTint
                                : (control.checkState !== Qt.Unchecked ? Theme.accent : Theme.surface)
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.focusOutline
                                          : (control.checkState !== Qt.Unchecked && control.enabled ? Theme.accent : Theme.outline)
        Icon {
            anchors.centerIn: parent
            width: 14
            height: 14
            visible: control.checkState === Qt.Checked
            name: "check"
            color: "white"
        }
        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 2
            radius: 1
            visible: control.checkState === Qt.PartiallyChecked
            color: "white"
        }
    }
    contentItem: AppLabel {
        leftPadding: control.text === "" ? 0 : control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: control.enabled ? Theme.text : Theme.mutedText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        // The box carries the name.
        Accessible.ignored: true
    }
}
