pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Asks before a template file made for another project is applied to the current one.
WorkspaceDialogFrame {
    id: dialog
    required property CrossProjectTemplateImportDraft draft

    requestedWidth: 500
    title: dialog.draft.title
    hasPrimary: true
    primaryLabel: qsTr("Import into this project")
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "cross-project-import-callout"
        iconName: "warning"
        foreground: Theme.warning
        background: Theme.warningTint
        title: dialog.draft.heading
        text: dialog.draft.text
    }
}
