pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls

// One fact of an inspector: the label in a grey column 92 wide and the value beside it, in the
// given colour, wrapping.
Item {
    id: fact
    property string label: ""
    property string value: ""
    property color valueColor: Theme.text

    width: parent ? parent.width : 240
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    AppLabel {
        id: labelText
        width: 92
        text: fact.label
        color: Theme.secondaryText
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    AppLabel {
        id: valueText
        objectName: fact.objectName !== "" ? fact.objectName + "-value" : ""
        x: 100
        width: fact.width - 100
        text: fact.value
        color: fact.valueColor
        font.pixelSize: 13
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }
}
