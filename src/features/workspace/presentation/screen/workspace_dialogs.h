#pragma once

// The dialogs of the main screen as the controller sees them: one awaitable method per dialog,
// completing with the dialog's result, or none when it was closed without one. The real
// implementation shows the QML dialogs; tests give the controller a scripted one.

#include "features/workspace/domain/workspace_models.h"

#include <QCoroTask>

#include <optional>

namespace vantrel {

struct PasswordStorageChoiceRequest {
    std::optional<PasswordStorageMode> preselected = {};
    bool keychainAvailable = true;
    // True for the first-start question (secondary button "Set later"), false for a change.
    bool firstChoice = true;
};

// A confirmation before anything but a project is deleted.
struct DeleteConfirmationRequest {
    QString title;
    // What is deleted: a name, or a count of items.
    QString description;
};

// The store a choice dialog starts with: the given one, or local; local also when the given
// one is the system store and that is not available.
PasswordStorageMode initialPasswordStorageSelection(const PasswordStorageChoiceRequest &request);

class WorkspaceDialogs {
public:
    virtual ~WorkspaceDialogs() = default;

    virtual QCoro::Task<std::optional<PasswordStorageMode>>
    choosePasswordStorage(PasswordStorageChoiceRequest request) = 0;
    // Completes when the dialog is closed; it has no result.
    virtual QCoro::Task<void> showAboutLegal() = 0;
    // The new company name, trimmed and not empty; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> editCompanyName(QString current) = 0;
    // True only when the user confirms; false when cancelled or closed.
    virtual QCoro::Task<bool> confirmDeletion(DeleteConfirmationRequest request) = 0;
    virtual QCoro::Task<bool> confirmProjectDeletion(WorkspaceProject project,
                                                     bool onlyProject) = 0;
};

} // namespace vantrel
