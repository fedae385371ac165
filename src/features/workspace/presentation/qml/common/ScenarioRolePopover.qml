pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls
import Vantrel.Workspace

// The content of the role popover: the heading "Participating roles (n)" over a scrolling list
// of the template's accounts in role order, one ScenarioRoleInfoRow each. Past six accounts
// the scroll bar stays visible. The list keeps its own scroll position for as long as it lives.
Item {
    id: popover
    property string title: ""
    // Each with id, role, glyph, color and detail.
    property var accounts: []
    property bool alwaysShowsScrollBar: false

    Accessible.role: Accessible.List
    Accessible.name: popover.title

    AppLabel {
        id: heading
        x: 16
        y: 16
        width: parent.width - 32
        height: 20
        verticalAlignment: Text.AlignVCenter
        text: popover.title
        color: Theme.text
        font.pixelSize: 13
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Rectangle {
        id: divider
        y: 47
        width: parent.width
        height: 1
        color: Theme.divider
    }
    ListView {
        id: list
        objectName: "scenario-role-list"
        anchors.top: divider.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: popover.accounts
        delegate: ScenarioRoleInfoRow {
            required property var modelData
            objectName: "scenario-role-info-" + modelData.id
            width: ListView.view ? ListView.view.width : 0
            roleText: modelData.role
            detail: modelData.detail
            glyph: modelData.glyph
            accountColor: modelData.color
        }
        ScrollBar.vertical: ScrollBar {
            objectName: "scenario-role-scroll-bar"
            policy: popover.alwaysShowsScrollBar ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
    }
}
