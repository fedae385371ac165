pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// Where this project's passwords are kept: follow the global default or choose a store for this
// project only. The preference is kept by the editor until the project is saved. The texts wrap
// to widths given here rather than by a layout, so that the section's height always follows
// its lines and the status box never reaches into what comes after the section.
Column {
    id: section
    required property ProjectEditorDraft draft

    Layout.fillWidth: true
    spacing: 10

    RowLayout {
        width: section.width
        AppLabel {
            Layout.fillWidth: true
            text: qsTr("Password storage")
            color: Theme.text
            font.pixelSize: 14
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }
        Icon {
            Layout.preferredWidth: 15
            Layout.preferredHeight: 15
            name: "lock"
            color: Theme.success
        }
        AppLabel {
            text: qsTr("Fully local · No uploads")
            color: Theme.success
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
    AppLabel {
        width: section.width
        text: qsTr("Follow the global default or choose a different method for this project only.")
        color: Theme.secondaryText
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    RowLayout {
        width: section.width
        spacing: 10
        PasswordPreferenceButton {
            objectName: "project-storage-follow-global"
            text: qsTr("Follow global")
            selected: section.draft.preference === "followGlobal"
            onClicked: section.draft.choosePreference("followGlobal")
        }
        PasswordPreferenceButton {
            objectName: "project-storage-local"
            text: qsTr("Local storage")
            selected: section.draft.preference === "local"
            onClicked: section.draft.choosePreference("local")
        }
        PasswordPreferenceButton {
            objectName: "project-storage-system"
            text: qsTr("OS credential store")
            enabled: section.draft.keychainAvailable
            selected: section.draft.preference === "system"
            onClicked: section.draft.choosePreference("system")
        }
    }
    Rectangle {
        objectName: "project-storage-status"
        width: section.width
        height: statusColumn.height + 24
        radius: 10
        color: section.draft.effectiveLocal ? Theme.warningTint : Theme.accentTint
        Column {
            id: statusColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            AppLabel {
                objectName: "project-storage-status-line"
                width: statusColumn.width
                text: section.draft.storageStatus
                color: Theme.text
                font.pixelSize: 13
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            AppLabel {
                width: statusColumn.width
                visible: text !== ""
                text: section.draft.storageWarning
                color: Theme.secondaryText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            AppLabel {
                width: statusColumn.width
                visible: text !== ""
                text: section.draft.storageMigrationNote
                color: Theme.secondaryText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            AppButton {
                objectName: "change-global-password-storage"
                visible: section.draft.preference === "followGlobal"
                enabled: !section.draft.changingGlobal
                kind: "text"
                leftPadding: 0
                text: qsTr("Change global default")
                onClicked: section.draft.changeGlobalDefault()
            }
        }
    }
    AppLabel {
        width: section.width
        visible: !section.draft.keychainAvailable
        text: qsTr("No supported OS credential service is available on this host. Choose local password storage.")
        color: Theme.warning
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
