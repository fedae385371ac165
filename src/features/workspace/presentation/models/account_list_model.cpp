#include "account_list_model.h"

#include "features/workspace/presentation/texts/account_page_texts.h"

#include <QColor>

#include <utility>

namespace vantrel {

namespace {

// The rows' own values, in this order, then the two that follow the selection.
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
                                  "sharedText",
                                  "referenced",
                                  "selectionTip"};
constexpr int kIdRole = Qt::UserRole;
const int kCurrentRole = Qt::UserRole + int(kRowRoles.size());
const int kCheckedRole = kCurrentRole + 1;

} // namespace

AccountListModel::AccountListModel(QObject *parent)
    : RecordListModel(kRowRoles, parent) {}

void AccountListModel::setAccounts(const QList<WorkspaceAccount> &accounts,
                                   const QList<WorkspaceScenario> &scenarios) {
    m_accounts = accounts;
    m_accountIds.clear();
    for (const WorkspaceAccount &account : accounts)
        m_accountIds.insert(account.id);
    m_referencedIds.clear();
    for (const WorkspaceScenario &scenario : scenarios) {
        for (const QString &id : scenario.accountIds())
            m_referencedIds.insert(id);
    }
    recordsChanged();
    updateSelectionState();
}

void AccountListModel::setSelection(const QString &currentId, const QSet<QString> &checkedIds) {
    const QString previous = std::exchange(m_currentId, currentId);
    m_checkedIds = checkedIds;
    if (previous != currentId) {
        for (int row = 0; row < rowCount(); ++row) {
            const QString id = idAt(row);
            if (id == previous || id == currentId)
                emit dataChanged(index(row), index(row), {kCurrentRole});
        }
    }
    // The ticks follow from the valid selection, updated there.
    updateSelectionState();
}

void AccountListModel::setQuery(const QString &query) {
    RecordListModel::setQuery(query);
    updateSelectionState();
}

void AccountListModel::setLanguage(AppLanguage language) {
    // The shown rows can change with the texts searched.
    RecordListModel::setLanguage(language);
    updateSelectionState();
}

QStringList AccountListModel::deletableShownIds() const {
    QStringList ids;
    for (int row = 0; row < rowCount(); ++row) {
        QString id = idAt(row);
        if (!m_referencedIds.contains(id))
            ids.append(std::move(id));
    }
    return ids;
}

QStringList AccountListModel::selectionWith(const QString &id, bool checked) const {
    QSet<QString> next = m_validSelection;
    if (!checked)
        next.remove(id);
    else if (m_accountIds.contains(id) && !m_referencedIds.contains(id))
        next.insert(id);
    return next.values();
}

QStringList AccountListModel::selectionFromHeader() const {
    QSet<QString> next = m_validSelection;
    const QStringList deletable = deletableShownIds();
    for (const QString &id : deletable) {
        if (m_headerState == Qt::Unchecked)
            next.insert(id);
        else
            next.remove(id);
    }
    return next.values();
}

QVariant AccountListModel::data(const QModelIndex &index, int role) const {
    if (role == kCurrentRole || role == kCheckedRole) {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const QString id = idAt(index.row());
        return role == kCurrentRole ? id == m_currentId : m_validSelection.contains(id);
    }
    return RecordListModel::data(index, role);
}

QHash<int, QByteArray> AccountListModel::roleNames() const {
    QHash<int, QByteArray> names = RecordListModel::roleNames();
    names.insert(kCurrentRole, "current");
    names.insert(kCheckedRole, "checked");
    return names;
}

QList<RecordListModel::Row> AccountListModel::buildRows(const AppLocalizations &l10n) const {
    const QString configured = credentialStatusText(l10n, true);
    const QString notConfigured = credentialStatusText(l10n, false);
    const QString allowed = sharedSessionText(l10n, true);
    const QString prohibited = sharedSessionText(l10n, false);
    const QString selectTip = accountSelectionTip(l10n, false);
    const QString referencedTip = accountSelectionTip(l10n, true);
    QList<Row> rows;
    rows.reserve(m_accounts.size());
    for (const WorkspaceAccount &account : m_accounts) {
        const QString role = accountRole(l10n, account);
        const QString department = accountDepartment(l10n, account);
        const bool referenced = m_referencedIds.contains(account.id);
        rows.append({account.id,
                     {account.id, account.displayName, role, department, account.username,
                      account.entryPath, QColor::fromRgba(account.color),
                      account.allowSharedLease, firstGrapheme(role),
                      account.credentialConfigured,
                      account.credentialConfigured ? configured : notConfigured,
                      account.allowSharedLease ? allowed : prohibited, referenced,
                      referenced ? referencedTip : selectTip},
                     {role, account.displayName, department, account.username, account.entryPath}});
    }
    return rows;
}

QString AccountListModel::idAt(int row) const {
    return RecordListModel::data(index(row), kIdRole).toString();
}

void AccountListModel::updateSelectionState() {
    QSet<QString> valid;
    for (const QString &id : std::as_const(m_checkedIds)) {
        if (m_accountIds.contains(id))
            valid.insert(id);
    }
    // Only the shown rows that can be deleted count for the header.
    qsizetype deletable = 0;
    qsizetype ticked = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QString id = idAt(row);
        if (m_referencedIds.contains(id))
            continue;
        ++deletable;
        ticked += valid.contains(id);
    }
    const Qt::CheckState state = ticked == 0           ? Qt::Unchecked
                                 : ticked == deletable ? Qt::Checked
                                                       : Qt::PartiallyChecked;
    const bool changed = valid != m_validSelection || state != m_headerState ||
                         (deletable > 0) != m_headerCheckable;
    if (valid != m_validSelection) {
        // A row's tick follows the valid selection; ids of accounts that came or went change it.
        const QSet<QString> flipped = (valid - m_validSelection) + (m_validSelection - valid);
        m_validSelection = std::move(valid);
        for (int row = 0; row < rowCount(); ++row) {
            if (flipped.contains(idAt(row)))
                emit dataChanged(index(row), index(row), {kCheckedRole});
        }
    }
    m_headerState = state;
    m_headerCheckable = deletable > 0;
    if (changed)
        emit selectionStateChanged();
}

} // namespace vantrel
