pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The language menu: "简体中文" and "English", the current one checked.
RailButton {
    id: button
    objectName: "language-menu"

    iconName: "language"
    tip: L10n.zh ? "语言" : "Language"
    selected: menu.visible
    onClicked: menu.open()

    AppPopupMenu {
        id: menu
        x: button.width + 8
        y: button.height - implicitHeight
        width: 168
        accessibleName: button.tip
        AppMenuRow {
            objectName: "locale-option-zh"
            text: "简体中文"
            checked_: L10n.locale === "zh"
            choice: true
            onClicked: {
                menu.close();
                L10n.changeLocale("zh");
            }
        }
        AppMenuRow {
            objectName: "locale-option-en"
            text: "English"
            checked_: L10n.locale === "en"
            choice: true
            onClicked: {
                menu.close();
                L10n.changeLocale("en");
            }
        }
    }
}
