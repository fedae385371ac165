#pragma once

// The texts of moving data in and out of the workspace: the backup dialog's sizes, names and
// preview, the notices after a restore or an import, the template dialog's wording per kind and
// mode, and the prompts that tell an assistant how to fill a template file.

#include "features/workspace/data/backup/workspace_backup_payload.h"
#include "features/workspace/data/templates/template_import.h"
#include "kit/l10n/localized_text.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vantrel {

// Below 1,024 "n B"; below 1,048,576 kilobytes with one decimal, "1.5 KB"; else "3.0 MB".
QString formatFileSize(qint64 bytes);
// "Vantrel-2026-03-04.vntrel", with "-Team" after the name for a team package.
QString suggestedBackupName(WorkspaceBackupPurpose purpose, const QDate &date);

// One row of a backup's preview: a label, and a value unless the row only names what is in.
struct BackupPreviewRow {
    LocalizedText label;
    std::optional<LocalizedText> value;
};
QList<BackupPreviewRow> backupPreviewRows(const WorkspaceBackupPreview &preview);

// What the envelope of a chosen file says before it is unlocked.
LocalizedText backupRecognizedText(const QString &appVersion, const QString &created);

// Notices of the screen after the backup dialog.
LocalizedText backupSavedNotice(const QString &path);
LocalizedText backupImportCompleteNotice(const WorkspaceBackupPreview &preview);
LocalizedText activeRunsTransferRefusal();

// The template dialog.
LocalizedText templateDialogTitle(TemplateImportKind kind);
LocalizedText templateDialogBanner(TemplateImportKind kind);
LocalizedText templateDownloadStepTitle(TemplateImportKind kind);
LocalizedText templateDownloadStepText(TemplateImportKind kind);
LocalizedText templateModeLabel(TemplateImportMode mode);
LocalizedText templateModeDescription(TemplateImportMode mode, TemplateImportKind kind);
LocalizedText templateSavedNotice(const QString &path);
LocalizedText promptCopyFailedNotice();
// What an import of the kind changed, as the notice after the dialog closed.
LocalizedText templateImportSummaryNotice(const TemplateImportSummary &summary);
// The text of a failed download or import that is neither a format nor an operation error.
LocalizedText templateFileErrorText(TemplateImportKind kind);
// The question before a file made for another project is applied here.
LocalizedText crossProjectImportTitle(TemplateImportKind kind);
LocalizedText crossProjectImportHeading(const QString &fileProject, const QString &currentProject);
LocalizedText crossProjectImportText(TemplateImportKind kind);

// The prompt for an assistant that fills a template file of the kind: its lines joined by line
// feeds, with no line feed at the end.
QString templateImportPrompt(TemplateImportKind kind, AppLanguage language);

} // namespace vantrel
