pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// The company name (double-click edits it when the editor is available) and the fixed
// subtitle "Team workspace".
Column {
    id: header
    property string companyName: ""
    property bool editAvailable: false
    signal editRequested()
    spacing: 3

    AbstractButton {
        id: nameButton
        objectName: "edit-company-button"
        width: parent.width
        implicitHeight: 24
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: header.companyName
        Accessible.ignored: !visible
        onClicked: {}
        onDoubleClicked: if (header.editAvailable) header.editRequested()
        // From the keyboard the name is edited with Enter or Space.
        Keys.onReturnPressed: if (header.editAvailable) header.editRequested()
        Keys.onSpacePressed: if (header.editAvailable) header.editRequested()
        // Assistive technology presses the name to edit it.
        Accessible.onPressAction: if (header.editAvailable) header.editRequested()
        Accessible.description: header.editAvailable
                                ? qsTr("Double-click to edit workspace name") : ""
        background: null
        contentItem: AppLabel {
            objectName: "company-name-label"
            // The button reads the name.
            Accessible.ignored: true
            text: header.companyName
            color: Theme.text
            font.pixelSize: 16
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        LazyHoverTip {
            target: nameButton
            text: qsTr("Double-click to edit workspace name")
            shown: header.editAvailable && nameButton.hovered
        }
    }
    AppLabel {
        text: qsTr("Team workspace")
        color: Theme.secondaryText
        font.pixelSize: 12
    }
}
