pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The one screen: rail, sidebar (from 940 wide), the top bar over the page, and the
// inspector (from 1460 wide, with projects and a non-empty list in the section). Sidebars and
// pages that are not shown are not created: nothing hidden lingers in the item tree or before
// assistive technology, and start-up builds only what the first frame shows.
Item {
    id: screen
    objectName: "workspace-screen"
    required property WorkspaceScreenState screenState

    readonly property bool hasProjects: screenState.hasProjects
    readonly property bool sidebarShown: ShellRules.showsSidebar(width)
    readonly property bool inspectorShown: ShellRules.showsInspector(width, hasProjects, screenState.sectionListCount)
    readonly property bool showsScenarios: screenState.sectionName === "scenarios"
    readonly property bool showsAccounts: screenState.sectionName === "accounts"
    readonly property bool showsRuns: screenState.sectionName === "runs"

    Row {
        anchors.fill: parent

        GlobalRail {
            height: parent.height
            screenState: screen.screenState
            onSectionChosen: section => screen.screenState.selectSectionByIndex(section)
            backupAvailable: true
            onAboutRequested: screen.screenState.openAboutLegalDialog()
            onBackupRequested: screen.screenState.transfers.openDataBackup()
        }

        // A repeater of at most one: the sidebar exists only while it is shown.
        Repeater {
            model: screen.sidebarShown && screen.hasProjects ? 1 : 0
            delegate: ProjectSidebar {
                width: ShellRules.sidebarWidth
                height: screen.height
                screenState: screen.screenState
                editCompanyAvailable: true
                onEditCompanyRequested: screen.screenState.editing.editCompanyName()
                addProjectAvailable: true
                onAddProjectRequested: screen.screenState.editing.addProject()
                projectSettingsAvailable: true
                onProjectSettingsRequested: screen.screenState.editing.editCurrentProject()
            }
        }
        Repeater {
            model: screen.sidebarShown && !screen.hasProjects ? 1 : 0
            delegate: ZeroProjectSidebar {
                width: ShellRules.sidebarWidth
                height: screen.height
                companyName: screen.screenState.companyName
                editCompanyAvailable: true
                onEditCompanyRequested: screen.screenState.editing.editCompanyName()
                addProjectAvailable: true
                onAddProjectRequested: screen.screenState.editing.addProject()
            }
        }

        Column {
            id: pageColumn
            width: screen.width - ShellRules.railWidth - (screen.sidebarShown ? ShellRules.sidebarWidth : 0)
                   - (screen.inspectorShown ? ShellRules.inspectorWidth : 0)
            height: parent.height
            WorkspaceTopBar {
                width: parent.width
                screenState: screen.screenState
                manageEnvironmentsAvailable: true
                onManageEnvironmentsRequested: screen.screenState.editing.editCurrentProject()
            }
            PageLoader {
                file: "ScenarioPage.qml"
                wanted: screen.hasProjects && screen.showsScenarios
                width: pageColumn.width
                height: pageColumn.height - ShellRules.topBarHeight
                screenState: screen.screenState
            }
            PageLoader {
                file: "AccountPage.qml"
                wanted: screen.hasProjects && screen.showsAccounts
                width: pageColumn.width
                height: pageColumn.height - ShellRules.topBarHeight
                screenState: screen.screenState
            }
            PageLoader {
                file: "RunsPage.qml"
                wanted: screen.hasProjects && screen.showsRuns
                width: pageColumn.width
                height: pageColumn.height - ShellRules.topBarHeight
                screenState: screen.screenState
            }
            Repeater {
                model: screen.hasProjects ? 0 : 1
                delegate: NoProjectPage {
                    width: pageColumn.width
                    height: pageColumn.height - ShellRules.topBarHeight
                    createProjectAvailable: true
                    onCreateProjectRequested: screen.screenState.editing.addProject()
                }
            }
        }

        Rectangle {
            objectName: "inspector-panel"
            visible: screen.inspectorShown
            width: visible ? ShellRules.inspectorWidth : 0
            height: parent.height
            color: Theme.surface
            Rectangle {
                width: 1
                height: parent.height
                color: Theme.outline
            }
            PageLoader {
                file: "ScenarioDetailPanel.qml"
                wanted: screen.inspectorShown && screen.showsScenarios
                width: ShellRules.inspectorWidth
                height: screen.height
                screenState: screen.screenState
            }
            PageLoader {
                file: "AccountDetailPanel.qml"
                wanted: screen.inspectorShown && screen.showsAccounts
                width: ShellRules.inspectorWidth
                height: screen.height
                screenState: screen.screenState
            }
            PageLoader {
                file: "RunDetailPanel.qml"
                wanted: screen.inspectorShown && screen.showsRuns
                width: ShellRules.inspectorWidth
                height: screen.height
                screenState: screen.screenState
            }
        }
    }

    WorkspaceLaunchOverlay {
        anchors.fill: parent
        screenState: screen.screenState
    }

    TransientNotice {
        screenState: screen.screenState
    }
}
