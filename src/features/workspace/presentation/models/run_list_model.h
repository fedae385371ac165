#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "features/workspace/presentation/texts/run_display_texts.h"
#include "record_list_model.h"

#include <optional>

namespace vantrel {

// The run instances of the current project, newest first, filtered by the search query. Each
// row has what the runs page shows of its run: the template and environment as the project
// knows them now, the status in its colours, the number of role sessions, the launch time, the
// colour of the notes button and which of stop and delete it offers. Besides the rows it keeps
// the current run, for the row drawn as current.
class RunListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Run lists are made by the screen state.")

public:
    explicit RunListModel(QObject *parent = nullptr);

    // The project (none is allowed) gives the runs their template and environment names. A run
    // whose template is gone shows the name it stored, or the template id; one whose
    // environment is gone shows the environment id.
    void setRuns(const QList<WorkspaceRunInstance> &runs, const WorkspaceProject *project);
    // The row of this run id is drawn as current; no row for an id of no run.
    void setCurrentId(const QString &runId);
    // Searches the run id, the status label, and the names of the run's template and
    // environment while they are still in the project.
    using RecordListModel::setQuery;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QString idAt(int row) const;

    QList<WorkspaceRunInstance> m_runs;
    std::optional<WorkspaceProject> m_project;
    QString m_currentId;
};

} // namespace vantrel
