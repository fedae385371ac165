pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Before runs are stopped: how many role windows close, and that nothing else does.
WorkspaceDialogFrame {
    id: dialog
    required property StopRunConfirmationDraft draft

    requestedWidth: 480
    title: qsTr("Stop this run instance?")
    hasPrimary: true
    primaryLabel: qsTr("Stop instance")
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "stop-run-summary"
        iconName: "warning"
        foreground: Theme.danger
        background: Theme.dangerTint
        title: dialog.draft.windowsTitle
        text: qsTr("Vantrel will close the Chrome windows started by this run and release its account leases. Your other Chrome windows are not affected.")
    }
}
