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
    title: qsTr("Data backup & restore")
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
                text: qsTr("Export backup")
                current: dialog.exporting
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectTab(WorkspaceBackupDialogDraft.Export)
            }
            RunNotesModeButton {
                objectName: "backup-import-tab"
                text: qsTr("Import & restore")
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

        DetailSectionTitle { text: qsTr("Backup purpose") }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TransferChoiceCard {
                objectName: "backup-purpose-personal"
                Layout.alignment: Qt.AlignTop
                title: qsTr("Personal full backup")
                description: qsTr("For reinstalling, moving devices, or long-term archiving. Includes safe run history.")
                selected: !dialog.draft.teamPurpose
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectTeamPurpose(false)
            }
            TransferChoiceCard {
                objectName: "backup-purpose-team"
                Layout.alignment: Qt.AlignTop
                title: qsTr("Team initialization package")
                description: qsTr("Share project configuration with a colleague. Excludes run history and device preferences.")
                selected: dialog.draft.teamPurpose
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectTeamPurpose(true)
            }
        }

        DetailSectionTitle { text: qsTr("Included data") }
        BackupPreviewList {
            objectName: "backup-export-preview"
            rows: dialog.draft.exportPreview
        }
        DialogCallout {
            iconName: "shield"
            text: qsTr("Always excludes passwords, Cookie, Token, browser sessions, caches, and browser profiles.")
        }

        DetailSectionTitle { text: qsTr("Archive protection") }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            PassphraseField {
                fieldKey: "backup-export-passphrase"
                label: qsTr("Unlock password")
                showName: qsTr("Show unlock password")
                hideName: qsTr("Hide unlock password")
                text: dialog.draft.passphrase
                shown: dialog.draft.passphraseShown
                enabled: !dialog.draft.busy
                onEdited: text => dialog.draft.setPassphrase(text)
                onToggled: dialog.draft.togglePassphraseShown()
            }
            PassphraseField {
                fieldKey: "backup-export-repeat"
                label: qsTr("Repeat password")
                showName: qsTr("Show repeated password")
                hideName: qsTr("Hide repeated password")
                text: dialog.draft.repeat
                shown: dialog.draft.repeatShown
                enabled: !dialog.draft.busy
                onEdited: text => dialog.draft.setRepeat(text)
                onToggled: dialog.draft.toggleRepeatShown()
            }
        }
        AppLabel {
            Layout.fillWidth: true
            text: qsTr("Use at least 8 characters. Share the password through a separate secure channel. The encrypted file is saved locally and is never uploaded.")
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

        DetailSectionTitle { text: qsTr("Backup file") }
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

        DetailSectionTitle { text: qsTr("Import method") }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TransferChoiceCard {
                objectName: "backup-mode-initialize"
                Layout.alignment: Qt.AlignTop
                title: qsTr("Initialize this app")
                description: qsTr("Replace the current workspace with the archive.")
                selected: !dialog.draft.mergeMode
                enabled: !dialog.draft.busy
                onClicked: dialog.draft.selectMergeMode(false)
            }
            TransferChoiceCard {
                objectName: "backup-mode-merge"
                Layout.alignment: Qt.AlignTop
                title: qsTr("Merge into existing data")
                description: qsTr("Keep local data, update matching IDs, and preserve existing local credentials.")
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
            text: qsTr("Initialization saves a local recovery snapshot before replacing configuration.")
        }

        ColumnLayout {
            visible: dialog.draft.unlocked
            Layout.fillWidth: true
            spacing: 12
            DetailSectionTitle { text: qsTr("Import preview") }
            BackupPreviewList {
                objectName: "backup-import-preview"
                rows: dialog.draft.importPreview
            }
            DialogCallout {
                iconName: "info"
                text: qsTr("The archive contains no passwords, Cookie, Token, or browser sessions. Reconfigure credentials after import.")
            }
        }

        DetailSectionTitle { text: qsTr("Unlock archive") }
        PassphraseField {
            fieldKey: "backup-import-passphrase"
            label: qsTr("Unlock password")
            showName: qsTr("Show unlock password")
            hideName: qsTr("Hide unlock password")
            text: dialog.draft.passphrase
            shown: dialog.draft.passphraseShown
            enabled: !dialog.draft.busy
            onEdited: text => dialog.draft.setPassphrase(text)
            onToggled: dialog.draft.togglePassphraseShown()
        }
        AppCheckBox {
            objectName: "backup-initialize-confirm"
            visible: dialog.draft.unlocked && !dialog.draft.mergeMode
            text: qsTr("I understand initialization will replace the current configuration.")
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
        text: qsTr("Stop all running or preparing instances before exporting or importing data.")
    }
}
