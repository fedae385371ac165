pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// The header of a page: title and subtitle on the left; on the right an outlined danger
// button (disabled without an action), an optional secondary and an optional primary button,
// each shown only with its label, icon and action; secondaryEnabled false draws the secondary
// button disabled.
Item {
    id: header
    property string title: ""
    property string subtitle: ""
    property string dangerLabel: ""
    property string dangerIcon: "trash"
    property string dangerKey: ""
    property bool dangerAvailable: false
    signal dangerRequested()
    property string secondaryLabel: ""
    property string secondaryIcon: ""
    property string secondaryKey: ""
    property bool secondaryAvailable: false
    property bool secondaryEnabled: true
    signal secondaryRequested()
    property string primaryLabel: ""
    property string primaryIcon: ""
    property string primaryKey: ""
    property bool primaryAvailable: false
    signal primaryRequested()

    implicitHeight: Math.max(102, layout.implicitHeight + 36)

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        spacing: 10
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 6
            AppLabel {
                objectName: "page-title"
                width: parent.width
                text: header.title
                color: Theme.text
                font.pixelSize: 22
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            AppLabel {
                width: parent.width
                text: header.subtitle
                color: Theme.secondaryText
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        AppButton {
            visible: header.dangerLabel !== ""
            objectName: header.dangerKey
            kind: "danger"
            text: header.dangerLabel
            iconName: header.dangerIcon
            enabled: header.dangerAvailable
            onClicked: header.dangerRequested()
        }
        AppButton {
            visible: header.secondaryLabel !== "" && header.secondaryIcon !== "" && header.secondaryAvailable
            objectName: header.secondaryKey
            kind: "outlined"
            text: header.secondaryLabel
            iconName: header.secondaryIcon
            enabled: header.secondaryEnabled
            onClicked: header.secondaryRequested()
        }
        AppButton {
            visible: header.primaryLabel !== "" && header.primaryIcon !== "" && header.primaryAvailable
            objectName: header.primaryKey
            kind: "filled"
            text: header.primaryLabel
            iconName: header.primaryIcon
            onClicked: header.primaryRequested()
        }
    }
}
