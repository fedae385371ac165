pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// The choice of the global password store, as the first-start question or as a change.
WorkspaceDialogFrame {
    id: dialog
    required property PasswordStorageChoiceDraft draft

    requestedWidth: 760
    title: L10n.zh ? "选择密码存储方式" : "Choose password storage"
    hasPrimary: true
    primaryLabel: L10n.zh ? "继续" : "Continue"
    cancelLabel: dialog.draft.cancelLabel
    onPrimaryTriggered: finish(true)

    DialogCallout {
        iconName: "lock"
        foreground: Theme.success
        background: Theme.successTint
        title: L10n.zh ? "完全本地 · 不上传数据" : "Fully local · No uploads"
        text: L10n.zh ? "Vantrel 是完全本地的桌面应用。项目、账号和密码不会上传、同步或用于分析。"
                      : "Vantrel is a fully local desktop app. Projects, accounts, and passwords are never uploaded, synced, or used for analytics."
    }
    AppLabel {
        Layout.fillWidth: true
        text: L10n.zh ? "此设置将作为新项目和未单独配置项目的全局默认。"
                      : "This becomes the global default for new projects and projects without an override."
        color: Theme.text
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        PasswordStorageOptionCard {
            objectName: "password-storage-local-option"
            Layout.alignment: Qt.AlignTop
            option: dialog.draft.localOption
            selected: dialog.draft.localSelected
            onClicked: dialog.draft.selectLocal()
        }
        PasswordStorageOptionCard {
            objectName: "password-storage-system-option"
            Layout.alignment: Qt.AlignTop
            option: dialog.draft.systemOption
            enabled: dialog.draft.systemSelectable
            selected: dialog.draft.systemSelected
            onClicked: dialog.draft.selectSystem()
        }
    }
    AppLabel {
        objectName: "keychain-unavailable-warning"
        Layout.fillWidth: true
        visible: dialog.draft.showsUnavailableWarning
        text: L10n.zh ? "当前主机没有可用的操作系统凭据服务。请选择本地密码存储。"
                      : "No supported OS credential service is available on this host. Choose local password storage."
        color: Theme.warning
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
