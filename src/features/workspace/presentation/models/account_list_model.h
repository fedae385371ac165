#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "record_list_model.h"

#include <QSet>
#include <QStringList>

namespace vantrel {

// The role accounts of the current project, filtered by the search query. Neither the
// secret reference nor anything else of the password reaches the views or the search.
//
// Besides the rows it keeps the accounts page's selection: the current account and the ticked
// ones. Each row says whether it is current, ticked and used by a demo template (such an account
// cannot be ticked here); the model says how many valid ids are ticked and what the header
// checkbox over the shown, deletable rows shows, and builds the next set of ticked ids for a
// row's checkbox or the header's.
class AccountListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Account lists are made by the screen state.")
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY selectionStateChanged)
    Q_PROPERTY(int headerCheckState READ headerCheckStateValue NOTIFY selectionStateChanged)
    Q_PROPERTY(bool headerCheckable READ headerCheckable NOTIFY selectionStateChanged)

public:
    explicit AccountListModel(QObject *parent = nullptr);

    const QList<WorkspaceAccount> &accounts() const { return m_accounts; }
    // The scenarios are the project's: an account one of them uses is referenced.
    void setAccounts(const QList<WorkspaceAccount> &accounts,
                     const QList<WorkspaceScenario> &scenarios = {});
    // Ticked ids that belong to no account are kept but count for nothing.
    void setSelection(const QString &currentId, const QSet<QString> &checkedIds);
    // Searches the role, display name, department, user name and entry path as shown.
    void setQuery(const QString &query);
    void setLanguage(AppLanguage language);

    // The ticked ids that belong to an account of the list.
    const QSet<QString> &validSelection() const { return m_validSelection; }
    // The ids of the shown rows whose accounts no template uses, in list order.
    QStringList deletableShownIds() const;
    bool isReferenced(const QString &id) const { return m_referencedIds.contains(id); }
    int checkedCount() const { return int(m_validSelection.size()); }
    Qt::CheckState headerCheckState() const { return m_headerState; }
    bool headerCheckable() const { return m_headerCheckable; }

    // The valid selection with the account ticked or not; a referenced or unknown account is
    // never added.
    Q_INVOKABLE QStringList selectionWith(const QString &id, bool checked) const;
    // What the header checkbox asks for: from unchecked, the valid selection plus every shown
    // deletable id; from checked or mixed, the valid selection without them. Ids outside the
    // filter stay as they are.
    Q_INVOKABLE QStringList selectionFromHeader() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void selectionStateChanged();

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    int headerCheckStateValue() const { return int(m_headerState); }
    QString idAt(int row) const;
    void updateSelectionState();

    QList<WorkspaceAccount> m_accounts;
    QSet<QString> m_accountIds;
    QSet<QString> m_referencedIds;
    QString m_currentId;
    QSet<QString> m_checkedIds;
    QSet<QString> m_validSelection;
    Qt::CheckState m_headerState = Qt::Unchecked;
    bool m_headerCheckable = false;
};

} // namespace vantrel
