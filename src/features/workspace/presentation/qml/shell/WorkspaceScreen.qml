pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The one screen: rail, sidebar (from 940 wide), the top bar over the page, and the
// inspector (from 1460 wide, with projects and a non-empty list in the section).
Item {
    id: screen
    objectName: "workspace-screen"
    required property WorkspaceScreenState screenState
    property string locale: "en"
    signal localeChosen(string locale)

    readonly property bool hasProjects: screenState.hasProjects
    readonly property bool sidebarShown: ShellRules.showsSidebar(width)
    readonly property bool inspectorShown: ShellRules.showsInspector(width, hasProjects, screenState.sectionListCount)

    Row {
        anchors.fill: parent

        GlobalRail {
            height: parent.height
            section: screen.screenState.section
            hasProjects: screen.hasProjects
            locale: screen.locale
            backupDialogOpen: screen.screenState.backupDialogOpen
            onSectionChosen: section => screen.screenState.selectSectionByIndex(section)
            onLocaleChosen: locale => screen.localeChosen(locale)
            onAboutRequested: screen.screenState.openAboutLegalDialog()
        }

        ProjectSidebar {
            visible: screen.sidebarShown && screen.hasProjects
            width: visible ? ShellRules.sidebarWidth : 0
            height: parent.height
            screenState: screen.screenState
        }
        ZeroProjectSidebar {
            visible: screen.sidebarShown && !screen.hasProjects
            width: visible ? ShellRules.sidebarWidth : 0
            height: parent.height
            companyName: screen.screenState.companyName
        }

        Column {
            width: screen.width - ShellRules.railWidth - (screen.sidebarShown ? ShellRules.sidebarWidth : 0)
                   - (screen.inspectorShown ? ShellRules.inspectorWidth : 0)
            height: parent.height
            WorkspaceTopBar {
                width: parent.width
                screenState: screen.screenState
            }
            SectionPage {
                visible: screen.hasProjects
                width: parent.width
                height: visible ? parent.height - ShellRules.topBarHeight : 0
                screenState: screen.screenState
            }
            NoProjectPage {
                visible: !screen.hasProjects
                width: parent.width
                height: visible ? parent.height - ShellRules.topBarHeight : 0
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
        }
    }

    TransientNotice {
        screenState: screen.screenState
    }
}
