pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The information tab of the run detail panel, scrolling: the run id, its facts, the callout
// that this app holds its browsers (only while it does), the process facts, the role sessions
// of the accounts still in the project, and the run's duration.
Flickable {
    id: info
    required property RunPageView view
    readonly property var labels: view.labels
    readonly property var run: view.run

    clip: true
    contentWidth: width
    contentHeight: content.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    Column {
        id: content
        width: info.width
        spacing: 12

        AppLabel {
            objectName: "run-info-id"
            width: parent.width
            text: info.run.id ?? ""
            color: Theme.text
            font.pixelSize: 18
            font.weight: Font.DemiBold
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
        DetailSectionTitle {
            text: info.labels.infoSection
        }
        DetailFact {
            objectName: "run-fact-scenario"
            label: info.labels.scenarioFact
            value: info.run.scenarioName ?? ""
        }
        DetailFact {
            objectName: "run-fact-environment"
            label: info.labels.environmentFact
            value: info.run.environmentName ?? ""
        }
        DetailFact {
            objectName: "run-fact-status"
            label: info.labels.statusFact
            value: info.run.statusLabel ?? ""
            valueColor: info.run.statusColor ?? Theme.text
        }
        DetailFact {
            objectName: "run-fact-launched"
            label: info.labels.launchedFact
            value: info.run.launchedText ?? ""
        }
        // Only while this app holds the run's browsers; nothing takes its place otherwise.
        Repeater {
            model: info.view.ownershipVerified ? 1 : 0
            delegate: InfoCallout {
                objectName: "run-ownership-callout"
                width: content.width
                iconName: "shield"
                iconColor: Theme.success
                background: Theme.successTint
                title: info.labels.verifiedTitle
                text: info.labels.verifiedText
            }
        }
        DetailFact {
            objectName: "run-fact-owner"
            label: info.labels.ownerFact
            value: info.run.processOwner ?? ""
        }
        DetailFact {
            objectName: "run-fact-process-id"
            label: info.labels.processIdFact
            value: info.run.processId ?? ""
        }
        DetailSectionTitle {
            objectName: "run-role-sessions-title"
            topPadding: 4
            text: info.run.roleSessionsTitle ?? ""
        }
        Repeater {
            model: info.view.roleSessions
            delegate: DetailAccountRow {
                required property var modelData
                objectName: "run-role-session-" + modelData.id
                width: content.width
                roleText: modelData.role
                department: modelData.department
                glyph: modelData.glyph
                accountColor: modelData.color
                status: modelData.status
                statusText: modelData.statusText
            }
        }
        DetailFact {
            objectName: "run-fact-duration"
            label: info.labels.durationFact
            value: info.run.durationText ?? ""
        }
    }
}
