#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "tickable_list_model.h"


namespace vantrel {

// The role accounts of the current project, filtered by the search query (the role, display
// name, department, user name and entry path as shown). Neither the secret reference nor
// anything else of the password reaches the views or the search.
//
// Its rows can be ticked for deletion, except those of accounts a demo template uses: such an
// account is referenced, and its row says so (`referenced`, and `checkable` false).
// The base is named with its namespace, or Qt 6.4's type registration leaves it out of the
// QML type description and the QML tools miss its properties.
class AccountListModel : public vantrel::TickableListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Account lists are made by the screen state.")

public:
    explicit AccountListModel(QObject *parent = nullptr);

    const QList<WorkspaceAccount> &accounts() const { return m_accounts; }
    // The scenarios are the project's: an account one of them uses is referenced.
    void setAccounts(const QList<WorkspaceAccount> &accounts,
                     const QList<WorkspaceScenario> &scenarios = {});
    bool isReferenced(const QString &id) const { return isLocked(id); }

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QList<WorkspaceAccount> m_accounts;
};

} // namespace vantrel
