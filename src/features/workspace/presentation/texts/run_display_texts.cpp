#include "run_display_texts.h"

#include "workspace_shell_texts.h"

namespace vantrel {

QVariantMap runPageLabels(const AppLocalizations &l10n) {
    const auto pick = [&l10n](const char *english, const char *chinese) {
        return QVariant(l10n.pick(QString::fromUtf8(english), QString::fromUtf8(chinese)));
    };
    return {
        {QStringLiteral("title"), pick("Run instances", "运行实例")},
        {QStringLiteral("clearFinished"), pick("Clear finished", "清除已结束")},
        {QStringLiteral("instanceHeader"), pick("Instance", "实例")},
        {QStringLiteral("scenarioHeader"), pick("Scenario", "场景名称")},
        {QStringLiteral("environmentHeader"), pick("Environment", "环境")},
        {QStringLiteral("sessionsHeader"), pick("Role sessions", "角色会话")},
        {QStringLiteral("statusHeader"), pick("Status", "状态")},
        {QStringLiteral("launchedHeader"), pick("Launched", "启动时间")},
        {QStringLiteral("actionsHeader"), pick("Actions", "操作")},
        {QStringLiteral("notesLabel"), pick("Open presentation notes", "打开演示记事")},
        {QStringLiteral("stopLabel"), pick("Stop instance", "停止实例")},
        {QStringLiteral("deleteLabel"), pick("Delete instance", "删除实例")},
        {QStringLiteral("panelTitle"), pick("Instance inspector", "实例检查器")},
        {QStringLiteral("noRun"), pick("Run instances", "运行实例")},
        {QStringLiteral("infoTab"), pick("Instance information", "实例信息")},
        {QStringLiteral("notesTab"), pick("Presentation notes", "演示记事")},
        {QStringLiteral("insertBullet"), pick("Insert bullet", "插入项目符号")},
        {QStringLiteral("insertTime"), pick("Insert time", "插入时间")},
        {QStringLiteral("notesHint"),
         pick("Record key points, questions, and follow-ups for this presentation…",
              "记录本次演示的重点、问题和待跟进事项…")},
        {QStringLiteral("infoSection"), pick("Instance information", "实例信息")},
        {QStringLiteral("scenarioFact"), pick("Scenario", "场景名称")},
        {QStringLiteral("environmentFact"), pick("Environment", "环境")},
        {QStringLiteral("statusFact"), pick("Status", "状态")},
        {QStringLiteral("launchedFact"), pick("Launched", "启动时间")},
        {QStringLiteral("ownerFact"), pick("Process owner", "进程归属")},
        {QStringLiteral("processIdFact"), pick("Process ID", "进程 ID")},
        {QStringLiteral("durationFact"), pick("Run duration", "运行时长")},
        {QStringLiteral("verifiedTitle"), pick("Process ownership verified", "进程归属已验证")},
        {QStringLiteral("verifiedText"),
         pick("This instance was started and is managed by this app. Existing browser sessions "
              "are never affected.",
              "此实例由本应用启动并管理，不会影响现有浏览器会话。")},
        {QStringLiteral("stopNote"),
         pick("Only instances started by this app can be stopped.", "仅可停止本应用启动的实例。")},
    };
}

QString runStatusLabel(const AppLocalizations &l10n, RunInstanceStatus status) {
    switch (status) {
    case RunInstanceStatus::preparing:
        return l10n.pick(QStringLiteral("Preparing roles…"), QStringLiteral("正在准备角色…"));
    case RunInstanceStatus::running:
        return l10n.pick(QStringLiteral("Running"), QStringLiteral("运行中"));
    case RunInstanceStatus::stopped:
        return l10n.pick(QStringLiteral("Stopped"), QStringLiteral("已停止"));
    case RunInstanceStatus::failed:
        return l10n.pick(QStringLiteral("Start failed"), QStringLiteral("启动失败"));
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

bool isFinishedRun(const WorkspaceRunInstance &run) {
    return run.status == RunInstanceStatus::stopped || run.status == RunInstanceStatus::failed;
}

bool runCountsAsActive(const WorkspaceRunInstance &run, const QSet<QString> &launchingRunIds) {
    switch (run.status) {
    case RunInstanceStatus::running:
        return true;
    case RunInstanceStatus::preparing:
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
        if (const std::optional<WorkspaceScenario> scenario = project->scenarioById(run.scenarioId))
            return scenarioName(l10n, *scenario);
    }
    if (std::optional<QString> sample = sampleScenarioName(l10n, run.scenarioId))
        return *std::move(sample);
    const QString stored = run.scenarioName.value_or(QString()).trimmed();
    return stored.isEmpty() ? run.scenarioId : stored;
}

QString roleSessionCountText(const AppLocalizations &l10n, qsizetype count) {
    return QString::number(count) +
           l10n.pick(QStringLiteral(" role sessions"), QStringLiteral(" 个角色会话"));
}

QString runInstanceCountText(const AppLocalizations &l10n, qsizetype count) {
    return QString::number(count) +
           l10n.pick(QStringLiteral(" run instances"), QStringLiteral(" 个运行实例"));
}

QString roleSessionsTitle(const AppLocalizations &l10n, qsizetype count) {
    return l10n.pick(QStringLiteral("Role sessions"), QStringLiteral("角色会话")) +
           QStringLiteral(" (%1)").arg(count);
}

QString runProcessOwner(const AppLocalizations &l10n) {
    return l10n.pick(QStringLiteral("Demo operator (local user)"),
                     QStringLiteral("演示管理员（本机用户）"));
}

QString formatDuration(Microseconds duration) {
    // A negative span (a clock set back while the run went on) counts as none.
    const qint64 seconds = std::max<qint64>(0, duration.count()) / 1'000'000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {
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
    const QDateTime local = dateTime.toLocalTime();
    return dateTimeText(local.date(), local.time().hour(), local.time().minute());
}

QString formatBackupDateTime(const WorkspaceDateTime &dateTime) {
    if (!dateTime.isValid())
        return {};
    const qint64 minutes = dateTime.microsecondsOfDay() / 60'000'000;
    return dateTimeText(dateTime.date(), int(minutes / 60), int(minutes % 60));
}

QString runNotesSaveStatus(const AppLocalizations &l10n, bool failed, bool unsaved,
                           const std::optional<QDateTime> &savedAt) {
    if (failed)
        return l10n.pick(QStringLiteral("Autosave failed"), QStringLiteral("自动保存失败"));
    if (unsaved)
        return l10n.pick(QStringLiteral("Saving automatically…"), QStringLiteral("正在自动保存…"));
    if (!savedAt || !savedAt->isValid())
        return l10n.pick(QStringLiteral("Changes save automatically"),
                         QStringLiteral("更改会自动保存"));
    return l10n.pick(QStringLiteral("Autosaved"), QStringLiteral("已自动保存")) +
           QStringLiteral(" · ") + savedAt->toLocalTime().toString(QStringLiteral("HH:mm"));
}

namespace {
NotesEdit insertAtSelection(const QString &text, int selectionStart, int selectionEnd,
                            const QString &insertion) {
    const bool valid = 0 <= selectionStart && selectionStart <= selectionEnd &&
                       selectionEnd <= text.size();
    const int start = valid ? selectionStart : int(text.size());
    const int end = valid ? selectionEnd : int(text.size());
    const bool newLine = start > 0 && text.at(start - 1) != QLatin1Char('\n');
    const QString inserted = newLine ? QLatin1Char('\n') + insertion : insertion;
    QString result = text;
    result.replace(start, end - start, inserted);
    return {result, start + int(inserted.size())};
}
} // namespace

NotesEdit insertNotesBullet(const QString &text, int selectionStart, int selectionEnd) {
    return insertAtSelection(text, selectionStart, selectionEnd, QStringLiteral("- "));
}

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
    if (!sameRun)
        return NotesEdit{notes, int(notes.size())};
    if (!run || editorText == notes || unsaved)
        return std::nullopt;
    return NotesEdit{notes, int(notes.size())};
}

} // namespace vantrel
