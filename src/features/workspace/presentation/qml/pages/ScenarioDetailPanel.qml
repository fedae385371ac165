pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The detail panel of the demo templates section: the current template's name and
// description, its facts (the environment it is launched in, its roles, its duration) and the
// accounts it opens, each marked running while it runs. The footer starts the template, shows
// that its roles are being prepared, or stops its run, by its launch state, and opens its
// editor. Without a current template it asks for one and both buttons are disabled.
DetailPanelShell {
    id: panel
    objectName: "scenario-detail-panel"
    required property WorkspaceScreenState screenState
    readonly property ScenarioPageView view: screenState.scenarioPage
    readonly property var scenario: view.scenario
    readonly property var labels: view.labels

    title: labels.detailTitle
    scrolls: true

    // Repeaters of at most one: only the shown form exists.
    Repeater {
        model: panel.view.hasScenario ? 0 : 1
        delegate: AppLabel {
            objectName: "scenario-detail-empty"
            width: parent ? parent.width : 0
            text: panel.labels.noScenario
            color: Theme.secondaryText
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }
    Repeater {
        model: panel.view.hasScenario ? 1 : 0
        delegate: Column {
            width: parent ? parent.width : 0
            spacing: 16

            Column {
                width: parent.width
                spacing: 6
                AppLabel {
                    objectName: "scenario-detail-name"
                    width: parent.width
                    text: panel.scenario.name ?? ""
                    color: Theme.text
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
                AppLabel {
                    width: parent.width
                    visible: text !== ""
                    text: panel.scenario.description ?? ""
                    color: Theme.secondaryText
                    font.pixelSize: 13
                    lineHeight: 1.25
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.divider
            }
            Column {
                width: parent.width
                spacing: 10
                DetailSectionTitle {
                    text: panel.labels.informationTitle
                }
                DetailFact {
                    objectName: "scenario-detail-environment"
                    label: panel.labels.environmentFact
                    value: panel.scenario.environmentText ?? ""
                }
                DetailFact {
                    objectName: "scenario-detail-roles"
                    label: panel.labels.rolesFact
                    value: panel.scenario.rolesText ?? ""
                }
                DetailFact {
                    objectName: "scenario-detail-duration"
                    label: panel.labels.durationFact
                    value: panel.scenario.durationText ?? ""
                }
            }
            Column {
                width: parent.width
                spacing: 8
                DetailSectionTitle {
                    text: panel.labels.accountsTitle
                }
                Repeater {
                    model: panel.view.scenarioAccounts
                    delegate: DetailAccountRow {
                        required property var modelData
                        objectName: "scenario-detail-account-" + modelData.id
                        roleText: modelData.role
                        department: modelData.department
                        glyph: modelData.glyph
                        accountColor: modelData.color
                        status: modelData.status
                        statusText: modelData.statusText
                    }
                }
            }
        }
    }

    footer: [
        AppButton {
            objectName: "scenario-detail-launch-button"
            width: parent ? parent.width : 0
            kind: panel.view.launchKind
            iconName: panel.view.launchIcon
            busy: panel.view.launchBusy
            text: panel.view.launchText
            enabled: panel.view.launchEnabled
            onClicked: {
                if (panel.view.launchStops)
                    panel.screenState.runs.stopCurrentScenario();
                else
                    panel.screenState.runs.startCurrentScenario();
            }
        },
        AppButton {
            objectName: "scenario-detail-edit-button"
            width: parent ? parent.width : 0
            kind: "outlined"
            iconName: "edit"
            text: panel.labels.editLabel
            enabled: panel.view.hasScenario
            onClicked: panel.screenState.editing.editScenarioById(panel.scenario.id)
        }
    ]
}
