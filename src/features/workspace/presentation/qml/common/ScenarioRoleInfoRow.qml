pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// One account of the role popover, 52 high: its avatar, its role in semibold and under it the
// department and user name. Informational: it takes no clicks and no focus.
Item {
    id: infoRow
    property string roleText: ""
    property string detail: ""
    property string glyph: ""
    property color accountColor: Theme.accent

    implicitHeight: 52
    height: 52
    Accessible.role: Accessible.StaticText
    Accessible.name: infoRow.detail !== "" ? infoRow.roleText + ", " + infoRow.detail : infoRow.roleText
    Accessible.ignored: !infoRow.visible

    RoleAvatar {
        id: avatar
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        size: 30
        roleText: infoRow.roleText
        glyph: infoRow.glyph
        accountColor: infoRow.accountColor
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppLabel {
            width: parent.width
            text: infoRow.roleText
            color: Theme.text
            font.pixelSize: 13
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        AppLabel {
            width: parent.width
            visible: infoRow.detail !== ""
            text: infoRow.detail
            color: Theme.secondaryText
            font.pixelSize: 12
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
