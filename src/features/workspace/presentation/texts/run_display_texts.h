#pragma once

// The display rules of run instances shared by the runs page, its detail panel and the backup
// dialog: status labels and colours, the template name a run shows, durations and date-times,
// the run notes' save line, and the two insertions of the notes editor. Each takes the
// localisation object first (where it has texts) and keeps nothing.

#include "kit/l10n/app_localizations.h"
#include "features/workspace/domain/workspace_models.h"
#include "workspace_shell_texts.h"

#include <QColor>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTime>
#include <QVariantMap>

#include <optional>

namespace vantrel {

// The fixed labels of the runs page and the run detail panel, by name: title, clearFinished,
// the column headers (instanceHeader, scenarioHeader, environmentHeader, sessionsHeader,
// statusHeader, launchedHeader, actionsHeader), the row actions (notesLabel, stopLabel,
// deleteLabel), panelTitle, noRun, the tabs (infoTab, notesTab), the notes editor's insertBullet,
// insertTime and notesHint, infoSection, the fact labels (scenarioFact, environmentFact,
// statusFact, launchedFact, ownerFact, processIdFact, durationFact), the ownership callout
// (verifiedTitle, verifiedText) and stopNote.
QVariantMap runPageLabels(const AppLocalizations &l10n);

// "Preparing roles…", "Running", "Stopped", "Start failed" in the current language.
QString runStatusLabel(const AppLocalizations &l10n, RunInstanceStatus status);

// The foreground (text, dot, border) and background of a status: preparing blue, running
// green, stopped grey, failed red.
using RunStatusColors = StatusColors;
RunStatusColors runStatusColors(RunInstanceStatus status);

// Stopped or failed: the runs that "Clear finished" removes.
bool isFinishedRun(const WorkspaceRunInstance &run);

// Whether the run holds its accounts and keeps backups and the deletion of its project waiting:
// a running run, and a preparing one only while a launch of this process holds its id. A
// preparing run read from a catalog (written by another copy of the app or by hand) belongs to
// no launch here: nothing can finish or stop it, so it counts as inactive and may be deleted.
bool runCountsAsActive(const WorkspaceRunInstance &run, const QSet<QString> &launchingRunIds);

// The runs that may be deleted: those that do not count as active. The run lists hold only
// recorded runs, never one of a launch under way, so they ask without launches.
bool isDeletableRun(const WorkspaceRunInstance &run, const QSet<QString> &launchingRunIds = {});

// The template name a run shows: the project's template of that id as shown; else the fixed
// name of a sample template; else the name the run stored, trimmed, when not blank; else the
// template id. Without a project only the last three apply.
QString runScenarioName(const AppLocalizations &l10n, const WorkspaceProject *project,
                        const WorkspaceRunInstance &run);

// "1 role session", "n role sessions" / "n 个角色会话".
QString roleSessionCountText(const AppLocalizations &l10n, qsizetype count);
// "1 run instance", "n run instances" / "n 个运行实例".
QString runInstanceCountText(const AppLocalizations &l10n, qsizetype count);
// "Role sessions (n)" / "角色会话 (n)", over the accounts of a run.
QString roleSessionsTitle(const AppLocalizations &l10n, qsizetype count);
// Who owns the browsers of a run: the local user.
QString runProcessOwner(const AppLocalizations &l10n);

// Hours, minutes and seconds, each at least two digits, from whole seconds rounded down; the
// hours run past 24 and past two digits: 00:00:00, 00:01:30, 123:04:05.
QString formatDuration(Microseconds duration);

// Year-month-day hour:minute of the local date-time, 24-hour clock: 2026-03-05 09:07. Empty
// for an invalid date-time.
QString formatBackupDateTime(const QDateTime &dateTime);
// The same for a stored date-time, which is already local.
QString formatBackupDateTime(const WorkspaceDateTime &dateTime);

// The status line of the notes editor, first match: the last save failed; the notes wait for
// their save; no save is known; else "Autosaved · hh:mm" with the save's local time.
QString runNotesSaveStatus(const AppLocalizations &l10n, bool failed, bool unsaved,
                           const std::optional<QDateTime> &savedAt);

// The notes editor's text after an insertion and where its caret goes (right after the
// inserted text).
struct NotesEdit {
    QString text;
    int caret = 0;
    bool operator==(const NotesEdit &) const = default;
};
// "- " replaces the selection (from its start; at the end of the text when the selection is
// not a valid range of it), preceded by a line feed unless it lands at the very start or just
// after a line feed.
NotesEdit insertNotesBullet(const QString &text, int selectionStart, int selectionEnd);
// "[hh:mm] " of the given local time, by the same rule.
NotesEdit insertNotesTimestamp(const QString &text, int selectionStart, int selectionEnd,
                               const QTime &now);

// What the notes editor does when its run or that run's notes change. It shows the notes of
// `shownRunId` (none: no run) as `editorText`; `run` is the current run now.
// - another run, or no run any more: the editor takes the run's notes (empty without one),
//   caret at the end;
// - the same run: nothing while the editor already shows the notes or while they are unsaved
//   (the user is typing ahead of the delayed save); otherwise it takes the notes.
std::optional<NotesEdit> notesEditorStep(const std::optional<QString> &shownRunId,
                                         const QString &editorText,
                                         const std::optional<WorkspaceRunInstance> &run,
                                         bool unsaved);

} // namespace vantrel
