pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// A menu of the theme: white, radius 10, a light border and a soft shadow. Its rows are the
// content given to it.
Popup {
    id: menu
    default property alias rows: column.data
    // The menu's name for assistive technology.
    property string accessibleName: ""
    padding: 6
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    // Assistive technology meets the menu as the popup's own item (a popup is no item).
    // Its role: the popup's item, which assistive technology meets, reads it from here.
    readonly property int accessibleRole: Accessible.PopupMenu
    Binding {
        target: menu.contentItem ? menu.contentItem.parent : null
        property: "Accessible.name"
        value: menu.accessibleName
    }

    contentData: Column {
        id: column
        width: menu.availableWidth
        spacing: 2
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            anchors.topMargin: 0
            radius: Theme.menuRadius + 2
            color: "#10253142"
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.menuRadius
            color: Theme.surface
            border.color: Theme.divider
        }
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 * Theme.motion }
    }
}
