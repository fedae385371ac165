pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Vantrel.Controls
import Vantrel.Workspace

// The frame of every dialog: title and close icon, the body, and a footer with the cancel
// button and, with a primary action, the primary button. Shown modally and centred over a
// dimmed backdrop, entering with a fade and a scale from 97 %; a click outside does nothing.
// The close icon, the cancel button and Escape all trigger the dialog's cancel action, which by
// default closes it cancelled; a dialog that must finish work first (or must not close while
// busy) sets ownsCancel and calls finish(false) itself. It closes with finish(accepted) and then
// reports through finished().
Popup {
    id: frame
    objectName: "workspace-modal"

    property string title: ""
    property int requestedWidth: 560
    property bool hasPrimary: false
    property bool primaryEnabled: true
    property string primaryLabel: qsTr("Save")
    property string cancelLabel: qsTr("Cancel")
    property bool scrollingBody: true
    property bool ownsCancel: false
    // While busy the dialog cannot be closed and its primary button shows a spinner.
    property bool busy: false
    // A status at the left of the footer, with a check mark when verified.
    property string footerStatus: ""
    property bool footerVerified: false
    default property alias body: bodyColumn.data

    signal primaryTriggered()
    signal cancelTriggered()
    signal finished(bool accepted)

    property bool accepted_: false
    property bool modalShown_: false
    function finish(accepted: bool) {
        accepted_ = accepted;
        close();
    }

    // Keeps an item of the body in view while it is shown: a body taller than the dialog
    // scrolls so that the item is within it, with the body's margin around it. A message that
    // appears at the end of a long body is brought up this way instead of staying under the
    // footer. The layouts place the item after it appears, so the body follows every move of it
    // (and every change of the body's size) until the item is hidden.
    property Item revealedItem_: null
    function revealInBody(item: Item) {
        frame.revealedItem_ = item;
        frame.reveal_();
    }
    function reveal_() {
        const item = frame.revealedItem_;
        if (!item || !frame.scrollingBody)
            return;
        if (!item.visible) {
            frame.revealedItem_ = null;
            return;
        }
        const margin = 22;
        const top = item.mapToItem(bodyColumn, 0, 0).y + bodyColumn.y;
        const bottom = top + item.height;
        const farthest = Math.max(0, bodyFlick.contentHeight - bodyFlick.height);
        let target = bodyFlick.contentY;
        if (bottom + margin > target + bodyFlick.height)
            target = bottom + margin - bodyFlick.height;
        if (top - margin < target)
            target = top - margin;
        bodyFlick.contentY = Math.max(0, Math.min(target, farthest));
    }
    Connections {
        target: frame.revealedItem_
        function onYChanged() { frame.reveal_(); }
        function onHeightChanged() { frame.reveal_(); }
        function onVisibleChanged() { frame.reveal_(); }
    }

    onCancelTriggered: if (!ownsCancel && !busy) finish(false)
    // A refused action leaves the dialog open with errors under its fields: the first of them
    // takes the focus and is announced.
    onPrimaryTriggered: modalLayer.focusFirstErrorLater()
    // The modal layer lasts from the end of the opening (before the dialog's own handlers of
    // opened() move the focus) to the very end of the closing: a popup that had the focus hands
    // it to the window's content as it finishes closing, and only after that can the opener
    // take it back. The opener is the item that had the focus before the popup took it.
    onAboutToShow: modalLayer.rememberOpener()
    onOpenedChanged: if (opened) modalShown_ = true
    onClosed: {
        modalShown_ = false;
        finished(accepted_);
    }

    readonly property real availableWidth_: parent ? parent.width : requestedWidth + 48
    readonly property real availableHeight_: parent ? parent.height : 800

    // Assistive technology meets the dialog as the popup's own item (its role is Dialog) and
    // announces it by the title. A Popup is no Item, so the name goes onto that item.
    Binding {
        target: frame.contentItem ? frame.contentItem.parent : null
        property: "Accessible.name"
        value: frame.title
    }

    // A dialog with a key of its own carries it on the popup's item as well, where a search of
    // the item tree meets the dialog itself.
    Binding {
        target: frame.contentItem ? frame.contentItem.parent : null
        property: "objectName"
        value: frame.objectName
        when: frame.objectName !== "workspace-modal"
    }

    // While open, assistive technology reaches nothing behind the dialog; it is announced, its
    // first field (or its default button) takes the focus, and the focus goes back to the opener
    // when it closes.
    AccessibleModal {
        id: modalLayer
        item: frame.contentItem ? frame.contentItem.parent : null
        active: frame.modalShown_
        defaultFocus: frame.hasPrimary ? primaryButton : cancelButton
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.max(320, Math.min(requestedWidth, availableWidth_ - 48))
    height: Math.min(implicitHeight, availableHeight_ - 64)
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.NoAutoClose

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(Theme.backdrop.r, Theme.backdrop.g, Theme.backdrop.b, Theme.backdropOpacity)
        Behavior on opacity {
            NumberAnimation { duration: 180 * Theme.motion }
        }
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 * Theme.motion; easing.type: Easing.OutCubic }
            NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: 200 * Theme.motion; easing.type: Easing.OutCubic }
        }
    }
    exit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 * Theme.motion; easing.type: Easing.InCubic }
            NumberAnimation { property: "scale"; from: 1; to: 0.97; duration: 150 * Theme.motion; easing.type: Easing.InCubic }
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            anchors.topMargin: -1
            radius: Theme.dialogRadius + 3
            color: "#12253142"
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.dialogRadius
            color: Theme.surface
            border.color: Theme.divider
        }
    }

    contentData: ColumnLayout {
        // The frame's key on its visual content, where a search of the item tree finds it.
        objectName: "workspace-modal"
        anchors.fill: parent
        spacing: 0
        focus: true
        Keys.onEscapePressed: frame.cancelTriggered()

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 14
            Layout.preferredHeight: 60
            AppLabel {
                Layout.fillWidth: true
                objectName: "modal-title"
                text: frame.title
                color: Theme.text
                font.pixelSize: 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            AppIconButton {
                objectName: "close-modal"
                iconName: "close"
                tip: qsTr("Cancel")
                enabled: !frame.busy
                onClicked: frame.cancelTriggered()
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }

        Flickable {
            id: bodyFlick
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            clip: true
            // A body that does not fit scrolls, with or without the frame's margins.
            interactive: contentHeight > height
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight + (frame.scrollingBody ? 44 : 0)
            onContentHeightChanged: frame.reveal_()
            onHeightChanged: frame.reveal_()
            boundsBehavior: Flickable.StopAtBounds
            // Shown whenever the body is taller than the dialog, so that what lies below the
            // footer's edge is seen to be there.
            ScrollBar.vertical: ScrollBar {
                policy: bodyFlick.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ColumnLayout {
                id: bodyColumn
                x: frame.scrollingBody ? 24 : 0
                y: frame.scrollingBody ? 22 : 0
                width: bodyFlick.width - (frame.scrollingBody ? 48 : 0)
                spacing: 16
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 68
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 10
            Icon {
                visible: frame.footerVerified
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                name: "check"
                color: Theme.success
            }
            AppLabel {
                objectName: "modal-footer-status"
                Layout.fillWidth: true
                text: frame.footerStatus
                color: frame.footerVerified ? Theme.success : Theme.mutedText
                font.pixelSize: 12
                elide: Text.ElideMiddle
            }
            AppButton {
                id: cancelButton
                objectName: frame.hasPrimary ? "cancel-modal" : "account-template-cancel"
                kind: "outlined"
                text: frame.cancelLabel
                enabled: !frame.busy
                Layout.minimumWidth: 96
                onClicked: frame.cancelTriggered()
            }
            AppButton {
                id: primaryButton
                objectName: "save-modal"
                visible: frame.hasPrimary
                kind: "filled"
                text: frame.primaryLabel
                busy: frame.busy
                enabled: frame.primaryEnabled
                Layout.minimumWidth: 96
                onClicked: frame.primaryTriggered()
            }
            Item { Layout.fillWidth: !frame.hasPrimary }
        }
    }
}
