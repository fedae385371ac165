pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// A small rounded square with the first character of the project's name in upper case.
Rectangle {
    property string glyph: ""
    property int size: 30
    implicitWidth: size
    implicitHeight: size
    radius: 8
    color: Theme.accentTint
    AppLabel {
        anchors.centerIn: parent
        text: parent.glyph
        color: Theme.accent
        font.pixelSize: parent.size * 0.46
        font.weight: Font.DemiBold
    }
}
