/*
 * Stands in for the workspace dialogs in tests: a request is recorded in a public member, and its
 * coroutine, except for the about dialog, then suspends on one shared signal. The test reads the
 * record and calls the matching answer method, which emits the signal and flushes posted events so
 * that the coroutine continues. Plain answers travel inside the signal; editor results are stored
 * in a member first. The signal is not remembered, so a request must already be waiting when its
 * answer is given, and two requests waiting at once would both take the same answer.
 */
#pragma once

#include "features/workspace/presentation/screen/workspace_dialogs.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QObject>
#include <QVariant>

namespace vantrel::test {

// Dialogs answered by the test: every request waits until the test gives the answer.
class ScriptedDialogs final : public QObject, public WorkspaceDialogs {
    Q_OBJECT
public:
    // This class only appends to the request lists, so an answered request stays in its list and
    // the newest one is the last entry.
    QList<PasswordStorageChoiceRequest> choiceRequests;
    QStringList companyRequests;
    QList<DeleteConfirmationRequest> deletionRequests;
    // Each project deletion asked about: the project's id and whether it was the only one.
    QList<std::pair<QString, bool>> projectDeletionRequests;
    int aboutShown = 0;
    QList<ProjectEditorRequest> projectRequests;
    QList<AccountEditorRequest> accountRequests;
    QList<ScenarioEditorRequest> scenarioRequests;
    QList<PasswordMigrationRequest> migrationRequests;
    int missingCredentialRequests = 0;
    // The role window count of each stop confirmation asked for.
    QList<qsizetype> stopRequests;
    // The role names of each question about windows left from an earlier start.
    QList<QStringList> leftoverRequests;
    QList<RunNotesRequest> runNotesRequests;
    QList<BackupDialogRequest> backupRequests;
    // The template dialogs opened; the test runs their actions while they stay open.
    QList<TemplateImportDialogRequest> templateRequests;
    QList<CrossProjectImportRequest> crossProjectRequests;

    QCoro::Task<std::optional<PasswordStorageMode>>
    choosePasswordStorage(PasswordStorageChoiceRequest request) override {
        // Recorded before the coroutine suspends, so a test can inspect the request while the
        // dialog still counts as open.
        choiceRequests.append(request);
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        // Checked with isValid() rather than toBool(), because a mode whose integer is 0 is still
        // an answer. For the same reason confirm(false) does not cancel here: it arrives as a
        // valid value and turns into the mode numbered 0.
        if (!answer.isValid())
            co_return std::nullopt;
        co_return PasswordStorageMode(answer.toInt());
    }
    QCoro::Task<std::optional<QString>> editCompanyName(QString current) override {
        companyRequests.append(current);
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        // An empty text is still a valid variant and is returned as a text; an empty optional
        // gives no result. confirm(false) would come back as the text "false", so this request
        // needs answerText().
        if (!answer.isValid())
            co_return std::nullopt;
        co_return answer.toString();
    }
    QCoro::Task<bool> confirmDeletion(DeleteConfirmationRequest request) override {
        deletionRequests.append(request);
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        // An invalid variant converts to false, so an answer without a value counts as a refusal.
        co_return answer.toBool();
    }
    QCoro::Task<bool> confirmProjectDeletion(WorkspaceProject project, bool onlyProject) override {
        projectDeletionRequests.append({project.id(), onlyProject});
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        co_return answer.toBool();
    }
    QCoro::Task<std::optional<ProjectEditorResult>>
    editProject(ProjectEditorRequest request) override {
        projectRequests.append(request);
        // Waits for answerProject(), which fills the same member; confirm(false) also closes the
        // editor without a result.
        co_return co_await awaitResult(m_project);
    }
    QCoro::Task<std::optional<AccountEditorResult>>
    editAccount(AccountEditorRequest request) override {
        accountRequests.append(request);
        co_return co_await awaitResult(m_account);
    }
    QCoro::Task<std::optional<WorkspaceScenario>>
    editScenario(ScenarioEditorRequest request) override {
        scenarioRequests.append(request);
        co_return co_await awaitResult(m_scenario);
    }
    QCoro::Task<bool> confirmPasswordMigration(PasswordMigrationRequest request) override {
        migrationRequests.append(request);
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        co_return answer.toBool();
    }
    QCoro::Task<bool> confirmMissingCredentials() override {
        ++missingCredentialRequests;
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        co_return answer.toBool();
    }
    QCoro::Task<bool> confirmStopRuns(qsizetype roleWindowCount) override {
        stopRequests.append(roleWindowCount);
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        co_return answer.toBool();
    }
    QCoro::Task<bool> confirmCloseLeftoverBrowsers(QStringList roleNames) override {
        leftoverRequests.append(roleNames);
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        co_return answer.toBool();
    }
    // The notes editor stays open until the test closes it with confirm(); meanwhile the test
    // saves through the request's save operation.
    QCoro::Task<void> editRunNotes(RunNotesRequest request) override {
        runNotesRequests.append(request);
        // The answer's value is ignored: confirm(false) closes the editor just as confirm(true)
        // does.
        co_await qCoro(this, &ScriptedDialogs::answered);
    }
    QCoro::Task<std::optional<WorkspaceBackupDialogResult>>
    showBackupDialog(BackupDialogRequest request) override {
        backupRequests.append(request);
        co_return co_await awaitResult(m_backup);
    }
    QCoro::Task<std::optional<TemplateImportSummary>>
    showTemplateImportDialog(TemplateImportDialogRequest request) override {
        templateRequests.append(request);
        co_return co_await awaitResult(m_templateSummary);
    }
    QCoro::Task<bool> confirmCrossProjectImport(CrossProjectImportRequest request) override {
        crossProjectRequests.append(request);
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        co_return answer.toBool();
    }
    QCoro::Task<void> showAboutLegal() override {
        // There is nothing to answer, so the task finishes at once and the count is the only trace
        // of the call.
        ++aboutShown;
        co_return;
    }
    // The awaiting operation resumes through a queued call; it has run when this returns.
    void answer(std::optional<PasswordStorageMode> mode) {
        emit answered(mode ? QVariant(int(*mode)) : QVariant());
        // This delivers every event posted to this thread, not just the resumption, so other
        // queued work can run inside the call too.
        QCoreApplication::sendPostedEvents();
    }

