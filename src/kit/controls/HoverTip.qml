pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// The theme's tooltip: white text on the dark notice colour, after the pointer rests 450 ms.
ToolTip {
    id: tip
    delay: Theme.tooltipDelay
    padding: 7
    leftPadding: 10
    rightPadding: 10
    contentItem: AppLabel {
        text: tip.text
        color: "white"
        font.pixelSize: 12
    }
    background: Rectangle {
        color: Theme.noticeBackground
        radius: Theme.tooltipRadius
    }
}
