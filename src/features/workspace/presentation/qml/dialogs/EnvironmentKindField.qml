pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// The kind of a run address: a labelled field that opens a menu of the four kinds.
ColumnLayout {
    id: root
    property string kind: "demo"
    property string kindLabel: ""
    property color kindColor: Theme.accent
    signal chosen(string kind)

    spacing: 6

    AppLabel {
        text: qsTr("Kind")
        color: Theme.secondaryText
        font.pixelSize: 13
        font.weight: Font.Medium
        Accessible.ignored: true
    }
    Pressable {
        id: button
        Layout.fillWidth: true
        implicitHeight: 38
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        readonly property int accessibleRole: Accessible.ComboBox
        Accessible.role: Accessible.ComboBox
        Accessible.name: qsTr("Kind")
        Accessible.description: root.kindLabel
        onClicked: menu.open()
        Keys.onSpacePressed: menu.open()
        background: Rectangle {
            radius: 8
            color: Theme.surface
            border.width: button.visualFocus ? 1.5 : 1
            border.color: button.visualFocus ? Theme.focusOutline : Theme.outline
        }
        contentItem: RowLayout {
            spacing: 8
            EnvironmentDot {
                Layout.leftMargin: 12
                kindColor: root.kindColor
            }
            AppLabel {
                Layout.fillWidth: true
                text: root.kindLabel
                color: Theme.text
                font.pixelSize: 13
                Accessible.ignored: true
            }
            Icon {
                Layout.rightMargin: 10
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                name: "chevron-down"
                color: Theme.secondaryText
            }
        }
        AppPopupMenu {
            id: menu
            y: button.height + 4
            width: 200
            Repeater {
                model: [
                    { kind: "local", label: "Local" },
                    { kind: "test", label: "Test" },
                    { kind: "demo", label: "Demo" },
                    { kind: "production", label: "Production" }
                ]
                delegate: AppMenuRow {
                    id: option
                    choice: true
                    required property var modelData
                    objectName: "environment-kind-option-" + option.modelData.kind
                    text: option.modelData.label
                    checked_: option.modelData.kind === root.kind
                    onClicked: {
                        menu.close();
                        root.chosen(option.modelData.kind);
                    }
                }
            }
        }
    }
}
