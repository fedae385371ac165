/*
 * Holds the state behind the main screen: the projects, the live runs of each project, the current
 * selection and search, and the list models that show them. Controllers for editing, runs and file
 * transfers work on this state through the methods here. A change usually goes into the members
 * first and then through one of the notify methods, which refresh the models and emit the signals.
 * Runs are kept apart from their projects in m_runsByProject and are merged back when a snapshot
 * is taken. Catalog writes wait their turn in one queue, and an ordinary save writes nothing until
 * loadCatalog has filled the state.
 */
#include "workspace_screen_state.h"

#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/presentation/texts/run_display_texts.h"
#include "kit/l10n/l10n_scope.h"
#include "platform/serial_queue.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace vantrel {

namespace {

// Runs left running by the last session cannot be tracked any more; a blank scenario name is
// filled in from the project's scenario of that id.
QList<WorkspaceRunInstance> loadedRuns(const WorkspaceProject &project) {
    QList<WorkspaceRunInstance> runs;
    runs.reserve(project.runs().size());
    // Each run is taken by value, so the corrections below leave the project's own list as it was
    // stored.
    for (WorkspaceRunInstance run : project.runs()) {
        if (!run.scenarioName || run.scenarioName->trimmed().isEmpty()) {
            const std::optional<WorkspaceScenario> scenario = project.scenarioById(run.scenarioId);
            // When the scenario no longer exists the name becomes none, even where it was a string
            // of spaces, so a missing name has one form afterwards.
            run.scenarioName = scenario ? std::optional<QString>(scenario->name) : std::nullopt;
        }
        // Only the status running is rewritten; a run with another status keeps it.
        if (run.status == RunInstanceStatus::running)
            run.status = RunInstanceStatus::stopped;
        runs.append(std::move(run));
    }
    return runs;
}

} // namespace

// The controllers receive *this while the state is still being built, so their constructors may
// keep the reference but must not call back into it. The lists, the default password storage and
// the language are set up after them.
WorkspaceScreenState::WorkspaceScreenState(Collaborators collaborators, QObject *parent)
    : QObject(parent)
    , m_collaborators(std::move(collaborators))
    , m_l10n(m_collaborators.l10n ? m_collaborators.l10n : new L10n(this))
    , m_editing(new CatalogEditingController(*this, this))
    , m_runs(new RunsController(*this,
                                m_collaborators.browserRunner
                                    ? m_collaborators.browserRunner
                                    : std::make_shared<LocalBrowserRunner>(),
                                this))
    , m_transfers(new TransfersController(*this, m_collaborators.files, this))
    , m_projectList(new ProjectListModel(this))
    , m_environmentList(new EnvironmentListModel(this))
    , m_accountList(new AccountListModel(this))
    , m_scenarioList(new ScenarioListModel(this))
    , m_runList(new RunListModel(this))
    , m_saveQueue(SerialQueue::create()) {
    connect(m_runs, &RunsController::notesStateChanged, this, [this] { refreshRunPage(); });
    // The default is filled in after the controllers exist, so a controller has to ask for the
    // storage when it needs it and not while it is constructed.
    if (!m_collaborators.passwordStorage)
        m_collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>();
    connect(m_l10n, &L10n::languageChanged, this, &WorkspaceScreenState::refreshLanguage);
    // The connection above reports later changes only, so the language already in force is handed
    // to the models once here.
    refreshLanguage();
}

const AppLocalizations &WorkspaceScreenState::localizations() const {
    return m_l10n->localizations();
}

// The child objects are still alive at this point, since QObject deletes them after this body, so
// dispose can still reach the runs controller.
WorkspaceScreenState::~WorkspaceScreenState() {
    dispose();
}

// Falls back to the first project when the selected id matches none, so the result is empty only
// when there are no projects. The result is a copy: a change to it reaches the state only through
// replaceCurrentProject or replaceProject.
std::optional<WorkspaceProject> WorkspaceScreenState::projectOrNull() const {
    for (const WorkspaceProject &project : m_projects) {
        if (project.id() == m_selectedProjectId)
            return project;
    }
    if (m_projects.isEmpty())
        return std::nullopt;
    return m_projects.first();
}

