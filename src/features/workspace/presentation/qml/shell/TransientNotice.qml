pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The transient notice at the bottom of the window; a new message replaces the one showing.
Rectangle {
    id: notice
    objectName: "transient-notice"
    required property WorkspaceScreenState screenState
    property string text: ""

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    width: Math.min(label.implicitWidth + 36, parent.width - 48)
    height: label.implicitHeight + 22
    radius: Theme.noticeRadius
    color: Theme.noticeBackground
    opacity: 0
    visible: opacity > 0

    AppLabel {
        id: label
        objectName: "transient-notice-text"
        anchors.fill: parent
        anchors.margins: 11
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        text: notice.text
        color: "white"
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }

    Connections {
        target: notice.screenState
        function onNoticeShown() {
            notice.text = notice.screenState.message;
            notice.opacity = 1;
            hideTimer.restart();
        }
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: notice.opacity = 0
    }
    Behavior on opacity {
        NumberAnimation { duration: 160 * Theme.motion }
    }
}
