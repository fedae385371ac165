pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// The run-environment selector of the top bar and its menu.
Pressable {
    id: selector
    objectName: "environment-selector"
    required property WorkspaceScreenState screenState
    property bool manageAvailable: false
    signal manageRequested()
    readonly property var environment: screenState.currentEnvironment

    implicitWidth: Math.max(150, Math.min(220, nameText.implicitWidth + kindLabel.implicitWidth + 70))
    implicitHeight: 36
    hoverEnabled: true
    readonly property int accessibleRole: Accessible.ComboBox
    Accessible.role: Accessible.ComboBox
    Accessible.ignored: !visible
    Accessible.name: qsTr("Switch run environment: %1").arg(selector.environment.name ?? "")
    onClicked: menu.open()

    background: Rectangle {
        radius: 8
        color: selector.hovered || menu.visible ? Theme.neutralTint : Theme.surface
        border.color: Theme.outline
    }
    contentItem: Item {}
    Item {
        anchors.fill: parent
        Row {
            id: row
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: chevron.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            EnvironmentDot {
                anchors.verticalCenter: parent.verticalCenter
                kindColor: selector.environment.color ?? "transparent"
            }
            AppLabel {
                id: nameText
                objectName: "environment-selector-name"
                anchors.verticalCenter: parent.verticalCenter
                text: selector.environment.name ?? ""
                color: Theme.text
                font.pixelSize: 13
                font.weight: Font.Medium
                elide: Text.ElideRight
                width: Math.min(implicitWidth, row.width - kindLabel.implicitWidth - 24)
            }
            AppLabel {
                id: kindLabel
                anchors.verticalCenter: parent.verticalCenter
                text: selector.environment.kindLabel ?? ""
                color: Theme.mutedText
                font.pixelSize: 11
            }
        }
        Icon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            name: "chevron-down"
        }
    }
    LazyHoverTip {
        target: selector
        text: qsTr("Switch run environment")
        shown: selector.hovered && !menu.visible
    }

    AppPopupMenu {
        id: menu
        objectName: "environment-menu"
        y: selector.height + 6
        width: Math.max(320, Math.min(340, selector.width))
        AppMenuRow {
            enabled: false
            implicitHeight: 30
            text: qsTr("Switch run environment")
        }
        Repeater {
            model: selector.screenState.environmentList
            delegate: AppMenuRow {
                id: environmentRow
                choice: true
                required property string id
                required property string name
                required property string baseUrl
                required property string kindLabel
                required property color color
                required property bool current
                objectName: "environment-option-" + environmentRow.id
                text: environmentRow.name
                secondLine: environmentRow.baseUrl
                tinted: environmentRow.current
                checked_: environmentRow.current
                leadingWidth: 10
                leading: EnvironmentDot {
                    anchors.centerIn: parent
                    kindColor: environmentRow.color
                }
                tag: environmentRow.kindLabel
                onClicked: {
                    menu.close();
                    selector.screenState.editing.selectEnvironmentById(environmentRow.id);
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }
        AppMenuRow {
            objectName: "manage-run-addresses"
            text: qsTr("Manage run addresses…")
            labelColor: Theme.accent
            enabled: selector.manageAvailable
            onClicked: {
                menu.close();
                selector.manageRequested();
            }
        }
    }
}
