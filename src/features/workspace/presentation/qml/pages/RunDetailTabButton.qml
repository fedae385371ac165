pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// One of the run detail panel's two tabs: blue with a 2-pixel blue underline while selected,
// grey over a 1-pixel grey line otherwise. Choosing the tab that is shown changes nothing.
Pressable {
    id: tab
    property string label: ""
    property bool selected: false
    signal chosen()

    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    readonly property int accessibleRole: Accessible.PageTab
    Accessible.role: Accessible.PageTab
    Accessible.name: tab.label
    Accessible.selected: tab.selected
    Accessible.ignored: !tab.visible
    onClicked: if (!tab.selected) tab.chosen()

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: 2
            radius: 6
            color: tab.hovered && !tab.selected ? Theme.neutralTint : "transparent"
            border.width: tab.visualFocus ? 2 : 0
            border.color: Theme.focusOutline
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: tab.selected ? 2 : 1
            color: tab.selected ? Theme.accent : Theme.divider
        }
    }
    contentItem: AppLabel {
        // The tab itself carries the name.
        Accessible.ignored: true
        text: tab.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: tab.selected ? Theme.accent : Theme.secondaryText
        font.pixelSize: 13
        font.weight: Font.Medium
    }
}
