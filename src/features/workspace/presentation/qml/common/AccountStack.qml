pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Overlapping RoleAvatars of size 27, one every 18 pixels, then "+" and the number of the
// accounts not drawn. `accounts` are the ones to draw (at most four), each with role, glyph and
// color; `moreCount` is how many more there are. Each avatar sits in a 2-pixel ring of
// `ringColor`, the colour behind the stack, inside its 27 pixels: the ring hides the part of the
// avatar before it that it overlaps, so the pale fills never mix and the glyphs stay whole.
Item {
    id: stack
    property var accounts: []
    property int moreCount: 0
    property color ringColor: Theme.surface

    readonly property int avatarSize: 27
    readonly property int step: 18
    readonly property int ring: 2

    implicitHeight: avatarSize
    implicitWidth: (avatars.count > 0 ? (avatars.count - 1) * step + avatarSize : 0)
                   + (more.visible ? more.implicitWidth + 6 : 0)

    Repeater {
        id: avatars
        model: stack.accounts
        delegate: Item {
            id: slot
            required property var modelData
            required property int index
            x: index * stack.step
            width: stack.avatarSize
            height: stack.avatarSize
            Rectangle {
                anchors.fill: parent
                radius: avatar.radius + stack.ring
                color: stack.ringColor
            }
            RoleAvatar {
                id: avatar
                x: stack.ring
                y: stack.ring
                size: stack.avatarSize - 2 * stack.ring
                roleText: slot.modelData.role
                glyph: slot.modelData.glyph
                accountColor: slot.modelData.color
            }
        }
    }
    AppLabel {
        id: more
        visible: stack.moreCount > 0
        x: avatars.count > 0 ? (avatars.count - 1) * stack.step + stack.avatarSize + 6 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: "+" + stack.moreCount
        color: Theme.secondaryText
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
}
