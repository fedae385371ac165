pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// A checkbox centred in a cell 44 wide, its tooltip and its name for assistive technology both
// `tip`; two or three states; disabled, with a pale fill and border, when it has no action. It
// never changes itself: a press calls `activated` and the owner's binding sets `checkState`.
Item {
    id: cell
    property string key: ""
    property string tip: ""
    property int checkState: Qt.Unchecked
    property bool tristate: false
    property bool available: true
    signal activated()

    implicitWidth: 44
    width: 44
    height: parent ? parent.height : 44

    // On the cell, so that a disabled box still explains itself.
    HoverHandler {
        id: hover
    }
    CheckBox {
        id: box
        objectName: cell.key
        anchors.fill: parent
        padding: 0
        enabled: cell.available
        tristate: cell.tristate
        checkState: cell.checkState
        nextCheckState: function() { return box.checkState; }
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.CheckBox
        Accessible.name: cell.tip
        Accessible.ignored: !cell.visible
        onClicked: cell.activated()
        // Assistive technology's press and toggle are a click.
        Accessible.onPressAction: if (box.enabled) cell.activated()
        Accessible.onToggleAction: if (box.enabled) cell.activated()
        contentItem: Item {}
        background: Item {}
        indicator: Rectangle {
            x: (box.width - width) / 2
            y: (box.height - height) / 2
            width: 18
            height: 18
            radius: 5
            readonly property bool filled: box.checkState !== Qt.Unchecked
            color: !box.enabled ? "#F1F3F6" : (filled ? Theme.accent : Theme.surface)
            border.width: box.visualFocus ? 2 : 1
            border.color: !box.enabled ? Theme.divider
                                       : (box.visualFocus ? Theme.focusOutline
                                                          : (filled ? Theme.accent : "#C2CAD4"))
            Icon {
                anchors.centerIn: parent
                width: 14
                height: 14
                visible: box.checkState === Qt.Checked
                name: "check"
                color: box.enabled ? "white" : Theme.mutedText
            }
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 2
                radius: 1
                visible: box.checkState === Qt.PartiallyChecked
                color: box.enabled ? "white" : Theme.mutedText
            }
        }
    }
    // Beside the box: below it, the tip would cover the next row's box.
    LazyHoverTip {
        target: cell
        text: cell.tip
        shown: hover.hovered
        beside: true
    }
}
