pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls

// A setting that is on or off: a title and a smaller explanation on the left, the switch on
// the right. The whole row toggles; it is named by its title and described by the explanation.
Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property alias checked: toggle.checked
    property alias toggle: toggle
    signal toggled(bool checked)

    function activate() {
        if (!toggle.enabled)
            return;
        toggle.toggle();
        root.toggled(toggle.checked);
    }

    Layout.fillWidth: true
    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight) + 8

    ColumnLayout {
        id: texts
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppLabel {
            Layout.fillWidth: true
            text: root.title
            color: Theme.text
            font.pixelSize: 13
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        AppLabel {
            Layout.fillWidth: true
            text: root.subtitle
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.activate()
    }
    Switch {
        id: toggle
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        padding: 0
        Accessible.role: Accessible.CheckBox
        Accessible.name: root.title
        Accessible.description: root.subtitle
        Accessible.checkable: true
        Accessible.checked: toggle.checked
        onToggled: root.toggled(toggle.checked)
        // Assistive technology's press and toggle are a click on the row.
        Accessible.onPressAction: root.activate()
        Accessible.onToggleAction: root.activate()
        indicator: Rectangle {
            implicitWidth: 38
            implicitHeight: 22
            radius: 11
            color: toggle.checked ? Theme.accent : "#C9D2DD"
            border.width: toggle.visualFocus ? 2 : 0
            border.color: Theme.focusOutline
            Rectangle {
                x: toggle.checked ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                radius: 8
                color: "white"
                Behavior on x { NumberAnimation { duration: 120 * Theme.motion } }
            }
        }
    }
}
