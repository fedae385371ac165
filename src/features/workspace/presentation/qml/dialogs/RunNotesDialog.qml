pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// The presentation notes of one run: Markdown with a formatting toolbar, or its local preview.
// The notes save on their own; "Done", the close icon and Escape save once more and close only
// when that worked.
WorkspaceDialogFrame {
    id: dialog
    required property RunNotesDialogDraft draft

    readonly property bool editing: dialog.draft.tab === RunNotesDialogDraft.Edit

    requestedWidth: 900
    title: qsTr("Presentation notes")
    scrollingBody: false
    ownsCancel: true
    cancelLabel: qsTr("Done")
    onCancelTriggered: dialog.draft.close()
    onOpened: editor.forceActiveFocus()

    // A toolbar action on the editor's current selection; the draft hands the text back.
    function applyTool(tool: string) {
        dialog.draft.setSelection(editor.selectionStart, editor.selectionEnd);
        dialog.draft.applyTool(tool);
    }

    Connections {
        target: dialog.draft
        function onCloseApproved() { dialog.finish(true); }
        function onEditorReplaced() {
            editor.text = dialog.draft.text;
            editor.select(dialog.draft.selectionStart, dialog.draft.selectionEnd);
            editor.forceActiveFocus();
        }
    }

    ColumnLayout {
        objectName: "run-notes-body"
        Layout.fillWidth: true
        // Never below its minimum: in a window too short for it, the frame scrolls the body, so
        // that the status line stays within reach.
        Layout.preferredHeight: dialog.draft.bodyHeight(dialog.availableHeight_)
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                AppLabel {
                    Layout.fillWidth: true
                    objectName: "run-notes-template-name"
                    text: dialog.draft.templateName
                    color: Theme.text
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: qsTr("Use Markdown to capture presentation notes. Content stays on this device.")
                    color: Theme.secondaryText
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
            }
            // The mode switch.
            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: modes.implicitWidth + 6
                implicitHeight: modes.implicitHeight + 6
                radius: 8
                color: Theme.windowBackground
                border.color: Theme.divider
                Row {
                    id: modes
                    anchors.centerIn: parent
                    spacing: 2
                    RunNotesModeButton {
                        objectName: "run-notes-edit-tab"
                        text: qsTr("Edit")
                        current: dialog.editing
                        onClicked: {
                            dialog.draft.tab = RunNotesDialogDraft.Edit;
                            editor.forceActiveFocus();
                        }
                    }
                    RunNotesModeButton {
                        objectName: "run-notes-preview-tab"
                        text: qsTr("Preview")
                        current: !dialog.editing
                        onClicked: dialog.draft.tab = RunNotesDialogDraft.Preview
                    }
                }
            }
        }

        Flow {
            id: toolbar
            objectName: "run-notes-markdown-toolbar"
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            visible: dialog.editing
            spacing: 2

            MarkdownToolbarButton {
                objectName: "markdown-heading-button"
                glyph: "H2"
                tip: qsTr("Heading")
                onClicked: dialog.applyTool("heading")
            }
            MarkdownToolbarButton {
                objectName: "markdown-bold-button"
                iconName: "bold"
                tip: qsTr("Bold")
                onClicked: dialog.applyTool("bold")
            }
            MarkdownToolbarButton {
                objectName: "markdown-italic-button"
                iconName: "italic"
                tip: qsTr("Italic")
                onClicked: dialog.applyTool("italic")
            }
            MarkdownToolbarDivider {}
            MarkdownToolbarButton {
                objectName: "markdown-bullet-list-button"
                iconName: "list-bullet"
                tip: qsTr("Bullet list")
                onClicked: dialog.applyTool("bullet-list")
            }
            MarkdownToolbarButton {
                objectName: "markdown-task-list-button"
                iconName: "checklist"
                tip: qsTr("Task list")
                onClicked: dialog.applyTool("task-list")
            }
            MarkdownToolbarButton {
                objectName: "markdown-quote-button"
                iconName: "quote"
                tip: qsTr("Quote")
                onClicked: dialog.applyTool("quote")
            }
            MarkdownToolbarDivider {}
            MarkdownToolbarButton {
                objectName: "markdown-link-button"
                iconName: "link"
                tip: qsTr("Link")
                onClicked: dialog.applyTool("link")
            }
            MarkdownToolbarButton {
                objectName: "markdown-inline-code-button"
                glyph: "<>"
                tip: qsTr("Inline code")
                onClicked: dialog.applyTool("inline-code")
            }
            MarkdownToolbarButton {
                objectName: "markdown-code-block-button"
                iconName: "braces"
                tip: qsTr("Code block")
                onClicked: dialog.applyTool("code-block")
            }
            MarkdownToolbarDivider {}
            MarkdownToolbarButton {
                objectName: "markdown-timestamp-button"
                iconName: "clock"
                tip: qsTr("Insert time")
                onClicked: dialog.applyTool("timestamp")
            }
        }

        // The editor and the preview share the place; the editor stays while hidden, with its
        // text and selection.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24

            ScrollView {
                id: editorScroll
                anchors.fill: parent
                visible: dialog.editing
                background: Rectangle {
                    radius: 8
                    color: Theme.surface
                    border.width: editor.activeFocus ? 1.5 : 1
                    border.color: editor.activeFocus ? Theme.focusOutline : Theme.outline
                }
                TextArea {
                    id: editor
                    objectName: "run-notes-markdown-field"
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 12
                    bottomPadding: 12
                    font.family: Theme.fixedFontFamily
                    font.pixelSize: 13
                    color: Theme.text
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    persistentSelection: true
                    placeholderText: qsTr("Record key points, questions, and follow-ups for this presentation…")
                    placeholderTextColor: Theme.mutedText
                    background: null
                    Accessible.role: Accessible.EditableText
                    Accessible.name: dialog.title
                    Accessible.description: editor.placeholderText
                    Accessible.ignored: !editor.visible
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    Keys.onTabPressed: event => { editor.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); event.accepted = true; }
                    Keys.onBacktabPressed: event => { editor.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); event.accepted = true; }
                    onTextChanged: dialog.draft.setText(editor.text)
                    Component.onCompleted: {
                        editor.text = dialog.draft.text;
                        editor.cursorPosition = editor.length;
                    }
                }
            }

            Rectangle {
                objectName: "run-notes-markdown-preview"
                anchors.fill: parent
                visible: !dialog.editing
                radius: 8
                color: Theme.surface
                border.color: Theme.outline

                AppLabel {
                    objectName: "run-notes-empty-preview"
                    anchors.centerIn: parent
                    width: parent.width - 48
                    visible: dialog.draft.previewEmpty
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: dialog.draft.emptyPreviewText
                    color: Theme.secondaryText
                    font.pixelSize: 13
                }
                LocalMarkdownPreview {
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: !dialog.draft.previewEmpty
                    // Rendered only while it is shown.
                    markdown: dialog.editing ? "" : dialog.draft.text
                    accessibleName: qsTr("Preview")
                }
            }
        }

        RowLayout {
            objectName: "run-notes-modal-save-status"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 12
            spacing: 6
            Icon {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                name: dialog.draft.statusIcon
                color: dialog.draft.saveFailed ? Theme.danger : Theme.secondaryText
            }
            AppLabel {
                Layout.fillWidth: true
                text: dialog.draft.saveStatus
                color: dialog.draft.saveFailed ? Theme.danger : Theme.secondaryText
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
    }
}
