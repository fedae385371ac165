pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// The top bar: section icon and title, the environment selector, and the search field while
// the bar is at least 720 wide (300 wide from 860 on, else 230).
Rectangle {
    id: bar
    objectName: "workspace-top-bar"
    required property WorkspaceScreenState screenState
    property bool manageEnvironmentsAvailable: false
    signal manageEnvironmentsRequested()
    readonly property bool hasProjects: screenState.hasProjects

    implicitHeight: ShellRules.topBarHeight
    color: Theme.surface

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.outline
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 9
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                name: bar.screenState.topBarIcon
                color: Theme.accent
            }
            AppLabel {
                objectName: "top-bar-title"
                anchors.verticalCenter: parent.verticalCenter
                text: bar.screenState.topBarTitle
                color: Theme.text
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
        }
        // Created only while there is an environment to show.
        Repeater {
            model: bar.screenState.showsEnvironmentSelector ? 1 : 0
            delegate: TopBarEnvironmentSelector {
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                screenState: bar.screenState
                manageAvailable: bar.manageEnvironmentsAvailable
                onManageRequested: bar.manageEnvironmentsRequested()
            }
        }
    }

    // A new field for every section, so a change of section shows a fresh, empty one.
    Repeater {
        model: ShellRules.showsSearchField(bar.width, bar.hasProjects) ? [bar.screenState.sectionName] : []
        delegate: TextField {
            id: field
            required property string modelData
            objectName: "search-" + modelData
            anchors.right: bar.right
            anchors.rightMargin: 24
            anchors.verticalCenter: bar.verticalCenter
            width: ShellRules.searchFieldWidth(bar.width)
            height: 36
            leftPadding: 34
            font.pixelSize: 13
            color: Theme.text
            placeholderText: bar.screenState.searchHint
            placeholderTextColor: Theme.mutedText
            selectByMouse: true
            Accessible.role: Accessible.EditableText
            Accessible.name: bar.screenState.searchHint
            Accessible.searchEdit: true
            onTextEdited: bar.screenState.setQuery(text)
            // The hint ends in an ellipsis where the field is too narrow for it; the empty
            // field then shows the whole hint as its tooltip.
            readonly property bool hintCut: field.length === 0
                                            && hintMetrics.advanceWidth > field.width - field.leftPadding - field.rightPadding
            TextMetrics {
                id: hintMetrics
                font: field.font
                text: field.placeholderText
            }
            HoverHandler {
                id: fieldHover
            }
            LazyHoverTip {
                target: field
                text: field.placeholderText
                shown: fieldHover.hovered && field.hintCut
            }
            background: Rectangle {
                radius: 8
                color: Theme.surface
                border.width: field.activeFocus ? 1.5 : 1
                border.color: field.activeFocus ? Theme.focusOutline : Theme.outline
                Icon {
                    anchors.left: parent.left
                    anchors.leftMargin: 11
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    name: "search"
                    color: Theme.mutedText
                }
            }
        }
    }
}
