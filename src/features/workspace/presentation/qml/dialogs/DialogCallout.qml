pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// A full-width rounded box: an icon in the foreground colour, a semibold title and a small
// explanatory text.
Rectangle {
    id: callout
    property string iconName: "info"
    property string title: ""
    property string text: ""
    property color foreground: Theme.accent
    property color background: Theme.accentTint

    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 28
    radius: 10
    color: background

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        Icon {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            name: callout.iconName
            color: callout.foreground
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            AppLabel {
                Layout.fillWidth: true
                visible: callout.title !== ""
                text: callout.title
                color: Theme.text
                font.pixelSize: 14
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            AppLabel {
                Layout.fillWidth: true
                visible: callout.text !== ""
                text: callout.text
                color: Theme.secondaryText
                font.pixelSize: 12
                lineHeight: 1.25
                wrapMode: Text.Wrap
            }
        }
    }
}
