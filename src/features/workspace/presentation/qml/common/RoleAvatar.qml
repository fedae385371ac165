pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// A rounded square in the account's colour (13 % fill, 45 % border) with the first character
// of the role in that colour, bold; the whole role is its tooltip. The glyph comes from C++,
// which cuts it at a grapheme boundary.
Rectangle {
    id: avatar
    property string roleText: ""
    property string glyph: ""
    property color accountColor: Theme.accent
    property int size: 27

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    radius: Math.round(size * 0.27)
    color: Qt.rgba(accountColor.r, accountColor.g, accountColor.b, 0.13)
    border.color: Qt.rgba(accountColor.r, accountColor.g, accountColor.b, 0.45)

    AppLabel {
        anchors.centerIn: parent
        text: avatar.glyph
        color: avatar.accountColor
        font.pixelSize: Math.round(avatar.size * 0.46)
        font.weight: Font.Bold
        // The role is read beside the avatar.
        Accessible.ignored: true
    }
    HoverHandler {
        id: hover
    }
    LazyHoverTip {
        target: avatar
        text: avatar.roleText
        shown: hover.hovered
    }
}
