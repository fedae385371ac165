pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// One of two selectable cards (a backup's purpose, a restore's method): a title with a radio
// mark and a short description.
Pressable {
    id: card
    property string title: ""
    property string description: ""
    property bool selected: false

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: column.implicitHeight + 28
    opacity: enabled ? 1 : 0.55
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    readonly property int accessibleRole: Accessible.RadioButton
    Accessible.role: Accessible.RadioButton
    Accessible.ignored: !visible
    Accessible.name: card.title
    Accessible.description: card.description
    Accessible.checkable: true
    Accessible.checked: card.selected
    readonly property bool accessibleCheckable: true
    readonly property bool accessibleChecked: card.selected
    Keys.onSpacePressed: card.clicked()

    background: Rectangle {
        radius: 10
        color: card.selected ? Theme.accentTint : Theme.surface
        border.width: card.visualFocus ? 2 : (card.selected ? 1.5 : 1)
        border.color: card.visualFocus ? Theme.focusOutline
                                       : card.selected ? Theme.accent
                                                       : (card.hovered && card.enabled ? "#C9D3DF" : Theme.outline)
    }
    contentItem: Item {}
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        anchors.rightMargin: 40
        spacing: 6
        AppLabel {
            Layout.fillWidth: true
            text: card.title
            color: Theme.text
            font.pixelSize: 14
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        AppLabel {
            Layout.fillWidth: true
            text: card.description
            color: Theme.secondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
    Rectangle {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 16
        anchors.rightMargin: 14
        width: 16
        height: 16
        radius: 8
        color: "white"
        border.width: card.selected ? 5 : 1.5
        border.color: card.selected ? Theme.accent : Theme.mutedText
    }
}
