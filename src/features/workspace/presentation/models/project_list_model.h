#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "record_list_model.h"

namespace vantrel {

// The projects of the catalog for the sidebar, with the current one marked.
class ProjectListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Project lists are made by the screen state.")

public:
    explicit ProjectListModel(QObject *parent = nullptr);

    void setProjects(const QList<WorkspaceProject> &projects, const QString &currentId);

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QList<WorkspaceProject> m_projects;
    QString m_currentId;
};

} // namespace vantrel
