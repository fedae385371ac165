pragma ComponentBehavior: Bound
import QtQuick

// A small filled circle in the colour of the environment's kind.
Rectangle {
    property color kindColor: "#2783F3"
    implicitWidth: 8
    implicitHeight: 8
    radius: width / 2
    color: kindColor
}
