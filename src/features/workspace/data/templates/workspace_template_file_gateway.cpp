#include "workspace_template_file_gateway.h"

#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "platform/file_dialogs.h"
#include "platform/off_thread.h"
#include "platform/platform_services.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace vantrel {

namespace {

FileDialogRequest templateDialogRequest(QString suggestedName = {}) {
    FileDialogRequest request;
    request.suggestedName = std::move(suggestedName);
    request.filters = {
        {QString::fromLatin1(FileSelectorWorkspaceTemplateFileGateway::kFilterLabel),
         {QString::fromLatin1(FileSelectorWorkspaceTemplateFileGateway::kExtension)}}};
    return request;
}

// Missing dialogs raise the same exception as a failed file, so a caller cannot mistake them for a
// cancelled choice.
std::shared_ptr<FileDialogs> fileDialogs() {
    std::shared_ptr<FileDialogs> dialogs = PlatformServices::fileDialogs();
    if (!dialogs)
        throw WorkspaceTemplateFileException();
    return dialogs;
}

} // namespace

QCoro::Task<std::optional<QString>>
FileSelectorWorkspaceTemplateFileGateway::save(QString text, QString suggestedName) {
    // This local shared pointer keeps the dialogs alive while the coroutine is suspended.
    const std::shared_ptr<FileDialogs> dialogs = fileDialogs();
    FileDialogRequest request = templateDialogRequest(std::move(suggestedName));
    const std::optional<QString> path = co_await dialogs->chooseFileToSave(std::move(request));
    if (!path)
        co_return std::nullopt;
    const QString target = *path;
    // The closure owns its path and text, so the work does not depend on references into the
    // coroutine. The text is moved, and the parameter must not be used afterwards.
    auto write = [target, text = std::move(text)] { writeDocument(target, text); };
    co_await runOffThread(std::move(write));
    co_return target;
}

QCoro::Task<std::optional<WorkspaceTemplateDocument>>
FileSelectorWorkspaceTemplateFileGateway::open() {
    const std::shared_ptr<FileDialogs> dialogs = fileDialogs();
    FileDialogRequest request = templateDialogRequest();
    const std::optional<QString> path = co_await dialogs->chooseFileToOpen(std::move(request));
    if (!path)
        co_return std::nullopt;
    const QString source = *path;
    auto read = [source] { return readDocument(source); };
    co_return co_await runOffThread(std::move(read));
}

WorkspaceTemplateDocument
FileSelectorWorkspaceTemplateFileGateway::readDocument(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkspaceTemplateFileException();
    const auto tooLarge = [] {
        return WorkspaceTemplateFileException(WorkspaceTemplateFileError::tooLarge);
    };
    // The size is checked before anything is read; a device or a pipe, whose size says
    // nothing, is read in pieces up to one byte past the limit.
    if (file.size() > kTemplateMaxFileSize)
        throw tooLarge();
    const QByteArray bytes = readAtMostOnePast(file, kTemplateMaxFileSize);
    if (file.error() != QFileDevice::NoError)
        throw WorkspaceTemplateFileException();
    if (bytes.size() > kTemplateMaxFileSize)
        throw tooLarge();
    // Text that is not UTF-8 is refused rather than read with replacement characters, which
    // would change passwords written in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw WorkspaceTemplateFileException();
    return {QFileInfo(path).fileName(), std::move(text)};
}

void FileSelectorWorkspaceTemplateFileGateway::writeDocument(const QString &path,
                                                             const QString &text) {
    // Only FileOperationException is translated; other exceptions pass through unchanged.
    try {
        writeFileAtomically(path, text.toUtf8());
    } catch (const FileOperationException &) {
        throw WorkspaceTemplateFileException();
    }
}

} // namespace vantrel
