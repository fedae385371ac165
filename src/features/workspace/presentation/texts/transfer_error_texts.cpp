/*
 * Turns the error values of backups and template files into pairs of English and Chinese text,
 * leaving the choice of language to the caller. A plain error value maps straight to one pair. A
 * refused export takes a longer path: the failing record and the broken rule are worded
 * separately, and the two fragments are then set into one sentence, language by language. A value
 * outside the listed cases produces an empty pair instead of a failure.
 */
#include "transfer_error_texts.h"

namespace vantrel {

LocalizedText workspaceBackupErrorText(WorkspaceBackupError error) {
    switch (error) {
    case WorkspaceBackupError::invalidFormat:
        return {QStringLiteral("This is not a valid Vantrel encrypted backup."),
                QStringLiteral("该文件不是有效的 Vantrel 加密备份。")};
    case WorkspaceBackupError::unsupportedVersion:
        return {QStringLiteral("This backup version or encryption format is not supported."),
                QStringLiteral("该备份版本或加密格式不受支持。")};
    // The error value does not tell which of the two happened, so the text has to name both
    // causes.
    case WorkspaceBackupError::invalidPasswordOrTampered:
        return {QStringLiteral(
                    "The password is incorrect, or the backup has been modified or damaged."),
                QStringLiteral("解锁密码错误，或备份文件已被修改、损坏。")};
    case WorkspaceBackupError::invalidPayload:
        return {
            QStringLiteral("The backup contains invalid or unsafe data and cannot be imported."),
            QStringLiteral("备份包含无效或不安全的数据，无法导入。")};
    case WorkspaceBackupError::fileTooLarge:
        return {QStringLiteral("The backup file is too large."), QStringLiteral("备份文件过大。")};
    case WorkspaceBackupError::operationFailed:
        return {QStringLiteral("The encrypted backup could not be created or saved."),
                QStringLiteral("无法创建或保存加密备份。")};
    }
    // The switch has no default label, so a compiler that checks enum coverage can point out a new
    // error value that has no text yet. At run time such a value gives two empty strings.
    return {};
}

namespace {

// These are fragments for the middle of a sentence, hence the lower case. The workspace brings its
// own article because it is used alone, while the other kinds are followed by a name or an id.
LocalizedText recordKindText(WorkspaceBackupRecordKind kind) {
    switch (kind) {
    case WorkspaceBackupRecordKind::workspace:
        return {QStringLiteral("the workspace"), QStringLiteral("工作区")};
    case WorkspaceBackupRecordKind::project:
        return {QStringLiteral("project"), QStringLiteral("项目")};
    case WorkspaceBackupRecordKind::environment:
        return {QStringLiteral("environment"), QStringLiteral("环境")};
    case WorkspaceBackupRecordKind::account:
        return {QStringLiteral("account"), QStringLiteral("账号")};
    case WorkspaceBackupRecordKind::scenario:
        return {QStringLiteral("demo template"), QStringLiteral("演示模板")};
    case WorkspaceBackupRecordKind::run:
        return {QStringLiteral("run"), QStringLiteral("运行实例")};
    }
    return {};
}

// A kind followed by the quoted name and the id in brackets, each left out when blank:
// demo template “Onboarding” (onboarding) / 演示模板“Onboarding”（onboarding）.
LocalizedText namedRecordText(const LocalizedText &kind, const QString &id, const QString &name) {
    // Trimming affects only what is shown. An id or name made of spaces counts as absent, so a
    // record that has neither is shown by its kind alone, as in "account".
    const QString shownId = id.trimmed();
    const QString shownName = name.trimmed();
    LocalizedText text = kind;
    if (!shownName.isEmpty()) {
        // Each piece is formatted by itself and then appended, so a name that happens to contain
        // %1 is not taken for a marker when the id is added. English needs the leading space,
        // Chinese does not.
        text.english += QStringLiteral(" “%1”").arg(shownName);
        text.chinese += QStringLiteral("“%1”").arg(shownName);
    }
    if (!shownId.isEmpty()) {
        text.english += QStringLiteral(" (%1)").arg(shownId);
        text.chinese += QStringLiteral("（%1）").arg(shownId);
    }
    return text;
}

} // namespace

LocalizedText workspaceBackupPayloadRecordText(const WorkspaceBackupPayloadRecord &record) {
    const LocalizedText kind = recordKindText(record.kind);
    // The workspace stands alone and a project is named by itself; whatever else arrives is placed
    // inside its project below. A new kind would therefore also be described as part of a project
    // unless it gets a case here.
    switch (record.kind) {
    case WorkspaceBackupRecordKind::workspace:
        return kind;
    case WorkspaceBackupRecordKind::project:
        return namedRecordText(kind, record.id, record.name);
    default:
        break;
    }
    const LocalizedText self = namedRecordText(kind, record.id, record.name);
    // The project by its name, or by its id when it has none.
    const QString projectName = record.projectName.trimmed();
    // Only the name or the id is handed over, with an empty string for the other, so a project
    // that has a name is shown without its id. For an account with id a1, no name, a blank project
    // name and project id p7, the English result is "account (a1) in project (p7)". If the project
    // id is blank as well, the text ends in plain "in project".
    const LocalizedText project =
        projectName.isEmpty() ? namedRecordText(recordKindText(WorkspaceBackupRecordKind::project),
                                                record.projectId, QString())
                              : namedRecordText(recordKindText(WorkspaceBackupRecordKind::project),
                                                QString(), projectName);
    // The two languages need opposite orders: English puts the record before its project, Chinese
    // puts the project first and links the two with 中的.
    return {self.english + QStringLiteral(" in ") + project.english,
            project.chinese + QStringLiteral("中的") + self.chinese};
}

// The phrases end up inside the brackets of the export sentence, so they have no capital letter at
// the start and no full stop.
LocalizedText workspaceBackupPayloadRuleText(WorkspaceBackupPayloadRule rule) {
    using Rule = WorkspaceBackupPayloadRule;
    switch (rule) {
    case Rule::unsupportedLocale:
        return {QStringLiteral("unsupported interface language"),
                QStringLiteral("界面语言不受支持")};
    case Rule::tooManyProjects:
        // The number is taken from the limit's own constant, here and in the next four cases, so
        // the wording follows when a limit changes.
        return {QStringLiteral("more than %1 projects").arg(kBackupMaxProjects),
                QStringLiteral("项目超过 %1 个").arg(kBackupMaxProjects)};
    case Rule::tooManyEnvironments:
        return {QStringLiteral("more than %1 environments").arg(kBackupMaxEnvironments),
                QStringLiteral("环境超过 %1 个").arg(kBackupMaxEnvironments)};
    case Rule::tooManyAccounts:
        return {QStringLiteral("more than %1 accounts").arg(kBackupMaxAccounts),
                QStringLiteral("账号超过 %1 个").arg(kBackupMaxAccounts)};
    case Rule::tooManyScenarios:
        return {QStringLiteral("more than %1 demo templates").arg(kBackupMaxScenarios),
                QStringLiteral("演示模板超过 %1 个").arg(kBackupMaxScenarios)};
    case Rule::tooManyRuns:
        return {QStringLiteral("more than %1 runs").arg(kBackupMaxRuns),
                QStringLiteral("运行实例超过 %1 个").arg(kBackupMaxRuns)};
    case Rule::blankId:
        return {QStringLiteral("blank id"), QStringLiteral("ID 为空")};
    case Rule::blankName:
        return {QStringLiteral("blank name"), QStringLiteral("名称为空")};
    case Rule::duplicateId:
        return {QStringLiteral("duplicate id"), QStringLiteral("ID 重复")};
    case Rule::invalidBaseUrl:
        return {QStringLiteral("invalid base URL"), QStringLiteral("基础地址无效")};
    case Rule::invalidLoginUrl:
        return {QStringLiteral("invalid login URL"), QStringLiteral("登录地址无效")};
    case Rule::storedCredential:
        return {QStringLiteral("stored password reference"),
                QStringLiteral("带有已保存的密码引用")};
    case Rule::noRoles:
        return {QStringLiteral("no roles"), QStringLiteral("没有角色")};
    case Rule::blankRoleAccount:
        return {QStringLiteral("role without an account"), QStringLiteral("角色未指定账号")};
    case Rule::duplicateRoleAccount:
        return {QStringLiteral("account used by two roles"),
                QStringLiteral("同一账号用于多个角色")};
    case Rule::browserProcess:
        return {QStringLiteral("still tied to a browser"), QStringLiteral("仍关联浏览器进程")};
    }
    // An empty phrase would leave the export sentence with empty brackets: "... is not valid ()."
    return {};
}

LocalizedText workspaceBackupExportRefusedText(const WorkspaceBackupPayloadFault &fault) {
    const LocalizedText record = workspaceBackupPayloadRecordText(fault.record);
    const LocalizedText rule = workspaceBackupPayloadRuleText(fault.rule);
    // Both fragments go into a single arg call, which replaces the markers in one pass. With two
    // chained calls, a record name containing %2 would have the rule inserted into it, because the
    // second call would also search the text that the first one put in.
    return {QStringLiteral("The backup cannot be created: %1 is not valid (%2).")
                .arg(record.english, rule.english),
            QStringLiteral("无法创建备份：%1无效（%2）。").arg(record.chinese, rule.chinese)};
}

LocalizedText accountTemplateErrorText(AccountTemplateError error) {
    switch (error) {
    case AccountTemplateError::invalidJson:
        return {QStringLiteral("This is not a valid Vantrel JSON template."),
                QStringLiteral("该文件不是有效的 Vantrel JSON 模板。")};
    case AccountTemplateError::unsupportedVersion:
        return {QStringLiteral("This template version is not supported. Download a new template "
                               "and try again."),
                QStringLiteral("该模板版本不受支持，请重新下载模板。")};
    case AccountTemplateError::projectMismatch:
        return {QStringLiteral("This template belongs to another project. Switch projects or "
                               "download a new template."),
                QStringLiteral("该模板属于其他项目，请切换项目或重新下载。")};
    // The error value carries no record, so the text cannot say which account is at fault or
    // whether data is missing or a placeholder was left in.
    case AccountTemplateError::invalidAccount:
        return {QStringLiteral(
                    "An account is incomplete or still contains required-field placeholders."),
                QStringLiteral("存在账号信息不完整，或必填字段仍保留占位符。")};
    case AccountTemplateError::duplicateAccountId:
        return {QStringLiteral("The template contains duplicate account IDs."),
                QStringLiteral("模板中存在重复的账号 ID。")};
    }
    return {};
}

// The first three errors have counterparts in accountTemplateErrorText, but the wording is kept
// separately because these texts speak of demo templates. A change in tone has to be made in both
// functions.
LocalizedText scenarioTemplateErrorText(ScenarioTemplateError error) {
    switch (error) {
    case ScenarioTemplateError::invalidJson:
        return {QStringLiteral("This is not a valid Vantrel demo template JSON file."),
                QStringLiteral("该文件不是有效的 Vantrel 演示模板 JSON。")};
    case ScenarioTemplateError::unsupportedVersion:
        return {QStringLiteral("This demo template version is not supported. Download a new "
                               "template and try again."),
                QStringLiteral("该演示模板版本不受支持，请重新下载模板。")};
    case ScenarioTemplateError::projectMismatch:
        return {QStringLiteral("This demo template belongs to another project. Switch projects "
                               "or download a new template."),
                QStringLiteral("该演示模板属于其他项目，请切换项目或重新下载。")};
    // The repeated account meant here is one listed twice within a template. Two templates sharing
    // an id is a different error, duplicateScenarioId below.
    case ScenarioTemplateError::invalidScenario:
        return {QStringLiteral("A demo template is incomplete, repeats an account, or still "
                               "contains required-field placeholders."),
                QStringLiteral("存在演示模板信息不完整、账号重复或必填字段仍保留占位符。")};
    case ScenarioTemplateError::duplicateScenarioId:
        return {QStringLiteral("The file contains duplicate demo template IDs."),
                QStringLiteral("文件中存在重复的演示模板 ID。")};
    case ScenarioTemplateError::unknownAccount:
        return {QStringLiteral("A demo template references an account that is not in the "
                               "current project's account library."),
                QStringLiteral("演示模板引用了当前项目账号库中不存在的账号。")};
    }
    // As in the functions above, a value without a case gives an empty pair, so a caller would
    // show a blank message.
    return {};
}

} // namespace vantrel
