pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// The notes tab of the run detail panel: a white bordered box with the bullet and time
// insertions, the plain-text notes of the current run, and the line that tells how their
// automatic save stands. The text, the insertions and when the editor takes the run's notes are
// the page view's; every change of the text goes to it.
Rectangle {
    id: editor
    required property RunPageView view
    readonly property var labels: view.labels

    radius: 10
    color: Theme.surface
    border.color: Theme.outline

    Connections {
        target: editor.view
        function onNotesReplaced(text: string, caret: int) {
            field.text = text;
            field.cursorPosition = Math.min(caret, field.length);
        }
    }

    Row {
        id: toolbar
        x: 8
        y: 4
        height: 36
        spacing: 4
        AppIconButton {
            objectName: "insert-run-note-bullet"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "list-bullet"
            tip: editor.labels.insertBullet
            onClicked: {
                editor.view.insertBullet(field.selectionStart, field.selectionEnd);
                field.forceActiveFocus();
            }
        }
        AppButton {
            objectName: "insert-run-note-timestamp"
            anchors.verticalCenter: parent.verticalCenter
            kind: "text"
            iconName: "clock"
            text: editor.labels.insertTime
            onClicked: {
                editor.view.insertTimestamp(field.selectionStart, field.selectionEnd);
                field.forceActiveFocus();
            }
        }
    }
    Rectangle {
        id: divider
        anchors.top: toolbar.bottom
        anchors.topMargin: 4
        x: 1
        width: parent.width - 2
        height: 1
        color: Theme.divider
    }
    ScrollView {
        id: scroller
        anchors.top: divider.bottom
        anchors.bottom: statusDivider.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 1
        clip: true

        TextArea {
            id: field
            objectName: "run-notes-field"
            leftPadding: 12
            rightPadding: 12
            topPadding: 10
            bottomPadding: 10
            font.pixelSize: 13
            color: Theme.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            placeholderText: editor.labels.notesHint
            placeholderTextColor: Theme.mutedText
            selectByMouse: true
            // The insertions work on the selection after the toolbar took the focus.
            persistentSelection: true
            background: null
            Accessible.role: Accessible.EditableText
            Accessible.name: editor.labels.notesTab
            Keys.onTabPressed: event => { field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); event.accepted = true; }
            Keys.onBacktabPressed: event => { field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); event.accepted = true; }
            onTextChanged: editor.view.editNotes(text)
            Component.onCompleted: {
                field.text = editor.view.notesText;
                field.cursorPosition = field.length;
            }
        }
    }
    Rectangle {
        id: statusDivider
        anchors.bottom: status.top
        x: 1
        width: parent.width - 2
        height: 1
        color: Theme.divider
    }
    AppLabel {
        id: status
        objectName: "run-notes-save-status"
        anchors.bottom: parent.bottom
        x: 12
        width: parent.width - 24
        height: 32
        verticalAlignment: Text.AlignVCenter
        text: editor.view.saveStatus
        color: editor.view.saveFailed ? Theme.danger : Theme.secondaryText
        font.pixelSize: 12
        elide: Text.ElideRight
    }
}
