pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// Covers the window while a demo template starts: the screen behind is veiled and dimmed, no
// click or key reaches it, and a panel says how many role windows are opening. It fades in over
// 180 ms and out over 140 ms; its content exists only while it shows.
Item {
    id: overlay
    objectName: "launch-overlay"
    required property WorkspaceScreenState screenState
    readonly property bool shown: screenState.launchOverlayVisible

    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity {
        NumberAnimation {
            duration: (overlay.shown ? 180 : 140) * Theme.motion
            easing.type: Easing.OutCubic
        }
    }

    // A repeater of at most one: the cover exists only while the overlay shows.
    Repeater {
        model: overlay.visible ? 1 : 0
        delegate: FocusScope {
            id: cover
            width: overlay.width
            height: overlay.height
            focus: true
            Component.onCompleted: cover.forceActiveFocus()
            // Keys stop here: nothing behind can be launched, stopped or deleted meanwhile.
            Keys.onPressed: event => event.accepted = true
            Keys.onShortcutOverride: event => event.accepted = true
            // Nor does assistive technology: it meets the panel alone, announced by its title.
            AccessibleModal {
                item: panel
                active: true
            }

            // A frosted veil and a dim: the screen stays recognisable but recedes.
            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(1, 1, 1, 0.55)
            }
            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(Theme.backdrop.r, Theme.backdrop.g, Theme.backdrop.b, 0.28)
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                preventStealing: true
                onWheel: wheel => wheel.accepted = true
            }

            Rectangle {
                objectName: "launch-overlay-panel"
                anchors.centerIn: parent
                width: 360
                height: panelColumn.implicitHeight + 56
                radius: 16
                color: Theme.surface
                border.color: Theme.outline
                id: panel
                Accessible.role: Accessible.Dialog
                Accessible.name: overlay.screenState.launchOverlayTitle
                Accessible.description: overlay.screenState.launchOverlayLine

                Column {
                    id: panelColumn
                    anchors.centerIn: parent
                    width: parent.width - 56
                    spacing: 12
                    BusyIndicator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 40
                        height: 40
                        running: true
                        palette.dark: Theme.accent
                        Accessible.ignored: true
                    }
                    AppLabel {
                        objectName: "launch-overlay-title"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: overlay.screenState.launchOverlayTitle
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: Theme.text
                        Accessible.ignored: true
                    }
                    AppLabel {
                        objectName: "launch-overlay-line"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: overlay.screenState.launchOverlayLine
                        color: Theme.secondaryText
                        Accessible.ignored: true
                    }
                    // An indeterminate bar: a segment sweeping along a thin track.
                    Rectangle {
                        width: parent.width
                        height: 4
                        radius: 2
                        color: Theme.accentTint
                        clip: true
                        Accessible.ignored: true
                        Rectangle {
                            id: sweep
                            width: parent.width * 0.3
                            height: parent.height
                            radius: 2
                            color: Theme.accent
                            NumberAnimation on x {
                                from: -sweep.width
                                to: panelColumn.width
                                duration: 1200
                                loops: Animation.Infinite
                                running: Theme.motion > 0
                                easing.type: Easing.InOutQuad
                            }
                        }
                    }
                }
            }
        }
    }
}
