#pragma once

// The one owner of the application's data directory, "Vantrel" inside the application support
// directory: the catalog, the local password file, browser profiles and run directories all
// live in it. It is created on first use with mode 0700 (it holds passwords and profiles).

#include <QString>

#include <functional>
#include <optional>

namespace vantrel {

inline constexpr const char *kDataDirectoryName = "Vantrel";

class WorkspaceDataDirectory {
public:
    // Gives the application support directory; empty when the platform cannot name one.
    using SupportDirectoryProvider = std::function<QString()>;

    // The support directory the host registered with PlatformServices.
    WorkspaceDataDirectory();
    explicit WorkspaceDataDirectory(SupportDirectoryProvider supportDirectory);

    // The data directory, created owner-only when missing; none when it cannot be had.
    std::optional<QString> path() const;
    // The data directory under a support directory, without touching the disk.
    static QString pathUnder(const QString &supportDirectory);

private:
    SupportDirectoryProvider m_supportDirectory;
};

} // namespace vantrel
