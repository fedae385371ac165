#pragma once

class QQuickView;

namespace vantrel::host {

// Registers the platform services the library needs, in this order: the open and save file
// dialogs (shown over the window), the secure store, the application directories. Each
// registration runs in its own guard: a failure is printed and start goes on; the features
// that need the service report their own failure when used.
void registerPlatformServices(QQuickView *window);

} // namespace vantrel::host
