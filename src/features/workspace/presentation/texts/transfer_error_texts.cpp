#include "transfer_error_texts.h"

#include "features/workspace/presentation/texts/joined_texts.h"

namespace vantrel {

TranslatableText workspaceBackupErrorText(WorkspaceBackupError error) {
    switch (error) {
    case WorkspaceBackupError::invalidFormat:
        return TranslatableText::translate("TransferErrorTexts",
                                           "This is not a valid Vantrel encrypted backup.");
    case WorkspaceBackupError::unsupportedVersion:
        return TranslatableText::translate(
            "TransferErrorTexts", "This backup version or encryption format is not supported.");
    case WorkspaceBackupError::invalidPasswordOrTampered:
        return TranslatableText::translate(
            "TransferErrorTexts",
            "The password is incorrect, or the backup has been modified or damaged.");
    case WorkspaceBackupError::invalidPayload:
        return TranslatableText::translate(
            "TransferErrorTexts",
            "The backup contains invalid or unsafe data and cannot be imported.");
    case WorkspaceBackupError::fileTooLarge:
        return TranslatableText::translate("TransferErrorTexts", "The backup file is too large.");
    case WorkspaceBackupError::operationFailed:
        return TranslatableText::translate("TransferErrorTexts",
                                           "The encrypted backup could not be created or saved.");
    }
    return {};
}

namespace {

TranslatableText recordKindText(WorkspaceBackupRecordKind kind) {
    switch (kind) {
    case WorkspaceBackupRecordKind::workspace:
        return TranslatableText::translate("TransferErrorTexts", "the workspace");
    case WorkspaceBackupRecordKind::project:
        return TranslatableText::translate("TransferErrorTexts", "project");
    case WorkspaceBackupRecordKind::environment:
        return TranslatableText::translate("TransferErrorTexts", "environment");
    case WorkspaceBackupRecordKind::account:
        return TranslatableText::translate("TransferErrorTexts", "account");
    case WorkspaceBackupRecordKind::scenario:
        return TranslatableText::translate("TransferErrorTexts", "demo template");
    case WorkspaceBackupRecordKind::run:
        return TranslatableText::translate("TransferErrorTexts", "run");
    }
    return {};
}

// A kind followed by the quoted name and the id in brackets, each left out when blank:
// demo template “Onboarding” (onboarding).
TranslatableText namedRecordText(const TranslatableText &kind, const QString &id,
                                 const QString &name) {
    const QString shownId = id.trimmed();
    const QString shownName = name.trimmed();
    TranslatableText text = kind;
    if (!shownName.isEmpty())
        text = TranslatableText::translate("TransferErrorTexts", "%1 “%2”", "a record and its name")
                   .arg(text)
                   .arg(shownName);
    if (!shownId.isEmpty())
        text = TranslatableText::translate("TransferErrorTexts", "%1 (%2)", "a record and its id")
                   .arg(text)
                   .arg(shownId);
    return text;
}

} // namespace

TranslatableText workspaceBackupPayloadRecordText(const WorkspaceBackupPayloadRecord &record) {
    const TranslatableText kind = recordKindText(record.kind);
    switch (record.kind) {
    case WorkspaceBackupRecordKind::workspace:
        return kind;
    case WorkspaceBackupRecordKind::project:
        return namedRecordText(kind, record.id, record.name);
    default:
        break;
    }
    const TranslatableText self = namedRecordText(kind, record.id, record.name);
    // The project by its name, or by its id when it has none.
    const QString projectName = record.projectName.trimmed();
    const TranslatableText project =
        projectName.isEmpty() ? namedRecordText(recordKindText(WorkspaceBackupRecordKind::project),
                                                record.projectId, QString())
                              : namedRecordText(recordKindText(WorkspaceBackupRecordKind::project),
                                                QString(), projectName);
    return TranslatableText::translate("TransferErrorTexts", "%1 in %2", "a record in its project")
        .arg(self)
        .arg(project);
}

TranslatableText workspaceBackupPayloadRuleText(WorkspaceBackupPayloadRule rule) {
    using Rule = WorkspaceBackupPayloadRule;
    switch (rule) {
    case Rule::unsupportedLocale:
        return TranslatableText::translate("TransferErrorTexts", "unsupported interface language");
    case Rule::tooManyProjects:
        return TranslatableText::translate("TransferErrorTexts", "more than %1 projects")
            .arg(QString::number(kBackupMaxProjects));
    case Rule::tooManyEnvironments:
        return TranslatableText::translate("TransferErrorTexts", "more than %1 environments")
            .arg(QString::number(kBackupMaxEnvironments));
    case Rule::tooManyAccounts:
        return TranslatableText::translate("TransferErrorTexts", "more than %1 accounts")
            .arg(QString::number(kBackupMaxAccounts));
    case Rule::tooManyScenarios:
        return TranslatableText::translate("TransferErrorTexts", "more than %1 demo templates")
            .arg(QString::number(kBackupMaxScenarios));
    case Rule::tooManyRuns:
        return TranslatableText::translate("TransferErrorTexts", "more than %1 runs")
            .arg(QString::number(kBackupMaxRuns));
    case Rule::blankId:
        return TranslatableText::translate("TransferErrorTexts", "blank id");
    case Rule::blankName:
        return TranslatableText::translate("TransferErrorTexts", "blank name");
    case Rule::duplicateId:
        return TranslatableText::translate("TransferErrorTexts", "duplicate id");
    case Rule::invalidBaseUrl:
        return TranslatableText::translate("TransferErrorTexts", "invalid base URL");
    case Rule::invalidLoginUrl:
        return TranslatableText::translate("TransferErrorTexts", "invalid login URL");
    case Rule::storedCredential:
        return TranslatableText::translate("TransferErrorTexts", "stored password reference");
    case Rule::noRoles:
        return TranslatableText::translate("TransferErrorTexts", "no roles");
    case Rule::blankRoleAccount:
        return TranslatableText::translate("TransferErrorTexts", "role without an account");
    case Rule::duplicateRoleAccount:
        return TranslatableText::translate("TransferErrorTexts", "account used by two roles");
    case Rule::browserProcess:
        return TranslatableText::translate("TransferErrorTexts", "still tied to a browser");
    case Rule::invalidEntryPath:
        return TranslatableText::translate("TransferErrorTexts",
                                           "An account's entry path or an environment's address "
                                           "is not a web address (http or https).");
    }
    return {};
}

TranslatableText workspaceBackupExportRefusedText(const WorkspaceBackupPayloadFault &fault) {
    const TranslatableText record = workspaceBackupPayloadRecordText(fault.record);
    const TranslatableText rule = workspaceBackupPayloadRuleText(fault.rule);
    // This rule is said as a sentence of its own, after the record.
    if (fault.rule == WorkspaceBackupPayloadRule::invalidEntryPath)
        return twoSentencesText(
            TranslatableText::translate("TransferErrorTexts",
                                        "The backup cannot be created: %1 is not valid.")
                .arg(record),
            rule);
    return TranslatableText::translate("TransferErrorTexts",
                                       "The backup cannot be created: %1 is not valid (%2).")
        .arg(record)
        .arg(rule);
}

TranslatableText workspaceBackupRestoreRefusedText(const WorkspaceBackupPayloadFault &fault) {
    const TranslatableText refused = workspaceBackupErrorText(WorkspaceBackupError::invalidPayload);
    // An address that is not a web page's is the one fault a user can mend in the file.
    if (fault.rule != WorkspaceBackupPayloadRule::invalidEntryPath)
        return refused;
    return twoSentencesText(refused, workspaceBackupPayloadRuleText(fault.rule));
}

TranslatableText accountTemplateErrorText(AccountTemplateError error) {
    switch (error) {
    case AccountTemplateError::invalidJson:
        return TranslatableText::translate("TransferErrorTexts",
                                           "This is not a valid Vantrel JSON template.");
    case AccountTemplateError::unsupportedVersion:
        return TranslatableText::translate(
            "TransferErrorTexts", "This template version is not supported. Download a new template "
                                  "and try again.");
    case AccountTemplateError::projectMismatch:
        return TranslatableText::translate(
            "TransferErrorTexts", "This template belongs to another project. Switch projects or "
                                  "download a new template.");
    case AccountTemplateError::invalidAccount:
        return TranslatableText::translate(
            "TransferErrorTexts",
            "An account is incomplete or still contains required-field placeholders.");
    case AccountTemplateError::duplicateAccountId:
        return TranslatableText::translate("TransferErrorTexts",
                                           "The template contains duplicate account IDs.");
    case AccountTemplateError::invalidEntryPath:
        return TranslatableText::translate(
            "TransferErrorTexts",
            "An entry path in the file is neither a path nor a web address (http or https).");
    }
    return {};
}

TranslatableText templateFileTooLargeText() {
    return TranslatableText::translate("TransferErrorTexts",
                                       "The template file is larger than 64 MB.");
}

TranslatableText scenarioTemplateErrorText(ScenarioTemplateError error) {
    switch (error) {
    case ScenarioTemplateError::invalidJson:
        return TranslatableText::translate("TransferErrorTexts",
                                           "This is not a valid Vantrel demo template JSON file.");
    case ScenarioTemplateError::unsupportedVersion:
        return TranslatableText::translate(
            "TransferErrorTexts", "This demo template version is not supported. Download a new "
                                  "template and try again.");
    case ScenarioTemplateError::projectMismatch:
        return TranslatableText::translate(
            "TransferErrorTexts", "This demo template belongs to another project. Switch projects "
                                  "or download a new template.");
    case ScenarioTemplateError::invalidScenario:
        return TranslatableText::translate(
            "TransferErrorTexts", "A demo template is incomplete, repeats an account, or still "
                                  "contains required-field placeholders.");
    case ScenarioTemplateError::duplicateScenarioId:
        return TranslatableText::translate("TransferErrorTexts",
                                           "The file contains duplicate demo template IDs.");
    case ScenarioTemplateError::unknownAccount:
        return TranslatableText::translate(
            "TransferErrorTexts", "A demo template references an account that is not in the "
                                  "current project's account library.");
    }
    return {};
}

} // namespace vantrel
