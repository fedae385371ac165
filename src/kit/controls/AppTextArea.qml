pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls

// A labelled plain-text field of a fixed number of lines, named for assistive technology by its
// label. Longer text scrolls inside the field, which keeps its height, the caret staying in view.
// Tab moves the focus on instead of typing a tab.
ColumnLayout {
    id: root
    property string label: ""
    property string placeholder: ""
    property alias text: input.text
    property int lines: 2
    property string fieldKey: ""
    property alias field: input
    signal edited(string text)

    spacing: 6
    Layout.fillWidth: true

    AppLabel {
        text: root.label
        color: Theme.secondaryText
        font.pixelSize: 13
        font.weight: Font.Medium
        Accessible.ignored: true
    }
    FontMetrics {
        id: metrics
        font: input.font
    }
    // The view scrolls by the wheel and its bar (flicking only on touch); the field is attached
    // to the inner Flickable, which keeps its background in place.
    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: root.lines * Math.ceil(metrics.lineSpacing) + input.topPadding + input.bottomPadding
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        Flickable {
            id: scroller
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            TextArea.flickable: TextArea {
                id: input
                objectName: root.fieldKey
                leftPadding: 12
                rightPadding: 12
                topPadding: 9
                bottomPadding: 9
                font.pixelSize: 13
                color: Theme.text
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                placeholderText: root.placeholder
                placeholderTextColor: Theme.mutedText
                selectByMouse: true
                Accessible.role: Accessible.EditableText
                Accessible.name: root.label
                KeyNavigation.priority: KeyNavigation.BeforeItem
                Keys.onTabPressed: event => { input.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); event.accepted = true; }
                Keys.onBacktabPressed: event => { input.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); event.accepted = true; }
                onTextChanged: if (input.activeFocus) root.edited(text)
                // The line with the caret stays in view as the text grows or the caret moves.
                onCursorRectangleChanged: {
                    const top = input.cursorRectangle.y - input.topPadding;
                    const bottom = input.cursorRectangle.y + input.cursorRectangle.height + input.bottomPadding;
                    if (top < scroller.contentY)
                        scroller.contentY = Math.max(0, top);
                    else if (bottom > scroller.contentY + scroller.height)
                        scroller.contentY = bottom - scroller.height;
                }
                background: Rectangle {
                    radius: 8
                    color: Theme.surface
                    border.width: input.activeFocus ? 1.5 : 1
                    border.color: input.activeFocus ? Theme.focusOutline : Theme.outline
                }
            }
        }
    }
}
