/*
 * Turns run records and a copy of their project into rows of texts, colours and flags, which the
 * base class stores, filters by the query and reports to the views. New runs and a change of
 * language both end in buildRows, so what it reads must be held in members. The current run stays
 * out of the stored rows: data compares ids when asked, so choosing another run rebuilds nothing.
 */
#include "run_list_model.h"

#include <QHash>
#include <QVariantMap>

#include <utility>

namespace vantrel {

namespace {

// The rows' own values, in this order, then the one that follows the current run.
const QList<QByteArray> kRowRoles{"id",
                                  "scenarioId",
                                  "scenarioName",
                                  "environment",
                                  "environmentName",
                                  "status",
                                  "statusLabel",
                                  "statusColor",
                                  "statusBackground",
                                  "active",
                                  "startedAt",
                                  "launchedText",
                                  "roleSessionsText",
                                  "processText",
                                  "hasNotes",
                                  "notesColor",
                                  "canStop",
                                  "canDelete"};
// The first role, so "id" must stay first in kRowRoles: idAt relies on it.
constexpr int kIdRole = Qt::UserRole;
// The base class numbers the 18 names from Qt::UserRole + 0 to + 17, so this is + 18, the first
// one free. Its values end there too, which is why data answers this role itself.
const int kCurrentRole = Qt::UserRole + int(kRowRoles.size());

// The notes button is blue while the run has notes, grey otherwise.
const QColor kNotesColor(0x27, 0x83, 0xF3);
const QColor kNoNotesColor(0x69, 0x72, 0x7E);

} // namespace

RunListModel::RunListModel(QObject *parent)
    : RecordListModel(kRowRoles, parent) {}

void RunListModel::setRuns(const QList<WorkspaceRunInstance> &runs,
                           const WorkspaceProject *project) {
    m_runs = runs;
    // Copied, because a later change of language reads the project again, when the caller's
    // pointer may be gone. Both members are set before recordsChanged, which calls buildRows at
    // once.
    m_project = project ? std::optional(*project) : std::nullopt;
    recordsChanged();
}

void RunListModel::setCurrentId(const QString &runId) {
    // Stored before the signals go out, since a view may read data while it handles dataChanged.
    const QString previous = std::exchange(m_currentId, runId);
    if (previous == runId)
        return;
    // No early exit: the row losing the mark and the one gaining it may both be shown. A run
    // hidden by the query needs no signal, as its mark is worked out when read.
    for (int row = 0; row < rowCount(); ++row) {
        const QString id = idAt(row);
        if (id == previous || id == runId)
            emit dataChanged(index(row), index(row), {kCurrentRole});
    }
}

QVariant RunListModel::data(const QModelIndex &index, int role) const {
    if (role == kCurrentRole) {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        return idAt(index.row()) == m_currentId;
    }
    return RecordListModel::data(index, role);
}

QHash<int, QByteArray> RunListModel::roleNames() const {
    QHash<int, QByteArray> names = RecordListModel::roleNames();
    names.insert(kCurrentRole, "current");
    return names;
}

QList<RecordListModel::Row> RunListModel::buildRows(const AppLocalizations &l10n) const {
    const WorkspaceProject *project = m_project ? &*m_project : nullptr;
    // The environments by id; the first record with an id wins, as in the project's lookups.
    QHash<QString, QVariantMap> environments;
    if (project) {
        for (const WorkspaceEnvironment &environment : project->environments()) {
            if (environments.contains(environment.id))
                continue;
            environments.insert(environment.id,
                                {{QStringLiteral("id"), environment.id},
                                 {QStringLiteral("name"), environmentName(l10n, environment)},
                                 {QStringLiteral("kind"), toName(environment.kind)},
                                 {QStringLiteral("color"), environmentKindColor(environment.kind)}});
        }
    }
    const QString processText = l10n.translate("RunListModel", "Local process");

    QList<Row> rows;
    rows.reserve(m_runs.size());
    for (const WorkspaceRunInstance &run : m_runs) {
        const QString statusLabel = runStatusLabel(l10n, run.status);
        const RunStatusColors colors = runStatusColors(run.status);
        const QString scenario = runScenarioName(l10n, project, run);
        QStringList fields{run.id};
        // A template's name is searched only while the template is in the project.
        if (project && project->scenarioById(run.scenarioId))
            fields.append(scenario);
        const auto environment = environments.constFind(run.environmentId);
        const bool environmentFound = environment != environments.cend();
        const QString environmentText =
            environmentFound ? environment->value(QStringLiteral("name")).toString()
                             : run.environmentId;
        if (environmentFound)
            fields.append(environmentText);
        fields.append(statusLabel);
        // Notes of nothing but whitespace count as none.
        const bool hasNotes = !run.notes.trimmed().isEmpty();
        const QDateTime startedAt = run.startedAt.isValid() ? run.startedAt.toLocal() : QDateTime();
        // Values match kRowRoles by position alone. The base class asserts only that the counts
        // agree, so two swapped values would pass unnoticed; a new role needs the same place in
        // both lists.
        rows.append({run.id,
                     {run.id, run.scenarioId, scenario,
                      environmentFound ? *environment : QVariantMap(), environmentText,
                      toName(run.status), statusLabel, colors.foreground, colors.background,
                      runCountsAsActive(run, {}), startedAt, formatBackupDateTime(run.startedAt),
                      roleSessionCountText(l10n, run.accountIds.size()), processText, hasNotes,
                      hasNotes ? kNotesColor : kNoNotesColor,
                      run.status == RunInstanceStatus::running, isDeletableRun(run)},
                     fields});
    }
    return rows;
}

QString RunListModel::idAt(int row) const {
    // The row counts shown rows, not m_runs: when the query hides just the first run, row 0 is the
    // second. A row out of range gives an empty string.
    return RecordListModel::data(index(row), kIdRole).toString();
}

} // namespace vantrel
