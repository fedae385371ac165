pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// "Projects" and the text button "Add project".
Item {
    id: header
    property bool addAvailable: false
    signal addRequested()
    implicitHeight: 36

    AppLabel {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Projects")
        color: Theme.secondaryText
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    AppButton {
        objectName: "add-project-button"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: -10
        kind: "text"
        iconName: "plus"
        text: qsTr("Add project")
        enabled: header.addAvailable
        onClicked: header.addRequested()
    }
}
