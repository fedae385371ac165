pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The rail: logo, the three sections, then data backup, language and About.
Rectangle {
    id: rail
    required property WorkspaceScreenState screenState
    property bool backupAvailable: false
    signal backupRequested()
    signal sectionChosen(int section)
    signal aboutRequested()

    implicitWidth: ShellRules.railWidth
    color: Theme.surface

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.outline
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        ProductLogo {
            size: 44
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Item { width: 1; height: 10 }
        Repeater {
            model: rail.screenState.sections
            delegate: RailButton {
                required property var modelData
                objectName: "nav-" + modelData.name
                iconName: modelData.icon
                tip: modelData.label
                enabled: modelData.enabled
                selected: modelData.selected
                onClicked: rail.sectionChosen(modelData.section)
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        RailButton {
            objectName: "data-backup-button"
            iconName: "backup"
            tip: qsTr("Data backup & restore")
            selected: rail.screenState.backupDialogOpen
            enabled: rail.backupAvailable
            onClicked: rail.backupRequested()
        }
        LocaleMenu {}
        RailButton {
            objectName: "about-legal-button"
            iconName: "info"
            tip: qsTr("About & legal")
            onClicked: rail.aboutRequested()
        }
    }
}
