#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "record_list_model.h"

#include <optional>

namespace vantrel {

// The demo templates of the current project, filtered by the search query.
class ScenarioListModel : public RecordListModel {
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
    // Searches the name and description as shown, the current environment's name (so a query
    // for it shows every scenario) and the role of each scenario account.
    using RecordListModel::setQuery;

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QList<WorkspaceScenario> m_scenarios;
    QList<WorkspaceAccount> m_accounts;
    std::optional<WorkspaceEnvironment> m_environment;
};

} // namespace vantrel
