pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The detail panel of the runs section: the current run under two tabs, its presentation notes
// and its instance information, with a line that names its template and status; in the footer
// stop for a running run (only one this app started) and delete for a finished one. Without a
// run it only names the section. The chosen tab and the notes editor's text are the page
// view's, so both outlive this panel.
DetailPanelShell {
    id: panel
    objectName: "run-detail-panel"
    required property WorkspaceScreenState screenState
    readonly property RunPageView view: screenState.runPage
    readonly property RunsController operations: screenState.runs
    readonly property var labels: view.labels
    readonly property var run: view.run

    title: labels.panelTitle

    Repeater {
        model: panel.view.hasRun ? 0 : 1
        delegate: Item {
            width: parent ? parent.width : 0
            height: panel.bodyHeight
            AppLabel {
                objectName: "run-detail-empty"
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: panel.labels.noRun
                color: Theme.secondaryText
                font.pixelSize: 13
            }
        }
    }
    Repeater {
        model: panel.view.hasRun ? 1 : 0
        delegate: Column {
            id: body
            width: parent ? parent.width : 0
            height: panel.bodyHeight
            spacing: 14

            Row {
                id: tabs
                width: parent.width
                RunDetailTabButton {
                    objectName: "run-info-tab"
                    width: tabs.width / 2
                    label: panel.labels.infoTab
                    selected: panel.view.tab === "info"
                    onChosen: panel.view.tab = "info"
                }
                RunDetailTabButton {
                    objectName: "run-notes-tab"
                    width: tabs.width / 2
                    label: panel.labels.notesTab
                    selected: panel.view.tab === "notes"
                    onChosen: panel.view.tab = "notes"
                }
            }
            Item {
                id: context
                objectName: "run-detail-context"
                width: parent.width
                height: 20
                AppLabel {
                    anchors.left: parent.left
                    anchors.right: statusRow.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.run.scenarioName ?? ""
                    color: Theme.text
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Row {
                    id: statusRow
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: panel.run.statusColor ?? Theme.mutedText
                    }
                    AppLabel {
                        objectName: "run-detail-status"
                        anchors.verticalCenter: parent.verticalCenter
                        text: panel.run.statusLabel ?? ""
                        color: panel.run.statusColor ?? Theme.secondaryText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                }
            }
            Repeater {
                model: panel.view.tab === "notes" ? 1 : 0
                delegate: RunNotesEditor {
                    objectName: "run-notes-editor"
                    width: body.width
                    height: Math.max(160, body.height - tabs.height - context.height - 2 * body.spacing)
                    view: panel.view
                }
            }
            Repeater {
                model: panel.view.tab === "info" ? 1 : 0
                delegate: RunInstanceInfo {
                    objectName: "run-info"
                    width: body.width
                    height: Math.max(160, body.height - tabs.height - context.height - 2 * body.spacing)
                    view: panel.view
                }
            }
        }
    }

    footer: [
        Repeater {
            model: panel.view.footerAction === "stop" ? 1 : 0
            delegate: Column {
                width: panel.width - 41
                spacing: 8
                AppButton {
                    objectName: "stop-selected-run-button"
                    width: parent.width
                    kind: "danger"
                    iconName: "stop"
                    text: panel.labels.stopLabel
                    enabled: panel.view.stopEnabled
                    onClicked: panel.operations.stopCurrentRun()
                }
                AppLabel {
                    objectName: "run-stop-note"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: panel.labels.stopNote
                    color: Theme.secondaryText
                    font.pixelSize: 11
                    wrapMode: Text.Wrap
                }
            }
        },
        Repeater {
            model: panel.view.footerAction === "delete" ? 1 : 0
            delegate: AppButton {
                objectName: "delete-selected-run-button"
                width: panel.width - 41
                kind: "danger"
                iconName: "trash"
                text: panel.labels.deleteLabel
                onClicked: panel.operations.deleteCurrentRun()
            }
        }
    ]
}
