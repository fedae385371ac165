pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The inspector of the accounts section: the current account's avatar, role and department,
// its facts, where its password lives by the project's store, and its editor in the footer.
// Without a current account it says so and the editor is disabled.
DetailPanelShell {
    id: inspector
    objectName: "account-inspector"
    required property WorkspaceScreenState screenState
    readonly property AccountPageView view: screenState.accountPage
    readonly property var account: view.account
    readonly property var labels: view.labels

    title: labels.inspectorTitle
    scrolls: true

    AppLabel {
        objectName: "account-inspector-empty"
        visible: !inspector.view.hasAccount
        width: parent.width
        text: inspector.labels.noAccount
        color: Theme.secondaryText
        font.pixelSize: 13
    }
    Column {
        visible: inspector.view.hasAccount
        width: parent.width
        spacing: 16

        Item {
            width: parent.width
            height: 40
            RoleAvatar {
                id: avatar
                anchors.verticalCenter: parent.verticalCenter
                size: 38
                roleText: inspector.account.role ?? ""
                glyph: inspector.account.glyph ?? ""
                accountColor: inspector.account.color ?? Theme.accent
            }
            Column {
                anchors.left: avatar.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                AppLabel {
                    objectName: "account-inspector-role"
                    width: parent.width
                    text: inspector.account.role ?? ""
                    color: Theme.text
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                AppLabel {
                    width: parent.width
                    text: inspector.account.department ?? ""
                    color: Theme.secondaryText
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
        }
        Column {
            width: parent.width
            spacing: 10
            DetailFact {
                label: inspector.labels.departmentFact
                value: inspector.account.department ?? ""
            }
            DetailFact {
                label: inspector.labels.entryPathFact
                value: inspector.account.entryPath ?? ""
            }
            DetailFact {
                objectName: "account-inspector-credential"
                label: inspector.labels.credentialFact
                value: inspector.account.credentialText ?? ""
                valueColor: inspector.account.credentialColor ?? Theme.text
            }
            DetailFact {
                label: inspector.labels.sharedFact
                value: inspector.account.sharedText ?? ""
            }
        }
        InfoCallout {
            objectName: "account-password-callout"
            iconName: inspector.view.calloutIcon
            title: inspector.view.calloutTitle
            text: inspector.view.calloutText
        }
    }

    footer: AppButton {
        objectName: "inspector-edit-account-button"
        width: parent ? parent.width : 0
        kind: "filled"
        iconName: "edit"
        text: inspector.labels.editLabel
        enabled: inspector.view.hasAccount
        onClicked: inspector.screenState.editing.editAccountById(inspector.account.id)
    }
}
