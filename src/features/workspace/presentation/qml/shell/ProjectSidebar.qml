pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// The project sidebar: company header, projects heading, the project selector, project
// settings, the section's title and summary, and the project's counts at the bottom.
Rectangle {
    id: sidebar
    objectName: "project-sidebar"
    required property WorkspaceScreenState screenState
    property bool addProjectAvailable: false
    signal addProjectRequested()
    property bool editCompanyAvailable: false
    signal editCompanyRequested()
    property bool projectSettingsAvailable: false
    signal projectSettingsRequested()
    readonly property var project: screenState.currentProject
    color: Theme.sidebarBackground

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.outline
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        anchors.topMargin: 22
        spacing: 14

        CompanyWorkspaceHeader {
            width: parent.width
            companyName: sidebar.screenState.companyName
            editAvailable: sidebar.editCompanyAvailable
            onEditRequested: sidebar.editCompanyRequested()
        }
        ProjectSectionHeader {
            width: parent.width
            addAvailable: sidebar.addProjectAvailable
            onAddRequested: sidebar.addProjectRequested()
        }

        Pressable {
            id: selector
            objectName: "project-selector"
            width: parent.width
            implicitHeight: 58
            hoverEnabled: true
            readonly property int accessibleRole: Accessible.ComboBox
            Accessible.role: Accessible.ComboBox
            Accessible.ignored: !visible
            Accessible.name: qsTr("Project: %1").arg(sidebar.project.name ?? "")
            onClicked: projectMenu.open()
            background: Rectangle {
                radius: 10
                color: Theme.surface
                border.color: selector.hovered || projectMenu.visible ? "#C9D3DF" : Theme.outline
            }
            contentItem: Item {}
            Item {
                anchors.fill: parent
                ProjectGlyph {
                    id: glyph
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: sidebar.project.glyph ?? ""
                }
                Column {
                    anchors.left: glyph.right
                    anchors.leftMargin: 10
                    anchors.right: chevron.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppLabel {
                        objectName: "current-project-name"
                        width: parent.width
                        text: sidebar.project.name ?? ""
                        color: Theme.text
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    AppLabel {
                        width: parent.width
                        visible: text !== ""
                        text: sidebar.project.description ?? ""
                        color: Theme.secondaryText
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
                Icon {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    name: "chevron-down"
                }
            }
            LazyHoverTip {
                target: selector
                text: qsTr("Projects")
                shown: selector.hovered && !projectMenu.visible
            }

            AppPopupMenu {
                id: projectMenu
                y: selector.height + 4
                width: 216
                Repeater {
                    model: sidebar.screenState.projectList
                    delegate: AppMenuRow {
                        id: projectRow
                        choice: true
                        required property string id
                        required property string name
                        required property string glyph
                        required property bool current
                        objectName: "project-option-" + projectRow.id
                        text: projectRow.name
                        checked_: projectRow.current
                        leading: ProjectGlyph {
                            size: 24
                            glyph: projectRow.glyph
                        }
                        onClicked: {
                            projectMenu.close();
                            sidebar.screenState.selectProjectById(projectRow.id);
                        }
                    }
                }
            }
        }

        AppButton {
            objectName: "project-settings-button"
            width: parent.width
            kind: "outlined"
            iconName: "settings"
            text: qsTr("Project settings")
            enabled: sidebar.projectSettingsAvailable
            onClicked: sidebar.projectSettingsRequested()
        }

        Rectangle { width: parent.width; height: 1; color: Theme.divider }

        Column {
            width: parent.width
            spacing: 4
            AppLabel {
                objectName: "sidebar-section-title"
                text: sidebar.screenState.sectionTitle
                color: Theme.text
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            AppLabel {
                text: sidebar.screenState.sectionSummary
                color: Theme.secondaryText
                font.pixelSize: 12
            }
        }
    }

    Row {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 18
        spacing: 14
        AppLabel {
            objectName: "sidebar-scenario-count"
            text: sidebar.screenState.scenarioCountText
            color: Theme.secondaryText
            font.pixelSize: 12
        }
        AppLabel {
            objectName: "sidebar-role-count"
            text: sidebar.screenState.roleCountText
            color: Theme.secondaryText
            font.pixelSize: 12
        }
    }
}
