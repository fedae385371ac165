pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// What a backup holds, one row per kind of data: a label on the left and a count on the right,
// or a check mark for data that is in without a count.
Rectangle {
    id: list
    // Rows of {label, value, hasValue} from the dialog's view model.
    property var rows: []

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 8
    radius: 10
    color: Theme.surface
    border.color: Theme.outline

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 4
        spacing: 0
        Repeater {
            model: list.rows
            delegate: RowLayout {
                id: row
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.preferredHeight: 38
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 10
                Icon {
                    Layout.preferredWidth: 15
                    Layout.preferredHeight: 15
                    name: "check"
                    color: Theme.success
                }
                AppLabel {
                    Layout.fillWidth: true
                    text: row.modelData.label
                    color: Theme.text
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                AppLabel {
                    visible: row.modelData.hasValue
                    text: row.modelData.value
                    color: Theme.secondaryText
                    font.pixelSize: 13
                }
            }
        }
    }
}
