pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Asks before accounts, templates or run instances are deleted.
WorkspaceDialogFrame {
    id: dialog
    required property DeleteConfirmationDraft draft

    requestedWidth: 440
    title: dialog.draft.title
    hasPrimary: true
    primaryLabel: qsTr("Delete")
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "delete-confirmation-callout"
        iconName: "trash"
        foreground: Theme.danger
        background: Theme.dangerTint
        title: dialog.draft.description
        text: qsTr("This cannot be undone in the app. Confirm that this item is no longer needed.")
    }
}
