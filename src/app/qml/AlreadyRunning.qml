pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls

// The small window of a second copy of the app on a workspace another copy already uses: it
// says so and closes. The text is given by the entry in the system's language.
Rectangle {
    id: root
    objectName: "already-running"
    required property string message
    required property string closeLabel
    signal dismissed()
    implicitWidth: 460
    implicitHeight: 150
    color: Theme.windowBackground
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.message

    AppLabel {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        text: root.message
        wrapMode: Text.Wrap
    }

    AppButton {
        objectName: "already-running-close"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        kind: "filled"
        text: root.closeLabel
        focus: true
        onClicked: root.dismissed()
        Keys.onEscapePressed: root.dismissed()
    }
}
