pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// A table row 68 high whose cells are its content. A click on it outside its controls calls
// `tapped`; drawn "current" (tint and a 3-pixel accent bar on the left) or "checked" (a
// lighter tint), the look changing over 160 ms. From the keyboard: Tab reaches it, Enter
// taps it, Space asks for its tick to be toggled, Up and Down ask for the neighbouring row.
Item {
    id: row
    property bool isCurrent: false
    property bool isChecked: false
    // What assistive technology reads for the row.
    property string accessibleName: ""
    default property alias cells: cellRow.data
    signal tapped()
    signal toggleRequested()
    signal moveRequested(int step)

    implicitHeight: 68
    height: 68
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName
    Accessible.selected: row.isCurrent
    Accessible.focusable: true
    Accessible.focused: row.activeFocus
    Accessible.ignored: !row.visible
    Accessible.onPressAction: row.tapped()

    Keys.onReturnPressed: row.tapped()
    Keys.onEnterPressed: row.tapped()
    Keys.onSpacePressed: row.toggleRequested()
    Keys.onUpPressed: row.moveRequested(-1)
    Keys.onDownPressed: row.moveRequested(1)

    Rectangle {
        anchors.fill: parent
        color: row.isCurrent ? Theme.accentTint
                             : row.isChecked ? "#F5F9FF"
                                             : tap.containsMouse ? Theme.neutralTint : Theme.surface
        Behavior on color {
            ColorAnimation { duration: 160 * Theme.motion }
        }
    }
    Rectangle {
        width: 3
        height: parent.height
        color: Theme.accent
        opacity: row.isCurrent ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 160 * Theme.motion }
        }
    }
    // Under the cells: their controls take their own clicks.
    MouseArea {
        id: tap
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.tapped()
    }
    Row {
        id: cellRow
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        visible: row.activeFocus
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.focusOutline
    }
}
