import QtQuick
import Vantrel.Controls

// The thin upright line between groups of the notes toolbar.
Item {
    implicitWidth: 9
    implicitHeight: 30
    Accessible.ignored: true
    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: 18
        color: Theme.outline
    }
}