    void confirm(bool confirmed) {
        emit answered(confirmed);
        QCoreApplication::sendPostedEvents();
    }
    void answerText(std::optional<QString> text) {
        emit answered(text ? QVariant(*text) : QVariant());
        QCoreApplication::sendPostedEvents();
    }

    // An editor closes with the result given, or without one.
    void answerProject(std::optional<ProjectEditorResult> result) { give(m_project, result); }
    void answerAccount(std::optional<AccountEditorResult> result) { give(m_account, result); }
    void answerScenario(std::optional<WorkspaceScenario> result) { give(m_scenario, result); }
    void answerBackup(std::optional<WorkspaceBackupDialogResult> result) {
        give(m_backup, std::move(result));
    }
    void answerTemplate(std::optional<TemplateImportSummary> result) {
        give(m_templateSummary, result);
    }

signals:
    // Carries whichever answer is given, not just a mode: an integer for a mode, a text, or a
    // bool. An invalid variant means that no choice or text was given.
    void answered(const QVariant &mode);

private:
    // The slot is a reference held across the suspension, so it has to be a member of this object
    // and not a caller's local.
    template <typename T> QCoro::Task<std::optional<T>> awaitResult(std::optional<T> &slot) {
        const QVariant answer = co_await qCoro(this, &ScriptedDialogs::answered);
        if (!answer.toBool())
            co_return std::nullopt;
        // Copies the result and leaves the slot filled, so confirm(true) on a later request of the
        // same kind would return the earlier result again.
        co_return slot;
    }
    template <typename T> void give(std::optional<T> &slot, std::optional<T> result) {
        // The slot is set before the signal because the resumed coroutine reads it during the
        // flush below. An empty result also clears what an earlier answer left:
        // answerProject(std::nullopt) empties m_project, emits false, and editProject() returns
        // nothing.
        slot = std::move(result);
        emit answered(slot.has_value());
        QCoreApplication::sendPostedEvents();
    }

    // One slot for each kind of result, holding what was last given and empty until then.
    std::optional<ProjectEditorResult> m_project;
    std::optional<AccountEditorResult> m_account;
    std::optional<WorkspaceScenario> m_scenario;
    std::optional<WorkspaceBackupDialogResult> m_backup;
    std::optional<TemplateImportSummary> m_templateSummary;
};

} // namespace vantrel::test
