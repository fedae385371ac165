pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls

// A small semibold heading of an inspector's body, with space under it.
AppLabel {
    width: parent ? parent.width : implicitWidth
    bottomPadding: 4
    color: Theme.secondaryText
    font.pixelSize: 12
    font.weight: Font.DemiBold
    elide: Text.ElideRight
}
