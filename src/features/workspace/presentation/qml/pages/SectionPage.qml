pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The page of the current section: its header over the frame of its table. The rows, the
// page actions and the inspector's content arrive with the pages of each section.
Item {
    id: page
    objectName: "section-page-" + screenState.sectionName
    required property WorkspaceScreenState screenState

    PageHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: page.screenState.sectionTitle
        subtitle: page.screenState.sectionSummary
    }
    Rectangle {
        objectName: "section-table"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.bottomMargin: 24
        radius: 12
        color: Theme.surface
        border.color: Theme.outline
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 1
            height: 42
            radius: 11
            color: Theme.neutralTint
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
            }
        }
    }
}