// Looks up the selected environment in the current project and falls back to its first one, unlike
// account and scenario below, which return none when the selected id matches nothing.
std::optional<WorkspaceEnvironment> WorkspaceScreenState::environment() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project)
        return std::nullopt;
    if (auto match = project->environmentById(m_selectedEnvironmentId))
        return match;
    if (project->environments().isEmpty())
        return std::nullopt;
    return project->environments().first();
}

std::optional<WorkspaceAccount> WorkspaceScreenState::account() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return project ? project->accountById(m_selectedAccountId) : std::nullopt;
}

std::optional<WorkspaceScenario> WorkspaceScreenState::scenario() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return project ? project->scenarioById(m_selectedScenarioId) : std::nullopt;
}

// Returns the live list of a project and creates it on first use, from the stored runs when a
// project is given and empty otherwise. The reference points into m_runsByProject, so it must not
// be held across a change to that map.
QList<WorkspaceRunInstance> &WorkspaceScreenState::liveRuns(const QString &projectId,
                                                            const WorkspaceProject *stored) {
    auto entry = m_runsByProject.find(projectId);
    if (entry == m_runsByProject.end())
        entry = m_runsByProject.insert(projectId,
                                       stored ? stored->runs() : QList<WorkspaceRunInstance>());
    return entry.value();
}

QList<WorkspaceRunInstance> WorkspaceScreenState::runs() {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project)
        return {};
    // The null pointer means that a missing entry is created empty here and not filled from the
    // project. That insertion is also why this method cannot be const.
    return liveRuns(project->id(), nullptr);
}

