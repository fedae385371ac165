/*
 * Holds the projects and the current id and turns them into rows whose values follow the order of
 * the role names given to the constructor.
 */
#include "project_list_model.h"

namespace vantrel {

ProjectListModel::ProjectListModel(QObject *parent)
    : RecordListModel({"id", "name", "glyph", "current"}, parent) {}

void ProjectListModel::setProjects(const QList<WorkspaceProject> &projects,
                                   const QString &currentId) {
    // Both members are set before the call, because recordsChanged() runs buildRows() at once and
    // that reads them.
    m_projects = projects;
    m_currentId = currentId;
    recordsChanged();
}

QList<RecordListModel::Row> ProjectListModel::buildRows(const AppLocalizations &) const {
    QList<Row> rows;
    rows.reserve(m_projects.size());
    for (const WorkspaceProject &project : m_projects) {
        rows.append({project.id(),
                     {project.id(), project.name(), projectGlyph(project.name()),
                      project.id() == m_currentId},
                     {}});
    }
    return rows;
}

} // namespace vantrel
