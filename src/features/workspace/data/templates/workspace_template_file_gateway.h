#pragma once

// Where account and demo template files come from and go to: the platform's open and save
// dialogs with one filter for JSON files. Files are UTF-8 text, read and written off the
// interface thread.

#include "features/workspace/data/backup/workspace_backup.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace vantrel {

// A template file chosen by the user: its name without the folder, and its text.
struct WorkspaceTemplateDocument {
    QString fileName;
    QString text;
};

// The largest template file that is read, the limit of a backup file (64 MiB): a larger one is
// refused before anything of it is held in memory.
inline constexpr qsizetype kTemplateMaxFileSize = kBackupMaxFileSize;

enum class WorkspaceTemplateFileError {
    // The file could not be read (or is not UTF-8 text) or could not be written.
    unreadableOrUnwritable,
    // The file holds more than kTemplateMaxFileSize bytes.
    tooLarge,
};

class WorkspaceTemplateFileException : public std::exception {
public:
    explicit WorkspaceTemplateFileException(
        WorkspaceTemplateFileError error = WorkspaceTemplateFileError::unreadableOrUnwritable)
        : m_error(error) {}
    WorkspaceTemplateFileError error() const { return m_error; }
    const char *what() const noexcept override {
        return m_error == WorkspaceTemplateFileError::tooLarge
                   ? "template file too large"
                   : "template file not readable or writable";
    }

private:
    WorkspaceTemplateFileError m_error;
};

class WorkspaceTemplateFileGateway {
public:
    virtual ~WorkspaceTemplateFileGateway() = default;
    // Asks where to save and writes the text there as UTF-8; the path written, or none when
    // the user cancelled.
    virtual QCoro::Task<std::optional<QString>> save(QString text, QString suggestedName) = 0;
    // Asks for a file and reads it whole; none when the user cancelled.
    virtual QCoro::Task<std::optional<WorkspaceTemplateDocument>> open() = 0;
};

class FileSelectorWorkspaceTemplateFileGateway final : public WorkspaceTemplateFileGateway {
public:
    static constexpr const char *kFilterLabel = "Vantrel JSON";
    static constexpr const char *kExtension = "json";

    QCoro::Task<std::optional<QString>> save(QString text, QString suggestedName) override;
    QCoro::Task<std::optional<WorkspaceTemplateDocument>> open() override;

    // Raises WorkspaceTemplateFileException, tooLarge for more than kTemplateMaxFileSize bytes
    // (a device or a pipe included) before more than that is read.
    static WorkspaceTemplateDocument readDocument(const QString &path);
    static void writeDocument(const QString &path, const QString &text);
};

} // namespace vantrel
