#pragma once

// The services the host registers for the library: where application data lives, the file
// dialogs and the secure store. The library reaches the platform only through this registry,
// so tests and other hosts can point it elsewhere. Registration happens on the UI thread
// before the library starts.

#include <QString>

#include <functional>
#include <memory>

namespace vantrel {

class FileDialogs;
class SecureStore;

class PlatformServices {
public:
    using DirectoryProvider = std::function<QString()>;

    // The application's support directory (not yet with "Vantrel" appended); empty when the
    // platform cannot name one.
    static QString applicationSupportDirectory();
    static void setApplicationSupportDirectoryProvider(DirectoryProvider provider);

    // The open and save dialogs; null until the host registers them.
    static std::shared_ptr<FileDialogs> fileDialogs();
    static void setFileDialogs(std::shared_ptr<FileDialogs> dialogs);

    // The operating system's secure key-value store; null until the host registers one.
    static std::shared_ptr<SecureStore> secureStore();
    static void setSecureStore(std::shared_ptr<SecureStore> store);
};

} // namespace vantrel
