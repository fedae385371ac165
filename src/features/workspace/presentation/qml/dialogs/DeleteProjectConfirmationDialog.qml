pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Asks before a project is deleted and says what goes with it.
WorkspaceDialogFrame {
    id: dialog
    required property DeleteProjectConfirmationDraft draft

    requestedWidth: 500
    title: dialog.draft.title
    hasPrimary: true
    primaryLabel: qsTr("Delete project")
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "delete-project-summary"
        iconName: "trash"
        foreground: Theme.danger
        background: Theme.dangerTint
        title: dialog.draft.summaryTitle
        text: dialog.draft.summaryText
    }
    DialogCallout {
        iconName: "lock"
        foreground: Theme.secondaryText
        background: Theme.neutralTint
        title: qsTr("Project credentials are removed too")
        text: qsTr("Local passwords and OS credentials referenced by this project's accounts will be deleted without affecting other projects.")
    }
}
