pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The page of the runs section: the header with "Clear finished" over the table of the current
// project's run instances, newest first, as the search shows them. Each row offers the run's
// notes and, by its status, stop or delete. Which row is current, what each row offers and
// every text come from the list model and the page view.
Item {
    id: page
    objectName: "runs-page"
    required property WorkspaceScreenState screenState
    readonly property RunPageView view: screenState.runPage
    readonly property RunListModel runs: screenState.runList
    readonly property RunsController operations: screenState.runs
    readonly property var labels: view.labels

    // The fixed columns (role sessions, status, launched, actions) and the row's side padding;
    // instance, scenario and environment share the rest 2 : 3 : 2.
    readonly property real flexUnit: Math.max(0, (table.width - 2 - 24 - 128 - 106 - 136 - 116) / 7)

    PageHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: page.labels.title
        subtitle: page.view.subtitle
        dangerLabel: page.labels.clearFinished
        dangerIcon: "sweep"
        dangerKey: "clear-finished-runs-button"
        dangerAvailable: page.view.clearFinishedEnabled
        onDangerRequested: page.operations.clearFinished()
    }

    InsetTableSurface {
        id: table
        objectName: "run-table"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        height: Math.min(implicitHeight, page.height - header.height - 24)
        model: page.runs

        Row {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            TableHeaderCell { share: 2; unit: page.flexUnit; text: page.labels.instanceHeader }
            TableHeaderCell { share: 3; unit: page.flexUnit; text: page.labels.scenarioHeader }
            TableHeaderCell { share: 2; unit: page.flexUnit; text: page.labels.environmentHeader }
            TableHeaderCell { fixedWidth: 128; text: page.labels.sessionsHeader }
            TableHeaderCell { fixedWidth: 106; text: page.labels.statusHeader }
            TableHeaderCell { fixedWidth: 136; text: page.labels.launchedHeader }
            TableHeaderCell {
                fixedWidth: 116
                text: page.labels.actionsHeader
                alignment: Text.AlignHCenter
            }
        }

        delegate: SelectableRow {
            id: row
            required property var model
            required property int index
            readonly property string runId: model.id

            objectName: "run-row-" + runId
            width: ListView.view ? ListView.view.width : 0
            isCurrent: model.current
            accessibleName: model.id + ", " + model.scenarioName + ", " + model.statusLabel
            onTapped: page.screenState.selectRunById(row.runId)
            onMoveRequested: step => table.focusRow(row.index + step)
            // Rows parked for reuse are neither shown nor read.
            ListView.onPooled: row.visible = false
            ListView.onReused: row.visible = true

            TableCell {
                share: 2
                unit: page.flexUnit
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: 3
                    AppLabel {
                        width: parent.width
                        text: row.model.id
                        color: Theme.text
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    AppLabel {
                        width: parent.width
                        text: row.model.processText
                        color: Theme.mutedText
                        font.pixelSize: 11
                        elide: Text.ElideRight
                    }
                }
            }
            TableCell {
                share: 3
                unit: page.flexUnit
                AppLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.model.scenarioName
                    color: Theme.text
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
            TableCell {
                share: 2
                unit: page.flexUnit
                EnvironmentChip {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width)
                    environment: row.model.environment
                    fallbackText: row.model.environmentName
                }
            }
            TableCell {
                fixedWidth: 128
                AppLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.model.roleSessionsText
                    color: Theme.secondaryText
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
            TableCell {
                fixedWidth: 106
                StatusBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.model.statusLabel
                    foreground: row.model.statusColor
                    background: row.model.statusBackground
                }
            }
            TableCell {
                fixedWidth: 136
                AppLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.model.launchedText
                    color: Theme.secondaryText
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
            TableCell {
                fixedWidth: 116
                ActionCluster {
                    anchors.centerIn: parent
                    CompactActionButton {
                        objectName: "open-run-notes-" + row.runId
                        iconName: "note"
                        iconColor: row.model.notesColor
                        label: page.labels.notesLabel
                        onClicked: page.operations.openRunNotesById(row.runId)
                    }
                    // Stop while it runs, delete once it has finished; a run still preparing
                    // has neither.
                    Repeater {
                        model: row.model.canStop ? 1 : 0
                        delegate: CompactActionButton {
                            objectName: "stop-run-" + row.runId
                            iconName: "stop"
                            iconColor: Theme.danger
                            label: page.labels.stopLabel
                            onClicked: page.operations.stopRunById(row.runId)
                        }
                    }
                    Repeater {
                        model: row.model.canDelete ? 1 : 0
                        delegate: CompactActionButton {
                            objectName: "delete-run-" + row.runId
                            iconName: "trash"
                            iconColor: Theme.secondaryText
                            label: page.labels.deleteLabel
                            onClicked: page.operations.deleteRunById(row.runId)
                        }
                    }
                }
            }
        }
    }
}
