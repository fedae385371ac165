pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// The roles of a template row: a small box with the avatars of its first two accounts, the
// number of its accounts and a drop-down mark. A click (or Enter or Space) first says
// `opening`, so the row becomes current, then opens the role popover under the box. The
// popover closes on a click outside it or Escape, and when the row goes out of view.
AbstractButton {
    id: button
    property string scenarioId: ""
    property string tip: ""
    property var stackAccounts: []
    property var roleAccounts: []
    property int roleCount: 0
    property string popoverTitle: ""
    property int popoverHeight: 142
    property bool popoverScrolls: false
    signal opening()

    function openPopover() {
        button.opening();
        popup.open();
    }

    // The box's own colour, which the avatars' rings take so that they stay apart.
    readonly property color faceColor: button.hovered || popup.visible ? Theme.neutralTint : Theme.surface

    objectName: "scenario-roles-" + scenarioId
    implicitWidth: content.implicitWidth + 20
    implicitHeight: 34
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    readonly property int accessibleRole: Accessible.ButtonMenu
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: button.tip
    Accessible.description: String(button.roleCount)
    Accessible.ignored: !button.visible
    Accessible.onPressAction: button.openPopover()
    Keys.onReturnPressed: button.openPopover()
    Keys.onEnterPressed: button.openPopover()
    onClicked: button.openPopover()
    onVisibleChanged: {
        if (!visible)
            popup.close();
    }

    background: Rectangle {
        radius: 8
        color: button.faceColor
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? Theme.focusOutline : Theme.outline
    }
    contentItem: Item {}
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        AccountStack {
            anchors.verticalCenter: parent.verticalCenter
            // The box's own tip speaks for the avatars in it.
            enabled: false
            accounts: button.stackAccounts
            ringColor: button.faceColor
        }
        AppLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: String(button.roleCount)
            color: Theme.text
            font.pixelSize: 13
            font.weight: Font.Medium
            Accessible.ignored: true
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            name: "chevron-down"
            color: Theme.secondaryText
        }
    }
    LazyHoverTip {
        target: button
        text: button.tip
        shown: button.hovered && !popup.visible
    }

    Popup {
        id: popup
        y: button.height + 6
        width: 316
        height: button.popoverHeight
        // Kept inside the window near its edges.
        margins: 8
        padding: 0
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        contentItem: ScenarioRolePopover {
            objectName: "scenario-role-popover-" + button.scenarioId
            title: button.popoverTitle
            accounts: button.roleAccounts
            alwaysShowsScrollBar: button.popoverScrolls
        }
        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                anchors.topMargin: 0
                radius: Theme.menuRadius + 2
                color: "#10253142"
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.menuRadius
                color: Theme.surface
                border.color: Theme.divider
            }
        }
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 * Theme.motion }
        }
    }
}
