#include "workspace_screen_state.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QPointer>

#include <exception>

namespace vantrel {

namespace {

// Starts an operation whose caller does not wait. An error ends the operation; it has already
// left the change in memory and shows nothing to the user.
QCoro::Task<void> detach(QCoro::Task<void> task) {
    try {
        co_await task;
    } catch (const std::exception &error) {
        qWarning("A workspace operation ended with an error: %s", error.what());
    }
}

QCoro::Task<void> detachBool(QCoro::Task<bool> task) {
    try {
        co_await task;
    } catch (const std::exception &error) {
        qWarning("A workspace operation ended with an error: %s", error.what());
    }
}

// Runs left running by the last session cannot be tracked any more; a blank scenario name is
// filled in from the project's scenario of that id.
QList<WorkspaceRunInstance> loadedRuns(const WorkspaceProject &project) {
    QList<WorkspaceRunInstance> runs;
    runs.reserve(project.runs().size());
    for (WorkspaceRunInstance run : project.runs()) {
        if (!run.scenarioName || run.scenarioName->trimmed().isEmpty()) {
            const std::optional<WorkspaceScenario> scenario = project.scenarioById(run.scenarioId);
            run.scenarioName = scenario ? std::optional<QString>(scenario->name) : std::nullopt;
        }
        if (run.status == RunInstanceStatus::running)
            run.status = RunInstanceStatus::stopped;
        runs.append(std::move(run));
    }
    return runs;
}

} // namespace

WorkspaceScreenState::WorkspaceScreenState(Collaborators collaborators, QObject *parent)
    : QObject(parent)
    , m_collaborators(std::move(collaborators))
    , m_localizations(appLocalizationsFor(AppLanguage::english)) {
    if (!m_collaborators.passwordStorage)
        m_collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>();
}

WorkspaceScreenState::~WorkspaceScreenState() {
    dispose();
}

std::optional<WorkspaceProject> WorkspaceScreenState::projectOrNull() const {
    for (const WorkspaceProject &project : m_projects) {
        if (project.id() == m_selectedProjectId)
            return project;
    }
    if (m_projects.isEmpty())
        return std::nullopt;
    return m_projects.first();
}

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
    return liveRuns(project->id(), nullptr);
}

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

bool WorkspaceScreenState::hasActiveWorkspaceRuns() const {
    if (!m_startingScenarioIds.isEmpty())
        return true;
    for (const QList<WorkspaceRunInstance> &list : m_runsByProject) {
        for (const WorkspaceRunInstance &candidate : list) {
            if (candidate.isActive())
                return true;
        }
    }
    return false;
}

PrototypeRunState WorkspaceScreenState::runStateForScenario(const QString &scenarioId) const {
    if (m_startingScenarioIds.contains(scenarioId))
        return PrototypeRunState::starting;
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (project) {
        for (const WorkspaceRunInstance &candidate : m_runsByProject.value(project->id())) {
            if (candidate.scenarioId == scenarioId &&
                candidate.status == RunInstanceStatus::running)
                return PrototypeRunState::running;
        }
    }
    return PrototypeRunState::idle;
}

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
    m_loaded = true;
    rebuild();

    if (!result.setAsideFile.isEmpty()) {
        const QString name = QFileInfo(result.setAsideFile).fileName();
        showMessage(m_localizations->pick(
            QStringLiteral("The workspace data could not be read. It was kept as %1 and an empty "
                           "workspace was started.")
                .arg(name),
            QStringLiteral("无法读取工作区数据，原文件已保留为 %1，已使用空白工作区启动。")
                .arg(name)));
    }
    if (!result.catalog && m_collaborators.afterNextFrame) {
        m_collaborators.afterNextFrame([self] {
            if (self && !self->m_disposed)
                detachBool(self->ensurePasswordStorageChoice());
        });
    }
}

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

