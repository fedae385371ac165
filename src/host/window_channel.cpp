/*
 * Binds two named channels to native objects: one sets the window's title, the other forwards its
 * calls to the dock cleaner. Both handlers capture a QPointer, so they may outlive their target; a
 * valid call that finds it gone is still answered with success.
 */
#include "window_channel.h"

#include "dock_recents_cleaner.h"

#include <QPointer>
#include <QWindow>

namespace vantrel::host {

void installWindowChannel(QWindow *window, ChannelMessenger &messenger) {
    QPointer<QWindow> target(window);
    messenger.setHandler(QString::fromLatin1(kWindowChannelName),
                         [target](const ChannelCall &call, ChannelResponder responder) {
                             // The type must be exactly QString: the number 42 is refused here,
                             // although toString() would turn it into a title.
                             if (call.method != QLatin1String("setTitle") ||
                                 call.arguments.typeId() != QMetaType::QString) {
                                 responder.notImplemented();
                                 return;
                             }
                             if (target)
                                 target->setTitle(call.arguments.toString());
                             responder.success();
                         });
}

void installDockChannel(DockRecentsCleaner &cleaner, ChannelMessenger &messenger) {
    QPointer<DockRecentsCleaner> target(&cleaner);
    messenger.setHandler(QString::fromLatin1(kDockChannelName),
                         [target](const ChannelCall &call, ChannelResponder responder) {
                             // The cleaner takes over the responder and with it the duty to
                             // answer.
                             if (target)
                                 target->handle(call, std::move(responder));
                             else
                                 responder.success();
                         });
}

} // namespace vantrel::host
