pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// Asks before passwords move from one store to the other. A move to the local file needs the
// risk statement ticked first.
WorkspaceDialogFrame {
    id: dialog
    required property PasswordMigrationDraft draft

    requestedWidth: 590
    title: qsTr("Switch password storage")
    hasPrimary: true
    primaryLabel: qsTr("Confirm and migrate")
    primaryEnabled: dialog.draft.canConfirm
    onPrimaryTriggered: if (dialog.draft.canConfirm) finish(true)

    DialogCallout {
        objectName: "password-migration-summary"
        iconName: dialog.draft.toLocal ? "folder" : "shield"
        title: dialog.draft.sentence
        text: qsTr("Vantrel writes and verifies the target first. Old copies are removed only after every password succeeds. A failure preserves the source.")
    }
    Rectangle {
        visible: dialog.draft.toLocal
        Layout.fillWidth: true
        implicitHeight: riskColumn.implicitHeight + 28
        radius: 10
        color: Theme.warningTint
        border.color: Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.35)
        ColumnLayout {
            id: riskColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    name: "warning"
                    color: Theme.warning
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: qsTr("Anyone who can access your OS account or app data directory may also read these passwords. Use this for test accounts and demo environments only.")
                    color: Theme.text
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
            }
            AppCheckBox {
                objectName: "accept-local-password-risk"
                Layout.fillWidth: true
                text: qsTr("I understand that anyone with access to my OS account or app data directory may read locally stored passwords.")
                checked: dialog.draft.riskAccepted
                onToggled: dialog.draft.riskAccepted = checked
            }
        }
    }
}