QCoro::Task<void> WorkspaceScreenState::saveCatalog() {
    QPointer<WorkspaceScreenState> self(this);
    while (m_saving) {
        co_await qCoro(this, &WorkspaceScreenState::saveFinished);
        if (!self)
            co_return;
    }
    m_saving = true;
    // The catalog is taken when this save starts, after any earlier one has finished.
    const WorkspaceCatalogStore store = m_collaborators.catalogStore;
    WorkspaceCatalogSnapshot snapshot = currentCatalogSnapshot();
    std::exception_ptr error;
    try {
        co_await store.save(std::move(snapshot));
    } catch (...) {
        error = std::current_exception();
    }
    if (self) {
        m_saving = false;
        emit saveFinished();
    }
    if (error)
        std::rethrow_exception(error);
}

void WorkspaceScreenState::replaceCurrentProject(const WorkspaceProject &project) {
    for (WorkspaceProject &candidate : m_projects) {
        if (candidate.id() == project.id()) {
            candidate = project;
            return;
        }
    }
}

void WorkspaceScreenState::selectProject(const WorkspaceProject &project) {
    selectProjectState(project);
    rebuild();
}

void WorkspaceScreenState::selectProjectState(const WorkspaceProject &project) {
    m_selectedProjectId = project.id();
    m_selectedScenarioId =
        project.scenarios().isEmpty() ? QString() : project.scenarios().first().id;
    const std::optional<WorkspaceEnvironment> environment = project.defaultEnvironment();
    m_selectedEnvironmentId = environment ? environment->id : QString();
    m_selectedAccountId = project.accounts().isEmpty() ? QString() : project.accounts().first().id;
    m_checkedAccountIds.clear();
    m_checkedScenarioIds.clear();
    const QList<WorkspaceRunInstance> &list = liveRuns(project.id(), &project);
    m_selectedRunId = list.isEmpty() ? QString() : list.first().id;
    m_runState = runStateForScenario(m_selectedScenarioId);
    m_query.clear();
}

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
    if (section != WorkspaceSection::accounts)
        m_checkedAccountIds.clear();
    if (section != WorkspaceSection::scenarios)
        m_checkedScenarioIds.clear();
    rebuild();
}

QCoro::Task<void> WorkspaceScreenState::selectEnvironment(WorkspaceEnvironment environment) {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project || !project->environmentById(environment.id))
        co_return;
    m_selectedEnvironmentId = environment.id;
    replaceCurrentProject(project->copyWith({.defaultEnvironmentId = environment.id}));
    rebuild();
    co_await saveCatalog();
}

void WorkspaceScreenState::showMessage(const QString &text) {
    m_message = text;
    ++m_messageSerial;
    emit messageShown();
}

QCoro::Task<bool> WorkspaceScreenState::ensurePasswordStorageChoice() {
    if (m_globalPasswordStorage)
        co_return true;
    QPointer<WorkspaceScreenState> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_collaborators.dialogs;
    if (!dialogs)
        co_return false;
    PasswordStorageChoiceRequest request;
    request.keychainAvailable = m_keychainAvailable;
    request.firstChoice = true;
    const std::optional<PasswordStorageMode> choice =
        co_await dialogs->choosePasswordStorage(request);
    if (!self || m_disposed || !choice)
        co_return false;
    m_globalPasswordStorage = *choice;
    rebuild();
    co_await saveCatalog();
    co_return true;
}

QCoro::Task<void> WorkspaceScreenState::showAboutLegalDialog() {
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_collaborators.dialogs;
    if (dialogs)
        co_await dialogs->showAboutLegal();
}

void WorkspaceScreenState::setLanguage(AppLanguage language) {
    if (m_localizations->language() == language)
        return;
    m_localizations = appLocalizationsFor(language);
    rebuild();
}

void WorkspaceScreenState::dispose() {
    // Operations that are still waiting see this after their wait and stop quietly. Run notes
    // and the browser runner join the disposal when the run operations arrive.
    m_disposed = true;
}

void WorkspaceScreenState::selectSectionByIndex(int section) {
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

void WorkspaceScreenState::selectEnvironmentById(const QString &environmentId) {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project)
        return;
    if (const std::optional<WorkspaceEnvironment> environment =
            project->environmentById(environmentId))
        detach(selectEnvironment(*environment));
}

void WorkspaceScreenState::setQuery(const QString &query) {
    if (m_query == query)
        return;
    m_query = query;
    rebuild();
}

void WorkspaceScreenState::openAboutLegalDialog() {
    detach(showAboutLegalDialog());
}

} // namespace vantrel
