pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A button of its own look whose press action, taken by assistive technology, and Enter do
// what a click does: a checkable one changes its state first, then reports the click.
// A button read as something else (a menu row, a tab) declares `readonly property int
// accessibleRole` beside `Accessible.role`: Qt Quick puts back the button role when assistive
// technology starts listening after the view was made, and the kit reads the declared one.
// Likewise `accessibleCheckable` and `accessibleChecked` for a button whose checked state for
// assistive technology is not its own (a card or a row marking the current choice).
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
