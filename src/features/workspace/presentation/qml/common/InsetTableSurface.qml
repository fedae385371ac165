pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// A rounded, bordered white card with a header row 46 high, a divider, and a lazily built,
// scrolling list of rows 68 high separated by dividers. It asks to be exactly as tall as its
// content (49 plus 69 per row); the owner caps it at the space there is, and the rows scroll
// beyond that. Rows are built by `delegate` for the `model`, and reused as they scroll.
Rectangle {
    id: surface
    default property alias header: headerSlot.data
    property alias model: list.model
    property alias delegate: list.delegate
    readonly property int rowCount: list.count
    readonly property ListView view: list

    // Moves keyboard focus to the row at the index, scrolling it into view.
    function focusRow(index: int) {
        if (index < 0 || index >= list.count)
            return;
        list.currentIndex = index;
        list.positionViewAtIndex(index, ListView.Contain);
        if (list.currentItem)
            list.currentItem.forceActiveFocus(Qt.TabFocusReason);
    }

    implicitHeight: 49 + 69 * list.count
    radius: 12
    color: Theme.surface
    border.color: Theme.outline

    Item {
        id: headerSlot
        x: 1
        y: 1
        width: parent.width - 2
        height: 46
    }
    Rectangle {
        id: headerDivider
        x: 1
        y: 47
        width: parent.width - 2
        height: 1
        color: Theme.divider
    }
    // The dividers between rows are the background showing through the spacing.
    Rectangle {
        x: list.x
        y: list.y
        width: list.width
        height: Math.min(list.height, Math.max(0, list.contentHeight - list.contentY))
        color: Theme.divider
    }
    ListView {
        id: list
        x: 1
        y: 48
        width: parent.width - 2
        height: Math.max(0, parent.height - 49)
        clip: true
        spacing: 1
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        activeFocusOnTab: false
        currentIndex: -1
    }
}
