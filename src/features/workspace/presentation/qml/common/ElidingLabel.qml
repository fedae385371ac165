pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls

// A one-line AppLabel that ends in an ellipsis when it does not fit; then the pointer resting
// on it shows the whole text as a tooltip. Assistive technology reads the whole text either way.
AppLabel {
    id: label
    elide: Text.ElideRight
    maximumLineCount: 1

    HoverHandler {
        id: hover
        enabled: label.truncated
    }
    LazyHoverTip {
        target: label
        text: label.text
        shown: hover.hovered && label.truncated
    }
}
