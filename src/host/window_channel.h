#pragma once

#include "platform/named_channel.h"

class QWindow;

namespace vantrel::host {

// Answers "setTitle" on the window channel: a text becomes the window's title; a call without
// a text, or any other method, gets the not-implemented reply. The window is held weakly, so a
// call that arrives after it is gone changes nothing.
void installWindowChannel(QWindow *window,
                          ChannelMessenger &messenger = ChannelMessenger::instance());

// Hands every call of the dock channel to the cleaner.
class DockRecentsCleaner;
void installDockChannel(DockRecentsCleaner &cleaner,
                        ChannelMessenger &messenger = ChannelMessenger::instance());

} // namespace vantrel::host
