pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The right-hand panel, 336 wide with a border on its left: a title bar 68 high, a divider,
// the body (scrolling when asked), a divider and a footer of buttons stacked full width.
Rectangle {
    id: shell
    property string title: ""
    property bool scrolls: false
    default property alias body: bodyColumn.data
    property alias footer: footerColumn.data
    // The height the body has inside its margins, for content that fills it.
    readonly property real bodyHeight: Math.max(0, scroller.height - 40)

    implicitWidth: 336
    color: Theme.surface

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.outline
    }
    AppLabel {
        id: titleLabel
        objectName: "inspector-title"
        x: 22
        width: parent.width - 44
        height: 68
        verticalAlignment: Text.AlignVCenter
        text: shell.title
        color: Theme.text
        font.pixelSize: 16
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Rectangle {
        id: topDivider
        y: 68
        x: 1
        width: parent.width - 1
        height: 1
        color: Theme.divider
    }
    Flickable {
        id: scroller
        anchors.top: topDivider.bottom
        anchors.bottom: bottomDivider.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 1
        clip: true
        interactive: shell.scrolls && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: bodyColumn.implicitHeight + 40
        Column {
            id: bodyColumn
            x: 21
            y: 20
            width: scroller.width - 42
            spacing: 14
        }
    }
    Rectangle {
        id: bottomDivider
        anchors.bottom: footerColumn.top
        anchors.bottomMargin: 16
        x: 1
        width: parent.width - 1
        height: 1
        color: Theme.divider
    }
    Column {
        id: footerColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 21
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        spacing: 8
    }
}
