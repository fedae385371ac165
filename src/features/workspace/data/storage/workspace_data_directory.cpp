/*
 * Works out the data directory anew on each call: asks the provider for the support directory,
 * appends the directory name and makes sure the directory exists before handing out its path. An
 * exception on the way becomes an empty result.
 */
#include "workspace_data_directory.h"

#include "platform/atomic_file.h"
#include "platform/platform_services.h"

namespace vantrel {

WorkspaceDataDirectory::WorkspaceDataDirectory()
    : WorkspaceDataDirectory(&PlatformServices::applicationSupportDirectory) {}

WorkspaceDataDirectory::WorkspaceDataDirectory(SupportDirectoryProvider supportDirectory)
    : m_supportDirectory(std::move(supportDirectory)) {
    // Calling an empty std::function throws, which path() would report as a missing directory.
    if (!m_supportDirectory)
        m_supportDirectory = &PlatformServices::applicationSupportDirectory;
}

QString WorkspaceDataDirectory::pathUnder(const QString &supportDirectory) {
    return supportDirectory + QLatin1Char('/') + QLatin1String(kDataDirectoryName);
}

std::optional<QString> WorkspaceDataDirectory::path() const {
    try {
        const QString support = m_supportDirectory();
        if (support.isEmpty())
            return std::nullopt;
        const QString directory = pathUnder(support);
        ensurePrivateDirectory(directory);
        return directory;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace vantrel