// The selected run, or the first of the list when the selected id is not in it, for example after
// the runs were replaced.
std::optional<WorkspaceRunInstance> WorkspaceScreenState::run() {
    const QList<WorkspaceRunInstance> list = runs();
    for (const WorkspaceRunInstance &candidate : list) {
        if (candidate.id == m_selectedRunId)
            return candidate;
    }
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

// Covers the runs of all projects, not just the selected one, and also launches that are still
// starting. An entry left in m_runsByProject for a removed project would be counted too, which is
// why removeProject drops it.
bool WorkspaceScreenState::hasActiveWorkspaceRuns() const {
    if (!startingScenarioIds().isEmpty())
        return true;
    for (const QList<WorkspaceRunInstance> &list : m_runsByProject) {
        for (const WorkspaceRunInstance &candidate : list) {
            if (runCountsAsActive(candidate, m_runs->launchingRunIds()))
                return true;
        }
    }
    return false;
}

// Starting wins over running, so a scenario that has a running run and is being launched again
// reports starting. Runs are looked up in the current project only, and a run that is neither
// running nor covered by startingScenarioIds leaves the result idle.
PrototypeRunState WorkspaceScreenState::runStateForScenario(const QString &scenarioId) const {
    if (startingScenarioIds().contains(scenarioId))
        return PrototypeRunState::starting;
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (project) {
        // Reads with value(), which gives an empty list for an unknown project and adds no entry,
        // so the method can stay const.
        for (const WorkspaceRunInstance &candidate : m_runsByProject.value(project->id())) {
            if (candidate.scenarioId == scenarioId &&
                candidate.status == RunInstanceStatus::running)
                return PrototypeRunState::running;
        }
    }
    return PrototypeRunState::idle;
}

QSet<QString> WorkspaceScreenState::activeScenarioIds() const {
    QSet<QString> active;
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (project) {
        for (const WorkspaceRunInstance &candidate : m_runsByProject.value(project->id())) {
            if (runCountsAsActive(candidate, m_runs->launchingRunIds()))
                active.insert(candidate.scenarioId);
        }
    }
    // The selected scenario counts as active from the moment its launch begins, even when no run
    // in the list represents it yet.
    if (m_runState == PrototypeRunState::starting && !m_selectedScenarioId.isEmpty())
        active.insert(m_selectedScenarioId);
    return active;
}

int WorkspaceScreenState::launchRoleCount() const {
    const std::optional<WorkspaceScenario> current = scenario();
    return current ? int(current->accountIds().size()) : 0;
}

QString WorkspaceScreenState::launchOverlayTitle() const {
    return localizations().translate("WorkspaceScreenState", "Starting browser");
}

QString WorkspaceScreenState::launchOverlayLine() const {
    return localizations().translate("WorkspaceScreenState",
                                     "Opening %n role windows. Please wait…", nullptr,
                                     int(launchRoleCount()));
}

// The focused scenario loses its check mark while the other checks stay. The run state is stored
// per selection, so it has to be computed again for the new scenario before the notification.
void WorkspaceScreenState::focusScenario(const QString &scenarioId) {
    m_selectedScenarioId = scenarioId;
    m_checkedScenarioIds.remove(scenarioId);
    m_runState = runStateForScenario(scenarioId);
    notifySelection();
}

void WorkspaceScreenState::selectRun(const QString &runId) {
    if (m_selectedRunId == runId)
        return;
    m_selectedRunId = runId;
    notifySelection();
}

QList<WorkspaceRunInstance> WorkspaceScreenState::runsOf(const QString &projectId) {
    for (const WorkspaceProject &project : std::as_const(m_projects)) {
        if (project.id() == projectId)
            return liveRuns(projectId, &project);
    }
    return {};
}

QStringList WorkspaceScreenState::projectIds() const {
    QStringList ids;
    ids.reserve(m_projects.size());
    for (const WorkspaceProject &project : m_projects)
        ids.append(project.id());
    return ids;
}

void WorkspaceScreenState::replaceRunsOf(const QString &projectId,
                                         const QList<WorkspaceRunInstance> &runs) {
    const bool known = std::any_of(m_projects.cbegin(), m_projects.cend(),
                                   [&](const auto &project) { return project.id() == projectId; });
    // A result can arrive for a project that has been removed meanwhile. Inserting it would bring
    // back an entry without a project, which hasActiveWorkspaceRuns would still count.
    if (!known)
        return;
    m_runsByProject.insert(projectId, runs);
    m_runState = runStateForScenario(m_selectedScenarioId);
    notifyCatalog();
}

// m_runState is a stored value that does not follow the runs by itself, so it is computed again
// here before the lists and the signals go out.
void WorkspaceScreenState::runStateChanged() {
    m_runState = runStateForScenario(m_selectedScenarioId);
    notifyCatalog();
}

// Waits for the catalog and the password store check first and then fills the state without
// another wait, so the screen goes from empty to full in one step. If the load throws, m_loaded
// stays false and saveCatalog keeps writing nothing.
QCoro::Task<void> WorkspaceScreenState::loadCatalog() {
    QPointer<WorkspaceScreenState> self(this);
    const WorkspaceCatalogStore store = m_collaborators.catalogStore;
    WorkspaceCatalogLoadResult result = co_await store.load();
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_collaborators.passwordStorage;
    const bool keychainAvailable = co_await passwords->isSystemStoreAvailable();
    if (!self || m_disposed)
        co_return;

    m_keychainAvailable = keychainAvailable;
    if (!result.catalog) {
        m_globalPasswordStorage = std::nullopt;
    } else {
        const WorkspaceCatalogSnapshot &catalog = *result.catalog;
        m_companyName = catalog.companyName;
        m_globalPasswordStorage = catalog.defaultPasswordStorage;
        m_projects = catalog.projects;
        m_runsByProject.clear();
        for (const WorkspaceProject &project : m_projects)
            m_runsByProject.insert(project.id(), loadedRuns(project));
    }
    if (m_projects.isEmpty())
        clearProjectState();
    else
        selectProjectState(m_projects.first());
    // Set with or without a catalog: on a first start the empty workspace is the real one, and
    // saves have to work from here on.
    m_loaded = true;
    notifyCatalog();
    // What an interrupted move of passwords left behind goes now; it waits for no one.
    if (result.catalog)
        detachOperation(passwords->removeStaleCopies(
            WorkspacePasswordStorage::placementsOf(m_projects, m_globalPasswordStorage)));
    // So do the run directories of the runs just marked stopped, with or without a catalog.
    detachOperation(removeLeftoverRunDirectories());

    // The notice gives the bare file name without its folder. It can come together with the
    // question for a password storage below, because a file that was set aside may leave no
    // catalog.
    if (!result.setAsideFile.isEmpty()) {
        const QString name = QFileInfo(result.setAsideFile).fileName();
        showMessage(localizations()
                        .translate("WorkspaceScreenState",
                                   "The workspace data could not be read. It was kept as %1 and "
                                   "an empty workspace was started.")
                        .arg(name));
    }
    // Without a catalog no password storage has been chosen, so the user is asked once the screen
    // has had a frame to appear. The state may be gone by then, hence the check inside the
    // callback. When no afterNextFrame is supplied, the question is not asked here.
    if (!result.catalog && m_collaborators.afterNextFrame) {
        m_collaborators.afterNextFrame([self] {
            if (self && !self->m_disposed)
                detachOperation(self->ensurePasswordStorageChoice());
        });
    }
}

void WorkspaceScreenState::setBackupDialogOpen(bool open) {
    if (open == m_backupDialogOpen)
        return;
    m_backupDialogOpen = open;
    notifyCatalog();
}

// Writes the catalog it is given, whereas saveCatalog writes what the state holds at its turn: a
// restore stores the new catalog before adoptCatalog puts it into the state.
QCoro::Task<void> WorkspaceScreenState::writeCatalogFiles(
    std::optional<WorkspaceCatalogSnapshot> recovery, WorkspaceCatalogSnapshot catalog) {
    // In the line of ordinary saves, so that none of them overwrites the new catalog with the
    // old one afterwards.
    QPointer<WorkspaceScreenState> self(this);
    // The queue, and further down the store, are local copies, so they outlive the state if it is
    // destroyed during a wait.
    const std::shared_ptr<SerialQueue> queue = m_saveQueue;
    co_await SerialQueue::turn(queue);
    const SerialQueue::Release release(queue);
    if (!self)
        co_return;
    const WorkspaceCatalogStore store = m_collaborators.catalogStore;
    // The recovery snapshot goes first: if writing it throws, the line that replaces the catalog
    // file is not reached.
    if (recovery)
        co_await store.saveRecoverySnapshot(std::move(*recovery));
    co_await store.save(std::move(catalog));
}

// Replaces the whole workspace in memory without writing anything. The runs pass through
// loadedRuns as after a start, so a run marked running becomes stopped; no run of the old
// workspace should still be live at this point.
void WorkspaceScreenState::adoptCatalog(const WorkspaceCatalogSnapshot &catalog) {
    const QString previous = m_selectedProjectId;
    m_companyName = catalog.companyName;
    m_globalPasswordStorage = catalog.defaultPasswordStorage;
    m_projects = catalog.projects;
    m_runsByProject.clear();
    for (const WorkspaceProject &project : m_projects)
        m_runsByProject.insert(project.id(), loadedRuns(project));
    if (m_projects.isEmpty()) {
        clearProjectState();
    } else {
        // Only the choice of project survives. Even when the same project is kept,
        // selectProjectState resets its scenario, environment, account, checks and search to their
        // starting values.
        const auto kept = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                       [&](const auto &project) { return project.id() == previous; });
        selectProjectState(kept != m_projects.cend() ? *kept : m_projects.first());
    }
    notifyCatalog();
    notifySelection();
}

