pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// A rounded chip with an environment's dot and name, or the caller's fallback text without a
// dot where there is no environment. At most 168 wide.
Rectangle {
    id: chip
    property var environment: ({})
    property string fallbackText: ""
    readonly property bool hasEnvironment: environment !== undefined && environment !== null && environment.id !== undefined

    implicitWidth: Math.min(168, row.implicitWidth + 20)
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
            text: chip.hasEnvironment ? chip.environment.name : chip.fallbackText
            color: Theme.secondaryText
            font.pixelSize: 12
            elide: Text.ElideRight
            width: Math.min(implicitWidth, 168 - 20 - (chip.hasEnvironment ? 14 : 0))
        }
    }
}
