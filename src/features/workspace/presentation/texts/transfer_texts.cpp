#include "transfer_texts.h"

#include "features/workspace/presentation/texts/joined_texts.h"

#include <QStringList>

namespace vantrel {

namespace {

// The digits do not depend on the locale and carry no group separators, so 12000 stays "12000".
// Having counts as strings also lets several of them go into one multi-argument arg call, which
// takes strings only.
QString number(qint64 value) {
    return QString::number(value);
}

// A count text of this file, its source marked where it is used.
TranslatableText count(const char *source, qint64 value) {
    return TranslatableText::translate("TransferTexts", source, nullptr, int(value));
}

// One decimal, always with a point, whatever the system's locale.
QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

const char *const kAccountsPrompt[] = {
    QT_TRANSLATE_NOOP("TemplateImportPrompts",
                      "Edit the attached vantrel-accounts.json and write account data directly "
                      "into the accounts array. Support either or both source modes:"),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "- Direct-data mode: parse Excel/CSV, pasted spreadsheet cells, plain text, or chat "
        "messages supplied by the user. Complete the task even when no repository, project "
        "configuration, database, department, or role data is available."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "- Technical-discovery mode: when access is available or the user requests it, actively "
        "inspect the current repository, project configuration, environment examples, test "
        "fixtures, seed data, API/model definitions, or development and test databases to verify "
        "test accounts and complete or quickly generate account objects. Do not modify code or "
        "databases unless explicitly authorized, and never query a production database."),
    QT_TRANSLATE_NOOP("TemplateImportPrompts",
                      "1. Identify the available sources first. Explicit user data overrides "
                      "inferences from technical materials; preserve explicit values and report "
                      "any conflict. Do not block direct-data mode on missing technical access, "
                      "and do not ignore technical materials when they are available."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "2. If the user says the list is complete or requests replacement, rebuild accounts from "
        "the verified list; otherwise update matching accounts and add the rest. Do not merely "
        "describe the conversion: edit the original JSON file."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "3. Keep schemaVersion and project unchanged. Match an existing account by id first. When "
        "id is absent, reuse an existing id only if username has one unique match. Overwrite "
        "matched fields with explicitly supplied or reliably verified values. Generate a unique, "
        "stable, readable id for an unmatched account."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "4. Every account must contain department, role, displayName, username, password, and "
        "entryPath. For missing non-password fields, prefer reliable values from code models, test "
        "data, or a matched account; otherwise use Unassigned for department, General account for "
        "role, username for displayName, / for entryPath, false for allowSharedLease, and #5AB8FF "
        "when no valid color exists."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "5. Copy only passwords explicitly supplied by the user or clearly verified as test "
        "credentials. Never rewrite, infer, or generate passwords. Hashes, cookies, tokens, and "
        "storage state are not passwords. If a password is missing or unverifiable, retain that "
        "account's existing <FILL_PASSWORD>; never copy another account's password."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "6. Combine information that clearly belongs to the same account across rows or sources, "
        "but do not merge different usernames merely because their role or display name matches. "
        "Every id must be unique. No <FILL_...> placeholder may remain except in password."),
    QT_TRANSLATE_NOOP("TemplateImportPrompts",
                      "7. Keep the JSON valid, modify only accounts, and save directly to the "
                      "original filename. In the final response, report the source modes used, "
                      "account count, and conflict handling; never echo passwords."),
};

const char *const kScenariosPrompt[] = {
    QT_TRANSLATE_NOOP("TemplateImportPrompts",
                      "Edit the attached vantrel-scenarios.json and write demo requirements "
                      "directly into the scenarios array. Support either or both source modes:"),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "- Direct-data mode: parse Excel/CSV, pasted spreadsheet cells, plain text, chat messages, "
        "or business documents supplied by the user. Complete the task even when no repository, "
        "project configuration, or technical fields are available."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "- Technical-discovery mode: when access is available or the user requests it, actively "
        "inspect the current repository, routes and permissions, API/model definitions, tests, "
        "scenario configuration, seed data, or development and test databases to identify real "
        "workflows, demonstrable features, and role combinations. Do not modify code or databases "
        "unless explicitly authorized, and never query a production database."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "1. Identify the available sources first. Explicit business requirements override "
        "inferences from technical materials; preserve explicit values and report any conflict. Do "
        "not block direct-data mode on missing technical access, and use technical materials to "
        "verify scenarios and roles when available."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "2. Normally, each row, spreadsheet record, or independent requirement paragraph becomes "
        "one scenario; one unstructured requirement becomes one scenario. If the user says the "
        "list is complete or requests replacement, rebuild scenarios from the verified list; "
        "otherwise update matching scenarios and add the rest. Do not merely describe the "
        "conversion: edit the original JSON file."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "3. Keep schemaVersion, project, launchMode, and availableAccounts unchanged. Match an "
        "existing scenario by id first. When id is absent, reuse an existing id only if name has "
        "one unique match. Generate a unique, stable, readable id for every new scenario."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "4. Map account ids, display names, roles, departments, permissions, or business "
        "responsibilities found in direct or technical sources to availableAccounts, and write "
        "only the corresponding ids to accountIds. Include all matching accounts, deduplicate ids, "
        "ignore array order, and do not add environmentId, order, sequence, or step."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "5. Normalize inconsistent abbreviations, column names, and formatting from context. If "
        "name is missing, create a short name from the content; use an empty string for a missing "
        "description and 15 for missing estimatedMinutes. If no source contains any account clue, "
        "select the only available account, or select all availableAccounts when there are "
        "multiple, then disclose this default in the final response."),
    QT_TRANSLATE_NOOP(
        "TemplateImportPrompts",
        "6. Every scenario must have a non-empty id and name, at least one valid non-duplicated "
        "accountId, and a positive integer estimatedMinutes. Never reference an account outside "
        "availableAccounts or leave any <FILL_...> placeholder."),
    QT_TRANSLATE_NOOP("TemplateImportPrompts",
                      "7. Keep the JSON valid, modify only scenarios, and save directly to the "
                      "original filename. In the final response, report the source modes used, "
                      "scenario count, defaults, and conflict handling."),
};

