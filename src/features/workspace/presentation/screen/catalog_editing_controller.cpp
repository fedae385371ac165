#include "catalog_editing_controller.h"

#include <QPointer>

#include <algorithm>
#include <vector>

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

namespace {

bool usedByATemplate(const WorkspaceProject &project, const QString &accountId) {
    const QList<WorkspaceScenario> &scenarios = project.scenarios();
    return std::any_of(scenarios.cbegin(), scenarios.cend(), [&](const WorkspaceScenario &s) {
        return s.accountIds().contains(accountId);
    });
}

} // namespace

QCoro::Task<void> CatalogEditingController::deleteAccount(WorkspaceAccount account) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project || !project->accountById(account.id))
        co_return;
    const AppLocalizations &l10n = m_host.localizations();
    if (usedByATemplate(*project, account.id)) {
        m_host.showMessage(l10n.pick(QStringLiteral("This account is still referenced by a demo "
                                                    "template. Remove it from the template first."),
                                     QStringLiteral("该账号仍被演示模板引用，请先从模板中移除。")));
        co_return;
    }
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    // Named, not braced in the call: g++ 12 destroys a braced argument of a coroutine twice.
    DeleteConfirmationRequest request{
        l10n.pick(QStringLiteral("Delete account"), QStringLiteral("删除账号")), account.role};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    QSet<QString> checked = m_host.checkedAccountIds();
    checked.remove(account.id);
    const std::optional<PasswordStorageMode> store =
        removeAccounts(project->id(), {account.id}, checked);
    if (!store)
        co_return;
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    co_await m_host.save();
    if (account.secretRef)
        detachOperation(passwords->deletePasswordAndStaleCopy(*store, *account.secretRef));
}

QCoro::Task<void> CatalogEditingController::deleteSelectedAccounts() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return;
    const QSet<QString> ticked = m_host.checkedAccountIds();
    QList<WorkspaceAccount> doomed;
    for (const WorkspaceAccount &account : project->accounts()) {
        if (ticked.contains(account.id))
            doomed.append(account);
    }
    if (doomed.isEmpty())
        co_return;
    const AppLocalizations &l10n = m_host.localizations();
    const qsizetype inUse = std::count_if(doomed.cbegin(), doomed.cend(), [&](const auto &account) {
        return usedByATemplate(*project, account.id);
    });
    if (inUse > 0) {
        m_host.showMessage(l10n.pick(
            QStringLiteral("%1 selected accounts are still referenced by demo templates and "
                           "cannot be deleted.")
                .arg(inUse),
            QStringLiteral("选中的账号中有 %1 个仍被演示模板引用，无法删除。").arg(inUse)));
        co_return;
    }
    QPointer<CatalogEditingController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    const qsizetype count = doomed.size();
    DeleteConfirmationRequest request{
        l10n.pick(QStringLiteral("Delete selected accounts"), QStringLiteral("批量删除账号")),
        l10n.pick(QStringLiteral("%1 role accounts selected").arg(count),
                  QStringLiteral("已选择 %1 个角色账号").arg(count))};
    const bool confirmed = co_await dialogs->confirmDeletion(std::move(request));
    if (!self || m_host.disposed() || !confirmed)
        co_return;
    QSet<QString> doomedIds;
    for (const WorkspaceAccount &account : doomed)
        doomedIds.insert(account.id);
    const std::optional<PasswordStorageMode> store = removeAccounts(project->id(), doomedIds, {});
    if (!store)
        co_return;
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    co_await m_host.save();
    // All started together; the notice waits for every one of them.
    std::vector<QCoro::Task<void>> deletions;
    for (const WorkspaceAccount &account : doomed) {
        if (account.secretRef)
            deletions.push_back(passwords->deletePasswordAndStaleCopy(*store, *account.secretRef));
    }
    for (QCoro::Task<void> &deletion : deletions)
        co_await std::move(deletion);
    if (!self || m_host.disposed())
        co_return;
    // Read again: the language may have changed during the waits.
    m_host.showMessage(
        m_host.localizations().pick(QStringLiteral("Deleted %1 role accounts.").arg(count),
                                    QStringLiteral("已删除 %1 个角色账号。").arg(count)));
}

std::optional<PasswordStorageMode>
CatalogEditingController::removeAccounts(const QString &projectId, const QSet<QString> &accountIds,
                                         const QSet<QString> &checked) {
    // The project as it is now: the confirmation's wait may have seen other changes.
    const std::optional<WorkspaceProject> current = m_host.currentProject();
    if (!current || current->id() != projectId)
        return std::nullopt;
    QList<WorkspaceAccount> remaining = current->accounts();
    remaining.removeIf([&](const WorkspaceAccount &a) { return accountIds.contains(a.id); });
    m_host.replaceProject(current->copyWith({.accounts = remaining}));
    m_host.setAccountSelection(remaining.isEmpty() ? QString() : remaining.first().id, checked);
    return WorkspacePasswordStorage::effectivePasswordStorage(*current,
                                                              m_host.globalPasswordStorage());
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
