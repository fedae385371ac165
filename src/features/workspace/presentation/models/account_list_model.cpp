#include "account_list_model.h"

#include <QColor>

namespace vantrel {

AccountListModel::AccountListModel(QObject *parent)
    : RecordListModel({"id", "displayName", "role", "department", "username", "entryPath", "color",
                       "allowSharedLease"},
                      parent) {}

void AccountListModel::setAccounts(const QList<WorkspaceAccount> &accounts) {
    m_accounts = accounts;
    recordsChanged();
}

QList<RecordListModel::Row> AccountListModel::buildRows(const AppLocalizations &l10n) const {
    QList<Row> rows;
    rows.reserve(m_accounts.size());
    for (const WorkspaceAccount &account : m_accounts) {
        const QString role = accountRole(l10n, account);
        const QString department = accountDepartment(l10n, account);
        rows.append({account.id,
                     {account.id, account.displayName, role, department, account.username,
                      account.entryPath, QColor::fromRgba(account.color), account.allowSharedLease},
                     {role, account.displayName, department, account.username, account.entryPath}});
    }
    return rows;
}

} // namespace vantrel