// The prompt in a language, one translated line after another.
QString joinLines(const AppLocalizations &l10n, const char *const *lines, std::size_t count) {
    QStringList joined;
    for (std::size_t i = 0; i < count; ++i)
        joined.append(l10n.translate("TemplateImportPrompts", lines[i]));
    return joined.join(QLatin1Char('\n'));
}

} // namespace

QString formatFileSize(qint64 bytes) {
    // Units step by 1024, and whole bytes are shown without a decimal: 1023 gives "1023 B", 1536
    // gives "1.5 KB".
    if (bytes < 1024)
        return number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return oneDecimal(double(bytes) / 1024.0) + QStringLiteral(" KB");
    // 1048576 is 1024 times 1024, so 1572864 bytes give "1.5 MB". This is the largest unit: 2 GB
    // is shown as "2048.0 MB".
    return oneDecimal(double(bytes) / 1048576.0) + QStringLiteral(" MB");
}

// A team backup is named Vantrel-Team-yyyy-MM-dd.vntrel, and a backup for another purpose leaves
// out the Team part. With the year first and zero-padded months and days, names of the same
// purpose sort by date. An invalid date formats as an empty string, so the caller should pass a
// valid one.
QString suggestedBackupName(WorkspaceBackupPurpose purpose, const QDate &date) {
    return QStringLiteral("Vantrel") +
           (purpose == WorkspaceBackupPurpose::team ? QStringLiteral("-Team") : QString()) +
           QLatin1Char('-') + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".vntrel");
}

