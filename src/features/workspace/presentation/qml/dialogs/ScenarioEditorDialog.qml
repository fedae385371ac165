pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// A demo template: its name, description, estimated minutes and the accounts whose windows open
// together, in the order they were ticked.
WorkspaceDialogFrame {
    id: dialog
    required property ScenarioEditorDraft draft

    requestedWidth: 650
    title: dialog.draft.title
    hasPrimary: true
    onPrimaryTriggered: if (dialog.draft.save()) finish(true)
    onOpened: nameField.field.forceActiveFocus()

    AppTextField {
        id: nameField
        fieldKey: "scenario-name-field"
        required: true
        label: qsTr("Scenario")
        text: dialog.draft.name
        errorText: dialog.draft.errors["name"] ?? ""
        onEdited: text => dialog.draft.name = text
    }
    AppTextArea {
        fieldKey: "scenario-description-field"
        label: qsTr("Description")
        text: dialog.draft.description
        onEdited: text => dialog.draft.description = text
    }
    AppTextField {
        fieldKey: "scenario-minutes-field"
        label: qsTr("Estimated minutes")
        text: dialog.draft.minutes
        errorText: dialog.draft.errors["minutes"] ?? ""
        onEdited: text => dialog.draft.minutes = text
    }
    AppLabel {
        Layout.fillWidth: true
        text: qsTr("Templates use the run environment currently selected in the project toolbar.")
        color: Theme.secondaryText
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    AppLabel {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: qsTr("Template accounts")
        color: Theme.text
        font.pixelSize: 14
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
    }
    AppLabel {
        Layout.fillWidth: true
        text: qsTr("Select the accounts to open together. All role windows launch concurrently.")
        color: Theme.secondaryText
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    // Every account in one bordered list that scrolls with the rest of the dialog.
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: accountList.implicitHeight + 2
        radius: 10
        color: Theme.surface
        border.color: Theme.outline
        Column {
            id: accountList
            objectName: "scenario-account-list"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 1
            Repeater {
                model: dialog.draft.accounts
                delegate: Item {
                    id: row
                    required property int index
                    required property string accountId
                    required property string title
                    required property string subtitle
                    required property bool checked
                    width: accountList.width
                    height: 58
                    Rectangle {
                        visible: row.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.divider
                    }
                    AppCheckBox {
                        id: box
                        objectName: "scenario-account-" + row.accountId
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        accessibleName: row.title + ", " + row.subtitle
                        checked: row.checked
                        onToggled: dialog.draft.setAccountChecked(row.accountId, box.checked)
                    }
                    ColumnLayout {
                        anchors.left: box.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        AppLabel {
                            Layout.fillWidth: true
                            text: row.title
                            color: Theme.text
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                        AppLabel {
                            Layout.fillWidth: true
                            text: row.subtitle
                            color: Theme.secondaryText
                            font.pixelSize: 12
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        z: -1
                        onClicked: dialog.draft.setAccountChecked(row.accountId, !row.checked)
                    }
                }
            }
        }
    }
}
