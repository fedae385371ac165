pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The language menu: every language of the list by its own name, the current one checked.
RailButton {
    id: button
    objectName: "language-menu"

    iconName: "language"
    tip: qsTr("Language")
    selected: menu.visible
    onClicked: menu.open()

    AppPopupMenu {
        id: menu
        x: button.width + 8
        y: button.height - implicitHeight
        width: 168
        accessibleName: button.tip
        Repeater {
            model: L10n.languages
            AppMenuRow {
                required property var modelData
                objectName: "locale-option-" + modelData.locale
                text: modelData.name
                checked_: L10n.languageCode === modelData.code
                choice: true
                onClicked: {
                    menu.close();
                    L10n.changeLocale(modelData.code);
                }
            }
        }
    }
}