QList<BackupPreviewRow> backupPreviewRows(const WorkspaceBackupPreview &preview) {
    return {
        {TranslatableText::translate("TransferTexts", "Projects & environments"),
         TranslatableText::literal(QStringLiteral("%1 · %2"))
             .arg(count(QT_TRANSLATE_N_NOOP("TransferTexts", "%n projects"), preview.projectCount))
             .arg(count(QT_TRANSLATE_N_NOOP("TransferTexts", "%n environments"),
                        preview.environmentCount))},
        {TranslatableText::translate("TransferTexts", "Role account configuration"),
         count(QT_TRANSLATE_N_NOOP("TransferTexts", "%n accounts"), preview.accountCount)},
        {TranslatableText::translate("TransferTexts", "Business scenario plans"),
         count(QT_TRANSLATE_N_NOOP("TransferTexts", "%n plans"), preview.scenarioCount)},
        {TranslatableText::translate("TransferTexts", "App preferences & workspace settings"),
         std::nullopt},
    };
}

TranslatableText backupRecognizedText(const QString &appVersion, const QString &created) {
    return TranslatableText::translate("TransferTexts",
                                       "Vantrel encrypted archive recognized · Version %1 · "
                                       "Created %2")
        .arg(appVersion)
        .arg(created);
}

TranslatableText backupSavedNotice(const QString &path) {
    return TranslatableText::translate("TransferTexts", "Encrypted backup saved to %1").arg(path);
}

TranslatableText passwordsLeftBehindSentence(const QStringList &displayNames) {
    return count(QT_TRANSLATE_N_NOOP("TransferTexts",
                                     "%n account(s) now sign in on another site; their saved "
                                     "passwords were removed: %1"),
                 displayNames.size())
        .arg(joinedNamesText(displayNames));
}

namespace {

// A notice, and after it the sentence on passwords left behind when there is one.
TranslatableText withPasswordsLeftBehind(const TranslatableText &notice,
                                         const QStringList &displayNames) {
    if (displayNames.isEmpty())
        return notice;
    return twoSentencesText(notice, passwordsLeftBehindSentence(displayNames));
}

} // namespace

TranslatableText backupImportCompleteNotice(const WorkspaceBackupPreview &preview,
                                            const QStringList &movedToAnotherSite) {
    return withPasswordsLeftBehind(
        TranslatableText::translate("TransferTexts", "Import complete: %1, %2, and %3.",
                                    "counts of projects, account configurations and plans")
            .arg(count(QT_TRANSLATE_N_NOOP("TransferTexts", "%n projects"), preview.projectCount))
            .arg(count(QT_TRANSLATE_N_NOOP("TransferTexts", "%n account configurations"),
                       preview.accountCount))
            .arg(count(QT_TRANSLATE_N_NOOP("TransferTexts", "%n scenario plans"),
                       preview.scenarioCount)),
        movedToAnotherSite);
}

TranslatableText activeRunsTransferRefusal() {
    return TranslatableText::translate(
        "TransferTexts",
        "Stop all running or preparing instances before exporting or importing data.");
}

TranslatableText templateDialogTitle(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? TranslatableText::translate("TransferTexts", "AI bulk account import")
               : TranslatableText::translate("TransferTexts", "AI bulk demo template import");
}

TranslatableText templateDialogBanner(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? TranslatableText::translate("TransferTexts",
                                             "Download template → Edit with AI → Upload to "
                                             "create or update accounts")
               : TranslatableText::translate("TransferTexts",
                                             "Download template → Edit with AI → Upload to "
                                             "create or update demo templates");
}

TranslatableText templateDownloadStepTitle(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? TranslatableText::translate("TransferTexts", "Download account template")
               : TranslatableText::translate("TransferTexts", "Download demo template");
}

TranslatableText templateDownloadStepText(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? TranslatableText::translate("TransferTexts",
                                             "The template contains the current project's "
                                             "account structure. Password fields use "
                                             "placeholders only.")
               : TranslatableText::translate(
                     "TransferTexts", "The file contains this project's available accounts and "
                                      "existing demo templates. It contains no passwords. Choose "
                                      "the run environment in the Vantrel project toolbar.");
}

TranslatableText templateModeLabel(TemplateImportMode mode) {
    return mode == TemplateImportMode::merge
               ? TranslatableText::translate("TransferTexts", "Incremental import")
               : TranslatableText::translate("TransferTexts", "Full replacement");
}