AppLanguage WorkspaceScreenState::language() const {
    return localizations().language();
}

void WorkspaceScreenState::setLanguage(const AppLanguage &language) {
    if (m_l10n)
        m_l10n->setLanguage(language);
}

// The runs inside m_projects can be out of date, so the live list takes their place. If a project
// was stored with 2 runs and a third was started since, its live list has 3 and the snapshot gets
// 3. A project without a live entry keeps its stored runs, but an empty live entry yields an empty
// list.
WorkspaceCatalogSnapshot WorkspaceScreenState::currentCatalogSnapshot() const {
    WorkspaceCatalogSnapshot snapshot;
    snapshot.companyName = m_companyName;
    snapshot.defaultPasswordStorage = m_globalPasswordStorage;
    for (const WorkspaceProject &project : m_projects) {
        const auto live = m_runsByProject.constFind(project.id());
        snapshot.projects.append(live == m_runsByProject.cend()
                                     ? project.copyWith({})
                                     : project.copyWith({.runs = live.value()}));
    }
    return snapshot;
}

// Errors from the store pass to whoever awaits the task. A return without a write, because the
// state is gone or not loaded, looks the same to the caller as a finished save.
QCoro::Task<void> WorkspaceScreenState::saveCatalog() {
    QPointer<WorkspaceScreenState> self(this);
    const std::shared_ptr<SerialQueue> queue = m_saveQueue;
    co_await SerialQueue::turn(queue);
    const SerialQueue::Release release(queue);
    // Until the catalog has been read, what the state holds is the empty start, not the
    // workspace: writing it (leaving at once after the start) would replace the file with it.
    if (!self || !m_loaded)
        co_return;
    // The catalog is taken when this save starts, after any earlier one has finished, so the
    // file ends with the newest catalog.
    const WorkspaceCatalogStore store = m_collaborators.catalogStore;
    WorkspaceCatalogSnapshot snapshot = currentCatalogSnapshot();
    co_await store.save(std::move(snapshot));
}

