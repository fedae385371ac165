pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The rail: logo, the three sections, then data backup, language and About.
Rectangle {
    id: rail
    property int section: 0
    property bool hasProjects: false
    property string locale: "en"
    property bool backupDialogOpen: false
    property bool backupAvailable: false
    signal backupRequested()
    signal sectionChosen(int section)
    signal localeChosen(string locale)
    signal aboutRequested()

    implicitWidth: ShellRules.railWidth
    color: Theme.surface

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.outline
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        ProductLogo {
            size: 44
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Item { width: 1; height: 10 }
        Repeater {
            model: [
                { section: 0, name: "scenarios", icon: "templates", en: "Demo Templates", zh: "演示模板" },
                { section: 1, name: "accounts", icon: "accounts", en: "Role Accounts", zh: "角色账号" },
                { section: 2, name: "runs", icon: "runs", en: "Run instances", zh: "运行实例" }
            ]
            delegate: RailButton {
                required property var modelData
                objectName: "nav-" + modelData.name
                iconName: modelData.icon
                tip: L10n.zh ? modelData.zh : modelData.en
                enabled: rail.hasProjects
                selected: rail.hasProjects && rail.section === modelData.section
                onClicked: rail.sectionChosen(modelData.section)
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        RailButton {
            objectName: "data-backup-button"
            iconName: "backup"
            tip: L10n.zh ? "数据备份与恢复" : "Data backup & restore"
            selected: rail.backupDialogOpen
            enabled: rail.backupAvailable
            onClicked: rail.backupRequested()
        }
        LocaleMenu {
            currentLocale: rail.locale
            onLocaleChosen: locale => rail.localeChosen(locale)
        }
        RailButton {
            objectName: "about-legal-button"
            iconName: "info"
            tip: L10n.zh ? "关于与版权" : "About & legal"
            onClicked: rail.aboutRequested()
        }
    }
}
