pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The page of the accounts section: the header with the bulk delete, the bulk import (not
// available yet) and the new account, over the table of the current project's accounts as the
// search shows them. Which rows are ticked, current or locked, the header checkbox and every
// text come from the list model and the page view.
Item {
    id: page
    objectName: "account-page"
    required property WorkspaceScreenState screenState
    readonly property AccountPageView view: screenState.accountPage
    readonly property AccountListModel accounts: screenState.accountList
    readonly property var labels: view.labels

    // The fixed columns (selection, credential status, shared session, actions) and the row's
    // side padding; role, name, department and entry path share the rest 3 : 2 : 2 : 2.
    readonly property real flexUnit: Math.max(0, (table.width - 2 - 24 - 44 - 118 - 106 - 92) / 9)

    function toggle(accountId: string, checked: bool) {
        screenState.setCheckedAccounts(accounts.selectionWith(accountId, !checked));
    }

    PageHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: page.labels.title
        subtitle: page.view.subtitle
        dangerLabel: page.view.dangerLabel
        dangerKey: "delete-selected-accounts-button"
        dangerAvailable: page.view.dangerEnabled
        onDangerRequested: page.screenState.editing.deleteCheckedAccounts()
        secondaryLabel: page.labels.importLabel
        secondaryIcon: "sparkle"
        secondaryKey: "account-template-button"
        secondaryAvailable: true
        onSecondaryRequested: page.screenState.transfers.openAccountTemplates()
        primaryLabel: page.labels.newLabel
        primaryIcon: "plus"
        primaryKey: "new-account-button"
        primaryAvailable: true
        onPrimaryRequested: page.screenState.editing.newAccount()
    }

    InsetTableSurface {
        id: table
        objectName: "account-table"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        height: Math.min(implicitHeight, page.height - header.height - 24)
        model: page.accounts

        Row {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            AccountSelectionCell {
                key: "select-all-accounts"
                tip: page.labels.selectAllTip
                tristate: true
                checkState: page.accounts.headerCheckState
                available: page.accounts.headerCheckable
                onActivated: page.screenState.setCheckedAccounts(page.accounts.selectionFromHeader())
            }
            TableHeaderCell { share: 3; unit: page.flexUnit; text: page.labels.roleHeader }
            TableHeaderCell { share: 2; unit: page.flexUnit; text: page.labels.nameHeader }
            TableHeaderCell { share: 2; unit: page.flexUnit; text: page.labels.departmentHeader }
            TableHeaderCell { share: 2; unit: page.flexUnit; text: page.labels.entryPathHeader }
            TableHeaderCell { fixedWidth: 118; text: page.labels.credentialHeader }
            TableHeaderCell { fixedWidth: 106; text: page.labels.sharedHeader }
            TableHeaderCell {
                fixedWidth: 92
                text: page.labels.actionsHeader
                alignment: Text.AlignHCenter
            }
        }

        delegate: SelectableRow {
            id: row
            required property var model
            required property int index
            readonly property string accountId: model.id

            objectName: "account-row-" + accountId
            width: ListView.view ? ListView.view.width : 0
            isCurrent: model.current
            isChecked: model.checked
            accessibleName: model.role + ", " + model.displayName
            onTapped: page.screenState.selectAccountById(row.accountId)
            onToggleRequested: page.toggle(row.accountId, row.model.checked)
            onMoveRequested: step => table.focusRow(row.index + step)
            // Rows parked for reuse are neither shown nor read.
            ListView.onPooled: row.visible = false
            ListView.onReused: row.visible = true

            AccountSelectionCell {
                key: "select-account-" + row.accountId
                tip: row.model.selectionTip
                checkState: row.model.checked ? Qt.Checked : Qt.Unchecked
                available: row.model.checkable
                onActivated: page.toggle(row.accountId, row.model.checked)
            }
            TableCell {
                share: 3
                unit: page.flexUnit
                RoleAvatar {
                    id: avatar
                    anchors.verticalCenter: parent.verticalCenter
                    size: 27
                    roleText: row.model.role
                    glyph: row.model.roleGlyph
                    accountColor: row.model.color
                }
                ElidingLabel {
                    anchors.left: avatar.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.model.role
                    color: Theme.text
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
            }
            TableCell {
                share: 2
                unit: page.flexUnit
                ElidingLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.model.displayName
                    color: Theme.text
                    font.pixelSize: 13
                }
            }
            TableCell {
                share: 2
                unit: page.flexUnit
                ElidingLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.model.department
                    color: Theme.secondaryText
                    font.pixelSize: 13
                }
            }
            TableCell {
                share: 2
                unit: page.flexUnit
                ElidingLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.model.entryPath
                    color: Theme.secondaryText
                    font.pixelSize: 13
                }
            }
            TableCell {
                fixedWidth: 118
                StatusBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.model.credentialText
                    foreground: row.model.credentialColor
                    background: row.model.credentialTint
                }
            }
            TableCell {
                fixedWidth: 106
                ElidingLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.model.sharedText
                    color: Theme.secondaryText
                    font.pixelSize: 13
                }
            }
            TableCell {
                fixedWidth: 92
                ActionCluster {
                    anchors.centerIn: parent
                    CompactActionButton {
                        objectName: "edit-account-" + row.accountId
                        iconName: "edit"
                        label: page.labels.editLabel
                        onClicked: {
                            page.screenState.selectAccountById(row.accountId);
                            page.screenState.editing.editAccountById(row.accountId);
                        }
                    }
                    CompactActionButton {
                        objectName: "delete-account-" + row.accountId
                        iconName: "trash"
                        iconColor: Theme.danger
                        label: page.labels.deleteLabel
                        onClicked: {
                            page.screenState.selectAccountById(row.accountId);
                            page.screenState.editing.deleteAccountById(row.accountId);
                        }
                    }
                }
            }
        }
    }
}
