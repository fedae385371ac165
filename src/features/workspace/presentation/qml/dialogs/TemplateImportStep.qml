pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// One numbered step of the template dialog: a round number, a title and the step's content.
// The step takes the dialog's width first and is then as tall as its wrapped content.
Item {
    id: step
    property int number: 1
    property string title: ""
    default property alias content: body.data

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            radius: 12
            color: Theme.accentTint
            AppLabel {
                anchors.centerIn: parent
                text: step.number
                color: Theme.accent
                font.pixelSize: 12
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 8
            AppLabel {
                Layout.fillWidth: true
                Layout.topMargin: 2
                text: step.title
                color: Theme.text
                font.pixelSize: 14
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
    }
}
