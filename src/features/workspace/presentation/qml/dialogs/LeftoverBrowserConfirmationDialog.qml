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
    title: L10n.zh ? "关闭上次启动留下的窗口？" : "Close windows from an earlier start?"
    hasPrimary: true
    primaryLabel: L10n.zh ? "关闭并启动" : "Close and launch"
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "leftover-browser-summary"
        iconName: "warning"
        foreground: Theme.warning
        background: Theme.warningTint
        title: dialog.draft.windowsText
        text: L10n.zh ? "Vantrel 将先关闭这些窗口，再启动演示；不会影响你原本打开的其他 Chrome 窗口。"
                      : "Vantrel will close these windows, then launch the demo. Your other Chrome windows are not affected."
    }
}
