pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// Bulk import through an assistant, for accounts or demo templates: download the project's
// template, copy the prompt, import the edited file. Every rule is the draft's.
WorkspaceDialogFrame {
    id: dialog
    required property AiTemplateImportDialogDraft draft

    requestedWidth: 720
    title: dialog.draft.title
    hasPrimary: false

    Connections {
        target: dialog.draft
        function onFinishRequested() { dialog.finish(true); }
    }

    DialogCallout {
        objectName: "template-banner"
        iconName: "sparkle"
        text: dialog.draft.banner
    }

    TemplateImportStep {
        number: 1
        title: dialog.draft.downloadTitle
        AppLabel {
            Layout.fillWidth: true
            text: dialog.draft.downloadText
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "template-download-button"
            kind: "outlined"
            iconName: "folder"
            busy: dialog.draft.downloading
            enabled: !dialog.draft.busy
            text: qsTr("Download JSON template")
            onClicked: dialog.draft.startDownload()
        }
    }

    TemplateImportStep {
        number: 2
        title: qsTr("Copy prompt for an AI assistant")
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            radius: 8
            color: Theme.neutralTint
            border.color: Theme.outline
            Flickable {
                id: promptFlick
                anchors.fill: parent
                anchors.margins: 10
                clip: true
                contentWidth: width
                contentHeight: promptText.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                TextEdit {
                    id: promptText
                    objectName: "template-prompt"
                    width: promptFlick.width - 8
                    text: dialog.draft.prompt
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    selectByKeyboard: true
                    wrapMode: TextEdit.Wrap
                    font.family: Theme.fixedFontFamily
                    font.pixelSize: 12
                    color: Theme.text
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Prompt")
                    Accessible.readOnly: true
                }
            }
        }
        AppButton {
            objectName: "template-copy-button"
            kind: "outlined"
            iconName: dialog.draft.copied ? "check" : "note"
            text: dialog.draft.copied ? qsTr("Copied") : qsTr("Copy prompt")
            onClicked: dialog.draft.copyPrompt()
        }
    }

    TemplateImportStep {
        number: 3
        title: qsTr("Upload edited template")
        Rectangle {
            Layout.alignment: Qt.AlignLeft
            implicitWidth: modes.implicitWidth + 6
            implicitHeight: 34
            radius: 8
            color: Theme.neutralTint
            Row {
                id: modes
                anchors.centerIn: parent
                spacing: 2
                RunNotesModeButton {
                    objectName: "template-mode-merge"
                    text: dialog.draft.mergeLabel
                    current: dialog.draft.mergeMode
                    enabled: !dialog.draft.busy
                    onClicked: dialog.draft.selectMergeMode(true)
                }
                RunNotesModeButton {
                    objectName: "template-mode-replace"
                    text: dialog.draft.replaceLabel
                    current: !dialog.draft.mergeMode
                    enabled: !dialog.draft.busy
                    onClicked: dialog.draft.selectMergeMode(false)
                }
            }
        }
        AppLabel {
            objectName: "template-mode-description"
            Layout.fillWidth: true
            text: dialog.draft.modeDescription
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "template-import-button"
            kind: "filled"
            iconName: "plus"
            busy: dialog.draft.importing
            enabled: !dialog.draft.busy
            text: qsTr("Choose JSON file and import")
            onClicked: dialog.draft.startImport()
        }
    }

    DialogCallout {
        objectName: "template-notice"
        visible: dialog.draft.notice !== ""
        iconName: dialog.draft.noticeIsError ? "error" : "info"
        foreground: dialog.draft.noticeIsError ? Theme.danger : Theme.accent
        background: dialog.draft.noticeIsError ? Theme.dangerTint : Theme.accentTint
        text: dialog.draft.notice
    }
}
