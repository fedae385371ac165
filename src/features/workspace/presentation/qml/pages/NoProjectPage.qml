pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The page while there are no projects.
Item {
    id: page
    objectName: "no-project-state"
    property bool createProjectAvailable: false
    signal createProjectRequested()

    EmptyState {
        anchors.fill: parent
        iconName: "folder"
        title: qsTr("No projects yet")
        message: qsTr("Create your first project to manage accounts, demo templates, and run instances.")
        primaryLabel: qsTr("Create first project")
        primaryIcon: "plus"
        primaryKey: "no-project-create-button"
        primaryAvailable: page.createProjectAvailable
        onPrimaryRequested: page.createProjectRequested()
        footnote: qsTr("After creation, add or bulk-import role accounts first.")
    }
}
