pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vantrel.Controls
import Vantrel.Workspace

// The transient notice at the bottom of the window; a new message replaces the one showing.
// A popup of its own, stacked above every dialog: a dialog's notices (a check at Save, an
// address that must stay) are never under its backdrop or behind it. It takes neither the focus
// nor any input.
T.Popup {
    id: notice
    required property WorkspaceScreenState screenState
    property string text: ""

    parent: T.Overlay.overlay
    z: 1000
    modal: false
    dim: false
    focus: false
    closePolicy: T.Popup.NoAutoClose
    topPadding: 11
    bottomPadding: 11
    leftPadding: 18
    rightPadding: 18
    readonly property real areaWidth: parent ? parent.width : 0
    readonly property real areaHeight: parent ? parent.height : 0
    width: Math.min(implicitContentWidth + leftPadding + rightPadding, areaWidth - 48)
    height: implicitContentHeight + topPadding + bottomPadding
    x: (areaWidth - width) / 2
    y: areaHeight - height - 24

    // Assistive technology meets the notice as an alert named by its text, announced as it shows.
    // Its role: the popup's item, which assistive technology meets, reads it from here.
    readonly property int accessibleRole: Accessible.AlertMessage
    Binding {
        target: notice.contentItem ? notice.contentItem.parent : null
        property: "Accessible.name"
        value: notice.text
    }
    AccessibleAnnouncer {
        id: announcer
    }

    background: Rectangle {
        objectName: "transient-notice"
        radius: Theme.noticeRadius
        color: Theme.noticeBackground
    }
    contentItem: AppLabel {
        objectName: "transient-notice-text"
        text: notice.text
        color: "white"
        font.pixelSize: 13
        wrapMode: Text.Wrap
        // The notice itself carries the text.
        Accessible.ignored: true
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 160 * Theme.motion }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 160 * Theme.motion }
    }

    Connections {
        target: notice.screenState
        function onNoticeShown() {
            notice.text = notice.screenState.message;
            notice.open();
            announcer.announce(notice.contentItem.parent);
            hideTimer.restart();
        }
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: notice.close()
    }
}
