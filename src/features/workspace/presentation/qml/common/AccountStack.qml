pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Overlapping RoleAvatars of size 27, one every 18 pixels, then "+" and the number of the
// accounts not drawn. `accounts` are the ones to draw (at most four), each with role, glyph and
// color; `moreCount` is how many more there are.
Item {
    id: stack
    property var accounts: []
    property int moreCount: 0

    implicitHeight: 27
    implicitWidth: (avatars.count > 0 ? (avatars.count - 1) * 18 + 27 : 0)
                   + (more.visible ? more.implicitWidth + 6 : 0)

    Repeater {
        id: avatars
        model: stack.accounts
        delegate: RoleAvatar {
            required property var modelData
            required property int index
            x: index * 18
            size: 27
            roleText: modelData.role
            glyph: modelData.glyph
            accountColor: modelData.color
        }
    }
    AppLabel {
        id: more
        visible: stack.moreCount > 0
        x: avatars.count > 0 ? (avatars.count - 1) * 18 + 27 + 6 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: "+" + stack.moreCount
        color: Theme.secondaryText
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
}
