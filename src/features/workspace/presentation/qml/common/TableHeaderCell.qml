pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The header of a table column: small grey semibold text on one line with an ellipsis, left
// aligned unless asked otherwise; sized like TableCell.
TableCell {
    id: cell
    property string text: ""
    property int alignment: Text.AlignLeft

    ElidingLabel {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        text: cell.text
        horizontalAlignment: cell.alignment
        color: Theme.secondaryText
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
