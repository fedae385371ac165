pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// Before a launch in which some role accounts have no stored password.
WorkspaceDialogFrame {
    id: dialog

    requestedWidth: 470
    title: L10n.zh ? "部分账号未配置密码" : "Some accounts have no password"
    hasPrimary: true
    primaryLabel: L10n.zh ? "仍然启动" : "Launch anyway"
    onPrimaryTriggered: finish(true)

    DialogCallout {
        iconName: "info"
        title: L10n.zh ? "需要手动登录" : "Manual login required"
        text: L10n.zh ? "已配置的账号会自动填写登录表单但不会自动提交；缺少可用密码的账号仍需手动登录。"
                      : "Configured credentials are filled into the login form without submitting it. Accounts without an available password still require manual sign-in."
    }
}
