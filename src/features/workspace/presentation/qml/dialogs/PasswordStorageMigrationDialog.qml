pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// Asks before passwords move from one store to the other. A move to the local file needs the
// risk statement ticked first.
WorkspaceDialogFrame {
    id: dialog
    required property PasswordMigrationDraft draft

    requestedWidth: 590
    title: L10n.zh ? "切换密码存储方式" : "Switch password storage"
    hasPrimary: true
    primaryLabel: L10n.zh ? "确认并迁移" : "Confirm and migrate"
    primaryEnabled: dialog.draft.canConfirm
    onPrimaryTriggered: if (dialog.draft.canConfirm) finish(true)

    DialogCallout {
        objectName: "password-migration-summary"
        iconName: dialog.draft.toLocal ? "folder" : "shield"
        title: dialog.draft.sentence
        text: L10n.zh ? "Vantrel 会先写入并校验目标存储；全部成功后才删除旧副本。失败时会保留原密码。"
                      : "Vantrel writes and verifies the target first. Old copies are removed only after every password succeeds. A failure preserves the source."
    }
    Rectangle {
        visible: dialog.draft.toLocal
        Layout.fillWidth: true
        implicitHeight: riskColumn.implicitHeight + 28
        radius: 10
        color: Theme.warningTint
        border.color: Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.35)
        ColumnLayout {
            id: riskColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    name: "warning"
                    color: Theme.warning
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: L10n.zh ? "能访问你的系统账户或应用数据目录的人，也可能读取这些密码。建议只用于测试账号和演示环境。"
                                  : "Anyone who can access your OS account or app data directory may also read these passwords. Use this for test accounts and demo environments only."
                    color: Theme.text
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
            }
            AppCheckBox {
                objectName: "accept-local-password-risk"
                Layout.fillWidth: true
                text: L10n.zh ? "我了解本地密码可被有权访问当前系统账户或应用数据目录的人读取。"
                              : "I understand that anyone with access to my OS account or app data directory may read locally stored passwords."
                checked: dialog.draft.riskAccepted
                onToggled: dialog.draft.riskAccepted = checked
            }
        }
    }
}
