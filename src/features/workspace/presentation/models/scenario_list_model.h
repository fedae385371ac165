#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "record_list_model.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace vantrel {

// The accounts a template opens: its role account ids, in role order, resolved against the
// project's accounts; ids that match no account are left out.
QList<WorkspaceAccount> scenarioAccounts(const WorkspaceScenario &scenario,
                                         const QList<WorkspaceAccount> &accounts);
// The height of the role popover for that many accounts: a heading and 52 per row, between
// 142 and 404.
int rolePopoverHeight(qsizetype accountCount);
// From this many accounts on the popover's list scrolls, its scroll bar always shown.
inline constexpr qsizetype kRolePopoverScrollsAfter = 6;

// The demo templates of the current project, filtered by the search query.
//
// Besides the rows it keeps the scenarios page's selection: the current template and the ticked
// ones. Each row says whether its template is active (a run of it is under way or it is
// starting): an active template shows "Running" and cannot be ticked. The model says how many
// valid ids are ticked and what the header checkbox over the shown templates that are not
// active shows, and builds the next set of ticked ids for a row's checkbox or the header's.
// Each row also carries the current environment, in which every template is launched, and its
// resolved accounts: the first two for the row's avatars and all of them, with department and
// user name, for the role popover.
class ScenarioListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Scenario lists are made by the screen state.")
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY selectionStateChanged)
    Q_PROPERTY(int headerCheckState READ headerCheckStateValue NOTIFY selectionStateChanged)
    Q_PROPERTY(bool headerCheckable READ headerCheckable NOTIFY selectionStateChanged)

public:
    explicit ScenarioListModel(QObject *parent = nullptr);

    // The accounts are the project's, for the roles of the scenarios; the environment is the
    // current one, if any.
    void setScenarios(const QList<WorkspaceScenario> &scenarios,
                      const QList<WorkspaceAccount> &accounts,
                      const std::optional<WorkspaceEnvironment> &environment);
    // The templates shown as running; ids of other projects' templates count for nothing.
    void setActiveScenarios(const QSet<QString> &ids);
    // Ticked ids that belong to no template are kept but count for nothing.
    void setSelection(const QString &currentId, const QSet<QString> &checkedIds);
    // Searches the name and description as shown, the current environment's name (so a query
    // for it shows every scenario) and the role of each scenario account.
    void setQuery(const QString &query);
    // The rows and the texts searched follow the language; languageChanged tells the page.
    void setLanguage(AppLanguage language);

    const QList<WorkspaceScenario> &scenarios() const { return m_scenarios; }
    // The ticked ids that belong to a template of the list.
    const QSet<QString> &validSelection() const { return m_validSelection; }
    // The ids of the shown rows whose templates are not active, in list order.
    QStringList deletableShownIds() const;
    bool isActive(const QString &id) const { return m_activeIds.contains(id); }
    int checkedCount() const { return int(m_validSelection.size()); }
    Qt::CheckState headerCheckState() const { return m_headerState; }
    bool headerCheckable() const { return m_headerCheckable; }

    // The valid selection with the template ticked or not; an active or unknown template is
    // never added.
    Q_INVOKABLE QStringList selectionWith(const QString &id, bool checked) const;
    // What the header checkbox asks for: from unchecked, the valid selection plus every shown
    // template that is not active; from checked or mixed, the valid selection without them.
    // Ids outside the filter stay as they are.
    Q_INVOKABLE QStringList selectionFromHeader() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void selectionStateChanged();
    void languageChanged();

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    int headerCheckStateValue() const { return int(m_headerState); }
    QString idAt(int row) const;
    void updateSelectionState();

    QList<WorkspaceScenario> m_scenarios;
    QList<WorkspaceAccount> m_accounts;
    std::optional<WorkspaceEnvironment> m_environment;
    QSet<QString> m_scenarioIds;
    QSet<QString> m_activeIds;
    QString m_currentId;
    QSet<QString> m_checkedIds;
    QSet<QString> m_validSelection;
    Qt::CheckState m_headerState = Qt::Unchecked;
    bool m_headerCheckable = false;
};

} // namespace vantrel
