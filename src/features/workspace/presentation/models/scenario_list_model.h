#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "tickable_list_model.h"

#include <QSet>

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

// The demo templates of the current project, filtered by the search query (the name and
// description as shown, the current environment's name, so a query for it shows every
// scenario, and the role of each scenario account).
//
// Its rows can be ticked for deletion and started, except those of active templates (a run of
// it is under way or it is starting): such a row shows "Running", and says so in its
// `checkable` and `canStart`. Each row also carries the current
// environment, in which every template is launched, and its resolved accounts: the first two
// for the row's avatars and all of them, with department and user name, for the role popover.
// The base is named with its namespace, or Qt 6.4's type registration leaves it out of the
// QML type description and the QML tools miss its properties.
class ScenarioListModel : public vantrel::TickableListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Scenario lists are made by the screen state.")

public:
    explicit ScenarioListModel(QObject *parent = nullptr);

    // The accounts are the project's, for the roles of the scenarios; the environment is the
    // current one, if any.
    void setScenarios(const QList<WorkspaceScenario> &scenarios,
                      const QList<WorkspaceAccount> &accounts,
                      const std::optional<WorkspaceEnvironment> &environment);
    // The templates shown as running; ids of other projects' templates count for nothing.
    void setActiveScenarios(const QSet<QString> &ids);
    // The rows and the texts searched follow the language; languageChanged tells the page.
    void setLanguage(const AppLanguage &language);

    const QList<WorkspaceScenario> &scenarios() const { return m_scenarios; }
    bool isActive(const QString &id) const { return isLocked(id); }

signals:
    void languageChanged();

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QList<WorkspaceScenario> m_scenarios;
    QList<WorkspaceAccount> m_accounts;
    std::optional<WorkspaceEnvironment> m_environment;
};

} // namespace vantrel
