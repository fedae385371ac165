pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The page of the demo templates section: the header with the bulk delete, the template import
// and the new template, over the table of the current project's templates
// as the search shows them; without templates, the empty page that leads to the accounts or to
// a new template. Which rows are ticked, current or running, the header checkbox, the empty
// page's form and every text come from the list model and the page view.
Item {
    id: page
    objectName: "scenario-page"
    required property WorkspaceScreenState screenState
    readonly property ScenarioPageView view: screenState.scenarioPage
    readonly property ScenarioListModel scenarios: screenState.scenarioList
    readonly property var labels: view.labels

    function toggle(scenarioId: string, checked: bool) {
        screenState.setCheckedScenarios(scenarios.selectionWith(scenarioId, !checked));
    }

    // A repeater of at most one: the empty page exists only while the project has no templates.
    Repeater {
        model: page.view.hasScenarios ? 0 : 1
        delegate: EmptyState {
            readonly property var form: page.view.emptyState
            objectName: "scenario-empty-state"
            width: page.width
            height: page.height
            iconName: form.iconName
            title: form.title
            message: form.message
            primaryLabel: form.primaryLabel
            primaryIcon: form.primaryIcon
            primaryKey: form.primaryKey
            primaryAvailable: true
            onPrimaryRequested: page.screenState.activateScenarioEmptyPrimary()
            secondaryLabel: form.secondaryLabel
            secondaryIcon: "sparkle"
            secondaryKey: form.secondaryKey
            secondaryAvailable: true
            onSecondaryRequested: page.screenState.activateScenarioEmptySecondary()
        }
    }

    Repeater {
        model: page.view.hasScenarios ? 1 : 0
        delegate: Item {
            id: content
            width: page.width
            height: page.height

            // The fixed columns (selection, roles, status, actions) and the row's side padding;
            // scenario and environment share the rest 4 : 2.
            readonly property real flexUnit: Math.max(0, (table.width - 2 - 24 - 44 - 126 - 94 - 128) / 6)

            PageHeader {
                id: header
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                title: page.labels.title
                subtitle: page.view.subtitle
                dangerLabel: page.view.dangerLabel
                dangerKey: "delete-selected-scenarios-button"
                dangerAvailable: page.view.dangerEnabled
                onDangerRequested: page.screenState.editing.deleteCheckedScenarios()
                secondaryLabel: page.labels.importLabel
                secondaryIcon: "sparkle"
                secondaryKey: "scenario-template-button"
                secondaryAvailable: true
                onSecondaryRequested: page.screenState.transfers.openScenarioTemplates()
                primaryLabel: page.labels.newLabel
                primaryIcon: "plus"
                primaryKey: "new-scenario-button"
                primaryAvailable: true
                onPrimaryRequested: page.screenState.editing.newScenario()
            }

            InsetTableSurface {
                id: table
                objectName: "scenario-table"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: header.bottom
                anchors.leftMargin: 28
                anchors.rightMargin: 28
                height: Math.min(implicitHeight, content.height - header.height - 24)
                model: page.scenarios

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    AccountSelectionCell {
                        key: "select-all-scenarios"
                        tip: page.labels.selectAllTip
                        tristate: true
                        checkState: page.scenarios.headerCheckState
                        available: page.scenarios.headerCheckable
                        onActivated: page.screenState.setCheckedScenarios(page.scenarios.selectionFromHeader())
                    }
                    TableHeaderCell { share: 4; unit: content.flexUnit; text: page.labels.scenarioHeader }
                    TableHeaderCell { share: 2; unit: content.flexUnit; text: page.labels.environmentHeader }
                    TableHeaderCell { fixedWidth: 126; text: page.labels.rolesHeader }
                    TableHeaderCell { fixedWidth: 94; text: page.labels.statusHeader }
                    TableHeaderCell {
                        fixedWidth: 128
                        text: page.labels.actionsHeader
                        alignment: Text.AlignHCenter
                    }
                }

                delegate: SelectableRow {
                    id: row
                    required property var model
                    required property int index
                    readonly property string scenarioId: model.id

                    objectName: "scenario-row-" + scenarioId
                    width: ListView.view ? ListView.view.width : 0
                    isCurrent: model.current
                    isChecked: model.checked
                    accessibleName: model.name + ", " + model.statusText
                    onTapped: page.screenState.selectScenarioById(row.scenarioId)
                    onToggleRequested: {
                        if (row.model.checkable)
                            page.toggle(row.scenarioId, row.model.checked);
                    }
                    onMoveRequested: step => table.focusRow(row.index + step)
                    // Rows parked for reuse are neither shown nor read.
                    ListView.onPooled: row.visible = false
                    ListView.onReused: row.visible = true

                    AccountSelectionCell {
                        key: "select-scenario-" + row.scenarioId
                        tip: row.model.selectionTip
                        checkState: row.model.checked ? Qt.Checked : Qt.Unchecked
                        available: row.model.checkable
                        onActivated: page.toggle(row.scenarioId, row.model.checked)
                    }
                    TableCell {
                        share: 4
                        unit: content.flexUnit
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: 3
                            ElidingLabel {
                                width: parent.width
                                text: row.model.name
                                color: Theme.text
                                font.pixelSize: 13
                                font.weight: Font.Medium
                            }
                            // A template without a description shows its name alone, centred.
                            ElidingLabel {
                                visible: text !== ""
                                width: parent.width
                                text: row.model.description
                                color: Theme.secondaryText
                                font.pixelSize: 12
                            }
                        }
                    }
                    TableCell {
                        share: 2
                        unit: content.flexUnit
                        EnvironmentChip {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width)
                            environment: row.model.environment
                            fallbackText: row.model.environmentText
                        }
                    }
                    TableCell {
                        fixedWidth: 126
                        ScenarioRolePopoverButton {
                            anchors.verticalCenter: parent.verticalCenter
                            scenarioId: row.scenarioId
                            tip: page.labels.rolesTip
                            stackAccounts: row.model.stackAccounts
                            roleAccounts: row.model.roleAccounts
                            roleCount: row.model.roleCount
                            popoverTitle: row.model.popoverTitle
                            popoverHeight: row.model.popoverHeight
                            popoverScrolls: row.model.popoverScrolls
                            onOpening: page.screenState.selectScenarioById(row.scenarioId)
                        }
                    }
                    TableCell {
                        fixedWidth: 94
                        StatusBadge {
                            objectName: "scenario-status-" + row.scenarioId
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.model.statusText
                            foreground: row.model.statusColor
                            background: row.model.statusTint
                        }
                    }
                    TableCell {
                        fixedWidth: 128
                        ActionCluster {
                            anchors.centerIn: parent
                            CompactActionButton {
                                objectName: "edit-scenario-" + row.scenarioId
                                iconName: "edit"
                                label: page.labels.editLabel
                                onClicked: {
                                    page.screenState.selectScenarioById(row.scenarioId);
                                    page.screenState.editing.editScenarioById(row.scenarioId);
                                }
                            }
                            CompactActionButton {
                                objectName: "delete-scenario-" + row.scenarioId
                                iconName: "trash"
                                label: page.labels.deleteLabel
                                onClicked: {
                                    page.screenState.selectScenarioById(row.scenarioId);
                                    page.screenState.editing.deleteScenarioById(row.scenarioId);
                                }
                            }
                            CompactActionButton {
                                objectName: "start-scenario-" + row.scenarioId
                                iconName: "play"
                                iconColor: Theme.accent
                                label: page.labels.startLabel
                                available: row.model.canStart
                                // Starts without making the row current first.
                                onClicked: page.screenState.runs.startScenarioById(row.scenarioId)
                            }
                        }
                    }
                }
            }
        }
    }
}
