pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantrel.Controls
import Vantrel.Workspace

// Who made the application and on what terms it may be used. Only closing.
WorkspaceDialogFrame {
    id: dialog
    objectName: "about-legal-dialog"
    requestedWidth: 640
    title: L10n.zh ? "关于与版权" : "About & legal"
    cancelLabel: L10n.zh ? "关闭" : "Close"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 20
            radius: 12
            color: Theme.accentTint
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.margins: 10
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 14
                ProductLogo {
                    size: 46
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    AppLabel {
                        text: "Vantrel"
                        color: Theme.text
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                    }
                    AppLabel {
                        Layout.fillWidth: true
                        text: L10n.zh ? "© 2024–2025 Orbelund。保留所有权利。" : "© 2024–2025 Orbelund. All rights reserved."
                        color: Theme.secondaryText
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                    AppLabel {
                        Layout.fillWidth: true
                        text: L10n.zh ? "由 Orbelund 的 Vantrel 团队设计与开发。" : "Designed and built by the Vantrel team at Orbelund."
                        color: Theme.secondaryText
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        LegalNoticeSection {
            objectName: "free-use-section"
            iconName: "check"
            accent: "#22A66A"
            heading: L10n.zh ? "免费使用许可" : "Free use"
            paragraphs: L10n.zh ? [
                "你可以免费使用 Vantrel，用于合法的个人、教学和企业内部工作，并可为自己的使用保留备份副本。",
                "软件、源代码、界面设计和文档的其余一切权利均归权利人所有，未经明示授予的权利均予保留。"
            ] : [
                "You may use Vantrel free of charge for lawful personal, educational and internal business work, and keep backup copies for your own use.",
                "All other rights in the software, its source code, visual design and documentation remain with the rights holder; nothing here grants them to you."
            ]
        }
        LegalNoticeSection {
            objectName: "restrictions-section"
            iconName: "block"
            accent: "#E1515A"
            heading: L10n.zh ? "禁止事项" : "Restrictions"
            paragraphs: L10n.zh ? [
                "未经书面许可，不得抄袭、公开再分发、出售、转售、出租、再许可或以其他方式商业分发 Vantrel。",
                "不得删除或更改所有权与作者声明，也不得将 Vantrel 改名或重新包装后作为自己或他人的产品发布。",
                "不得将 Vantrel 用于违法或侵权活动、未经授权的访问，或干扰他人的系统与数据。"
            ] : [
                "Do not copy Vantrel as your own work, redistribute it publicly, sell, resell, rent or sublicense it, or distribute it commercially in any other way without written permission.",
                "Do not remove or alter the ownership and author notices, and do not rename or repackage Vantrel as your own product or anyone else's.",
                "Do not use Vantrel for unlawful or infringing activity, for access you are not authorised to have, or to disrupt other parties' systems or data."
            ]
        }
        LegalNoticeSection {
            objectName: "disclaimer-section"
            iconName: "scale"
            accent: "#69727E"
            heading: L10n.zh ? "免责声明" : "Disclaimer"
            paragraphs: L10n.zh ? [
                "Vantrel 按“现状”和“现有可用”提供，不对其可用性、正确性或对特定用途的适用性作任何承诺。",
                "账号授权、运行配置和业务数据安全由你负责，使用所产生的结果也由你承担。",
                "在本机将各角色的浏览器会话相互隔离，并不会隔离或重置后端系统中的业务数据。",
                "在法律允许的范围内，权利人不对任何间接、附带、特殊或后果性损失承担责任。"
            ] : [
                "Vantrel is provided as is and as available, with no promise that it is available, correct or fit for any particular purpose.",
                "You are responsible for the authorisation of the accounts you use, for your runtime configuration and for the safety of your business data, and for the results of your use.",
                "Keeping the roles' browser sessions apart on this computer does not separate or reset any business data held by the systems behind them.",
                "To the extent the law allows, the rights holder is not liable for any indirect, incidental, special or consequential loss."
            ]
        }

        AppLabel {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.zh ? "继续使用表示您已阅读并理解上述说明。"
                          : "By continuing to use Vantrel, you acknowledge that you have read and understood this notice."
            color: Theme.mutedText
            font.pixelSize: 11
            wrapMode: Text.Wrap
        }
    }
}
