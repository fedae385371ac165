#include "run_list_model.h"

#include <QHash>

namespace vantrel {

QString runStatusLabel(const AppLocalizations &l10n, RunInstanceStatus status) {
    switch (status) {
    case RunInstanceStatus::preparing:
        return l10n.pick(QStringLiteral("Preparing"), QStringLiteral("准备中"));
    case RunInstanceStatus::running:
        return l10n.pick(QStringLiteral("Running"), QStringLiteral("运行中"));
    case RunInstanceStatus::stopped:
        return l10n.pick(QStringLiteral("Stopped"), QStringLiteral("已停止"));
    case RunInstanceStatus::failed:
        return l10n.pick(QStringLiteral("Failed"), QStringLiteral("失败"));
    }
    return {};
}

RunListModel::RunListModel(QObject *parent)
    : RecordListModel({"id", "scenarioId", "scenarioName", "environmentName", "status",
                       "statusLabel", "active", "startedAt", "durationMs"},
                      parent) {}

void RunListModel::setRuns(const QList<WorkspaceRunInstance> &runs,
                           const WorkspaceProject *project) {
    m_runs = runs;
    m_scenarios = project ? project->scenarios() : QList<WorkspaceScenario>();
    m_environments = project ? project->environments() : QList<WorkspaceEnvironment>();
    recordsChanged();
}

QList<RecordListModel::Row> RunListModel::buildRows(const AppLocalizations &l10n) const {
    // Display names by id; the first record with an id wins, as in the project's lookups.
    QHash<QString, QString> scenarioNames;
    for (const WorkspaceScenario &scenario : m_scenarios) {
        if (!scenarioNames.contains(scenario.id))
            scenarioNames.insert(scenario.id, scenarioName(l10n, scenario));
    }
    QHash<QString, QString> environmentNames;
    for (const WorkspaceEnvironment &environment : m_environments) {
        if (!environmentNames.contains(environment.id))
            environmentNames.insert(environment.id, environmentName(l10n, environment));
    }

    QList<Row> rows;
    rows.reserve(m_runs.size());
    for (const WorkspaceRunInstance &run : m_runs) {
        const QString statusLabel = runStatusLabel(l10n, run.status);
        QStringList fields{run.id};
        QString scenario;
        if (const auto found = scenarioNames.constFind(run.scenarioId);
            found != scenarioNames.constEnd()) {
            scenario = *found;
            fields.append(scenario);
        } else {
            const QString stored = run.scenarioName.value_or(QString());
            scenario = stored.trimmed().isEmpty() ? run.scenarioId : stored;
        }
        QString environment;
        if (const auto found = environmentNames.constFind(run.environmentId);
            found != environmentNames.constEnd()) {
            environment = *found;
            fields.append(environment);
        } else {
            environment = run.environmentId;
        }
        fields.append(statusLabel);
        const QDateTime startedAt = run.startedAt.isValid() ? run.startedAt.toLocal() : QDateTime();
        rows.append(
            {run.id,
             {run.id, run.scenarioId, scenario, environment, toName(run.status), statusLabel,
              run.isActive(), startedAt,
              qint64(std::chrono::duration_cast<std::chrono::milliseconds>(run.duration).count())},
             fields});
    }
    return rows;
}

} // namespace vantrel
