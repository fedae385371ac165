#pragma once

// Where backup files come from and go to: the platform's open and save dialogs, with one
// filter for encrypted backups. The file is read and written off the interface thread.

#include "features/workspace/data/backup/workspace_backup.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace vantrel {

class WorkspaceBackupFileGateway {
public:
    virtual ~WorkspaceBackupFileGateway() = default;
    // Asks where to save and writes the bytes there, replacing any file; the path written, or
    // none when the user cancelled.
    virtual QCoro::Task<std::optional<QString>> save(QByteArray bytes, QString suggestedName) = 0;
    // Asks for a backup file and reads it; none when the user cancelled. A file above the size
    // limit raises WorkspaceBackupException(fileTooLarge) without being read.
    virtual QCoro::Task<std::optional<WorkspaceBackupDocument>> open() = 0;
};

class FileSelectorWorkspaceBackupFileGateway final : public WorkspaceBackupFileGateway {
public:
    static constexpr const char *kFilterLabel = "Vantrel encrypted backup";
    static constexpr const char *kExtension = "vntrel";

    QCoro::Task<std::optional<QString>> save(QByteArray bytes, QString suggestedName) override;
    QCoro::Task<std::optional<WorkspaceBackupDocument>> open() override;

    // The reading and writing behind the dialogs.
    static WorkspaceBackupDocument readDocument(const QString &path);
    static void writeDocument(const QString &path, const QByteArray &bytes);
};

} // namespace vantrel
