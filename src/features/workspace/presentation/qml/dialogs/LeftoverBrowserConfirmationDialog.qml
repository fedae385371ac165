pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Before a launch that role windows left open by an earlier start would block: which roles'
// windows are open, and that only those close.
WorkspaceDialogFrame {
    id: dialog
    required property LeftoverBrowserConfirmationDraft draft

    requestedWidth: 480
    title: qsTr("Close windows from an earlier start?")
    hasPrimary: true
    primaryLabel: qsTr("Close and launch")
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "leftover-browser-summary"
        iconName: "warning"
        foreground: Theme.warning
        background: Theme.warningTint
        title: dialog.draft.windowsText
        text: qsTr("Vantrel will close these windows, then launch the demo. Your other Chrome windows are not affected.")
    }
}
