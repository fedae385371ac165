pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import Vantrel.Controls

// A HoverTip that exists only while it is wanted: a window has dozens of controls with tips and
// creating a popup for each at start would cost more than the first frame itself.
Instantiator {
    id: lazy
    required property Item target
    property string text: ""
    property bool shown: false
    // Beside the target (the rail) instead of the tooltip's own place below it.
    property bool beside: false

    active: shown && text !== ""
    delegate: HoverTip {
        parent: lazy.target
        text: lazy.text
        visible: true
        x: lazy.beside ? lazy.target.width + 8 : (lazy.target.width - width) / 2
        y: lazy.beside ? (lazy.target.height - height) / 2 : lazy.target.height + 6
    }
}
