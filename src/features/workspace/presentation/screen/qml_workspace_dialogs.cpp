/*
 * Shows QML dialogs over the main window and turns each into an awaitable answer. The typed
 * questions pass through showCenteredWorkspaceDialog, which has createWorkspaceDialog build the
 * component, opens it and suspends until its finished signal arrives through a DialogCompletion.
 * What the user entered stays in a draft object owned by the dialog, so a question with a typed
 * result reads the draft right after the wait, before control returns to the event loop.
 * Cancelling and failing to create the dialog look the same to a caller: false or an empty
 * optional.
 */
#include "qml_workspace_dialogs.h"

#include "kit/l10n/l10n_scope.h"

#include "features/workspace/presentation/drafts/account_editor_draft.h"
#include "features/workspace/presentation/drafts/backup_dialog_draft.h"
#include "features/workspace/presentation/drafts/cross_project_import_draft.h"
#include "features/workspace/presentation/drafts/template_import_dialog_draft.h"
#include "features/workspace/presentation/drafts/company_editor_draft.h"
#include "features/workspace/presentation/drafts/password_migration_draft.h"
#include "features/workspace/presentation/drafts/project_editor_draft.h"
#include "features/workspace/presentation/drafts/scenario_editor_draft.h"
#include "features/workspace/presentation/drafts/delete_confirmation_drafts.h"
#include "features/workspace/presentation/drafts/leftover_browser_confirmation_draft.h"
#include "features/workspace/presentation/drafts/password_storage_choice_draft.h"
#include "features/workspace/presentation/drafts/run_notes_dialog_draft.h"
#include "features/workspace/presentation/drafts/stop_run_confirmation_draft.h"

#include <QCoroSignal>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace vantrel {

// Engine, host item and translations are kept in QPointers: this object owns none of them, and a
// destroyed one reads as null, which showCenteredWorkspaceDialog checks for the engine and the
// host before it builds anything.
QmlWorkspaceDialogs::QmlWorkspaceDialogs(QQmlEngine *engine, QQuickItem *host, L10n *l10n)
    : m_engine(engine)
    , m_host(host)
    , m_l10n(l10n) {}

