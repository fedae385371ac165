pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// "Data backup & restore": export the workspace as an encrypted file, or choose a backup file,
// unlock it, preview it and hand it back to be applied. Every rule is the draft's.
WorkspaceDialogFrame {
    id: dialog
    required property WorkspaceBackupDialogDraft draft
    readonly property bool exporting: dialog.draft.tab === WorkspaceBackupDialogDraft.Export

    requestedWidth: 680
    title: L10n.zh ? "数据备份与恢复" : "Data backup & restore"
    hasPrimary: true
    primaryLabel: dialog.draft.busy ? dialog.draft.busyText : dialog.draft.primaryLabel
    primaryEnabled: dialog.draft.primaryEnabled
    busy: dialog.draft.busy
    footerStatus: dialog.draft.footerStatus
    footerVerified: dialog.draft.footerVerified
    onPrimaryTriggered: dialog.draft.triggerPrimary()

    Connections {
        target: dialog.draft
        function onFinishRequested() { dialog.finish(true); }
    }

    Rectangle {
        Layout.alignment: Qt.AlignLeft
        implicitWidth: tabs.implicitWidth + 6
        implicitHeight: 34
        radius: 8
        color: Theme.neutralTint
        Row {
            id: tabs
            anchors.centerIn: parent
            spacing: 2
            RunNotesModeButton {
                objectName: "backup-export-tab"
                text: L10n.zh ? "导出备份" : "Export backup"
                current: dialog.exporting
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectTab(WorkspaceBackupDialogDraft.Export)
            }
            RunNotesModeButton {
                objectName: "backup-import-tab"
                text: L10n.zh ? "导入恢复" : "Import & restore"
                current: !dialog.exporting
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectTab(WorkspaceBackupDialogDraft.Import)
            }
        }
    }

    // --- export ---------------------------------------------------------------------------
    ColumnLayout {
        objectName: "backup-export-panel"
        visible: dialog.exporting
        Layout.fillWidth: true
        spacing: 12

        DetailSectionTitle { text: L10n.zh ? "备份用途" : "Backup purpose" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TransferChoiceCard {
                objectName: "backup-purpose-personal"
                Layout.alignment: Qt.AlignTop
                title: L10n.zh ? "个人完整备份" : "Personal full backup"
                description: L10n.zh ? "用于重装、换机或长期留档，包含安全处理后的运行历史。"
                                     : "For reinstalling, moving devices, or long-term archiving. Includes safe run history."
                selected: !dialog.draft.teamPurpose
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectTeamPurpose(false)
            }
            TransferChoiceCard {
                objectName: "backup-purpose-team"
                Layout.alignment: Qt.AlignTop
                title: L10n.zh ? "团队初始化包" : "Team initialization package"
                description: L10n.zh ? "交给同事初始化项目配置，不包含运行历史和设备偏好。"
                                     : "Share project configuration with a colleague. Excludes run history and device preferences."
                selected: dialog.draft.teamPurpose
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectTeamPurpose(true)
            }
        }

        DetailSectionTitle { text: L10n.zh ? "包含内容" : "Included data" }
        BackupPreviewList {
            objectName: "backup-export-preview"
            rows: dialog.draft.exportPreview
        }
        DialogCallout {
            iconName: "shield"
            text: L10n.zh ? "始终排除密码、Cookie、Token、浏览器会话、缓存和浏览器 Profile。"
                          : "Always excludes passwords, Cookie, Token, browser sessions, caches, and browser profiles."
        }

        DetailSectionTitle { text: L10n.zh ? "归档保护" : "Archive protection" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            PassphraseField {
                fieldKey: "backup-export-passphrase"
                label: L10n.zh ? "解锁密码" : "Unlock password"
                showName: L10n.zh ? "显示解锁密码" : "Show unlock password"
                hideName: L10n.zh ? "隐藏解锁密码" : "Hide unlock password"
                text: dialog.draft.passphrase
                shown: dialog.draft.passphraseShown
                enabled: !dialog.draft.busy
                onEdited: text => dialog.draft.setPassphrase(text)
                onToggled: dialog.draft.togglePassphraseShown()
            }
            PassphraseField {
                fieldKey: "backup-export-repeat"
                label: L10n.zh ? "再次输入" : "Repeat password"
                showName: L10n.zh ? "显示再次输入的密码" : "Show repeated password"
                hideName: L10n.zh ? "隐藏再次输入的密码" : "Hide repeated password"
                text: dialog.draft.repeat
                shown: dialog.draft.repeatShown
                enabled: !dialog.draft.busy
                onEdited: text => dialog.draft.setRepeat(text)
                onToggled: dialog.draft.toggleRepeatShown()
            }
        }
        AppLabel {
            Layout.fillWidth: true
            text: L10n.zh ? "至少 8 个字符；请通过其他安全渠道发送解锁密码。 加密文件仅保存在本机，不会上传。"
                          : "Use at least 8 characters. Share the password through a separate secure channel. The encrypted file is saved locally and is never uploaded."
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }

    // --- import ---------------------------------------------------------------------------
    ColumnLayout {
        objectName: "backup-import-panel"
        visible: !dialog.exporting
        Layout.fillWidth: true
        spacing: 12

        DetailSectionTitle { text: L10n.zh ? "备份文件" : "Backup file" }
        Pressable {
            id: chooser
            objectName: "backup-file-chooser"
            Layout.fillWidth: true
            implicitHeight: 60
            enabled: !dialog.draft.busy
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: dialog.draft.hasDocument
                             ? dialog.draft.chooserLabel + ": " + dialog.draft.documentName
                             : dialog.draft.chooserLabel
            Accessible.description: dialog.draft.documentStatus
            Accessible.ignored: !visible
            onClicked: dialog.draft.chooseFile()
            Keys.onSpacePressed: dialog.draft.chooseFile()
            background: Rectangle {
                radius: 10
                color: chooser.hovered && chooser.enabled ? Theme.neutralTint : Theme.surface
                border.width: chooser.visualFocus ? 2 : 1
                border.color: chooser.visualFocus ? Theme.focusOutline : Theme.outline
            }
            contentItem: RowLayout {
                spacing: 12
                Item { Layout.preferredWidth: 2 }
                Icon {
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    name: "folder"
                    color: Theme.accent
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppLabel {
                        objectName: "backup-file-name"
                        Layout.fillWidth: true
                        text: dialog.draft.hasDocument ? dialog.draft.documentName : dialog.draft.chooserLabel
                        color: Theme.text
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        elide: Text.ElideMiddle
                        Accessible.ignored: true
                    }
                    AppLabel {
                        objectName: "backup-file-status"
                        visible: dialog.draft.hasDocument
                        Layout.fillWidth: true
                        text: dialog.draft.documentStatus
                        color: Theme.secondaryText
                        font.pixelSize: 12
                        Accessible.ignored: true
                    }
                }
                AppLabel {
                    visible: dialog.draft.hasDocument
                    text: dialog.draft.chooserLabel
                    color: Theme.accent
                    font.pixelSize: 13
                    Accessible.ignored: true
                }
                Item { Layout.preferredWidth: 4 }
            }
        }
        DialogCallout {
            objectName: "backup-recognized"
            visible: dialog.draft.recognizedText !== ""
            iconName: "check"
            foreground: Theme.success
            background: Theme.successTint
            text: dialog.draft.recognizedText
        }

        DetailSectionTitle { text: L10n.zh ? "导入方式" : "Import method" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TransferChoiceCard {
                objectName: "backup-mode-initialize"
                Layout.alignment: Qt.AlignTop
                title: L10n.zh ? "初始化此软件" : "Initialize this app"
                description: L10n.zh ? "使用归档替换当前工作区。" : "Replace the current workspace with the archive."
                selected: !dialog.draft.mergeMode
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectMergeMode(false)
            }
            TransferChoiceCard {
                objectName: "backup-mode-merge"
                Layout.alignment: Qt.AlignTop
                title: L10n.zh ? "合并到现有数据" : "Merge into existing data"
                description: L10n.zh ? "保留本机数据，更新相同 ID，并保留已有本地凭据。"
                                     : "Keep local data, update matching IDs, and preserve existing local credentials."
                selected: dialog.draft.mergeMode
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectMergeMode(true)
            }
        }
        DialogCallout {
            visible: !dialog.draft.mergeMode
            iconName: "warning"
            foreground: Theme.warning
            background: Theme.warningTint
            text: L10n.zh ? "初始化会在替换配置前，先保存一份本机恢复快照。"
                          : "Initialization saves a local recovery snapshot before replacing configuration."
        }

        ColumnLayout {
            visible: dialog.draft.unlocked
            Layout.fillWidth: true
            spacing: 12
            DetailSectionTitle { text: L10n.zh ? "导入预览" : "Import preview" }
            BackupPreviewList {
                objectName: "backup-import-preview"
                rows: dialog.draft.importPreview
            }
            DialogCallout {
                iconName: "info"
                text: L10n.zh ? "归档不含密码、Cookie、Token 和浏览器会话；导入后需重新配置凭据。"
                              : "The archive contains no passwords, Cookie, Token, or browser sessions. Reconfigure credentials after import."
            }
        }

        DetailSectionTitle { text: L10n.zh ? "解锁归档" : "Unlock archive" }
        PassphraseField {
            fieldKey: "backup-import-passphrase"
            label: L10n.zh ? "解锁密码" : "Unlock password"
            showName: L10n.zh ? "显示解锁密码" : "Show unlock password"
            hideName: L10n.zh ? "隐藏解锁密码" : "Hide unlock password"
            text: dialog.draft.passphrase
            shown: dialog.draft.passphraseShown
            enabled: !dialog.draft.busy
            onEdited: text => dialog.draft.setPassphrase(text)
            onToggled: dialog.draft.togglePassphraseShown()
        }
        AppCheckBox {
            objectName: "backup-initialize-confirm"
            visible: dialog.draft.unlocked && !dialog.draft.mergeMode
            text: L10n.zh ? "我了解初始化将替换当前配置。" : "I understand initialization will replace the current configuration."
            checked: dialog.draft.initializeConfirmed
            enabled: !dialog.draft.busy
            onToggled: dialog.draft.setInitializeConfirmed(checked)
        }
    }

    DialogCallout {
        id: errorNotice
        objectName: "backup-error"
        visible: dialog.draft.errorText !== ""
        // Below a long panel the notice could be out of view: it is brought up as it appears.
        onVisibleChanged: if (visible) dialog.revealInBody(errorNotice)
        iconName: "error"
        foreground: Theme.danger
        background: Theme.dangerTint
        text: dialog.draft.errorText
    }
    DialogCallout {
        objectName: "backup-runs-warning"
        visible: dialog.draft.runsActive
        iconName: "warning"
        foreground: Theme.warning
        background: Theme.warningTint
        text: L10n.zh ? "导出或导入前，请先关闭全部运行中或准备中的实例。"
                      : "Stop all running or preparing instances before exporting or importing data."
    }
}
