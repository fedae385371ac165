#pragma once


#include <exception>

namespace vantrel {

// The reasons a backup operation fails, in the order in which messages are chosen.
enum class WorkspaceBackupError {
    invalidFormat,
    unsupportedVersion,
    invalidPasswordOrTampered,
    invalidPayload,
    fileTooLarge,
    operationFailed,
};

// The one error type that backup code raises itself. It carries no message of its own; the
// text shown to the user is chosen from the error value. what() gives the value's name for logs.
class WorkspaceBackupException : public std::exception {
public:
    explicit WorkspaceBackupException(WorkspaceBackupError error)
        : m_error(error) {}

    WorkspaceBackupError error() const { return m_error; }
    const char *what() const noexcept override;

private:
    WorkspaceBackupError m_error;
};

} // namespace vantrel
