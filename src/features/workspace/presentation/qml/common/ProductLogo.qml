pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The logo image in a white rounded square with a soft shadow.
Item {
    id: logo
    property int size: 44
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: logo.size * 0.27
        color: "#14253142"
    }
    Rectangle {
        anchors.fill: parent
        radius: logo.size * 0.27
        color: "white"
        border.color: Theme.divider
        Image {
            id: mark
            anchors.centerIn: parent
            width: Math.round(logo.size * 0.7)
            height: width
            // Decoded once at the size it is drawn, in the screen's pixels, from the smaller
            // copy where that is enough: decoding and scaling the full image costs a tenth of
            // the window's first frame.
            source: sourceSize.width <= 64 ? "qrc:/qt/qml/Vantrel/assets/branding/tibrana_logo_64.png"
                                           : "qrc:/qt/qml/Vantrel/assets/branding/tibrana_logo.png"
            sourceSize.width: Math.ceil(mark.width * Screen.devicePixelRatio)
            sourceSize.height: Math.ceil(mark.height * Screen.devicePixelRatio)
            smooth: true
        }
    }
}
