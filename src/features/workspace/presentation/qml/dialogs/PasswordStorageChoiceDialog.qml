pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// The choice of the global password store, as the first-start question or as a change.
WorkspaceDialogFrame {
    id: dialog
    required property PasswordStorageChoiceDraft draft

    requestedWidth: 760
    title: qsTr("Choose password storage")
    hasPrimary: true
    primaryLabel: qsTr("Continue")
    cancelLabel: dialog.draft.cancelLabel
    onPrimaryTriggered: finish(true)

    DialogCallout {
        iconName: "lock"
        foreground: Theme.success
        background: Theme.successTint
        title: qsTr("Fully local · No uploads")
        text: qsTr("Vantrel is a fully local desktop app. Projects, accounts, and passwords are never uploaded, synced, or used for analytics.")
    }
    AppLabel {
        Layout.fillWidth: true
        text: qsTr("This becomes the global default for new projects and projects without an override.")
        color: Theme.text
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        PasswordStorageOptionCard {
            objectName: "password-storage-local-option"
            Layout.alignment: Qt.AlignTop
            option: dialog.draft.localOption
            selected: dialog.draft.localSelected
            onClicked: dialog.draft.selectLocal()
        }
        PasswordStorageOptionCard {
            objectName: "password-storage-system-option"
            Layout.alignment: Qt.AlignTop
            option: dialog.draft.systemOption
            enabled: dialog.draft.systemSelectable
            selected: dialog.draft.systemSelected
            onClicked: dialog.draft.selectSystem()
        }
    }
    AppLabel {
        objectName: "keychain-unavailable-warning"
        Layout.fillWidth: true
        visible: dialog.draft.showsUnavailableWarning
        text: qsTr("No supported OS credential service is available on this host. Choose local password storage.")
        color: Theme.warning
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
