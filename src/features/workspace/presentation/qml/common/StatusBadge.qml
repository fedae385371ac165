pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls

// A rounded pill with a small dot and a one-line label in the foreground colour, on the
// background colour, with a faint border of the foreground colour.
Rectangle {
    id: badge
    property string text: ""
    property color foreground: Theme.success
    property color background: Theme.successTint

    implicitWidth: content.implicitWidth + 18
    implicitHeight: 24
    width: parent ? Math.min(implicitWidth, parent.width) : implicitWidth
    height: implicitHeight
    radius: height / 2
    color: badge.background
    border.color: Qt.rgba(badge.foreground.r, badge.foreground.g, badge.foreground.b, 0.3)

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        x: 9
        width: badge.width - 18
        spacing: 6
        Rectangle {
            id: dot
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: badge.foreground
        }
        ElidingLabel {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, content.width - dot.width - content.spacing)
            text: badge.text
            color: badge.foreground
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
}
