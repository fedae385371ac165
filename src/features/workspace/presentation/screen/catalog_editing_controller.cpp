#include "catalog_editing_controller.h"

#include <QPointer>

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
