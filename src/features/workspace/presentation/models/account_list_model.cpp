#include "account_list_model.h"

#include "features/workspace/presentation/texts/account_page_texts.h"

#include <QColor>

#include <QSet>

#include <utility>

namespace vantrel {

namespace {

// The rows' own values, in this order; the id comes first.
const QList<QByteArray> kRowRoles{"id",
                                  "displayName",
                                  "role",
                                  "department",
                                  "username",
                                  "entryPath",
                                  "color",
                                  "allowSharedLease",
                                  "roleGlyph",
                                  "credentialConfigured",
                                  "credentialText",
                                  "credentialColor",
                                  "credentialTint",
                                  "sharedText",
                                  "referenced",
                                  "checkable",
                                  "selectionTip"};

} // namespace

AccountListModel::AccountListModel(QObject *parent)
    : TickableListModel(kRowRoles, parent) {}

void AccountListModel::setAccounts(const QList<WorkspaceAccount> &accounts,
                                   const QList<WorkspaceScenario> &scenarios) {
    m_accounts = accounts;
    QSet<QString> ids;
    for (const WorkspaceAccount &account : accounts)
        ids.insert(account.id);
    // An account that several scenarios use is entered once. Without scenarios, the default, the
    // set stays empty and no account counts as referenced.
    QSet<QString> referenced;
    for (const WorkspaceScenario &scenario : scenarios) {
        for (const QString &id : scenario.accountIds())
            referenced.insert(id);
    }
    // The new ids and locks are handed over before recordsChanged, because rows built from the new
    // accounts read the locks; with the old ones a row could show the wrong tip.
    setRecordIds(std::move(ids));
    setLockedIds(std::move(referenced));
    recordsChanged();
    updateSelectionState();
}

QList<RecordListModel::Row> AccountListModel::buildRows(const AppLocalizations &l10n) const {
    const QString configured = credentialStatusText(l10n, true);
    const QString notConfigured = credentialStatusText(l10n, false);
    const QString allowed = sharedSessionText(l10n, true);
    const QString prohibited = sharedSessionText(l10n, false);
    const QString selectTip = accountSelectionTip(l10n, false);
    const QString referencedTip = accountSelectionTip(l10n, true);
    const StatusColors configuredColors = credentialStatusColors(true);
    const StatusColors missingColors = credentialStatusColors(false);
    QList<Row> rows;
    rows.reserve(m_accounts.size());
    for (const WorkspaceAccount &account : m_accounts) {
        const QString role = accountRole(l10n, account);
        const QString department = accountDepartment(l10n, account);
        const bool referenced = isReferenced(account.id);
        const StatusColors &colors =
            account.credentialConfigured ? configuredColors : missingColors;
        // An account a template uses cannot be ticked for deletion.
        rows.append({account.id,
                     {account.id, account.displayName, role, department, account.username,
                      account.entryPath, QColor::fromRgba(account.color),
                      account.allowSharedLease, firstGrapheme(role),
                      account.credentialConfigured,
                      account.credentialConfigured ? configured : notConfigured,
                      colors.foreground, colors.background,
                      account.allowSharedLease ? allowed : prohibited, referenced, !referenced,
                      referenced ? referencedTip : selectTip},
                     {role, account.displayName, department, account.username, account.entryPath}});
    }
    return rows;
}

} // namespace vantrel
