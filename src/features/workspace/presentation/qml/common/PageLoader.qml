import QtQuick
import Vantrel.Workspace

// A page or inspector panel read by its file when it is first wanted, so that the start never
// loads the types of the pages it does not show. It is made again each time it is wanted and
// dropped when it is not, as a repeater of at most one item would.
Loader {
    id: loader

    required property string file
    required property bool wanted
    required property WorkspaceScreenState screenState

    visible: wanted
    onWantedChanged: refresh()
    Component.onCompleted: refresh()

    function refresh() {
        if (wanted)
            setSource(file, { screenState: loader.screenState });
        else
            source = "";
    }
}
