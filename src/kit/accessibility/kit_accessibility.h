#pragma once

// The kit's own accessible interfaces, on Qt's public accessibility API:
// - text fields offer the text and editable-text interfaces, so a screen reader can read back
//   and set what is typed; a password field exposes its bullets, never its content;
// - the window exposes only the modal layer on top (and what is stacked above it, a notice)
//   while one is active, so nothing behind a dialog can be reached;
// - a popup's item reads as the role it is given (a menu, an alert), a dialog when it has none.
// Installed once, when the application object is created.

#include <QString>

class QObject;
class QQuickItem;

namespace vantrel::accessibility {

// The `Accessible` attached object of the item, when it has one.
QObject *attachedOf(const QObject *item);
// Whether assistive technology meets the item as a node of its own: it has an attached object
// that is not ignored.
bool isExposed(const QQuickItem *item);
// Whether the item is a text field of the kind the kit's interface serves.
bool isTextField(const QObject *object);

} // namespace vantrel::accessibility
