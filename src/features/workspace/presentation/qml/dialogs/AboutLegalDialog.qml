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
    title: qsTr("About & legal")
    cancelLabel: qsTr("Close")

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
                        text: qsTr("© 2024–2025 Orbelund. All rights reserved.")
                        color: Theme.secondaryText
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                    AppLabel {
                        Layout.fillWidth: true
                        text: qsTr("Designed and built by the Vantrel team at Orbelund.")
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
            heading: qsTr("Free use")
            paragraphs: [
                qsTr("You may use Vantrel free of charge for lawful personal, educational and internal business work, and keep backup copies for your own use."),
                qsTr("All other rights in the software, its source code, visual design and documentation remain with the rights holder; nothing here grants them to you.")
            ]
        }
        LegalNoticeSection {
            objectName: "restrictions-section"
            iconName: "block"
            accent: "#E1515A"
            heading: qsTr("Restrictions")
            paragraphs: [
                qsTr("Do not copy Vantrel as your own work, redistribute it publicly, sell, resell, rent or sublicense it, or distribute it commercially in any other way without written permission."),
                qsTr("Do not remove or alter the ownership and author notices, and do not rename or repackage Vantrel as your own product or anyone else's."),
                qsTr("Do not use Vantrel for unlawful or infringing activity, for access you are not authorised to have, or to disrupt other parties' systems or data.")
            ]
        }
        LegalNoticeSection {
            objectName: "disclaimer-section"
            iconName: "scale"
            accent: "#69727E"
            heading: qsTr("Disclaimer")
            paragraphs: [
                qsTr("Vantrel is provided as is and as available, with no promise that it is available, correct or fit for any particular purpose."),
                qsTr("You are responsible for the authorisation of the accounts you use, for your runtime configuration and for the safety of your business data, and for the results of your use."),
                qsTr("Keeping the roles' browser sessions apart on this computer does not separate or reset any business data held by the systems behind them."),
                qsTr("To the extent the law allows, the rights holder is not liable for any indirect, incidental, special or consequential loss.")
            ]
        }

        AppLabel {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("By continuing to use Vantrel, you acknowledge that you have read and understood this notice.")
            color: Theme.mutedText
            font.pixelSize: 11
            wrapMode: Text.Wrap
        }
    }
}
