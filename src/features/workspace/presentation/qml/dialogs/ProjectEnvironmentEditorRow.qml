pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// One run address of the project editor: a summary line, and when expanded its fields.
Item {
    id: row
    required property ProjectEditorDraft draft
    required property int index
    required property string environmentId
    required property string name
    required property string kind
    required property string kindLabel
    required property color kindColor
    required property string baseUrl
    required property string loginPath
    required property bool isDefault
    required property bool expanded
    required property string nameError
    required property string baseUrlError
    required property string loginPathError
    required property string summaryName
    required property bool summaryNameIsHint

    readonly property string positionSuffix: row.index === 0 ? "" : "-" + row.index

    Layout.fillWidth: true
    implicitHeight: summary.height + (row.expanded ? fields.implicitHeight + 16 : 0)
    clip: true
    Behavior on implicitHeight {
        NumberAnimation { duration: 180 * Theme.motion; easing.type: Easing.OutCubic }
    }

    Rectangle {
        visible: row.index > 0
        width: parent.width
        height: 1
        color: Theme.divider
    }
    RowLayout {
        id: summary
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        height: 52
        spacing: 10
        EnvironmentDot {
            kindColor: row.kindColor
        }
        AppLabel {
            Layout.maximumWidth: 200
            text: row.summaryName
            color: row.summaryNameIsHint ? Theme.mutedText : Theme.text
            font.pixelSize: 13
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        Rectangle {
            implicitWidth: kindText.implicitWidth + 14
            implicitHeight: 20
            radius: 6
            color: Qt.rgba(row.kindColor.r, row.kindColor.g, row.kindColor.b, 0.13)
            AppLabel {
                id: kindText
                anchors.centerIn: parent
                text: row.kindLabel
                color: row.kindColor
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
        AppLabel {
            Layout.fillWidth: true
            text: row.baseUrl
            color: Theme.secondaryText
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        Rectangle {
            visible: row.isDefault
            implicitWidth: defaultText.implicitWidth + 14
            implicitHeight: 20
            radius: 6
            color: Theme.accentTint
            AppLabel {
                id: defaultText
                anchors.centerIn: parent
                text: qsTr("Default")
                color: Theme.accent
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
        AppIconButton {
            objectName: "set-default-environment-" + row.environmentId
            visible: !row.isDefault
            iconName: "check"
            tip: qsTr("Set as default run environment")
            onClicked: row.draft.setDefaultEnvironment(row.environmentId)
        }
        AppIconButton {
            objectName: "edit-environment-" + row.environmentId
            iconName: "edit"
            tip: qsTr("Edit")
            onClicked: row.draft.expandEnvironment(row.environmentId)
        }
        AppIconButton {
            objectName: "delete-environment-" + row.environmentId
            iconName: "trash"
            tip: qsTr("Delete")
            onClicked: row.draft.removeEnvironment(row.environmentId)
        }
        AppIconButton {
            objectName: "toggle-project-environment-" + row.index
            iconName: "chevron-down"
            rotation: row.expanded ? 180 : 0
            tip: row.expanded ? qsTr("Collapse") : qsTr("Expand")
            onClicked: row.draft.toggleEnvironment(row.environmentId)
        }
    }
    // The editor is created only while the row is expanded: a collapsed row has no fields, on
    // screen or off it. (A repeater of at most one: Qt 6.4's Loader refuses this file's bound
    // inline components.)
    ColumnLayout {
        id: fields
        anchors.top: summary.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        Repeater {
            model: row.expanded ? 1 : 0
            delegate: ColumnLayout {
                Layout.fillWidth: true
                objectName: "environment-editor-" + row.environmentId
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    AppTextField {
                        Layout.alignment: Qt.AlignTop
                        fieldKey: "project-environment-name-field" + row.positionSuffix
                        required: true
                        label: qsTr("Address name")
                        text: row.name
                        errorText: row.nameError
                        onEdited: text => row.draft.setEnvironmentName(row.environmentId, text)
                    }
                    EnvironmentKindField {
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: false
                        Layout.preferredWidth: 160
                        objectName: "environment-kind-" + row.environmentId
                        kind: row.kind
                        kindLabel: row.kindLabel
                        kindColor: row.kindColor
                        onChosen: kind => row.draft.setEnvironmentKind(row.environmentId, kind)
                    }
                }
                AppTextField {
                    fieldKey: "project-base-url-field" + row.positionSuffix
                    required: true
                    label: qsTr("Base URL")
                    text: row.baseUrl
                    errorText: row.baseUrlError
                    onEdited: text => row.draft.setEnvironmentBaseUrl(row.environmentId, text)
                }
                AppTextField {
                    fieldKey: "project-login-path-field-" + row.index
                    label: qsTr("Login path")
                    text: row.loginPath
                    errorText: row.loginPathError
                    onEdited: text => row.draft.setEnvironmentLoginPath(row.environmentId, text)
                }
                // A radio mark, filled on the default address; the default cannot be chosen again.
                AppButton {
                    objectName: "default-environment-" + row.environmentId
                    kind: "text"
                    leftPadding: 0
                    iconName: row.isDefault ? "radio-on" : "radio-off"
                    enabled: !row.isDefault
                    text: qsTr("Set as default run environment")
                    Accessible.role: Accessible.RadioButton
                    Accessible.checkable: true
                    Accessible.checked: row.isDefault
                    readonly property int accessibleRole: Accessible.RadioButton
                    readonly property bool accessibleCheckable: true
                    readonly property bool accessibleChecked: row.isDefault
                    onClicked: row.draft.setDefaultEnvironment(row.environmentId)
                }
            }
        }
    }
}