// Building happens in two halves, beginCreate and completeCreate, because the parents and the
// draft have to be in place before the component's bindings settle and its completion handlers
// run.
QObject *createWorkspaceDialog(QQmlEngine *engine, QQuickItem *host, const QString &component,
                               QObject *draft) {
    // The name becomes a resource path, so "CompanyEditorDialog" loads
    // qrc:/qt/qml/Vantrel/Workspace/CompanyEditorDialog.qml. Renaming a QML file therefore breaks
    // its dialog at run time and not at build time.
    QQmlComponent factory(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Vantrel/Workspace/%1.qml").arg(component)));
    QObject *dialog = factory.beginCreate(engine->rootContext());
    if (!dialog) {
        qWarning("Could not create the dialog %s: %s", qPrintable(component),
                 qPrintable(factory.errorString()));
        // The draft has no parent yet at this point, so nothing else would free it. Callers that
        // hold it in a QPointer see null afterwards.
        delete draft;
        return nullptr;
    }
    // The QObject parent decides the lifetime: when the host item is destroyed, the dialog goes
    // with it. It does not place the dialog on the screen; the "parent" property set below does
    // that.
    dialog->setParent(host);
    // The draft lives as long as the dialog: still there when the caller reads the result
    // right after the wait, gone with the dialog.
    if (draft)
        draft->setParent(dialog);
    dialog->setProperty("parent", QVariant::fromValue<QQuickItem *>(host));
    if (draft)
        factory.setInitialProperties(dialog,
                                     {{QStringLiteral("draft"), QVariant::fromValue(draft)}});
    // A required property has to have its value by now, which is why the draft is handed over as
    // an initial property and not set after this call.
    factory.completeCreate();
    return dialog;
}

// The component name is taken by value because the coroutine outlives the caller's expression; a
// reference could dangle after the first suspension.
QCoro::Task<bool> QmlWorkspaceDialogs::showCenteredWorkspaceDialog(QString component,
                                                                   QObject *draft) {
    if (!m_engine || !m_host)
        co_return false;
    QObject *dialog = createWorkspaceDialog(m_engine, m_host, component, draft);
    if (!dialog)
        co_return false;
    // Only drafts derived from FormDraft can send notices, and the cast gives null for a dialog
    // without a draft. The sink is copied now, so a later setNoticeSink affects the next dialog
    // and not the one that is open.
    if (auto *form = qobject_cast<FormDraft *>(draft); form && m_notice)
        QObject::connect(form, &FormDraft::noticeRequested, dialog,
                         [sink = m_notice](const QString &text) { sink(text); });

    // The completion lives with the dialog: if the window goes first, nothing resumes.
    auto *completion = new DialogCompletion(dialog);
    // The signal is declared in QML, so there is no C++ member pointer for it and it is connected
    // by its text signature. The dialog's root must declare exactly finished(bool).
    // DialogCompletion passes it on as a typed signal that qCoro can await.
    QObject::connect(dialog, SIGNAL(finished(bool)), completion, SLOT(complete(bool)));
    QMetaObject::invokeMethod(dialog, "open");
    const bool accepted = co_await qCoro(completion, &DialogCompletion::done);
    // Deleted only after the wait, so the awaited sender outlives the signal.
    dialog->deleteLater();
    co_return accepted;
}

QCoro::Task<std::optional<PasswordStorageMode>>
QmlWorkspaceDialogs::choosePasswordStorage(PasswordStorageChoiceRequest request) {
    // The dialog owns the draft, so the pointer kept here is a guarded one. It turns null when the
    // dialog could not be created. After an accepted dialog the draft can still be read, since
    // deleteLater waits for the event loop. The other typed questions follow the same pattern.
    QPointer<PasswordStorageChoiceDraft> draft =
        new PasswordStorageChoiceDraft(request, m_l10n.data());
    const bool accepted = co_await showCenteredWorkspaceDialog(
        QStringLiteral("PasswordStorageChoiceDialog"), draft.data());
    if (!accepted || !draft)
        co_return std::nullopt;
    co_return draft->selection();
}

QCoro::Task<std::optional<QString>> QmlWorkspaceDialogs::editCompanyName(QString current) {
    QPointer<CompanyEditorDraft> draft = new CompanyEditorDraft(current, m_l10n.data());
    const bool accepted =
        co_await showCenteredWorkspaceDialog(QStringLiteral("CompanyEditorDialog"), draft.data());
    if (!accepted || !draft)
        co_return std::nullopt;
    co_return draft->result();
}

// The answer is the bool alone, so no pointer to the draft is kept; the dialog frees it.
QCoro::Task<bool> QmlWorkspaceDialogs::confirmDeletion(DeleteConfirmationRequest request) {
    co_return co_await showCenteredWorkspaceDialog(
        QStringLiteral("DeleteConfirmationDialog"),
        new DeleteConfirmationDraft(request.title, request.description));
}

QCoro::Task<bool> QmlWorkspaceDialogs::confirmProjectDeletion(WorkspaceProject project,
                                                              bool onlyProject) {
    co_return co_await showCenteredWorkspaceDialog(
        QStringLiteral("DeleteProjectConfirmationDialog"),
        new DeleteProjectConfirmationDraft(project, onlyProject, m_l10n.data()));
}

// This dialog takes no draft, and how it was closed does not matter, so the result is dropped.
QCoro::Task<void> QmlWorkspaceDialogs::showAboutLegal() {
    co_await showCenteredWorkspaceDialog(QStringLiteral("AboutLegalDialog"), nullptr);
}

QCoro::Task<std::optional<ProjectEditorResult>>
QmlWorkspaceDialogs::editProject(ProjectEditorRequest request) {
    QPointer<ProjectEditorDraft> draft = new ProjectEditorDraft(std::move(request), m_l10n.data());
    const bool accepted =
        co_await showCenteredWorkspaceDialog(QStringLiteral("ProjectEditorDialog"), draft.data());
    if (!accepted || !draft)
        co_return std::nullopt;
    // The result is taken in the same step in which the wait ended. Another co_await before this
    // line would let the event loop delete the dialog together with its draft.
    co_return draft->result();
}

QCoro::Task<std::optional<AccountEditorResult>>
QmlWorkspaceDialogs::editAccount(AccountEditorRequest request) {
    QPointer<AccountEditorDraft> draft = new AccountEditorDraft(std::move(request), m_l10n.data());
    const bool accepted =
        co_await showCenteredWorkspaceDialog(QStringLiteral("AccountEditorDialog"), draft.data());
    if (!accepted || !draft)
        co_return std::nullopt;
    co_return draft->result();
}

QCoro::Task<std::optional<WorkspaceScenario>>
QmlWorkspaceDialogs::editScenario(ScenarioEditorRequest request) {
    QPointer<ScenarioEditorDraft> draft =
        new ScenarioEditorDraft(std::move(request), m_l10n.data());
    const bool accepted =
        co_await showCenteredWorkspaceDialog(QStringLiteral("ScenarioEditorDialog"), draft.data());
    if (!accepted || !draft)
        co_return std::nullopt;
    co_return draft->result();
}

// A dialog that could not be shown also answers false, so callers treat that as a refusal and no
// passwords are moved without a yes.
QCoro::Task<bool> QmlWorkspaceDialogs::confirmPasswordMigration(PasswordMigrationRequest request) {
    co_return co_await showCenteredWorkspaceDialog(
        QStringLiteral("PasswordStorageMigrationDialog"),
        new PasswordMigrationDraft(std::move(request), m_l10n.data()));
}

QCoro::Task<bool> QmlWorkspaceDialogs::confirmMissingCredentials() {
    co_return co_await showCenteredWorkspaceDialog(QStringLiteral("MissingCredentialDialog"),
                                                   nullptr);
}

// The count is of role windows, not of runs: stopping two runs with 3 and 2 accounts asks about 5.
QCoro::Task<bool> QmlWorkspaceDialogs::confirmStopRuns(qsizetype roleWindowCount) {
    co_return co_await showCenteredWorkspaceDialog(
        QStringLiteral("StopRunConfirmationDialog"),
        new StopRunConfirmationDraft(roleWindowCount, m_l10n.data()));
}

// The names are passed in ready to show; startPrototypeRun builds them in the order of the
// template's accounts.
QCoro::Task<bool> QmlWorkspaceDialogs::confirmCloseLeftoverBrowsers(QStringList roleNames) {
    co_return co_await showCenteredWorkspaceDialog(
        QStringLiteral("LeftoverBrowserConfirmationDialog"),
        new LeftoverBrowserConfirmationDraft(std::move(roleNames), m_l10n.data()));
}

QCoro::Task<void> QmlWorkspaceDialogs::editRunNotes(RunNotesRequest request) {
    // The editor saves on its own; it closes only once its last save went through.
    co_await showCenteredWorkspaceDialog(QStringLiteral("RunNotesDialog"),
                                         new RunNotesDialogDraft(std::move(request), m_l10n.data()));
}

// An empty optional means that nothing came out of the dialog, whether it was cancelled or could
// not be shown.
QCoro::Task<std::optional<WorkspaceBackupDialogResult>>
QmlWorkspaceDialogs::showBackupDialog(BackupDialogRequest request) {
    QPointer<WorkspaceBackupDialogDraft> draft =
        new WorkspaceBackupDialogDraft(std::move(request), m_l10n.data());
    const bool accepted = co_await showCenteredWorkspaceDialog(
        QStringLiteral("WorkspaceBackupDialog"), draft.data());
    if (!accepted || !draft)
        co_return std::nullopt;
    co_return draft->result();
}

QCoro::Task<std::optional<TemplateImportSummary>>
QmlWorkspaceDialogs::showTemplateImportDialog(TemplateImportDialogRequest request) {
    QPointer<AiTemplateImportDialogDraft> draft =
        new AiTemplateImportDialogDraft(std::move(request), m_l10n.data());
    const bool accepted = co_await showCenteredWorkspaceDialog(
        QStringLiteral("AiTemplateImportDialog"), draft.data());
    if (!accepted || !draft)
        co_return std::nullopt;
    co_return draft->result();
}

QCoro::Task<bool> QmlWorkspaceDialogs::confirmCrossProjectImport(CrossProjectImportRequest request) {
    co_return co_await showCenteredWorkspaceDialog(
        QStringLiteral("CrossProjectTemplateImportDialog"),
        new CrossProjectTemplateImportDraft(std::move(request), m_l10n.data()));
}

} // namespace vantrel
