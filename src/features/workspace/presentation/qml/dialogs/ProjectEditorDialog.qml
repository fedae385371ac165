pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// A project: its name and description, where its passwords are kept, its run addresses with
// the default one, and for an existing project the way to delete it.
WorkspaceDialogFrame {
    id: dialog
    required property ProjectEditorDraft draft

    requestedWidth: 820
    title: dialog.draft.title
    hasPrimary: true
    onPrimaryTriggered: if (dialog.draft.save()) finish(true)
    onOpened: nameField.field.forceActiveFocus()

    AppTextField {
        id: nameField
        fieldKey: "project-name-field"
        required: true
        label: qsTr("Project name")
        text: dialog.draft.name
        errorText: dialog.draft.errors["name"] ?? ""
        onEdited: text => dialog.draft.name = text
    }
    AppTextArea {
        fieldKey: "project-description-field"
        label: qsTr("Description")
        text: dialog.draft.description
        onEdited: text => dialog.draft.description = text
    }
    ProjectPasswordStorageSection {
        Layout.topMargin: 6
        draft: dialog.draft
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        spacing: 4
        AppLabel {
            Layout.fillWidth: true
            text: qsTr("Run address")
            color: Theme.text
            font.pixelSize: 14
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }
        AppLabel {
            Layout.fillWidth: true
            text: qsTr("Maintain separate addresses for development, testing, and demos. Templates use the environment selected in the toolbar.")
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: environmentColumn.implicitHeight + 2
        radius: 10
        color: Theme.surface
        border.color: Theme.outline
        ColumnLayout {
            id: environmentColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 1
            spacing: 0
            Repeater {
                model: dialog.draft.environments
                delegate: ProjectEnvironmentEditorRow {
                    draft: dialog.draft
                }
            }
        }
    }
    AppButton {
        objectName: "add-run-address-button"
        iconName: "plus"
        text: qsTr("Add run address")
        onClicked: dialog.draft.addEnvironment()
    }
    // Only an existing project can be deleted; a new one has no danger zone at all. (A repeater
    // of at most one: Qt 6.4's Loader refuses this file's bound inline components.)
    Repeater {
        model: dialog.draft.isNew ? 0 : 1
        delegate: ColumnLayout {
            objectName: "project-danger-zone"
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 6
            Rectangle {
                Layout.fillWidth: true
                height: 1
                color: Theme.divider
            }
            AppLabel {
                Layout.topMargin: 6
                text: qsTr("Delete project")
                color: Theme.danger
                font.pixelSize: 14
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                AppLabel {
                    Layout.fillWidth: true
                    text: dialog.draft.dangerText
                    color: Theme.secondaryText
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
                AppButton {
                    objectName: "delete-project-from-settings"
                    kind: "danger"
                    text: qsTr("Delete project")
                    onClicked: {
                        dialog.draft.requestDelete();
                        dialog.finish(true);
                    }
                }
            }
        }
    }
}
