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
    return {};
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
    return {};
}

} // namespace vantrel
