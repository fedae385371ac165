#pragma once

// The controller of the main screen: it owns the catalog in memory, the selection and the
// collaborators, and every view reads it and calls back into it. Records are immutable values:
// a change builds new records, replaces them here, notifies the views ("rebuild") and, for
// catalog changes, saves the whole catalog. Dialogs are shown only through WorkspaceDialogs.

#include "kit/l10n/app_localizations.h"
#include "catalog_editing_controller.h"
#include "features/workspace/data/browser/browser_runner.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/data/storage/workspace_password_storage.h"
#include "features/workspace/domain/workspace_models.h"
#include "features/workspace/presentation/models/account_list_model.h"
#include "features/workspace/presentation/models/account_page_view.h"
#include "features/workspace/presentation/models/environment_list_model.h"
#include "features/workspace/presentation/models/project_list_model.h"
#include "features/workspace/presentation/models/run_list_model.h"
#include "features/workspace/presentation/models/run_page_view.h"
#include "features/workspace/presentation/models/scenario_list_model.h"
#include "features/workspace/presentation/models/scenario_page_view.h"
#include "runs_controller.h"
#include "transfers_controller.h"
#include "workspace_dialogs.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QRect>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class L10n;
class SerialQueue;

// Change signals by concern: catalogChanged (records, company, stores), selectionChanged (the
// current project, environment, query and what follows from them), sectionChanged, and
// noticeShown. textsChanged follows any of them and a change of language, for the display
// texts built from several of them.
class WorkspaceScreenState : public QObject,
                             private CatalogEditingController::Host,
                             private RunsController::Host,
                             private TransfersController::Host {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen state is created by the application entry.")

    Q_PROPERTY(bool loaded READ loaded NOTIFY catalogChanged)
    Q_PROPERTY(bool hasProjects READ hasProjects NOTIFY catalogChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY catalogChanged)
    Q_PROPERTY(bool keychainAvailable READ keychainAvailable NOTIFY catalogChanged)
    Q_PROPERTY(bool backupDialogOpen READ backupDialogOpen NOTIFY catalogChanged)
    Q_PROPERTY(bool launchOverlayVisible READ launchOverlayVisible NOTIFY catalogChanged)

    Q_PROPERTY(int section READ sectionIndex NOTIFY sectionChanged)
    Q_PROPERTY(QString sectionName READ sectionName NOTIFY sectionChanged)

    Q_PROPERTY(QVariantMap currentProject READ currentProjectItem NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap currentEnvironment READ currentEnvironmentItem NOTIFY selectionChanged)
    Q_PROPERTY(bool showsEnvironmentSelector READ showsEnvironmentSelector NOTIFY selectionChanged)
    Q_PROPERTY(QString query READ query NOTIFY selectionChanged)
    Q_PROPERTY(int runCount READ runCount NOTIFY selectionChanged)
    Q_PROPERTY(int sectionListCount READ sectionListCount NOTIFY selectionChanged)

    Q_PROPERTY(QVariantList sections READ sectionItems NOTIFY textsChanged)
    Q_PROPERTY(QString topBarTitle READ topBarTitle NOTIFY textsChanged)
    Q_PROPERTY(QString topBarIcon READ topBarIcon NOTIFY textsChanged)
    Q_PROPERTY(QString sectionTitle READ sectionTitleText NOTIFY textsChanged)
    Q_PROPERTY(QString sectionSummary READ sectionSummaryText NOTIFY textsChanged)
    Q_PROPERTY(QString searchHint READ searchHintText NOTIFY textsChanged)
    Q_PROPERTY(QString scenarioCountText READ scenarioCountLabel NOTIFY textsChanged)
    Q_PROPERTY(QString roleCountText READ roleCountLabel NOTIFY textsChanged)

    Q_PROPERTY(QString message READ message NOTIFY noticeShown)
    Q_PROPERTY(int messageSerial READ messageSerial NOTIFY noticeShown)

    Q_PROPERTY(vantrel::ProjectListModel *projectList READ projectList CONSTANT)
    Q_PROPERTY(vantrel::EnvironmentListModel *environmentList READ environmentList CONSTANT)
    Q_PROPERTY(vantrel::AccountListModel *accountList READ accountList CONSTANT)
    Q_PROPERTY(vantrel::ScenarioListModel *scenarioList READ scenarioList CONSTANT)
    Q_PROPERTY(vantrel::RunListModel *runList READ runList CONSTANT)
    Q_PROPERTY(vantrel::CatalogEditingController *editing READ editing CONSTANT)
    Q_PROPERTY(vantrel::RunsController *runs READ runsController CONSTANT)
    Q_PROPERTY(vantrel::TransfersController *transfers READ transfers CONSTANT)
    Q_PROPERTY(int launchRoleCount READ launchRoleCount NOTIFY selectionChanged)
    Q_PROPERTY(QString launchOverlayTitle READ launchOverlayTitle NOTIFY textsChanged)
    Q_PROPERTY(QString launchOverlayLine READ launchOverlayLine NOTIFY textsChanged)

public:
    // Registers a callback that runs once after the next frame of the window.
    using AfterNextFrame = std::function<void(std::function<void()>)>;

    struct Collaborators {
        WorkspaceCatalogStore catalogStore = {};
        std::shared_ptr<WorkspaceDialogs> dialogs = {};
        // The password stores and their policy; by default the secure store the host
        // registered and the local password file.
        std::shared_ptr<WorkspacePasswordStorage> passwordStorage = {};
        AfterNextFrame afterNextFrame = {};
        // Where the role windows of a launch are arranged (screen coordinates); without it, or
        // when it gives none, the browsers place their windows themselves.
        std::function<std::optional<QRect>()> browserWindowArea = {};
        // The holder of the interface language; without one the state keeps its own.
        L10n *l10n = nullptr;
        // The browsers of the runs; by default the local runner over the data directory.
        std::shared_ptr<BrowserRunner> browserRunner = {};
        // Where backups and template files come from and go to; by default the platform's
        // file dialogs.
        TransfersController::Files files = {};
    };

    explicit WorkspaceScreenState(Collaborators collaborators, QObject *parent = nullptr);
    ~WorkspaceScreenState() override;

    // --- state ------------------------------------------------------------------------------
    const QList<WorkspaceProject> &projects() const { return m_projects; }
    const QHash<QString, QList<WorkspaceRunInstance>> &runsByProject() const {
        return m_runsByProject;
    }
    const QString &companyName() const override { return m_companyName; }
    std::optional<PasswordStorageMode> globalPasswordStorage() const override {
        return m_globalPasswordStorage;
    }
    bool keychainAvailable() const override { return m_keychainAvailable; }
    const std::shared_ptr<WorkspacePasswordStorage> &passwordStorage() const {
        return m_collaborators.passwordStorage;
    }
    WorkspaceSection section() const override { return m_section; }
    const QString &selectedProjectId() const { return m_selectedProjectId; }
    const QString &selectedScenarioId() const { return m_selectedScenarioId; }
    const QString &selectedEnvironmentId() const { return m_selectedEnvironmentId; }
    const QString &selectedAccountId() const override { return m_selectedAccountId; }
    const QString &selectedRunId() const { return m_selectedRunId; }
    const QSet<QString> &checkedAccountIds() const override { return m_checkedAccountIds; }
    const QSet<QString> &checkedScenarioIds() const override { return m_checkedScenarioIds; }
    const QSet<QString> &startingScenarioIds() const { return m_runs->startingScenarioIds(); }
    const QString &query() const { return m_query; }
    PrototypeRunState runState() const { return m_runState; }
    bool backupDialogOpen() const { return m_backupDialogOpen; }
    bool loaded() const { return m_loaded; }
    const AppLocalizations &localizations() const override;
    CatalogEditingController *editing() const { return m_editing; }
    RunsController *runsController() const { return m_runs; }
    TransfersController *transfers() const { return m_transfers; }
    ProjectListModel *projectList() const { return m_projectList; }
    EnvironmentListModel *environmentList() const { return m_environmentList; }
    AccountListModel *accountList() const { return m_accountList; }
    ScenarioListModel *scenarioList() const { return m_scenarioList; }
    RunListModel *runList() const { return m_runList; }

    // --- derived values (computed on each read) -----------------------------------------------
    std::optional<WorkspaceProject> projectOrNull() const;
    bool hasProjects() const { return !m_projects.isEmpty(); }
    std::optional<WorkspaceEnvironment> environment() const;
    std::optional<WorkspaceAccount> account() const;
    std::optional<WorkspaceScenario> scenario() const;
    // The current project's live run list; an entry is put in for a project that has none.
    QList<WorkspaceRunInstance> runs();
    std::optional<WorkspaceRunInstance> run();
    bool hasActiveWorkspaceRuns() const override;
    PrototypeRunState runStateForScenario(const QString &scenarioId) const;
    // The templates the scenarios page shows as active: those with a running or preparing run
    // in the current project, and the current one while it is starting.
    QSet<QString> activeScenarioIds() const;

    // --- operations ---------------------------------------------------------------------------
    QCoro::Task<void> loadCatalog();
    // Removes the run directories that an earlier start left when it ended without stopping
    // its runs; loadCatalog starts it once the runs it read are marked stopped. The runs of
    // this start, launched or launching, keep theirs.
    QCoro::Task<void> removeLeftoverRunDirectories();
    WorkspaceCatalogSnapshot currentCatalogSnapshot() const override;
    // Writes the whole catalog; a save requested while another runs waits for it and then
    // writes the catalog as it is at that moment, so the file ends with the newest one.
    QCoro::Task<void> saveCatalog();
    void replaceCurrentProject(const WorkspaceProject &project);
    void selectProject(const WorkspaceProject &project);
    void selectProjectState(const WorkspaceProject &project);
    void clearProjectState();
    void selectSection(WorkspaceSection section);
    // Catalog edits live in the editing controller; these forward to it.
    QCoro::Task<void> selectEnvironment(WorkspaceEnvironment environment);
    QCoro::Task<bool> ensurePasswordStorageChoice() override;
    Q_INVOKABLE void showMessage(const QString &text) override;
    QCoro::Task<void> showAboutLegalDialog();
    // True only when the user confirms the deletion described.
    QCoro::Task<bool> showDeleteConfirmation(QString message, QString title);

    // How the state waits for the first frame; the entry gives the window's.
    void setAfterNextFrame(AfterNextFrame afterNextFrame) {
        m_collaborators.afterNextFrame = std::move(afterNextFrame);
    }

    // Cancels pending work, starts the save of unsaved notes and the stop of every run without
    // waiting; later operations stop quietly.
    void dispose();
    // Before the app quits: writes unsaved notes (open notes editors included), stops every run
    // and cancels the launches under way, records the stopped runs and waits for the last save,
    // then disposes. When the notes cannot be written and keepOpenWhenNotesFail is set, it
    // changes nothing else, says so in a notice and completes with false. Never fails.
    QCoro::Task<bool> shutDown(bool keepOpenWhenNotesFail = false);

    // --- what the views call ------------------------------------------------------------------
    Q_INVOKABLE void selectSectionByIndex(int section);
    Q_INVOKABLE void selectProjectById(const QString &projectId);
    Q_INVOKABLE void setQuery(const QString &query);
    Q_INVOKABLE void openAboutLegalDialog();

    // --- what the views read ------------------------------------------------------------------
    int sectionIndex() const { return int(m_section); }
    QString sectionName() const { return toName(m_section); }
    QVariantMap currentProjectItem() const;
    QVariantMap currentEnvironmentItem() const;
    bool showsEnvironmentSelector() const { return environment().has_value(); }
    QVariantList sectionItems() const;
    QString topBarTitle() const;
    QString topBarIcon() const;
    int runCount() const;
    int sectionListCount() const;
    QString sectionTitleText() const;
    QString sectionSummaryText() const;
    QString searchHintText() const;
    QString scenarioCountLabel() const;
    QString roleCountLabel() const;
    bool launchOverlayVisible() const { return !startingScenarioIds().isEmpty(); }
    // The roles of the current template, for the launch overlay's line.
    int launchRoleCount() const;
    QString launchOverlayTitle() const;
    QString launchOverlayLine() const;
    const QString &message() const { return m_message; }
    int messageSerial() const { return m_messageSerial; }

signals:
    void catalogChanged();
    void selectionChanged();
    void sectionChanged();
    void textsChanged();
    // A new transient notice replaces the one showing.
    void noticeShown();

private:
    // What the editing controller sees.
    std::optional<WorkspaceProject> currentProject() const override { return projectOrNull(); }
    qsizetype projectCount() const override { return m_projects.size(); }
    const QList<WorkspaceProject> &allProjects() const override { return m_projects; }
    void appendProject(const WorkspaceProject &project) override;
    void showProject(const WorkspaceProject &project, WorkspaceSection section) override;
    void setScenarioSelection(const QString &selectedId, const QSet<QString> &checked) override;
    void replaceCurrentRuns(const QList<WorkspaceRunInstance> &runs) override;
    QList<WorkspaceRunInstance> currentRuns() override { return runs(); }
    void removeProject(const QString &projectId) override;
    void setAccountSelection(const QString &selectedId, const QSet<QString> &checked) override;
    std::shared_ptr<WorkspacePasswordStorage> passwords() const override {
        return m_collaborators.passwordStorage;
    }
    void replaceProject(const WorkspaceProject &project) override;
    void selectEnvironmentId(const QString &environmentId) override;
    void setGlobalPasswordStorage(PasswordStorageMode mode) override;
    void setCompanyName(const QString &name) override;
    QCoro::Task<void> save() override { return saveCatalog(); }
    std::shared_ptr<WorkspaceDialogs> dialogs() const override { return m_collaborators.dialogs; }
    bool disposed() const override { return m_disposed; }

    // What the runs controller sees.
    std::optional<WorkspaceEnvironment> currentEnvironment() const override {
        return environment();
    }
    std::optional<QRect> browserWindowArea() const override {
        return m_collaborators.browserWindowArea ? m_collaborators.browserWindowArea()
                                                 : std::nullopt;
    }
    const QString &currentScenarioId() const override { return m_selectedScenarioId; }
    void focusScenario(const QString &scenarioId) override;
    const QString &currentRunId() const override { return m_selectedRunId; }
    void selectRun(const QString &runId) override;
    QList<WorkspaceRunInstance> runsOf(const QString &projectId) override;
    void replaceRunsOf(const QString &projectId, const QList<WorkspaceRunInstance> &runs) override;
    QStringList projectIds() const override;
    void runStateChanged() override;

    // What the transfers controller sees.
    void setBackupDialogOpen(bool open) override;
    QCoro::Task<void> writeCatalogFiles(std::optional<WorkspaceCatalogSnapshot> recovery,
                                        WorkspaceCatalogSnapshot catalog) override;
    void adoptCatalog(const WorkspaceCatalogSnapshot &catalog) override;
    AppLanguage language() const override;
    void setLanguage(const AppLanguage &language) override;

    // Each tells the views and refreshes the lists that depend on it.
    void notifyCatalog();
    void notifySelection();
    void notifySection();
    void refreshLists();
    // The search text of the top bar to the lists that it filters.
    void applyQuery();
    void refreshLanguage();
    QList<WorkspaceRunInstance> &liveRuns(const QString &projectId, const WorkspaceProject *stored);

    Collaborators m_collaborators;
    L10n *m_l10n = nullptr;
    CatalogEditingController *m_editing = nullptr;
    RunsController *m_runs = nullptr;
    TransfersController *m_transfers = nullptr;
    ProjectListModel *m_projectList = nullptr;
    EnvironmentListModel *m_environmentList = nullptr;
    AccountListModel *m_accountList = nullptr;
    ScenarioListModel *m_scenarioList = nullptr;
    RunListModel *m_runList = nullptr;

    QList<WorkspaceProject> m_projects;
    QHash<QString, QList<WorkspaceRunInstance>> m_runsByProject;
    QString m_companyName = QString::fromLatin1(kDefaultCompanyName);
    std::optional<PasswordStorageMode> m_globalPasswordStorage;
    bool m_keychainAvailable = true;
    WorkspaceSection m_section = WorkspaceSection::scenarios;
    QString m_selectedProjectId;
    QString m_selectedScenarioId;
    QString m_selectedEnvironmentId;
    QString m_selectedAccountId;
    QSet<QString> m_checkedAccountIds;
    QSet<QString> m_checkedScenarioIds;
    QString m_selectedRunId;
    QString m_query;
    PrototypeRunState m_runState = PrototypeRunState::idle;
    bool m_backupDialogOpen = false;

    bool m_loaded = false;
    bool m_disposed = false;
    // Catalog saves never overlap.
    std::shared_ptr<SerialQueue> m_saveQueue;
    QString m_message;
    int m_messageSerial = 0;

    // --- accounts page ------------------------------------------------------------------------
    // The rows and ticks are accountList's; accountPage has the labels, the header's count and
    // the inspector's account with the callout for the project's password store.
    Q_PROPERTY(vantrel::AccountPageView *accountPage READ accountPage CONSTANT)

public:
    AccountPageView *accountPage() const { return m_accountPage; }
    // Makes the current project's account with the id current; another id changes nothing.
    Q_INVOKABLE void selectAccountById(const QString &accountId);
    // The ticked accounts of the accounts page become these.
    Q_INVOKABLE void setCheckedAccounts(const QStringList &accountIds);

private:
    // The current account, the ticks and the project's side of the page to the list and view.
    void refreshAccountPage();

    AccountPageView *m_accountPage = new AccountPageView(m_accountList, this);

    // --- scenarios page -----------------------------------------------------------------------
    // The rows, ticks and active templates are scenarioList's; scenarioPage has the labels, the
    // header's counts, the empty page and the detail panel's template with its launch button.
    Q_PROPERTY(vantrel::ScenarioPageView *scenarioPage READ scenarioPage CONSTANT)

public:
    ScenarioPageView *scenarioPage() const { return m_scenarioPage; }
    // Makes the current project's template with the id current and takes its launch state;
    // another id changes nothing.
    Q_INVOKABLE void selectScenarioById(const QString &scenarioId);
    // The ticked templates of the scenarios page become these.
    Q_INVOKABLE void setCheckedScenarios(const QStringList &scenarioIds);
    // The buttons of the page's empty state, as the page view says what they do.
    Q_INVOKABLE void activateScenarioEmptyPrimary();
    Q_INVOKABLE void activateScenarioEmptySecondary();

private:
    // The current template, the ticks, the active templates and the launch state to the list
    // and the page's view (workspace_screen_state_scenarios.cpp).
    void refreshScenarioPage();
    void runScenarioEmptyAction(ScenarioPageView::EmptyAction action);

    ScenarioPageView *m_scenarioPage = new ScenarioPageView(m_scenarioList, this);

    // --- runs page ----------------------------------------------------------------------------
    // The rows and the current row are runList's; runPage has the labels, the header's count,
    // the detail panel's run with its notes editor, and reports the editor's changes to the
    // run operations.
    Q_PROPERTY(vantrel::RunPageView *runPage READ runPage CONSTANT)

public:
    RunPageView *runPage() const { return m_runPage; }
    // Makes the current project's run with the id current; another id changes nothing.
    Q_INVOKABLE void selectRunById(const QString &runId);

private:
    // The current run and its notes' state to the list and the page's view
    // (workspace_screen_state_runs.cpp).
    void refreshRunPage();
    // The page's view, following the interface language and giving its notes edits to the run
    // operations.
    RunPageView *createRunPage();

    RunPageView *m_runPage = createRunPage();
};

} // namespace vantrel
