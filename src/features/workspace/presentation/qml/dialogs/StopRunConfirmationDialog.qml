pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Before runs are stopped: how many role windows close, and that nothing else does.
WorkspaceDialogFrame {
    id: dialog
    required property StopRunConfirmationDraft draft

    requestedWidth: 480
    title: L10n.zh ? "停止这个运行实例？" : "Stop this run instance?"
    hasPrimary: true
    primaryLabel: L10n.zh ? "停止实例" : "Stop instance"
    onPrimaryTriggered: finish(true)

    DialogCallout {
        objectName: "stop-run-summary"
        iconName: "warning"
        foreground: Theme.danger
        background: Theme.dangerTint
        title: dialog.draft.windowsTitle
        text: L10n.zh ? "Vantrel 将关闭本次运行启动的 Chrome 窗口并释放账号占用；不会影响你原本打开的其他 Chrome 窗口。"
                      : "Vantrel will close the Chrome windows started by this run and release its account leases. Your other Chrome windows are not affected."
    }
}
