pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// One store of the choice dialog: icon, title, radio mark, tag, description and note.
AbstractButton {
    id: card
    property string store: "local"
    property bool selected: false
    readonly property bool isLocal: store === "local"

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: column.implicitHeight + 32
    opacity: enabled ? 1 : 0.55
    hoverEnabled: true

    background: Rectangle {
        radius: 12
        color: card.selected ? Theme.accentTint : Theme.surface
        border.width: card.selected ? 1.5 : 1
        border.color: card.selected ? Theme.accent : (card.hovered && card.enabled ? "#C9D3DF" : Theme.outline)
    }
    contentItem: Item {}
    Item {
        anchors.fill: parent
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 9
            RowLayout {
                spacing: 10
                Rectangle {
                    Layout.preferredWidth: 34
                    Layout.preferredHeight: 34
                    radius: 9
                    color: card.selected ? "white" : Theme.neutralTint
                    Icon {
                        anchors.centerIn: parent
                        width: 19
                        height: 19
                        name: card.isLocal ? "folder" : "shield"
                        color: Theme.accent
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.isLocal ? (L10n.zh ? "本地密码存储" : "Local password storage")
                                       : (L10n.zh ? "操作系统凭据库" : "OS credential store")
                    color: Theme.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "radio-mark"
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    radius: 9
                    color: "white"
                    border.width: card.selected ? 5 : 1.5
                    border.color: card.selected ? Theme.accent : Theme.mutedText
                }
            }
            Rectangle {
                implicitWidth: tagText.implicitWidth + 14
                implicitHeight: 20
                radius: 6
                color: card.isLocal ? Theme.neutralTint : Theme.successTint
                border.color: card.isLocal ? Theme.divider : "transparent"
                Text {
                    id: tagText
                    anchors.centerIn: parent
                    text: card.isLocal ? (L10n.zh ? "更少打扰" : "Fewer prompts") : (L10n.zh ? "更强保护" : "Stronger protection")
                    color: card.isLocal ? Theme.secondaryText : Theme.success
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }
            Text {
                Layout.fillWidth: true
                text: card.isLocal
                      ? (L10n.zh ? "密码以明文保存在当前设备的 Vantrel 应用数据目录中。启动演示时通常无需请求系统凭据权限。"
                                 : "Passwords are stored as plain text in Vantrel's app data directory on this device. Launching demos normally requires no system credential permission.")
                      : (L10n.zh ? "密码由当前操作系统提供的安全凭据服务保存；Vantrel 的项目配置仅保留引用。"
                                 : "Passwords are protected by the credential service provided by the current operating system. Vantrel project configuration stores references only.")
                color: Theme.secondaryText
                font.pixelSize: 12
                lineHeight: 1.25
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: card.isLocal
                      ? (L10n.zh ? "能访问你的系统账户或应用数据目录的人，也可能读取这些密码。建议只用于测试账号和演示环境。"
                                 : "Anyone who can access your OS account or app data directory may also read these passwords. Use this for test accounts and demo environments only.")
                      : (L10n.zh ? "首次保存或读取时，系统可能要求授权、解锁或确认身份。不同操作系统的提示方式会不同。"
                                 : "The OS may request permission, unlock, or identity confirmation when saving or reading for the first time. Prompts vary by operating system.")
                color: card.isLocal ? Theme.warning : Theme.mutedText
                font.pixelSize: 12
                lineHeight: 1.25
                wrapMode: Text.Wrap
            }
        }
    }
}