// Replaces whichever project has the same id, selected or not, and ignores an unknown id. It sends
// no notification, so the caller has to follow with one; replaceProject does both. Runs inside the
// given project do not reach the live list.
void WorkspaceScreenState::replaceCurrentProject(const WorkspaceProject &project) {
    for (WorkspaceProject &candidate : m_projects) {
        if (candidate.id() == project.id()) {
            candidate = project;
            return;
        }
    }
}

void WorkspaceScreenState::replaceProject(const WorkspaceProject &project) {
    replaceCurrentProject(project);
    notifyCatalog();
}

void WorkspaceScreenState::selectEnvironmentId(const QString &environmentId) {
    m_selectedEnvironmentId = environmentId;
    notifySelection();
}

void WorkspaceScreenState::setGlobalPasswordStorage(PasswordStorageMode mode) {
    m_globalPasswordStorage = mode;
    notifyCatalog();
}

// Selects the first remaining project, whichever one was selected before. The section is announced
// as well, because clearProjectState may have moved it back to the scenarios.
void WorkspaceScreenState::removeProject(const QString &projectId) {
    m_projects.erase(
        std::remove_if(m_projects.begin(), m_projects.end(),
                       [&](const WorkspaceProject &project) { return project.id() == projectId; }),
        m_projects.end());
    m_runsByProject.remove(projectId);
    if (m_projects.isEmpty())
        clearProjectState();
    else
        selectProjectState(m_projects.first());
    notifyCatalog();
    emit sectionChanged();
}

QCoro::Task<bool> WorkspaceScreenState::showDeleteConfirmation(QString message, QString title) {
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_collaborators.dialogs;
    // Without dialogs nobody can confirm, so the answer is no and nothing gets deleted.
    if (!dialogs)
        co_return false;
    // Named, not braced in the call: g++ 12 destroys a braced argument of a coroutine twice.
    DeleteConfirmationRequest request{std::move(title), std::move(message)};
    co_return co_await dialogs->confirmDeletion(std::move(request));
}

void WorkspaceScreenState::setAccountSelection(const QString &selectedId,
                                               const QSet<QString> &checked) {
    m_selectedAccountId = selectedId;
    m_checkedAccountIds = checked;
    notifySelection();
}

void WorkspaceScreenState::appendProject(const WorkspaceProject &project) {
    m_projects.append(project);
    // The empty run list must be inserted before the project is selected; otherwise
    // selectProjectState would fill the entry from the runs stored in the given project.
    m_runsByProject.insert(project.id(), {});
    selectProjectState(project);
    m_section = WorkspaceSection::scenarios;
    notifyCatalog();
    notifySection();
}

// Notifies the selection before the section, because notifySection does not refill the lists and
// they would still show the previous project.
void WorkspaceScreenState::showProject(const WorkspaceProject &project, WorkspaceSection section) {
    selectProjectState(project);
    m_section = section;
    notifySelection();
    notifySection();
}

void WorkspaceScreenState::setScenarioSelection(const QString &selectedId,
                                                const QSet<QString> &checked) {
    m_selectedScenarioId = selectedId;
    m_checkedScenarioIds = checked;
    m_runState = runStateForScenario(selectedId);
    notifySelection();
}

