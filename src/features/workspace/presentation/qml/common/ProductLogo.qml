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
            anchors.centerIn: parent
            width: logo.size * 0.7
            height: width
            source: "qrc:/qt/qml/Vantrel/assets/branding/tibrana_logo.png"
            sourceSize.width: 128
            sourceSize.height: 128
            smooth: true
            mipmap: true
        }
    }
}
