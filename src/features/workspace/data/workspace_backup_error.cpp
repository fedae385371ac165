/*
 * Maps each backup error to two kinds of text: an English and Chinese pair for display, and a
 * fixed identifier for what(). The two switches are independent, so a new error value needs a case
 * in both. Neither has a default label, which lets compilers that check enum switches warn about a
 * forgotten one.
 */
#include "workspace_backup_error.h"

namespace vantrel {

LocalizedText workspaceBackupErrorText(WorkspaceBackupError error) {
    switch (error) {
    case WorkspaceBackupError::invalidFormat:
        return {QStringLiteral("This is not a valid Vantrel encrypted backup."),
                QStringLiteral("该文件不是有效的 Vantrel 加密备份。")};
    case WorkspaceBackupError::unsupportedVersion:
        return {QStringLiteral("This backup version or encryption format is not supported."),
                QStringLiteral("该备份版本或加密格式不受支持。")};
    // One value stands for both causes, so the text has to name both and cannot tell the user
    // which one applies.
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
    // Reached only when the value matches no case, such as an integer cast to the enum; the text
    // is then empty.
    return {};
}

// Returns string literals only, so nothing is allocated and the pointer stays valid even after the
// exception is destroyed.
const char *WorkspaceBackupException::what() const noexcept {
    switch (m_error) {
    case WorkspaceBackupError::invalidFormat:
        return "WorkspaceBackupException: invalidFormat";
    case WorkspaceBackupError::unsupportedVersion:
        return "WorkspaceBackupException: unsupportedVersion";
    case WorkspaceBackupError::invalidPasswordOrTampered:
        return "WorkspaceBackupException: invalidPasswordOrTampered";
    case WorkspaceBackupError::invalidPayload:
        return "WorkspaceBackupException: invalidPayload";
    case WorkspaceBackupError::fileTooLarge:
        return "WorkspaceBackupException: fileTooLarge";
    case WorkspaceBackupError::operationFailed:
        return "WorkspaceBackupException: operationFailed";
    }
    return "WorkspaceBackupException";
}

} // namespace vantrel
