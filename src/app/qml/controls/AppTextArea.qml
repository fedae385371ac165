pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls

// A labelled plain-text field of a few lines, named for assistive technology by its label.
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
        color: Theme.text
        font.pixelSize: 13
        font.weight: Font.Medium
        Accessible.ignored: true
    }
    TextArea {
        id: input
        objectName: root.fieldKey
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(implicitHeight, root.lines * 19 + topPadding + bottomPadding)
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
        background: Rectangle {
            radius: 8
            color: Theme.surface
            border.width: input.activeFocus ? 1.5 : 1
            border.color: input.activeFocus ? Theme.focusOutline : Theme.outline
        }
    }
}
