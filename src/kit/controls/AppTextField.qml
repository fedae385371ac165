pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls

// A labelled single-line field of the theme: the label above, the field, and under it the
// error (red) or nothing, with an optional counter on the right. The field is named for
// assistive technology by its label. What the field may hold and which error shows are decided
// by the dialog's view model; the field only reports edits and Enter.
ColumnLayout {
    id: root
    property string label: ""
    property string placeholder: ""
    property alias text: input.text
    property alias maximumLength: input.maximumLength
    property alias echoMode: input.echoMode
    property string errorText: ""
    property string counterText: ""
    // Marked as required for assistive technology (the label shows no mark).
    property bool required: false
    // A password: assistive technology meets bullets, never the text, even while it is shown.
    property bool secret: echoMode !== TextInput.Normal
    // The key (objectName) of the input itself.
    property string fieldKey: ""
    property alias field: input
    signal edited(string text)
    signal accepted()

    spacing: 6
    Layout.fillWidth: true

    AppLabel {
        text: root.label
        color: Theme.secondaryText
        font.pixelSize: 13
        font.weight: Font.Medium
        // The field reads its label.
        Accessible.ignored: true
    }
    TextField {
        id: input
        objectName: root.fieldKey
        Layout.fillWidth: true
        implicitHeight: 38
        leftPadding: 12
        rightPadding: 12
        font.pixelSize: 13
        color: Theme.text
        placeholderText: root.placeholder
        placeholderTextColor: Theme.mutedText
        // A hidden password shows a bullet for each character, on every platform.
        passwordCharacter: "•"
        // Dark text on a light blue: selected text stays as readable as the rest.
        selectionColor: Theme.focusOutline
        selectedTextColor: Theme.text
        selectByMouse: true
        // Read by the kit's accessible interface of the field: the label names it, the error
        // describes it and draws the focus after a refused Save.
        readonly property string accessibleLabel: root.label
        readonly property bool accessibleRequired: root.required
        readonly property string accessibleError: root.errorText
        Accessible.role: Accessible.EditableText
        Accessible.name: root.label
        Accessible.description: root.errorText
        Accessible.passwordEdit: root.secret
        Accessible.ignored: !input.visible
        onTextEdited: root.edited(text)
        onAccepted: root.accepted()
        background: Rectangle {
            radius: 8
            color: Theme.surface
            border.width: input.activeFocus || root.errorText !== "" ? 1.5 : 1
            border.color: root.errorText !== "" ? Theme.danger
                                                : (input.activeFocus ? Theme.focusOutline : Theme.outline)
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.errorText !== "" || root.counterText !== ""
        AppLabel {
            objectName: root.fieldKey + "-error"
            Layout.fillWidth: true
            text: root.errorText
            color: Theme.danger
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        AppLabel {
            text: root.counterText
            color: Theme.mutedText
            font.pixelSize: 12
            // The counter is read with the field's value; it is decoration here.
            Accessible.ignored: true
        }
    }
}
