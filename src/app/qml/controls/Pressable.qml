pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A button of its own look whose press action, taken by assistive technology, and Enter do
// what a click does: a checkable one changes its state first, then reports the click.
AbstractButton {
    id: control

    function activate() {
        if (!control.enabled)
            return;
        if (control.checkable) {
            control.toggle();
            control.toggled();
        }
        control.clicked();
    }

    Accessible.onPressAction: control.activate()
    // Enter on the focused button does the same; Space is Qt Quick's own.
    Keys.onReturnPressed: control.activate()
    Keys.onEnterPressed: control.activate()
}
