#pragma once

#include <QCoroTask>

namespace vantrel {

// Whether the operating system's credential store can be used, asked without touching any
// item: always on macOS and Windows; on Linux when a Secret Service ("org.freedesktop.secrets")
// is registered or activatable on the session bus. The bus is asked off the UI thread.
QCoro::Task<bool> systemCredentialStoreAvailable();

} // namespace vantrel
