#include "catalog_editing_controller.h"

#include <QPointer>

#include <algorithm>

#include <exception>

namespace vantrel {

namespace {

template <typename T> QCoro::Task<void> runDetached(QCoro::Task<T> task) {
    try {
        co_await task;
    } catch (const std::exception &error) {
        qWarning("A workspace operation ended with an error: %s", error.what());
    }
}

} // namespace

void detachOperation(QCoro::Task<void> task) {
    runDetached(std::move(task));
}

void detachOperation(QCoro::Task<bool> task) {
    runDetached(std::move(task));
}

CatalogEditingController::CatalogEditingController(Host &host, QObject *parent)
    : QObject(parent)
    , m_host(host) {}

QCoro::Task<void> CatalogEditingController::selectEnvironment(WorkspaceEnvironment environment) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project || !project->environmentById(environment.id))
        co_return;
    m_host.selectEnvironmentId(environment.id);
    m_host.replaceProject(project->copyWith({.defaultEnvironmentId = environment.id}));
    co_await m_host.save();
}

QCoro::Task<bool> CatalogEditingController::ensurePasswordStorageChoice() {
    if (m_host.globalPasswordStorage())
        co_return true;
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return false;
    PasswordStorageChoiceRequest request;
    request.keychainAvailable = m_host.keychainAvailable();
    request.firstChoice = true;
    const std::optional<PasswordStorageMode> choice =
        co_await dialogs->choosePasswordStorage(request);
    if (!self || m_host.disposed() || !choice)
        co_return false;
    m_host.setGlobalPasswordStorage(*choice);
    co_await m_host.save();
    co_return true;
}

QCoro::Task<void> CatalogEditingController::showCompanyDialog() {
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    const std::optional<QString> name = co_await dialogs->editCompanyName(m_host.companyName());
    if (!self || m_host.disposed() || !name)
        co_return;
    m_host.setCompanyName(*name);
    co_await m_host.save();
}

QCoro::Task<void> CatalogEditingController::deleteProject() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return;
    const QList<WorkspaceRunInstance> runs = m_host.currentRuns();
    if (std::any_of(runs.cbegin(), runs.cend(),
                    [](const WorkspaceRunInstance &run) { return run.isActive(); })) {
        m_host.showMessage(m_host.localizations().pick(
            QStringLiteral("This project still has an active demo. Stop the run first."),
            QStringLiteral("该项目仍有演示正在运行，请先关闭运行实例。")));
        co_return;
    }
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    const bool confirmed =
        co_await dialogs->confirmProjectDeletion(*project, m_host.projectCount() == 1);
    if (!self || m_host.disposed() || !confirmed)
        co_return;

    const PasswordStorageMode store = WorkspacePasswordStorage::effectivePasswordStorage(
        *project, m_host.globalPasswordStorage());
    QStringList references;
    for (const WorkspaceAccount &account : project->accounts()) {
        if (account.secretRef)
            references.append(*account.secretRef);
    }
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    m_host.removeProject(project->id());
    co_await m_host.save();
    // The saved catalog no longer refers to them. They go even if the window closes meanwhile:
    // a password nobody refers to must not stay behind.
    for (const QString &reference : references)
        co_await passwords->deletePasswordAndStaleCopy(store, reference);
}

void CatalogEditingController::editCompanyName() {
    detachOperation(showCompanyDialog());
}

void CatalogEditingController::selectEnvironmentById(const QString &environmentId) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        return;
    if (const std::optional<WorkspaceEnvironment> environment =
            project->environmentById(environmentId))
        detachOperation(selectEnvironment(*environment));
}

} // namespace vantrel
