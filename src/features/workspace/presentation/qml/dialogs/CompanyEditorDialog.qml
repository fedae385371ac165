pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The company name shown at the top of the sidebar.
WorkspaceDialogFrame {
    id: dialog
    required property CompanyEditorDraft draft

    requestedWidth: 460
    title: qsTr("Edit company name")
    hasPrimary: true
    primaryLabel: qsTr("Save")
    onPrimaryTriggered: if (dialog.draft.save()) finish(true)
    onOpened: nameField.field.forceActiveFocus()

    AppTextField {
        id: nameField
        fieldKey: "company-name-field"
        required: true
        label: qsTr("Company name")
        placeholder: qsTr("For example, Orbelund")
        text: dialog.draft.name
        maximumLength: dialog.draft.maximumLength
        counterText: dialog.draft.counterText
        errorText: dialog.draft.errorText
        onEdited: text => dialog.draft.name = text
        onAccepted: dialog.primaryTriggered()
    }
}
