pragma ComponentBehavior: Bound
import QtQuick

// One cell of a table row or of its header: `fixedWidth` logical pixels, or else `share`
// parts of the width the fixed cells leave, where `unit` is one part (the page computes it
// once for all its rows). The content fills the cell less the padding on either side.
Item {
    id: cell
    property real fixedWidth: 0
    property real share: 0
    property real unit: 0
    property real padding: 6
    default property alias content: box.data

    width: fixedWidth > 0 ? fixedWidth : share * unit
    height: parent ? parent.height : 0

    Item {
        id: box
        anchors.fill: parent
        anchors.leftMargin: cell.padding
        anchors.rightMargin: cell.padding
    }
}
