pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// A bordered row for one account: its avatar, role and department, and at the right its
// status: "running" (a green check), "configured" (a grey key) or "missing" (a crossed-out key
// in orange). The status is chosen by the caller's C++ side.
Rectangle {
    id: accountRow
    property string roleText: ""
    property string department: ""
    property string glyph: ""
    property color accountColor: Theme.accent
    property string status: "missing"
    // What assistive technology reads for the status icon.
    property string statusText: ""

    width: parent ? parent.width : 280
    implicitHeight: 52
    radius: 9
    color: Theme.surface
    border.color: Theme.outline
    Accessible.role: Accessible.StaticText
    Accessible.name: accountRow.roleText + ", " + accountRow.department
                     + (accountRow.statusText !== "" ? ", " + accountRow.statusText : "")
    Accessible.ignored: !accountRow.visible

    RoleAvatar {
        id: avatar
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        size: 29
        roleText: accountRow.roleText
        glyph: accountRow.glyph
        accountColor: accountRow.accountColor
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: statusIcon.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppLabel {
            width: parent.width
            text: accountRow.roleText
            color: Theme.text
            font.pixelSize: 13
            font.weight: Font.Medium
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        AppLabel {
            width: parent.width
            text: accountRow.department
            color: Theme.secondaryText
            font.pixelSize: 12
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
    Icon {
        id: statusIcon
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        name: accountRow.status === "running" ? "check"
                                              : (accountRow.status === "configured" ? "key" : "key-off")
        color: accountRow.status === "running" ? Theme.success
                                               : (accountRow.status === "configured" ? Theme.mutedText : Theme.warning)
    }
}
