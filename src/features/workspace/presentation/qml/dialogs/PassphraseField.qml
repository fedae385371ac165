pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// A passphrase field with its own show/hide button beside it.
RowLayout {
    id: root
    property string label: ""
    property string text: ""
    property bool shown: false
    property string fieldKey: ""
    // The show and hide button's names for assistive technology, which say which field it is.
    property string showName: ""
    property string hideName: ""
    signal edited(string text)
    signal toggled()

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    spacing: 6

    AppTextField {
        id: field
        Layout.fillWidth: true
        fieldKey: root.fieldKey
        label: root.label
        echoMode: root.shown ? TextInput.Normal : TextInput.Password
        secret: true
        text: root.text
        enabled: root.enabled
        onEdited: text => root.edited(text)
    }
    AppIconButton {
        objectName: root.fieldKey + "-visibility"
        Layout.alignment: Qt.AlignBottom
        Layout.bottomMargin: 3
        iconName: root.shown ? "key-off" : "key"
        tip: root.shown ? qsTr("Hide password") : qsTr("Show password")
        accessibleName: root.shown ? root.hideName : root.showName
        enabled: root.enabled
        onClicked: root.toggled()
    }
}