void WorkspaceScreenState::replaceCurrentRuns(const QList<WorkspaceRunInstance> &runs) {
    // With no project selected the runs would be stored under an empty id.
    if (m_selectedProjectId.isEmpty())
        return;
    m_runsByProject.insert(m_selectedProjectId, runs);
    m_runState = runStateForScenario(m_selectedScenarioId);
    notifyCatalog();
}

void WorkspaceScreenState::setCompanyName(const QString &name) {
    m_companyName = name;
    notifyCatalog();
}

void WorkspaceScreenState::selectProject(const WorkspaceProject &project) {
    selectProjectState(project);
    notifySelection();
}

// Resets the whole selection to the first entries of the project and sends no signal, so callers
// notify afterwards. The project must already be in m_projects, since the run state below is
// worked out through projectOrNull.
void WorkspaceScreenState::selectProjectState(const WorkspaceProject &project) {
    m_selectedProjectId = project.id();
    m_selectedScenarioId =
        project.scenarios().isEmpty() ? QString() : project.scenarios().first().id;
    const std::optional<WorkspaceEnvironment> environment = project.defaultEnvironment();
    m_selectedEnvironmentId = environment ? environment->id : QString();
    m_selectedAccountId = project.accounts().isEmpty() ? QString() : project.accounts().first().id;
    m_checkedAccountIds.clear();
    m_checkedScenarioIds.clear();
    // Selecting a project also makes sure it has a live list, taken from its stored runs when
    // there is none yet.
    const QList<WorkspaceRunInstance> &list = liveRuns(project.id(), &project);
    m_selectedRunId = list.isEmpty() ? QString() : list.first().id;
    m_runState = runStateForScenario(m_selectedScenarioId);
    m_query.clear();
}

// The state for a workspace without projects. The section returns to the scenarios because
// selectSection refuses to change it while there are no projects.
void WorkspaceScreenState::clearProjectState() {
    m_section = WorkspaceSection::scenarios;
    m_selectedProjectId.clear();
    m_selectedScenarioId.clear();
    m_selectedEnvironmentId.clear();
    m_selectedAccountId.clear();
    m_selectedRunId.clear();
    m_query.clear();
    m_checkedAccountIds.clear();
    m_checkedScenarioIds.clear();
    m_runState = PrototypeRunState::idle;
}

void WorkspaceScreenState::selectSection(WorkspaceSection section) {
    if (m_projects.isEmpty())
        return;
    m_section = section;
    m_query.clear();
    // Check marks last only while their own section is shown: going from accounts to runs clears
    // the checked accounts, so a later action cannot hit rows that are out of sight.
    if (section != WorkspaceSection::accounts)
        m_checkedAccountIds.clear();
    if (section != WorkspaceSection::scenarios)
        m_checkedScenarioIds.clear();
    notifySection();
}

QCoro::Task<void> WorkspaceScreenState::selectEnvironment(WorkspaceEnvironment environment) {
    return m_editing->selectEnvironment(std::move(environment));
}

QCoro::Task<bool> WorkspaceScreenState::ensurePasswordStorageChoice() {
    return m_editing->ensurePasswordStorageChoice();
}

void WorkspaceScreenState::showMessage(const QString &text) {
    m_message = text;
    // The serial changes even when the same text is shown twice in a row, so the second notice can
    // be told from the first.
    ++m_messageSerial;
    emit noticeShown();
}

QCoro::Task<void> WorkspaceScreenState::showAboutLegalDialog() {
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_collaborators.dialogs;
    if (dialogs)
        co_await dialogs->showAboutLegal();
}

void WorkspaceScreenState::dispose() {
    // Operations that are still waiting see this after their wait and stop quietly.
    if (m_disposed)
        return;
    // Runs before the flag is set, so the runs controller still finds a state that does not count
    // as disposed.
    m_runs->dispose();
    m_disposed = true;
}

