pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls

// A rounded box in a background colour with an icon, a semibold title and an explanatory text
// in small grey type.
Rectangle {
    id: callout
    property string iconName: "info"
    property color iconColor: Theme.accent
    property color background: Theme.accentTint
    property string title: ""
    property string text: ""

    width: parent ? parent.width : 280
    implicitHeight: texts.implicitHeight + 24
    radius: 10
    color: callout.background

    Icon {
        id: icon
        x: 12
        y: 13
        width: 18
        height: 18
        name: callout.iconName
        color: callout.iconColor
    }
    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 4
        AppLabel {
            objectName: "info-callout-title"
            width: parent.width
            text: callout.title
            color: Theme.text
            font.pixelSize: 13
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        AppLabel {
            width: parent.width
            text: callout.text
            color: Theme.secondaryText
            font.pixelSize: 12
            lineHeight: 1.25
            wrapMode: Text.Wrap
        }
    }
}
