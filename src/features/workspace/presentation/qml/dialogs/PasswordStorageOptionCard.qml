pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// One store of the choice dialog: icon, title, radio mark, tag, description and note.
Pressable {
    id: card
    property var option: ({})
    property bool selected: false
    readonly property bool noteIsWarning: option.noteIsWarning ?? false

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: column.implicitHeight + 32
    opacity: enabled ? 1 : 0.55
    hoverEnabled: true
    readonly property int accessibleRole: Accessible.RadioButton
    Accessible.role: Accessible.RadioButton
    Accessible.ignored: !visible
    Accessible.name: card.option.title ?? ""
    Accessible.description: card.option.description ?? ""
    Accessible.checkable: true
    Accessible.checked: card.selected
    readonly property bool accessibleCheckable: true
    readonly property bool accessibleChecked: card.selected

    background: Rectangle {
        radius: 12
        color: card.selected ? Theme.accentTint : Theme.surface
        border.width: card.selected ? 1.5 : 1
        border.color: card.selected ? Theme.accent : (card.hovered && card.enabled ? "#C9D3DF" : Theme.outline)
    }
    contentItem: Item {}
    Item {
        anchors.fill: parent
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 9
            RowLayout {
                spacing: 10
                Rectangle {
                    Layout.preferredWidth: 34
                    Layout.preferredHeight: 34
                    radius: 9
                    color: card.selected ? "white" : Theme.neutralTint
                    Icon {
                        anchors.centerIn: parent
                        width: 19
                        height: 19
                        name: card.option.icon ?? ""
                        color: Theme.accent
                    }
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: card.option.title ?? ""
                    color: Theme.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "radio-mark"
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    radius: 9
                    color: "white"
                    border.width: card.selected ? 5 : 1.5
                    border.color: card.selected ? Theme.accent : Theme.mutedText
                }
            }
            Rectangle {
                implicitWidth: tagText.implicitWidth + 14
                implicitHeight: 20
                radius: 6
                color: card.noteIsWarning ? Theme.neutralTint : Theme.successTint
                border.color: card.noteIsWarning ? Theme.divider : "transparent"
                AppLabel {
                    id: tagText
                    anchors.centerIn: parent
                    text: card.option.tag ?? ""
                    color: card.noteIsWarning ? Theme.secondaryText : Theme.success
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }
            AppLabel {
                Layout.fillWidth: true
                text: card.option.description ?? ""
                color: Theme.secondaryText
                font.pixelSize: 12
                lineHeight: 1.25
                wrapMode: Text.Wrap
            }
            AppLabel {
                Layout.fillWidth: true
                text: card.option.note ?? ""
                color: card.noteIsWarning ? Theme.warning : Theme.mutedText
                font.pixelSize: 12
                lineHeight: 1.25
                wrapMode: Text.Wrap
            }
        }
    }
}
