pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// The file chooser Vantrel draws where the desktop has none. A save shows the file name first
// (the base of the suggested name selected, so that typing replaces it), then the folder shown
// and its listing; an open shows the folder and its listing. Return in the name field confirms.
// In the listing Up and Down move, Enter enters the folder or chooses the file, Backspace goes
// up; a click enters a folder or picks a file, a double click on a file confirms it. Every rule
// is the draft's.
WorkspaceDialogFrame {
    id: dialog
    required property FileChooserDraft draft

    requestedWidth: 640
    title: dialog.draft.title
    hasPrimary: true
    primaryLabel: dialog.draft.confirmLabel
    primaryEnabled: dialog.draft.canConfirm
    scrollingBody: false
    onPrimaryTriggered: if (dialog.draft.confirm()) dialog.finish(true)
    onOpened: {
        if (dialog.draft.saving) {
            nameField.field.forceActiveFocus();
            dialog.selectBaseName();
        } else {
            listing.focusRow(Math.max(0, dialog.draft.currentRow));
        }
    }

    // Selects the name up to its suffix, for typing over.
    function selectBaseName() {
        nameField.field.select(0, dialog.draft.baseNameLength);
    }

    Connections {
        target: dialog.draft
        function onFileNameOffered() { dialog.selectBaseName(); }
    }

    ColumnLayout {
        objectName: "file-chooser"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 18
        Layout.bottomMargin: 18
        spacing: 12

        AppTextField {
            id: nameField
            visible: dialog.draft.saving
            fieldKey: "file-chooser-name"
            label: qsTr("File name")
            text: dialog.draft.fileName
            errorText: dialog.draft.replacing ? "" : dialog.draft.message
            onEdited: text => dialog.draft.fileName = text
            onAccepted: dialog.primaryTriggered()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: dialog.draft.saving ? 4 : 0
            spacing: 8
            AppIconButton {
                objectName: "file-chooser-up"
                iconName: "arrow-up"
                tip: qsTr("Parent folder")
                enabled: dialog.draft.canGoUp
                focusPolicy: Qt.StrongFocus
                onClicked: dialog.draft.goUp()
            }
            Icon {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                name: "folder"
                color: Theme.secondaryText
            }
            AppLabel {
                objectName: "file-chooser-folder"
                Layout.fillWidth: true
                text: dialog.draft.folder
                color: Theme.text
                font.pixelSize: 13
                elide: Text.ElideMiddle
                Accessible.name: qsTr("Location: %1").arg(dialog.draft.folder)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            // The listing takes what the window leaves, between 120 and 320 pixels.
            Layout.preferredHeight: Math.max(120, Math.min(320, dialog.availableHeight_ - 64 - 130
                                                           - (dialog.draft.saving ? 160 : 90)
                                                           - (replaceCallout.visible ? replaceCallout.implicitHeight + 12 : 0)))
            radius: 10
            color: Theme.surface
            border.color: Theme.outline
            clip: true

            ListView {
                id: listing
                objectName: "file-chooser-list"
                anchors.fill: parent
                anchors.margins: 1
                model: dialog.draft.entries
                clip: true
                // Rows clear of the rounded corners.
                topMargin: 4
                bottomMargin: 4
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                // The row that was entered by a click: the second click of a double click on a
                // folder lands in the folder just opened and is not a choice.
                property bool folderEnteredByClick: false

                Accessible.role: Accessible.List
                Accessible.name: qsTr("Folder contents")

                // With the listing itself focused (after a click entered a folder), the arrows
                // reach the rows.
                Keys.onUpPressed: listing.focusAfterStep()
                Keys.onDownPressed: listing.focusAfterStep()
                Keys.onReturnPressed: dialog.primaryTriggered()
                Keys.onEnterPressed: dialog.primaryTriggered()
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Backspace) {
                        dialog.draft.goUp();
                        listing.focusAfterStep();
                        event.accepted = true;
                    }
                }

                // Keyboard focus goes to the row, so that assistive technology reads it.
                function focusRow(row: int) {
                    if (row < 0 || row >= listing.count)
                        return;
                    dialog.draft.currentRow = row;
                    listing.forceLayout();
                    listing.positionViewAtIndex(row, ListView.Contain);
                    const item = listing.itemAtIndex(row);
                    if (item)
                        item.forceActiveFocus(Qt.TabFocusReason);
                }
                // After a step that may have changed the folder: the highlighted row (or the
                // first) takes the focus the listing had.
                function focusAfterStep() {
                    listing.focusRow(Math.max(0, dialog.draft.currentRow));
                }

                ScrollBar.vertical: ScrollBar {
                    z: 2
                    policy: ScrollBar.AsNeeded
                }

                delegate: Item {
                    id: row
                    required property int index
                    required property string name
                    required property bool isFolder
                    readonly property bool isCurrent: row.index === dialog.draft.currentRow

                    width: ListView.view.width
                    height: 36
                    // One tab stop for the whole listing: the highlighted row, or the first
                    // (and the focused one until the focus has moved on).
                    activeFocusOnTab: row.activeFocus || row.isCurrent
                                      || (dialog.draft.currentRow < 0 && row.index === 0)

                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.name
                    Accessible.description: row.isFolder ? qsTr("Folder") : qsTr("File")
                    Accessible.selected: row.isCurrent
                    Accessible.focusable: true
                    Accessible.focused: row.activeFocus
                    Accessible.onPressAction: dialog.draft.chooseRow(row.index)

                    Keys.onUpPressed: listing.focusRow(row.index - 1)
                    Keys.onDownPressed: listing.focusRow(row.index + 1)
                    Keys.onReturnPressed: row.activate()
                    Keys.onEnterPressed: row.activate()
                    Keys.onSpacePressed: {
                        dialog.draft.chooseRow(row.index);
                        listing.focusAfterStep();
                    }
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Backspace) {
                            dialog.draft.goUp();
                            listing.focusAfterStep();
                            event.accepted = true;
                        }
                    }

                    function activate() {
                        if (dialog.draft.activateRow(row.index))
                            dialog.finish(true);
                        else
                            listing.focusAfterStep();
                    }

                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        radius: 6
                        color: row.isCurrent ? Theme.accentTint
                                             : (pointer.hoveredRow === row.index ? Theme.neutralTint : "transparent")
                        border.width: row.activeFocus ? 2 : 0
                        border.color: Theme.focusOutline
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        spacing: 10
                        Icon {
                            Layout.preferredWidth: 18
                            Layout.preferredHeight: 18
                            name: row.isFolder ? "folder" : "file"
                            color: row.isFolder ? Theme.accent : Theme.secondaryText
                        }
                        AppLabel {
                            Layout.fillWidth: true
                            text: row.name
                            color: Theme.text
                            font.pixelSize: 13
                            elide: Text.ElideMiddle
                            // The row carries the name.
                            Accessible.ignored: true
                        }
                    }
                }

                // Clicks are read over the whole listing, not by the rows: a click that enters a
                // folder replaces the rows under the pointer.
                MouseArea {
                    id: pointer
                    parent: listing
                    anchors.fill: parent
                    z: 1
                    hoverEnabled: true
                    readonly property int hoveredRow: pointer.containsMouse ? pointer.rowAt(pointer.mouseX, pointer.mouseY) : -1
                    function rowAt(x: real, y: real): int {
                        return listing.indexAt(x + listing.contentX, y + listing.contentY);
                    }
                    onClicked: mouse => {
                        listing.folderEnteredByClick = dialog.draft.chooseRow(pointer.rowAt(mouse.x, mouse.y));
                        if (listing.folderEnteredByClick)
                            listing.forceActiveFocus(Qt.MouseFocusReason);
                        else
                            listing.focusRow(dialog.draft.currentRow);
                    }
                    onDoubleClicked: mouse => {
                        if (listing.folderEnteredByClick)
                            return;
                        const row = pointer.rowAt(mouse.x, mouse.y);
                        if (row >= 0 && dialog.draft.activateRow(row))
                            dialog.finish(true);
                    }
                }

                AppLabel {
                    objectName: "file-chooser-empty"
                    parent: listing
                    anchors.centerIn: parent
                    width: parent.width - 48
                    horizontalAlignment: Text.AlignHCenter
                    visible: listing.count === 0
                    text: dialog.draft.emptyText
                    color: Theme.mutedText
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
        }

        DialogCallout {
            id: replaceCallout
            objectName: "file-chooser-replace"
            visible: dialog.draft.replacing
            iconName: "warning"
            foreground: Theme.warning
            background: Theme.warningTint
            text: dialog.draft.replacing ? dialog.draft.message : ""
        }
    }
}
