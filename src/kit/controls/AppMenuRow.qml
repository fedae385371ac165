pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// One row of an AppPopupMenu: optional leading item, a label with an optional second line,
// and a check mark for the current choice.
Pressable {
    id: row
    property bool checked_: false
    // A row of a menu of choices: assistive technology meets it as checkable, checked when current.
    property bool choice: false
    property bool tinted: false
    property string secondLine: ""
    // Optional decorations: an item before the label (a glyph, a dot) of the given width, a
    // small tag after it.
    property alias leading: lead.data
    property int leadingWidth: 24
    property string tag: ""
    property color labelColor: Theme.text

    width: parent ? parent.width : implicitWidth
    implicitHeight: secondLine === "" ? 36 : 52
    hoverEnabled: true
    readonly property int accessibleRole: Accessible.MenuItem
    Accessible.role: Accessible.MenuItem
    Accessible.name: row.secondLine !== "" ? row.text + ", " + row.secondLine : row.text
    Accessible.checkable: row.choice
    readonly property bool accessibleCheckable: row.choice
    readonly property bool accessibleChecked: row.checked_
    Accessible.checked: row.checked_
    Accessible.ignored: !row.visible
    leftPadding: 10
    rightPadding: 10

    background: Rectangle {
        radius: 7
        color: row.tinted ? Theme.accentTint : (row.hovered && row.enabled ? Theme.neutralTint : "transparent")
    }
    contentItem: Item {}
    Item {
        anchors.fill: parent
        anchors.leftMargin: row.leftPadding
        anchors.rightMargin: row.rightPadding
        Item {
            id: lead
            readonly property bool active_: children.length > 0
            width: active_ ? row.leadingWidth : 0
            height: 24
            anchors.left: parent.left
            anchors.verticalCenter: row.secondLine === "" ? parent.verticalCenter : undefined
            anchors.top: row.secondLine === "" ? undefined : parent.top
            anchors.topMargin: 6
        }
        Column {
            anchors.left: lead.right
            anchors.leftMargin: lead.active_ ? 9 : 0
            anchors.right: tail.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Row {
                spacing: 8
                width: parent.width
                AppLabel {
                    Accessible.ignored: true
                    text: row.text
                    color: row.enabled ? row.labelColor : Theme.mutedText
                    font.pixelSize: 13
                    font.weight: row.tinted ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, parent.width - (trailLoader.active ? trailLoader.width + 8 : 0))
                }
                Rectangle {
                    id: trailLoader
                    readonly property bool active: row.tag !== ""
                    visible: active
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: tagText.implicitWidth + 10
                    implicitHeight: 18
                    width: implicitWidth
                    height: implicitHeight
                    radius: 5
                    color: Theme.neutralTint
                    border.color: Theme.divider
                    AppLabel {
                        Accessible.ignored: true
                        id: tagText
                        anchors.centerIn: parent
                        text: row.tag
                        color: Theme.secondaryText
                        font.pixelSize: 10
                    }
                }
            }
            AppLabel {
                Accessible.ignored: true
                visible: row.secondLine !== ""
                text: row.secondLine
                color: Theme.secondaryText
                font.pixelSize: 12
                elide: Text.ElideRight
                width: parent.width
            }
        }
        Icon {
            id: tail
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: row.checked_ ? 16 : 0
            height: 16
            visible: row.checked_
            name: "check"
            color: Theme.accent
        }
    }
}
