#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "record_list_model.h"

namespace vantrel {

// The role accounts of the current project, filtered by the search query. Neither the
// secret reference nor anything else of the password reaches the views or the search.
class AccountListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Account lists are made by the screen state.")

public:
    explicit AccountListModel(QObject *parent = nullptr);

    const QList<WorkspaceAccount> &accounts() const { return m_accounts; }
    void setAccounts(const QList<WorkspaceAccount> &accounts);
    // Searches the role, display name, department, user name and entry path as shown.
    using RecordListModel::setQuery;

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QList<WorkspaceAccount> m_accounts;
};

} // namespace vantrel
