/*
 * Turns the project's environments into the rows of a selector. setEnvironments keeps the list
 * together with the current id, and buildRows marks the row whose id matches it.
 */
#include "environment_list_model.h"

namespace vantrel {

EnvironmentListModel::EnvironmentListModel(QObject *parent)
    : RecordListModel({"id", "name", "kind", "kindLabel", "color", "baseUrl", "current"}, parent) {}

void EnvironmentListModel::setEnvironments(const QList<WorkspaceEnvironment> &environments,
                                           const QString &currentId) {
    m_environments = environments;
    m_currentId = currentId;
    recordsChanged();
}

QList<RecordListModel::Row> EnvironmentListModel::buildRows(const AppLocalizations &l10n) const {
    QList<Row> rows;
    rows.reserve(m_environments.size());
    for (const WorkspaceEnvironment &environment : m_environments) {
        // The values follow the names given to the constructor, in the same order. A current id
        // that matches no environment leaves the rows unmarked. The empty last list holds no
        // search text.
        rows.append(
            {environment.id,
             {environment.id, environmentName(l10n, environment), toName(environment.kind),
              environmentKindLabel(environment.kind), environmentKindColor(environment.kind),
              environment.baseUrl, environment.id == m_currentId},
             {}});
    }
    return rows;
}

} // namespace vantrel
