pragma ComponentBehavior: Bound
import QtQuick

// The root of the window's content; the workspace shell replaces this placeholder.
Rectangle {
    objectName: "app-root"
    color: "#F4F6F9"
}
