#pragma once

// The dialogs of the main screen, shown as QML components of the workspace module centred over
// the window. A dialog with rules gets its view model (a draft) as its one required property
// "draft"; it closes accepted or cancelled, and the typed result is read from the draft.

#include "workspace_dialogs.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>

class QQmlEngine;

namespace vantrel {

class L10n;

// Completes the awaiting operation when the QML dialog reports how it closed.
class DialogCompletion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    void complete(bool accepted) { emit done(accepted); }
signals:
    void done(bool accepted);
};

// Creates the named dialog of the workspace module (its root is a WorkspaceDialogFrame) in
// `host`, not yet open, handing it the draft, which then lives and goes with the dialog.
// nullptr, the draft deleted, when the component cannot be made.
QObject *createWorkspaceDialog(QQmlEngine *engine, QQuickItem *host, const QString &component,
                               QObject *draft);

class QmlWorkspaceDialogs final : public WorkspaceDialogs {
public:
    QmlWorkspaceDialogs(QQmlEngine *engine, QQuickItem *host, L10n *l10n);

    // Where the dialogs' transient notices go (the bottom of the window).
    void setNoticeSink(std::function<void(const QString &)> sink) { m_notice = std::move(sink); }

    // Shows the named dialog (its root is a WorkspaceDialogFrame) modally, centred over a dimmed
    // backdrop; the component is created now, on first use. The dialog takes the draft (it is
    // deleted with the dialog, after the caller has read it). Completes with true when it was
    // accepted, false when it was cancelled or could not be shown.
    QCoro::Task<bool> showCenteredWorkspaceDialog(QString component, QObject *draft);

    QCoro::Task<std::optional<PasswordStorageMode>>
    choosePasswordStorage(PasswordStorageChoiceRequest request) override;
    QCoro::Task<void> showAboutLegal() override;
    QCoro::Task<std::optional<QString>> editCompanyName(QString current) override;
    QCoro::Task<bool> confirmDeletion(DeleteConfirmationRequest request) override;
    QCoro::Task<bool> confirmProjectDeletion(WorkspaceProject project, bool onlyProject) override;
    QCoro::Task<std::optional<ProjectEditorResult>>
    editProject(ProjectEditorRequest request) override;
    QCoro::Task<std::optional<AccountEditorResult>>
    editAccount(AccountEditorRequest request) override;
    QCoro::Task<std::optional<WorkspaceScenario>>
    editScenario(ScenarioEditorRequest request) override;
    QCoro::Task<bool> confirmPasswordMigration(PasswordMigrationRequest request) override;
    QCoro::Task<bool> confirmMissingCredentials() override;
    QCoro::Task<bool> confirmStopRuns(qsizetype roleWindowCount) override;
    QCoro::Task<bool> confirmCloseLeftoverBrowsers(QStringList roleNames) override;
    QCoro::Task<void> editRunNotes(RunNotesRequest request) override;
    QCoro::Task<std::optional<WorkspaceBackupDialogResult>>
    showBackupDialog(BackupDialogRequest request) override;
    QCoro::Task<std::optional<TemplateImportSummary>>
    showTemplateImportDialog(TemplateImportDialogRequest request) override;
    QCoro::Task<bool> confirmCrossProjectImport(CrossProjectImportRequest request) override;

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickItem> m_host;
    QPointer<L10n> m_l10n;
    std::function<void(const QString &)> m_notice;
};

} // namespace vantrel
