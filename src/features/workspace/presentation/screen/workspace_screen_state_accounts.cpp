// The screen state's side of the accounts page: the current account, the ticked accounts and
// what the page and its inspector read of the current project.

#include "workspace_screen_state.h"

namespace vantrel {

void WorkspaceScreenState::selectAccountById(const QString &accountId) {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project || !project->accountById(accountId) || accountId == m_selectedAccountId)
        return;
    m_selectedAccountId = accountId;
    refreshAccountPage();
    emit selectionChanged();
}

void WorkspaceScreenState::setCheckedAccounts(const QStringList &accountIds) {
    QSet<QString> checked(accountIds.cbegin(), accountIds.cend());
    if (checked == m_checkedAccountIds)
        return;
    m_checkedAccountIds = std::move(checked);
    refreshAccountPage();
    emit selectionChanged();
}

void WorkspaceScreenState::refreshAccountPage() {
    const std::optional<WorkspaceProject> project = projectOrNull();
    m_accountList->setSelection(m_selectedAccountId, m_checkedAccountIds);
    const PasswordStorageMode store =
        project ? WorkspacePasswordStorage::effectivePasswordStorage(*project,
                                                                     m_globalPasswordStorage)
                : PasswordStorageMode::system;
    m_accountPage->setProjectState(project ? project->accounts().size() : 0, account(), store);
}

} // namespace vantrel
