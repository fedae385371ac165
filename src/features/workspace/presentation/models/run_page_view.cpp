/*
 * Keeps the last project state it was given and works out the run's facts, role sessions and
 * footer from it each time a view reads them. The notes text is kept apart from that state,
 * because the user's edits change it first: they go out through notesEdited, while text meant for
 * the editor goes out through notesReplaced.
 */
#include "run_page_view.h"

#include "features/workspace/presentation/texts/account_page_texts.h"
#include "features/workspace/presentation/texts/run_display_texts.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"

#include <QColor>

#include <utility>

namespace vantrel {

// Members are initialised in the order the class declares them: m_l10n needs m_language, and
// m_labels needs m_l10n.
RunPageView::RunPageView(QObject *parent)
    : QObject(parent)
    , m_l10n(&AppLocalizations::of(m_language))
    , m_labels(runPageLabels(*m_l10n)) {}

RunPageView::~RunPageView() = default;

void RunPageView::setLanguage(const AppLanguage &language) {
    if (language == m_language)
        return;
    m_language = language;
    m_l10n = &AppLocalizations::of(language);
    m_labels = runPageLabels(*m_l10n);
    // The labels are cached and have their own signal. The subtitle, run facts and sessions are
    // translated on each read, so changed is what makes the views fetch them again.
    emit textsChanged();
    emit changed();
}

void RunPageView::setProjectState(ProjectState state) {
    if (state != m_state) {
        m_state = std::move(state);
        emit changed();
    }
    // Runs even when the state is equal, as the editor's text may have changed since. m_notesRunId
    // must still name the previous run here, or a switch of run could not be told; it is updated
    // right after.
    const std::optional<NotesEdit> step =
        notesEditorStep(m_notesRunId, m_notesText, m_state.run, m_state.notesUnsaved);
    m_notesRunId = m_state.run ? std::optional(m_state.run->id) : std::nullopt;
    if (step)
        replaceNotes(step->text, step->caret);
}

QString RunPageView::subtitle() const {
    return runInstanceCountText(*m_l10n, m_state.runCount);
}

QVariantMap RunPageView::runItem() const {
    if (!m_state.run)
        return {};
    const WorkspaceRunInstance &run = *m_state.run;
    const WorkspaceProject *project = m_state.project ? &*m_state.project : nullptr;
    const std::optional<WorkspaceEnvironment> environment =
        project ? project->environmentById(run.environmentId) : std::nullopt;
    // The title counts the sessions that roleSessions lists: with three account ids on the run and
    // one account gone from the project, it gets 2.
    return {{QStringLiteral("id"), run.id},
            {QStringLiteral("scenarioName"), runScenarioName(*m_l10n, project, run)},
            {QStringLiteral("statusLabel"), runStatusLabel(*m_l10n, run.status)},
            {QStringLiteral("statusColor"), runStatusColors(run.status).foreground},
            {QStringLiteral("environmentName"),
             environment ? environmentName(*m_l10n, *environment) : run.environmentId},
            {QStringLiteral("launchedText"), formatBackupDateTime(run.startedAt)},
            {QStringLiteral("processOwner"), runProcessOwner(*m_l10n)},
            {QStringLiteral("processId"), QString::number(run.processId)},
            {QStringLiteral("roleSessionsTitle"),
             roleSessionsTitle(*m_l10n, roleSessions().size())},
            {QStringLiteral("durationText"), formatDuration(run.duration)}};
}

QVariantList RunPageView::roleSessions() const {
    if (!m_state.run || !m_state.project)
        return {};
    const bool running = m_state.run->status == RunInstanceStatus::running;
    QVariantList rows;
    for (const QString &accountId : m_state.run->accountIds) {
        const std::optional<WorkspaceAccount> account = m_state.project->accountById(accountId);
        if (!account)
            continue;
        const QString role = accountRole(*m_l10n, *account);
        // A running run hides the credential state: "missing" can appear only once it is not
        // running.
        const QString status = running                         ? QStringLiteral("running")
                               : account->credentialConfigured ? QStringLiteral("configured")
                                                               : QStringLiteral("missing");
        rows.append(QVariantMap{
            {QStringLiteral("id"), account->id},
            {QStringLiteral("role"), role},
            {QStringLiteral("department"), accountDepartment(*m_l10n, *account)},
            {QStringLiteral("glyph"), firstGrapheme(role)},
            {QStringLiteral("color"), QColor::fromRgba(account->color)},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusText"),
             running ? runStatusLabel(*m_l10n, RunInstanceStatus::running)
                     : credentialStatusText(*m_l10n, account->credentialConfigured)}});
    }
    return rows;
}

QString RunPageView::footerAction() const {
    if (!m_state.run)
        return {};
    if (m_state.run->status == RunInstanceStatus::running)
        return QStringLiteral("stop");
    if (isDeletableRun(*m_state.run))
        return QStringLiteral("delete");
    return {};
}

// Narrower than footerAction: a running run with ownedByApp false still gives "stop" there, but
// the button is disabled.
bool RunPageView::stopEnabled() const {
    return m_state.run && m_state.run->status == RunInstanceStatus::running &&
           m_state.run->ownedByApp;
}

void RunPageView::setTab(const QString &tab) {
    if (tab == m_tab || (tab != QLatin1String("info") && tab != QLatin1String("notes")))
        return;
    m_tab = tab;
    emit tabChanged();
}

// Reads only the project state, so an edit shows here after the next setProjectState, not at once.
QString RunPageView::saveStatus() const {
    return runNotesSaveStatus(*m_l10n, m_state.notesFailed, m_state.notesUnsaved,
                              m_state.notesSavedAt);
}

void RunPageView::editNotes(const QString &text) {
    // Stops the echo: text set by replaceNotes and reported back by the editor is already stored,
    // so it is not taken for a user's edit.
    if (text == m_notesText)
        return;
    m_notesText = text;
    emit notesTextChanged();
    if (m_state.run)
        emit notesEdited(m_state.run->id, text);
}

void RunPageView::insertBullet(int selectionStart, int selectionEnd) {
    if (!m_state.run)
        return;
    // The selection is applied to m_notesText, so the editor must have reported its latest text
    // through editNotes. notesEdited is emitted by hand below, because replaceNotes does not
    // report an edit.
    const NotesEdit edit = insertNotesBullet(m_notesText, selectionStart, selectionEnd);
    replaceNotes(edit.text, edit.caret);
    emit notesEdited(m_state.run->id, edit.text);
}

void RunPageView::insertTimestamp(int selectionStart, int selectionEnd) {
    if (!m_state.run)
        return;
    // The clock is read at each insertion, so at 09:05 the text gains "[09:05] ".
    const NotesEdit edit = insertNotesTimestamp(m_notesText, selectionStart, selectionEnd, m_clock());
    replaceNotes(edit.text, edit.caret);
    emit notesEdited(m_state.run->id, edit.text);
}

void RunPageView::replaceNotes(const QString &text, int caret) {
    const bool textChanged = text != m_notesText;
    m_notesText = text;
    if (textChanged)
        emit notesTextChanged();
    // Sent even when the text is the same, so that the caret still moves. The text is stored
    // before either signal, which lets editNotes recognise the echo.
    emit notesReplaced(text, caret);
}

} // namespace vantrel
