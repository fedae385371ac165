#include "scenario_list_model.h"

#include <QHash>

namespace vantrel {

ScenarioListModel::ScenarioListModel(QObject *parent)
    : RecordListModel({"id", "name", "description", "roleCount", "estimatedMinutes"}, parent) {}

void ScenarioListModel::setScenarios(const QList<WorkspaceScenario> &scenarios,
                                     const QList<WorkspaceAccount> &accounts,
                                     const std::optional<WorkspaceEnvironment> &environment) {
    m_scenarios = scenarios;
    m_accounts = accounts;
    m_environment = environment;
    recordsChanged();
}

QList<RecordListModel::Row> ScenarioListModel::buildRows(const AppLocalizations &l10n) const {
    // The role text of each account id; the first account with an id wins, as in lookups.
    QHash<QString, QString> roleOf;
    roleOf.reserve(m_accounts.size());
    for (const WorkspaceAccount &account : m_accounts) {
        if (!roleOf.contains(account.id))
            roleOf.insert(account.id, accountRole(l10n, account));
    }
    const QString environment = m_environment ? environmentName(l10n, *m_environment) : QString();

    QList<Row> rows;
    rows.reserve(m_scenarios.size());
    for (const WorkspaceScenario &scenario : m_scenarios) {
        const QString name = scenarioName(l10n, scenario);
        const QString description = scenarioDescription(l10n, scenario);
        QStringList fields{name, description};
        if (m_environment)
            fields.append(environment);
        for (const WorkspaceScenarioRole &role : scenario.roles) {
            const auto found = roleOf.constFind(role.accountId);
            if (found != roleOf.constEnd())
                fields.append(*found);
        }
        rows.append({scenario.id,
                     {scenario.id, name, description, int(scenario.roles.size()),
                      scenario.estimatedMinutes},
                     fields});
    }
    return rows;
}

} // namespace vantrel
