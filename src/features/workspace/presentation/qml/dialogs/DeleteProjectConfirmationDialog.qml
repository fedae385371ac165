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
    primaryLabel: L10n.zh ? "删除项目" : "Delete project"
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
        title: L10n.zh ? "同时清理项目凭据" : "Project credentials are removed too"
        text: L10n.zh ? "该项目账号引用的本地密码和系统凭据也会删除，不影响其他项目。"
                      : "Local passwords and OS credentials referenced by this project's accounts will be deleted without affecting other projects."
    }
}