// Returns true when the window may close, also when the state was already disposed or went away
// during the wait.
QCoro::Task<bool> WorkspaceScreenState::shutDown(bool keepOpenWhenNotesFail) {
    QPointer<WorkspaceScreenState> self(this);
    if (m_disposed)
        co_return true;
    const bool done = co_await m_runs->shutDown(keepOpenWhenNotesFail);
    if (!self)
        co_return true;
    // The state is not marked disposed here, so the workspace stays usable and closing can be
    // tried again.
    if (!done) {
        showMessage(localizations().translate(
            "WorkspaceScreenState", "The notes could not be saved. Close the window again to quit "
                                    "without them."));
        co_return false;
    }
    // After this the dispose call in the destructor returns at once and does not dispose the runs
    // controller a second time.
    m_disposed = true;
    co_return true;
}

void WorkspaceScreenState::selectSectionByIndex(int section) {
    // The number is checked before the cast, so that a value such as -1 is ignored and does not
    // become a section that does not exist.
    if (section < int(WorkspaceSection::scenarios) || section > int(WorkspaceSection::runs))
        return;
    selectSection(WorkspaceSection(section));
}

void WorkspaceScreenState::selectProjectById(const QString &projectId) {
    for (const WorkspaceProject &project : m_projects) {
        if (project.id() == projectId) {
            selectProject(project);
            return;
        }
    }
}

// Typing only filters the rows that are already there; the lists are not filled again. The same
// text returns early and emits nothing.
void WorkspaceScreenState::setQuery(const QString &query) {
    if (m_query == query)
        return;
    m_query = query;
    applyQuery();
    emit selectionChanged();
}

void WorkspaceScreenState::openAboutLegalDialog() {
    detachOperation(showAboutLegalDialog());
}

// For changes to the data itself. It emits the selection signal too, because a changed project can
// alter what the selected ids resolve to.
void WorkspaceScreenState::notifyCatalog() {
    refreshLists();
    emit catalogChanged();
    emit selectionChanged();
    emit textsChanged();
}

void WorkspaceScreenState::notifySelection() {
    refreshLists();
    emit selectionChanged();
    emit textsChanged();
}

// Skips refreshLists because a change of section alone leaves the rows as they are; only the
// filter and the pages follow.
void WorkspaceScreenState::notifySection() {
    // A new section starts with an empty search.
    applyQuery();
    refreshAccountPage();
    refreshScenarioPage();
    refreshRunPage();
    emit sectionChanged();
    emit selectionChanged();
    emit textsChanged();
}

void WorkspaceScreenState::refreshLists() {
    const std::optional<WorkspaceProject> project = projectOrNull();
    // Passes the id of the project in effect and not m_selectedProjectId, so the marked entry is
    // right when projectOrNull fell back to the first one.
    m_projectList->setProjects(m_projects, project ? project->id() : QString());
    if (!project) {
        m_environmentList->setEnvironments({}, QString());
        m_accountList->setAccounts({});
        m_scenarioList->setScenarios({}, {}, std::nullopt);
        m_runList->setRuns({}, nullptr);
    } else {
        const std::optional<WorkspaceEnvironment> current = environment();
        m_environmentList->setEnvironments(project->environments(),
                                           current ? current->id : QString());
        m_accountList->setAccounts(project->accounts(), project->scenarios());
        m_scenarioList->setScenarios(project->scenarios(), project->accounts(), current);
        // The pointer refers to the local copy of the project and is valid only until this method
        // returns.
        m_runList->setRuns(m_runsByProject.value(project->id()), &*project);
    }
    refreshAccountPage();
    refreshScenarioPage();
    refreshRunPage();
    // The search is handed over again after the refill, which also brings a search that
    // selectProjectState has just cleared to the lists.
    applyQuery();
}

void WorkspaceScreenState::applyQuery() {
    m_accountList->setQuery(m_query);
    m_scenarioList->setQuery(m_query);
    m_runList->setQuery(m_query);
}

// Passes the language to the models first and emits afterwards, so whoever reads them on the
// signal gets texts in the new language. The selection signal is sent as well, though the selected
// ids stay the same.
void WorkspaceScreenState::refreshLanguage() {
    const AppLanguage language = m_l10n->language();
    m_projectList->setLanguage(language);
    m_environmentList->setLanguage(language);
    m_accountList->setLanguage(language);
    m_scenarioList->setLanguage(language);
    m_runList->setLanguage(language);
    m_accountPage->setLanguage(language);
    emit textsChanged();
    emit selectionChanged();
}

} // namespace vantrel
