pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The shared empty-page view: centred, at most 390 wide; an icon in a tinted square, a title,
// a message, an optional secondary and the primary button, and an optional footnote. A button
// without an action is drawn disabled.
Item {
    id: state
    property string iconName: "folder"
    property string title: ""
    property string message: ""
    property string primaryLabel: ""
    property string primaryIcon: "plus"
    property string primaryKey: ""
    property bool primaryAvailable: false
    signal primaryRequested()
    property string secondaryLabel: ""
    property string secondaryIcon: "sparkle"
    property string secondaryKey: ""
    property bool secondaryAvailable: false
    // False draws the secondary button disabled.
    property bool secondaryEnabled: true
    signal secondaryRequested()
    property string footnote: ""

    Column {
        anchors.centerIn: parent
        width: Math.min(390, state.width - 48)
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 14
            color: Theme.accentTint
            Icon {
                anchors.centerIn: parent
                width: 26
                height: 26
                name: state.iconName
                color: Theme.accent
            }
        }
        AppLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: state.title
            color: Theme.text
            font.pixelSize: 18
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        AppLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: state.message
            color: Theme.secondaryText
            font.pixelSize: 13
            lineHeight: 1.3
            wrapMode: Text.Wrap
        }
        Flow {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, implicitButtonsWidth)
            readonly property real implicitButtonsWidth: (secondary.visible ? secondary.implicitWidth + spacing : 0) + primary.implicitWidth
            spacing: 10
            topPadding: 6
            AppButton {
                id: secondary
                visible: state.secondaryLabel !== "" && state.secondaryAvailable
                objectName: state.secondaryKey
                kind: "outlined"
                text: state.secondaryLabel
                iconName: state.secondaryIcon
                enabled: state.secondaryEnabled
                onClicked: state.secondaryRequested()
            }
            AppButton {
                id: primary
                objectName: state.primaryKey
                kind: "filled"
                text: state.primaryLabel
                iconName: state.primaryIcon
                enabled: state.primaryAvailable
                onClicked: state.primaryRequested()
            }
        }
        AppLabel {
            visible: state.footnote !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: state.footnote
            color: Theme.mutedText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
