pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// A rounded chip with an environment's dot and name, or the caller's fallback text without a
// dot where there is no environment. At most 168 wide; given less, the text ends in an
// ellipsis inside the chip.
Rectangle {
    id: chip
    property var environment: ({})
    property string fallbackText: ""
    readonly property bool hasEnvironment: environment !== undefined && environment !== null && environment.id !== undefined

    // The dot and the space after it, where there is a dot.
    readonly property real dotSpace: hasEnvironment ? 14 : 0

    implicitWidth: Math.min(168, label.implicitWidth + dotSpace + 20)
    implicitHeight: 24
    radius: 12
    color: Theme.neutralTint
    border.color: Theme.divider

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 10
        spacing: 6
        EnvironmentDot {
            visible: chip.hasEnvironment
            kindColor: chip.hasEnvironment ? chip.environment.color : "transparent"
            anchors.verticalCenter: parent.verticalCenter
        }
        AppLabel {
            id: label
            text: chip.hasEnvironment ? chip.environment.name : chip.fallbackText
            color: Theme.secondaryText
            font.pixelSize: 12
            elide: Text.ElideRight
            width: Math.max(0, Math.min(implicitWidth, chip.width - chip.dotSpace - 20))
        }
    }
}
