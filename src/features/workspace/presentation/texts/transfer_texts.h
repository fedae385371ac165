#pragma once

// The texts of moving data in and out of the workspace: the backup dialog's sizes, names and
// preview, the notices after a restore or an import, the template dialog's wording per kind and
// mode, and the prompts that tell an assistant how to fill a template file.

#include "features/workspace/data/backup/workspace_backup_payload.h"
#include "features/workspace/data/templates/template_import.h"
#include "kit/l10n/app_localizations.h"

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
    TranslatableText label;
    std::optional<TranslatableText> value;
};
QList<BackupPreviewRow> backupPreviewRows(const WorkspaceBackupPreview &preview);

// What the envelope of a chosen file says before it is unlocked.
TranslatableText backupRecognizedText(const QString &appVersion, const QString &created);

// Notices of the screen after the backup dialog.
TranslatableText backupSavedNotice(const QString &path);
// With the display names of the accounts whose saved passwords were removed because they now
// sign in on another site, the notice ends with a sentence naming them.
TranslatableText backupImportCompleteNotice(const WorkspaceBackupPreview &preview,
                                            const QStringList &movedToAnotherSite = {});
TranslatableText activeRunsTransferRefusal();

// The template dialog.
TranslatableText templateDialogTitle(TemplateImportKind kind);
TranslatableText templateDialogBanner(TemplateImportKind kind);
TranslatableText templateDownloadStepTitle(TemplateImportKind kind);
TranslatableText templateDownloadStepText(TemplateImportKind kind);
TranslatableText templateModeLabel(TemplateImportMode mode);
TranslatableText templateModeDescription(TemplateImportMode mode, TemplateImportKind kind);
TranslatableText templateSavedNotice(const QString &path);
TranslatableText promptCopyFailedNotice();
// "%n account(s) now sign in on another site; their saved passwords were removed: %1", the
// display names listed as the leftover-windows sentence lists roles.
TranslatableText passwordsLeftBehindSentence(const QStringList &displayNames);
// What an import of the kind changed, as the notice after the dialog closed; for accounts, with
// the sentence above when an account now signs in on another site.
TranslatableText templateImportSummaryNotice(const TemplateImportSummary &summary);
// The text of a failed download or import that is neither a format nor an operation error.
TranslatableText templateFileErrorText(TemplateImportKind kind);
// The question before a file made for another project is applied here.
TranslatableText crossProjectImportTitle(TemplateImportKind kind);
TranslatableText crossProjectImportHeading(const QString &fileProject,
                                           const QString &currentProject);
TranslatableText crossProjectImportText(TemplateImportKind kind);

// The prompt for an assistant that fills a template file of the kind: its lines joined by line
// feeds, with no line feed at the end.
QString templateImportPrompt(TemplateImportKind kind, AppLanguage language);

} // namespace vantrel
