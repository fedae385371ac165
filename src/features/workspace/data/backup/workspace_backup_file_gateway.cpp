/*
 * Saves and opens backup files through the platform's file dialogs, moving only raw bytes and
 * leaving their format alone. Both paths ask for a file first, then hand the disk work to
 * runOffThread with the static readDocument() or writeDocument(). A cancelled dialog gives an
 * empty result, while the failures detected here are thrown as WorkspaceBackupException.
 */
#include "workspace_backup_file_gateway.h"

#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "platform/file_dialogs.h"
#include "platform/off_thread.h"
#include "platform/platform_services.h"

#include <QFile>
#include <QFileInfo>

namespace vantrel {

namespace {

FileDialogRequest backupDialogRequest(QString suggestedName = {}) {
    FileDialogRequest request;
    request.suggestedName = std::move(suggestedName);
    request.filters = {{QString::fromLatin1(FileSelectorWorkspaceBackupFileGateway::kFilterLabel),
                        {QString::fromLatin1(FileSelectorWorkspaceBackupFileGateway::kExtension)}}};
    return request;
}

[[noreturn]] void fail(WorkspaceBackupError error) {
    throw WorkspaceBackupException(error);
}

} // namespace

QCoro::Task<std::optional<QString>>
FileSelectorWorkspaceBackupFileGateway::save(QByteArray bytes, QString suggestedName) {
    // The shared pointer is held across the wait below, so the dialogs object outlives its own
    // pending request.
    const std::shared_ptr<FileDialogs> dialogs = PlatformServices::fileDialogs();
    if (!dialogs)
        fail(WorkspaceBackupError::operationFailed);
    FileDialogRequest request = backupDialogRequest(std::move(suggestedName));
    const std::optional<QString> path = co_await dialogs->chooseFileToSave(std::move(request));
    if (!path)
        co_return std::nullopt;
    const QString target = *path;
    // The closure owns the path and the bytes and captures no `this`, so the write does not depend
    // on the gateway's lifetime.
    auto write = [target, bytes = std::move(bytes)] { writeDocument(target, bytes); };
    co_await runOffThread(std::move(write));
    co_return target;
}

QCoro::Task<std::optional<WorkspaceBackupDocument>> FileSelectorWorkspaceBackupFileGateway::open() {
    const std::shared_ptr<FileDialogs> dialogs = PlatformServices::fileDialogs();
    if (!dialogs)
        fail(WorkspaceBackupError::operationFailed);
    FileDialogRequest request = backupDialogRequest();
    const std::optional<QString> path = co_await dialogs->chooseFileToOpen(std::move(request));
    if (!path)
        co_return std::nullopt;
    const QString source = *path;
    auto read = [source] { return readDocument(source); };
    co_return co_await runOffThread(std::move(read));
}

WorkspaceBackupDocument FileSelectorWorkspaceBackupFileGateway::readDocument(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(WorkspaceBackupError::operationFailed);
    // The size is checked before anything is read; a device or a pipe, whose size says
    // nothing, is read in pieces up to one byte past the limit.
    if (file.size() > kBackupMaxFileSize)
        fail(WorkspaceBackupError::fileTooLarge);
    QByteArray bytes = readAtMostOnePast(file, kBackupMaxFileSize);
    // Checked before the length, so a read that broke off is reported as operationFailed and its
    // partial bytes are never returned as a document.
    if (file.error() != QFileDevice::NoError)
        fail(WorkspaceBackupError::operationFailed);
    // Catches what the size check could not see: 67108864 bytes pass, while a pipe that yields
    // 67108865 is refused as too large.
    if (bytes.size() > kBackupMaxFileSize)
        fail(WorkspaceBackupError::fileTooLarge);
    return {QFileInfo(path).fileName(), std::move(bytes)};
}

void FileSelectorWorkspaceBackupFileGateway::writeDocument(const QString &path,
                                                           const QByteArray &bytes) {
    // Only FileOperationException is translated to the backup error type; any other exception
    // leaves unchanged.
    try {
        writeFileAtomically(path, bytes);
    } catch (const FileOperationException &) {
        fail(WorkspaceBackupError::operationFailed);
    }
}

} // namespace vantrel
