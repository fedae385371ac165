#pragma once

// The open and save chooser Vantrel draws in its own window, for desktops that offer none of
// their own. The host's file dialogs fall back to it.

#include "platform/file_dialogs.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QQuickView;

namespace vantrel {

// Shows the chooser modally over everything in the window, dialogs included. Completes with
// the chosen path; with none when it was cancelled, could not be shown, or the window went
// away. Focus goes back to the item that had it before.
QCoro::Task<std::optional<QString>> chooseFileInWindow(QQuickView *window,
                                                       FileDialogRequest request, bool saving);

} // namespace vantrel
