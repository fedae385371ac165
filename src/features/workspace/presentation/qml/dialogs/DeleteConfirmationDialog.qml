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
    primaryLabel: L10n.zh ? "删除" : "Delete"
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "delete-confirmation-callout"
        iconName: "trash"
        foreground: Theme.danger
        background: Theme.dangerTint
        title: dialog.draft.description
        text: L10n.zh ? "删除后无法在应用内撤销，请确认该内容已不再需要。"
                      : "This cannot be undone in the app. Confirm that this item is no longer needed."
    }
}
