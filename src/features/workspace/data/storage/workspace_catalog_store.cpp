/*
 * Keeps the workspace catalog as a JSON file in the data directory, and a recovery snapshot under
 * a second name beside it. Loading and saving first work out the path, then hand the blocking file
 * work to runOffThread in a lambda that owns its path and snapshot, so the work needs nothing from
 * the store. With no data directory, loading gives an empty result and saving does nothing. A
 * catalog that cannot be read or parsed is renamed, and the result carries its new path.
 */
#include "workspace_catalog_store.h"

#include "features/workspace/domain/catalog_json_writer.h"
#include "platform/atomic_file.h"
#include "platform/off_thread.h"
#include "platform/platform_services.h"
#include "platform/step_trace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace vantrel {

WorkspaceCatalogStore::WorkspaceCatalogStore() = default;

WorkspaceCatalogStore::WorkspaceCatalogStore(SupportDirectoryProvider supportDirectory)
    : m_dataDirectory(std::move(supportDirectory)) {}

std::optional<QString> WorkspaceCatalogStore::dataDirectory() const {
    return m_dataDirectory.path();
}

std::optional<QString> WorkspaceCatalogStore::catalogFile() const {
    const auto directory = dataDirectory();
    if (!directory)
        return std::nullopt;
    return *directory + QLatin1Char('/') + QLatin1String(kCatalogFileName);
}

QByteArray WorkspaceCatalogStore::serialize(const WorkspaceCatalogSnapshot &snapshot) {
    return writeCatalogJson(snapshot);
}

WorkspaceCatalogSnapshot WorkspaceCatalogStore::parse(const QByteArray &bytes) {
    return WorkspaceCatalogSnapshot::fromJsonText(
        std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

namespace {

// The stamp has a resolution of one second, so a taken name gets a counter starting at 2:
// stem.json, then stem-2.json, then stem-3.json. The name is free only at the moment of the check.
QString unreadableCopyPath(const QString &catalogPath) {
    const QString directory = QFileInfo(catalogPath).absolutePath();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString stem = directory + QStringLiteral("/workspace-catalog.unreadable-") + stamp;
    QString candidate = stem + QStringLiteral(".json");
    for (int attempt = 2; QFileInfo::exists(candidate); ++attempt)
        candidate = stem + QStringLiteral("-%1.json").arg(attempt);
    return candidate;
}

} // namespace

WorkspaceCatalogLoadResult WorkspaceCatalogStore::loadFile(const QString &path) {
    QFile file(path);
    if (!file.exists())
        return {};
    // Failures to open, read or parse all end in the catch-all below, so a damaged text is set
    // aside just like an unreadable file.
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw FileOperationException("cannot open the catalog file");
        const QByteArray bytes = file.readAll();
        // readAll returns whatever it got even when reading fails, so without this check a cut-off
        // text would go to the parser.
        if (file.error() != QFileDevice::NoError)
            throw FileOperationException("cannot read the catalog file");
        return {parse(bytes), QString()};
    } catch (...) {
    }
    // The file exists but cannot be read: move it aside so that no later save replaces what
    // may still be recovered by hand. Another copy made the same second is never replaced.
    file.close();
    // Each attempt works out a new name, because another process can take the chosen one between
    // the check and the move.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString aside = unreadableCopyPath(path);
        try {
            moveFileWithoutReplacing(path, aside);
            return {std::nullopt, aside};
        } catch (const FileOperationException &) {
            // The catalog itself has gone, so another attempt would have nothing to move.
            if (!QFileInfo::exists(path))
                break;
        }
    }
    return {};
}

void WorkspaceCatalogStore::writeSnapshot(const QString &path,
                                          const WorkspaceCatalogSnapshot &snapshot) {
    // The text goes to the file as it is written, never whole in memory.
    writeFileAtomically(path, [&snapshot](const FileContentSink &sink) {
        writeCatalogJson(snapshot, sink);
    });
}

QCoro::Task<WorkspaceCatalogLoadResult> WorkspaceCatalogStore::load() const {
    const auto path = catalogFile();
    if (!path)
        co_return WorkspaceCatalogLoadResult{};
    // The work is a named local: g++ 12 mishandles temporaries inside co_await expressions.
    auto work = [file = *path] { return loadFile(file); };
    WorkspaceCatalogLoadResult result = co_await runOffThread(std::move(work));
    co_return result;
}

QCoro::Task<void> WorkspaceCatalogStore::save(WorkspaceCatalogSnapshot snapshot) const {
    const auto path = catalogFile();
    if (!path)
        co_return;
    auto work = [file = *path, snapshot = std::move(snapshot)] { writeSnapshot(file, snapshot); };
    StepTrace::note(QStringLiteral("before save catalog"));
    co_await runOffThread(std::move(work));
    // Reached only when the write ends without an exception; a first note without this one means
    // the save failed or is still running.
    StepTrace::note(QStringLiteral("after save catalog"));
}

QCoro::Task<void>
WorkspaceCatalogStore::saveRecoverySnapshot(WorkspaceCatalogSnapshot snapshot) const {
    const auto directory = dataDirectory();
    if (!directory)
        co_return;
    const QString path = *directory + QLatin1Char('/') + QLatin1String(kRecoveryCatalogFileName);
    auto work = [file = path, snapshot = std::move(snapshot)] { writeSnapshot(file, snapshot); };
    co_await runOffThread(std::move(work));
}

} // namespace vantrel
