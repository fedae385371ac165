/*
 * Turns run instances into what the user reads: labels, colours, names, times and the notes
 * editor's contents. The status functions build on one another, as whether a run may be deleted is
 * the opposite of whether it counts as active. Both date-time overloads end in one helper, and so
 * do both notes insertions. Everything is computed from the arguments alone, including the set of
 * launches under way and the time for a timestamp, so callers must pass current values.
 */
#include "run_display_texts.h"

#include "workspace_shell_texts.h"

namespace vantrel {

// Several keys share one source text, such as title and noRun or infoTab and infoSection, and
// therefore one translation. Giving one of them its own wording takes a different source text or a
// disambiguation.
QVariantMap runPageLabels(const AppLocalizations &l10n) {
    return {
        {QStringLiteral("title"), l10n.translate("RunDisplayTexts", "Run instances")},
        {QStringLiteral("clearFinished"), l10n.translate("RunDisplayTexts", "Clear finished")},
        {QStringLiteral("instanceHeader"), l10n.translate("RunDisplayTexts", "Instance")},
        {QStringLiteral("scenarioHeader"), l10n.translate("RunDisplayTexts", "Scenario")},
        {QStringLiteral("environmentHeader"), l10n.translate("RunDisplayTexts", "Environment")},
        {QStringLiteral("sessionsHeader"), l10n.translate("RunDisplayTexts", "Role sessions")},
        {QStringLiteral("statusHeader"), l10n.translate("RunDisplayTexts", "Status")},
        {QStringLiteral("launchedHeader"), l10n.translate("RunDisplayTexts", "Launched")},
        {QStringLiteral("actionsHeader"), l10n.translate("RunDisplayTexts", "Actions")},
        {QStringLiteral("notesLabel"),
         l10n.translate("RunDisplayTexts", "Open presentation notes")},
        {QStringLiteral("stopLabel"), l10n.translate("RunDisplayTexts", "Stop instance")},
        {QStringLiteral("deleteLabel"), l10n.translate("RunDisplayTexts", "Delete instance")},
        {QStringLiteral("panelTitle"), l10n.translate("RunDisplayTexts", "Instance inspector")},
        {QStringLiteral("noRun"), l10n.translate("RunDisplayTexts", "Run instances")},
        {QStringLiteral("infoTab"), l10n.translate("RunDisplayTexts", "Instance information")},
        {QStringLiteral("notesTab"), l10n.translate("RunDisplayTexts", "Presentation notes")},
        {QStringLiteral("insertBullet"), l10n.translate("RunDisplayTexts", "Insert bullet")},
        {QStringLiteral("insertTime"), l10n.translate("RunDisplayTexts", "Insert time")},
        {QStringLiteral("notesHint"),
         l10n.translate("RunDisplayTexts",
                        "Record key points, questions, and follow-ups for this presentation…")},
        {QStringLiteral("infoSection"), l10n.translate("RunDisplayTexts", "Instance information")},
        {QStringLiteral("scenarioFact"), l10n.translate("RunDisplayTexts", "Scenario")},
        {QStringLiteral("environmentFact"), l10n.translate("RunDisplayTexts", "Environment")},
        {QStringLiteral("statusFact"), l10n.translate("RunDisplayTexts", "Status")},
        {QStringLiteral("launchedFact"), l10n.translate("RunDisplayTexts", "Launched")},
        {QStringLiteral("ownerFact"), l10n.translate("RunDisplayTexts", "Process owner")},
        {QStringLiteral("processIdFact"), l10n.translate("RunDisplayTexts", "Process ID")},
        {QStringLiteral("durationFact"), l10n.translate("RunDisplayTexts", "Run duration")},
        {QStringLiteral("verifiedTitle"),
         l10n.translate("RunDisplayTexts", "Process ownership verified")},
        {QStringLiteral("verifiedText"),
         l10n.translate(
             "RunDisplayTexts",
             "This instance was started and is managed by this app. Existing browser sessions "
             "are never affected.")},
        {QStringLiteral("stopNote"),
         l10n.translate("RunDisplayTexts", "Only instances started by this app can be stopped.")},
    };
}

// The switch has no default, so a compiler can warn when a new status is not handled; the empty
// return is for a value outside the four cases.
QString runStatusLabel(const AppLocalizations &l10n, RunInstanceStatus status) {
    switch (status) {
    case RunInstanceStatus::preparing:
        return l10n.translate("RunDisplayTexts", "Preparing roles…");
    case RunInstanceStatus::running:
        return l10n.translate("RunDisplayTexts", "Running");
    case RunInstanceStatus::stopped:
        return l10n.translate("RunDisplayTexts", "Stopped");
    case RunInstanceStatus::failed:
        return l10n.translate("RunDisplayTexts", "Start failed");
    }
    return {};
}

RunStatusColors runStatusColors(RunInstanceStatus status) {
    switch (status) {
    case RunInstanceStatus::preparing:
        return statusColors(StatusTone::accent);
    case RunInstanceStatus::running:
        return statusColors(StatusTone::success);
    case RunInstanceStatus::stopped:
        return statusColors(StatusTone::neutral);
    case RunInstanceStatus::failed:
        return statusColors(StatusTone::danger);
    }
    return {};
}

// Narrower than isDeletableRun: a preparing run that no launch holds may be deleted but is not
// finished, so it does not count here.
bool isFinishedRun(const WorkspaceRunInstance &run) {
    return run.status == RunInstanceStatus::stopped || run.status == RunInstanceStatus::failed;
}

bool runCountsAsActive(const WorkspaceRunInstance &run, const QSet<QString> &launchingRunIds) {
    switch (run.status) {
    case RunInstanceStatus::running:
        return true;
    case RunInstanceStatus::preparing:
        // The status alone does not decide: a preparing run "r1" is active while the set contains
        // "r1" and inactive once the launch has dropped it.
        return launchingRunIds.contains(run.id);
    case RunInstanceStatus::stopped:
    case RunInstanceStatus::failed:
        break;
    }
    return false;
}

bool isDeletableRun(const WorkspaceRunInstance &run, const QSet<QString> &launchingRunIds) {
    return !runCountsAsActive(run, launchingRunIds);
}

QString runScenarioName(const AppLocalizations &l10n, const WorkspaceProject *project,
                        const WorkspaceRunInstance &run) {
    if (project) {
        // Looked up first, so a template renamed after the run shows its present name and not the
        // one stored with the run.
        if (const std::optional<WorkspaceScenario> scenario = project->scenarioById(run.scenarioId))
            return scenarioName(l10n, *scenario);
    }
    // Asked before the stored name, so the runs of a sample template follow the current language
    // even after the template has left the project.
    if (std::optional<QString> sample = sampleScenarioName(l10n, run.scenarioId))
        return *std::move(sample);
    // A missing name and one of blanks only both become empty here and fall through to the
    // template id.
    const QString stored = run.scenarioName.value_or(QString()).trimmed();
    return stored.isEmpty() ? run.scenarioId : stored;
}

QString roleSessionCountText(const AppLocalizations &l10n, qsizetype count) {
    return l10n.translate("RunDisplayTexts", "%n role sessions", nullptr, int(count));
}

QString runInstanceCountText(const AppLocalizations &l10n, qsizetype count) {
    return l10n.translate("RunDisplayTexts", "%n run instances", nullptr, int(count));
}

QString roleSessionsTitle(const AppLocalizations &l10n, qsizetype count) {
    // The number is appended outside the translation, so it has no plural forms, unlike the two
    // counts above: 3 gives "Role sessions (3)" in English.
    return l10n.translate("RunDisplayTexts", "Role sessions") + QStringLiteral(" (%1)").arg(count);
}

QString runProcessOwner(const AppLocalizations &l10n) {
    return l10n.translate("RunDisplayTexts", "Demo operator (local user)");
}

QString formatDuration(Microseconds duration) {
    // A negative span (a clock set back while the run went on) counts as none.
    const qint64 seconds = std::max<qint64>(0, duration.count()) / 1'000'000;
    // 3,725,900,000 microseconds are 3725 whole seconds: 3725 / 3600 is 1, 3725 / 60 is 62 and 62
    // % 60 is 2, 3725 % 60 is 5, giving 01:02:05. The width of 2 is a minimum, so longer hours are
    // not cut.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {
// The one place that fixes the layout, so both overloads look alike. It expects checked values: it
// pads month, day, hour and minute but validates nothing.
QString dateTimeText(QDate date, int hour, int minute) {
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}
} // namespace

QString formatBackupDateTime(const QDateTime &dateTime) {
    if (!dateTime.isValid())
        return {};
    // Date and time are both taken from the converted value, because the conversion can change the
    // day: 23:30 UTC is 01:30 on the next day at UTC+2.
    const QDateTime local = dateTime.toLocalTime();
    return dateTimeText(local.date(), local.time().hour(), local.time().minute());
}

QString formatBackupDateTime(const WorkspaceDateTime &dateTime) {
    if (!dateTime.isValid())
        return {};
    // Whole minutes since midnight, with seconds dropped: 09:07:59 is 547 minutes, so 547 / 60
    // gives hour 9 and 547 % 60 gives minute 7. No time zone conversion is made here.
    const qint64 minutes = dateTime.microsecondsOfDay() / 60'000'000;
    return dateTimeText(dateTime.date(), int(minutes / 60), int(minutes % 60));
}

QString runNotesSaveStatus(const AppLocalizations &l10n, bool failed, bool unsaved,
                           const std::optional<QDateTime> &savedAt) {
    // Failure is tested first, because after a failed save the notes may also be unsaved, and
    // "Saving automatically…" would then hide the failure.
    if (failed)
        return l10n.translate("RunDisplayTexts", "Autosave failed");
    if (unsaved)
        return l10n.translate("RunDisplayTexts", "Saving automatically…");
    if (!savedAt || !savedAt->isValid())
        return l10n.translate("RunDisplayTexts", "Changes save automatically");
    return l10n.translate("RunDisplayTexts", "Autosaved") + QStringLiteral(" · ") +
           savedAt->toLocalTime().toString(QStringLiteral("HH:mm"));
}

namespace {
NotesEdit insertAtSelection(const QString &text, int selectionStart, int selectionEnd,
                            const QString &insertion) {
    // Reversed, negative or too large positions all count as invalid. Start and end then both fall
    // to the end of the text, so nothing is replaced.
    const bool valid = 0 <= selectionStart && selectionStart <= selectionEnd &&
                       selectionEnd <= text.size();
    const int start = valid ? selectionStart : int(text.size());
    const int end = valid ? selectionEnd : int(text.size());
    // The test for start > 0 must come first, since there is no character before position 0 to
    // read.
    const bool newLine = start > 0 && text.at(start - 1) != QLatin1Char('\n');
    const QString inserted = newLine ? QLatin1Char('\n') + insertion : insertion;
    QString result = text;
    result.replace(start, end - start, inserted);
    // For "ab", a line feed and "cd" with the caret at 2, the bullet needs its own line feed:
    // three characters go in and the caret lands at 5. With "cd" selected (3 to 5) a line feed
    // already precedes it, so "- " replaces "cd" and the caret is again at 5.
    return {result, start + int(inserted.size())};
}
} // namespace

NotesEdit insertNotesBullet(const QString &text, int selectionStart, int selectionEnd) {
    return insertAtSelection(text, selectionStart, selectionEnd, QStringLiteral("- "));
}

// The time is a parameter, so the result depends only on the arguments. At 14:05 in an empty text
// the result is "[14:05] " with the caret at 8.
NotesEdit insertNotesTimestamp(const QString &text, int selectionStart, int selectionEnd,
                               const QTime &now) {
    return insertAtSelection(text, selectionStart, selectionEnd,
                             QLatin1Char('[') + now.toString(QStringLiteral("HH:mm")) +
                                 QStringLiteral("] "));
}

std::optional<NotesEdit> notesEditorStep(const std::optional<QString> &shownRunId,
                                         const QString &editorText,
                                         const std::optional<WorkspaceRunInstance> &run,
                                         bool unsaved) {
    const QString notes = run ? run->notes : QString();
    // Another run (or none after one) takes its own notes.
    const bool sameRun = run ? shownRunId.has_value() && *shownRunId == run->id
                             : !shownRunId.has_value();
    // When the run changes, the unsaved flag is not consulted: the editor's text is replaced
    // whatever it holds.
    if (!sameRun)
        return NotesEdit{notes, int(notes.size())};
    // No value means leave the editor alone, which also keeps the caret where the user has it.
    // That covers no run before and after, text that already matches, and typing not yet saved.
    if (!run || editorText == notes || unsaved)
        return std::nullopt;
    return NotesEdit{notes, int(notes.size())};
}

} // namespace vantrel
