pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The sidebar while there are no projects.
Rectangle {
    id: sidebar
    objectName: "zero-project-sidebar"
    property string companyName: ""
    property bool addProjectAvailable: false
    signal addProjectRequested()
    property bool editCompanyAvailable: false
    signal editCompanyRequested()
    color: Theme.sidebarBackground

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.outline
    }
    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        anchors.topMargin: 22
        spacing: 18
        CompanyWorkspaceHeader {
            width: parent.width
            companyName: sidebar.companyName
            editAvailable: sidebar.editCompanyAvailable
            onEditRequested: sidebar.editCompanyRequested()
        }
        ProjectSectionHeader {
            width: parent.width
            addAvailable: sidebar.addProjectAvailable
            onAddRequested: sidebar.addProjectRequested()
        }
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 36
        spacing: 6
        AppLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("No projects yet")
            color: Theme.text
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        AppLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Projects you create will appear here")
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
