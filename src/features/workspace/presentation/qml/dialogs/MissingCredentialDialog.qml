pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Before a launch in which some role accounts have no stored password.
WorkspaceDialogFrame {
    id: dialog

    requestedWidth: 470
    title: qsTr("Some accounts have no password")
    hasPrimary: true
    primaryLabel: qsTr("Launch anyway")
    onPrimaryTriggered: finish(true)

    DialogCallout {
        iconName: "info"
        title: qsTr("Manual login required")
        text: qsTr("Configured credentials are filled into the login form without submitting it. Accounts without an available password still require manual sign-in.")
    }
}