TranslatableText templateModeDescription(TemplateImportMode mode, TemplateImportKind kind) {
    const bool accounts = kind == TemplateImportKind::accounts;
    if (mode == TemplateImportMode::merge) {
        return accounts
                   ? TranslatableText::translate("TransferTexts",
                                                 "Add new accounts and update matching IDs. "
                                                 "Accounts outside the file are kept. Filled "
                                                 "passwords follow the current project setting.")
                   : TranslatableText::translate("TransferTexts",
                                                 "Add new demo templates and update matching "
                                                 "IDs. Existing templates outside the file are "
                                                 "kept.");
    }
    return accounts
               ? TranslatableText::translate("TransferTexts",
                                             "Use the file as the complete account library. "
                                             "Accounts outside it are removed unless still "
                                             "referenced by a template.")
               : TranslatableText::translate("TransferTexts",
                                             "Use the file as the complete demo template library "
                                             "and remove existing templates outside it.");
}

TranslatableText templateSavedNotice(const QString &path) {
    return TranslatableText::translate("TransferTexts", "Template saved to %1").arg(path);
}

TranslatableText promptCopyFailedNotice() {
    return TranslatableText::translate(
        "TransferTexts", "The prompt could not be copied. Select the text and copy it manually.");
}

TranslatableText templateImportSummaryNotice(const TemplateImportSummary &summary) {
    if (const auto *accounts = std::get_if<AccountImportSummary>(&summary)) {
        return withPasswordsLeftBehind(
            TranslatableText::translate("TransferTexts",
                                        "Imported: %1 added, %2 updated, %3 removed, %4.")
                .arg(number(accounts->added))
                .arg(number(accounts->updated))
                .arg(number(accounts->removed))
                .arg(TranslatableText::translate("TransferTexts", "%n passwords saved", nullptr,
                                                 int(accounts->passwordsSaved))),
            accounts->movedToAnotherSite);
    }
    const auto &scenarios = std::get<ScenarioImportSummary>(summary);
    return TranslatableText::translate("TransferTexts",
                                       "Imported: %n demo templates added, %1 updated, and %2 "
                                       "removed.",
                                       nullptr, int(scenarios.added))
        .arg(number(scenarios.updated))
        .arg(number(scenarios.removed));
}

TranslatableText templateFileErrorText(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? TranslatableText::translate("TransferTexts",
                                             "The template file could not be read or saved.")
               : TranslatableText::translate("TransferTexts",
                                             "The demo template file could not be read or saved.");
}

TranslatableText crossProjectImportTitle(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? TranslatableText::translate("TransferTexts", "Import accounts into this project?")
               : TranslatableText::translate("TransferTexts",
                                             "Import demo templates into this project?");
}

TranslatableText crossProjectImportHeading(const QString &fileProject,
                                           const QString &currentProject) {
    return TranslatableText::translate("TransferTexts", "Copy from “%1” to “%2”")
        .arg(fileProject)
        .arg(currentProject);
}

TranslatableText crossProjectImportText(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? TranslatableText::translate(
                     "TransferTexts",
                     "The accounts in this file will be applied to the current "
                     "project using the selected import mode. Passwords follow the "
                     "current project's storage setting. The source project and its "
                     "configuration will not be changed.")
               : TranslatableText::translate(
                     "TransferTexts", "The demo templates in this file will be applied to the "
                                      "current project using the selected import mode. "
                                      "Participating accounts are still validated by account ID, "
                                      "and launches use the environment selected in the current "
                                      "project. The source project will not be changed.");
}

QString templateImportPrompt(TemplateImportKind kind, AppLanguage language) {
    const AppLocalizations &l10n = AppLocalizations::of(language);
    if (kind == TemplateImportKind::accounts)
        return joinLines(l10n, kAccountsPrompt, std::size(kAccountsPrompt));
    return joinLines(l10n, kScenariosPrompt, std::size(kScenariosPrompt));
}

} // namespace vantrel
