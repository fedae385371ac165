/*
 * Maps the stored error value to a fixed name for logs. Each result is a string literal, so what()
 * allocates nothing and its pointer stays valid after the exception is gone.
 */
#include "workspace_backup_error.h"

namespace vantrel {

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
    // Reached only when m_error holds a number outside the enumerators.
    return "WorkspaceBackupException";
}

} // namespace vantrel
