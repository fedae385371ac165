pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vantrel.Controls

// Buttons of the theme: "filled" (accent), "outlined", "text" (accent label) and "danger"
// (red outline). Corners of radius 7.
Button {
    id: control
    property string kind: "outlined"
    property string iconName: ""
    property string tip: ""
    // A small spinner in place of the icon while the button's work is under way.
    property bool busy: false

    readonly property color labelColor: {
        if (!control.enabled)
            return Theme.mutedText;
        switch (control.kind) {
        case "filled":
            return "white";
        case "text":
            return Theme.accent;
        case "danger":
            return Theme.danger;
        default:
            return Theme.text;
        }
    }

    implicitHeight: kind === "text" ? Theme.textButtonHeight : Theme.outlinedButtonHeight
    leftPadding: kind === "text" ? 10 : 16
    rightPadding: kind === "text" ? 10 : 16
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: control.text !== "" ? control.text : control.tip
    Accessible.description: control.text !== "" ? control.tip : ""
    Accessible.ignored: !control.visible
    // Assistive technology's press is a click.
    Accessible.onPressAction: if (control.enabled) control.clicked()
    // Enter on the focused button is a click too, as on the desktops' own buttons (Qt Quick
    // takes only Space): a dialog gives the focus to its default button, and Enter confirms.
    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()
    font.pixelSize: 13
    font.weight: Font.Medium

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    contentItem: Item {}
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        // A repeater of at most one: the spinner exists only while it spins, and most buttons
        // never do.
        Repeater {
            model: control.busy ? 1 : 0
            delegate: BusyIndicator {
                objectName: "button-spinner"
                width: 16
                height: 16
                padding: 0
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                running: true
                palette.dark: control.labelColor
                Accessible.ignored: true
            }
        }
        Icon {
            visible: control.iconName !== "" && !control.busy
            name: control.iconName
            color: control.labelColor
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        AppLabel {
            // The button itself carries the name.
            Accessible.ignored: true
            text: control.text
            font: control.font
            color: control.labelColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    background: Rectangle {
        radius: Theme.buttonRadius
        color: {
            if (control.kind === "filled")
                return control.enabled ? (control.down || control.hovered ? Theme.accentSecondary : Theme.accent) : "#C7D3E2";
            if (control.kind === "text")
                return control.hovered && control.enabled ? Theme.accentTint : "transparent";
            if (control.kind === "danger")
                return control.hovered && control.enabled ? Theme.dangerTint : Theme.surface;
            return control.hovered && control.enabled ? Theme.neutralTint : Theme.surface;
        }
        border.width: control.kind === "outlined" || control.kind === "danger" ? 1 : 0
        border.color: control.kind === "danger" && control.enabled ? Theme.danger : Theme.outline
    }

    LazyHoverTip {
        target: control
        text: control.tip
        shown: control.hovered
    }
}
