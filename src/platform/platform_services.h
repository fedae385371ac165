#pragma once

// The services the host registers for the library: where application data lives, the file
// dialogs and the secure store. The library reaches the platform only through this registry,
// so tests and other hosts can point it elsewhere.

#include <QString>

#include <functional>

namespace vantrel {

class PlatformServices {
public:
    using DirectoryProvider = std::function<QString()>;

    // The application's support directory (not yet with "Vantrel" appended); empty when the
    // platform cannot name one.
    static QString applicationSupportDirectory();
    static void setApplicationSupportDirectoryProvider(DirectoryProvider provider);
};

} // namespace vantrel
