pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// A demo account: who it plays, how it signs in, and its password, which goes to the project's
// password store when saved. Enter in a field does not save; only Save does.
WorkspaceDialogFrame {
    id: dialog
    required property AccountEditorDraft draft

    requestedWidth: 560
    title: dialog.draft.title
    hasPrimary: true
    onPrimaryTriggered: if (dialog.draft.save()) finish(true)
    onOpened: departmentField.field.forceActiveFocus()

    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        AppTextField {
            id: departmentField
            Layout.preferredWidth: 1
            fieldKey: "account-department-field"
            required: true
            label: qsTr("Department")
            text: dialog.draft.department
            errorText: dialog.draft.errors["department"] ?? ""
            onEdited: text => dialog.draft.department = text
        }
        AppTextField {
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            fieldKey: "account-role-field"
            required: true
            label: qsTr("Role")
            text: dialog.draft.role
            errorText: dialog.draft.errors["role"] ?? ""
            onEdited: text => dialog.draft.role = text
        }
    }
    AppTextField {
        fieldKey: "account-display-name-field"
        required: true
        label: qsTr("Name")
        text: dialog.draft.displayName
        errorText: dialog.draft.errors["displayName"] ?? ""
        onEdited: text => dialog.draft.displayName = text
    }
    AppTextField {
        fieldKey: "account-username-field"
        required: true
        label: qsTr("Username")
        text: dialog.draft.username
        errorText: dialog.draft.errors["username"] ?? ""
        onEdited: text => dialog.draft.username = text
    }
    AppTextField {
        fieldKey: "account-entry-path-field"
        required: true
        label: qsTr("Entry path")
        text: dialog.draft.entryPath
        errorText: dialog.draft.errors["entryPath"] ?? ""
        onEdited: text => dialog.draft.entryPath = text
    }
    DialogCallout {
        objectName: "account-password-storage-callout"
        iconName: dialog.draft.localStorage ? "folder" : "shield"
        foreground: dialog.draft.localStorage ? Theme.warning : Theme.accent
        background: dialog.draft.localStorage ? Theme.warningTint : Theme.accentTint
        title: dialog.draft.storageTitle
        text: dialog.draft.storageText
    }
    AppTextField {
        fieldKey: "account-password-field"
        label: dialog.draft.passwordLabel
        echoMode: TextInput.Password
        text: dialog.draft.password
        onEdited: text => dialog.draft.password = text
    }
    AppSwitch {
        objectName: "account-shared-lease-switch"
        title: qsTr("Allow concurrent use")
        subtitle: qsTr("Off by default so two demos cannot occupy the same account.")
        checked: dialog.draft.allowSharedLease
        onToggled: on => dialog.draft.allowSharedLease = on
    }
}
