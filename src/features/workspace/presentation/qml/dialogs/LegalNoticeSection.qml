pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// A bordered box with a coloured icon, a heading and its paragraphs as a bulleted list.
Rectangle {
    id: section
    property string iconName: "info"
    property string heading: ""
    property color accent: Theme.neutral
    property var paragraphs: []

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: Theme.surface
    border.color: Theme.outline

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 6
        RowLayout {
            spacing: 8
            Icon {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                name: section.iconName
                color: section.accent
            }
            AppLabel {
                text: section.heading
                color: Theme.text
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
        Repeater {
            model: section.paragraphs
            delegate: RowLayout {
                id: paragraph
                required property string modelData
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 5
                    Layout.preferredWidth: 6
                    Layout.preferredHeight: 6
                    radius: 3
                    color: Qt.rgba(section.accent.r, section.accent.g, section.accent.b, 0.75)
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: paragraph.modelData
                    color: Theme.secondaryText
                    font.pixelSize: 12
                    lineHeight: 1.2
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
