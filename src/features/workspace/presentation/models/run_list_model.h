#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "record_list_model.h"

namespace vantrel {

// "Running", "Preparing", "Stopped", "Failed" in the current language.
QString runStatusLabel(const AppLocalizations &l10n, RunInstanceStatus status);

// The run instances of the current project, filtered by the search query.
class RunListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Run lists are made by the screen state.")

public:
    explicit RunListModel(QObject *parent = nullptr);

    // The project (none is allowed) gives the runs their template and environment names. A run
    // whose template or environment is gone shows the name it stored, or the id.
    void setRuns(const QList<WorkspaceRunInstance> &runs, const WorkspaceProject *project);
    // Searches the run id, the status label, and the names of the run's template and
    // environment while they are still in the project.
    using RecordListModel::setQuery;

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QList<WorkspaceRunInstance> m_runs;
    QList<WorkspaceScenario> m_scenarios;
    QList<WorkspaceEnvironment> m_environments;
};

} // namespace vantrel
