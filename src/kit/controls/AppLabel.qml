import QtQuick
import Vantrel.Controls

// The one text item of the interface. It always shows plain text: names, descriptions and
// notices may come from other people's backups and templates, and markup in them must neither
// format the text nor load anything. Assistive technology reads it as static text, and not at
// all while it is hidden.
Text {
    textFormat: Text.PlainText
    color: Theme.text
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible || text === ""
}
