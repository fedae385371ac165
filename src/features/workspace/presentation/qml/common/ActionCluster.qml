pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls

// A small bordered box around a row of CompactActionButtons.
Rectangle {
    id: cluster
    default property alias buttons: row.data

    implicitWidth: row.implicitWidth + 6
    implicitHeight: row.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: 8
    color: Theme.surface
    border.color: Theme.outline

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 2
    }
}
