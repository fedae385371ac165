pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// Markdown laid out for reading, as selectable text in a scrolling area. The document is built
// from the notes in C++ (MarkdownPreviewDocument): no markup of the notes is interpreted and
// nothing is loaded; an image shows as a chip with its description, its address as tooltip.
Flickable {
    id: root
    property string markdown: ""
    property string accessibleName: ""

    clip: true
    // Wider than the view only for lines that must not wrap (code).
    contentWidth: Math.max(width, body.contentWidth + body.leftPadding + body.rightPadding)
    contentHeight: body.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    ScrollBar.horizontal: ScrollBar {}

    TextEdit {
        id: body
        objectName: "local-markdown-text"
        width: root.width
        leftPadding: 20
        rightPadding: 20
        topPadding: 12
        bottomPadding: 16
        readOnly: true
        selectByMouse: true
        selectByKeyboard: true
        activeFocusOnTab: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font.pixelSize: 13
        color: Theme.text
        selectionColor: Theme.focusOutline
        selectedTextColor: Theme.text
        Accessible.role: Accessible.EditableText
        Accessible.readOnly: true
        Accessible.name: root.accessibleName
        Accessible.ignored: !body.visible

        HoverHandler {
            id: hover
        }
        HoverTip {
            text: hover.hovered
                  ? fill.toolTipAt(body.positionAt(hover.point.position.x, hover.point.position.y))
                  : ""
            visible: text !== ""
            x: hover.point.position.x + 12
            y: hover.point.position.y + 18
        }
    }

    MarkdownPreviewDocument {
        id: fill
        target: body.textDocument
        markdown: root.markdown
    }
}
