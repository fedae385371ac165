#pragma once

#include "features/workspace/data/storage/workspace_data_directory.h"
#include "features/workspace/domain/workspace_models.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace vantrel {

inline constexpr const char *kCatalogFileName = "workspace-catalog.json";
inline constexpr const char *kRecoveryCatalogFileName = "workspace-catalog.before-import.json";

struct WorkspaceCatalogLoadResult {
    // None on a first start, without a data directory, or when the file could not be read.
    std::optional<WorkspaceCatalogSnapshot> catalog;
    // The path the unreadable catalog file was moved to; empty when nothing was set aside.
    QString setAsideFile;
};

// Keeps the catalog in "workspace-catalog.json" in the data directory. Stateless: every
// operation finds the directory again. Saves of one file must not overlap; the screen keeps
// them in order.
class WorkspaceCatalogStore {
public:
    // Gives the application support directory; "Vantrel" is appended. Defaults to the one the
    // host registered with PlatformServices.
    using SupportDirectoryProvider = WorkspaceDataDirectory::SupportDirectoryProvider;

    WorkspaceCatalogStore();
    explicit WorkspaceCatalogStore(SupportDirectoryProvider supportDirectory);

    // Never fails. A catalog file that exists but cannot be read is moved aside to
    // "workspace-catalog.unreadable-<yyyyMMdd-HHmmss>.json" so that the next save cannot
    // destroy it; the result names that file.
    QCoro::Task<WorkspaceCatalogLoadResult> load() const;
    // Errors of writing or renaming pass to the caller; without a data directory it does
    // nothing.
    QCoro::Task<void> save(WorkspaceCatalogSnapshot snapshot) const;
    QCoro::Task<void> saveRecoverySnapshot(WorkspaceCatalogSnapshot snapshot) const;

    // The data directory, created with mode 0700; none when it cannot be had.
    std::optional<QString> dataDirectory() const;
    std::optional<QString> catalogFile() const;

    // Synchronous building blocks, also used by tools and tests.
    static QByteArray serialize(const WorkspaceCatalogSnapshot &snapshot);
    // Throws on any reading error (I/O, JSON, reading rules).
    static WorkspaceCatalogSnapshot parse(const QByteArray &bytes);
    static WorkspaceCatalogLoadResult loadFile(const QString &path);
    static void writeSnapshot(const QString &path, const WorkspaceCatalogSnapshot &snapshot);

private:
    WorkspaceDataDirectory m_dataDirectory;
};

} // namespace vantrel
