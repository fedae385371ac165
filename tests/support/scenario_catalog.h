#pragma once

// A catalog of one project with demo templates, for the scenarios page in tests and
// screenshots, and the system store that holds its passwords. Header-only like the accounts
// catalog.

#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/domain/workspace_models.h"
#include "support/memory_secure_store.h"

#include <QStringList>

#include <memory>

namespace vantrel::test {

struct ScenarioCatalogOptions {
    // Whether the project has its templates; without them the page shows its empty state.
    bool templates = true;
    // Whether the project has accounts at all.
    bool accounts = true;
    // Whether the project has its run environment.
    bool environment = true;
    // Whether a fourth template, "walkthrough", opens five accounts (2 to 6).
    bool fiveRoleTemplate = false;
};

// Eight accounts "account-1"… with passwords in the system store, and three templates:
// "onboarding" opens accounts 1 to 3; "handover" opens seven accounts (its role popover
// scrolls); "audit" names account 8 and an account that was deleted since.
inline WorkspaceCatalogSnapshot scenarioCatalog(const ScenarioCatalogOptions &options = {}) {
    static const QStringList roles{
        QStringLiteral("Onboarding reviewer"), QStringLiteral("Member center director"),
        QStringLiteral("Day concierge"),       QStringLiteral("Booking specialist"),
        QStringLiteral("结算专员"),            QStringLiteral("Support agent"),
        QStringLiteral("Night shift lead"),    QStringLiteral("Auditor")};
    static const QStringList departments{
        QStringLiteral("Member services"), QStringLiteral("Member center"),
        QStringLiteral("Front desk"),      QStringLiteral("Reservations"),
        QStringLiteral("财务部"),          QStringLiteral("Support"),
        QStringLiteral("Front desk"),      QStringLiteral("Finance")};
    QList<WorkspaceAccount> accounts;
    if (options.accounts) {
        for (int i = 0; i < roles.size(); ++i) {
            WorkspaceAccount account;
            account.id = QStringLiteral("account-%1").arg(i + 1);
            account.role = roles[i];
            account.department = departments[i];
            account.displayName = QStringLiteral("Person %1").arg(i + 1);
            account.entryPath = QStringLiteral("/workbench");
            // One user name with spaces around it, one without any.
            account.username = i == 1 ? QStringLiteral("  director  ")
                               : i == 6 ? QString()
                                        : QStringLiteral("user%1").arg(i + 1);
            account.secretRef = QStringLiteral("vantrel.test.%1").arg(account.id);
            account.credentialConfigured = true;
            account.allowSharedLease = true;
            account.color = kAccountPalette[i % 12];
            accounts.append(account);
        }
    }
    const auto scenario = [](const QString &id, const QString &name, const QString &description,
                             const QStringList &accountIds) {
        WorkspaceScenario scenario;
        scenario.id = id;
        scenario.name = name;
        scenario.description = description;
        for (const QString &accountId : accountIds)
            scenario.roles.append({accountId, true, std::nullopt});
        scenario.estimatedMinutes = 20;
        return scenario;
    };
    QList<WorkspaceScenario> scenarios;
    if (options.templates) {
        scenarios = {
            scenario(QStringLiteral("onboarding"), QStringLiteral("Member onboarding"),
                     QStringLiteral("Submit records, review, and director confirmation."),
                     {QStringLiteral("account-1"), QStringLiteral("account-2"),
                      QStringLiteral("account-3")}),
            scenario(QStringLiteral("handover"), QStringLiteral("Shift handover"),
                     QStringLiteral("Every desk hands over to the night shift."),
                     {QStringLiteral("account-1"), QStringLiteral("account-2"),
                      QStringLiteral("account-3"), QStringLiteral("account-4"),
                      QStringLiteral("account-5"), QStringLiteral("account-6"),
                      QStringLiteral("account-7")}),
            scenario(QStringLiteral("audit"), QStringLiteral("Quarterly audit"), QString(),
                     {QStringLiteral("account-8"), QStringLiteral("account-gone")}),
        };
        if (options.fiveRoleTemplate)
            scenarios.append(scenario(
                QStringLiteral("walkthrough"), QStringLiteral("Guest walkthrough"),
                QStringLiteral("From the booking to the settlement, desk by desk."),
                {QStringLiteral("account-2"), QStringLiteral("account-3"),
                 QStringLiteral("account-4"), QStringLiteral("account-5"),
                 QStringLiteral("account-6")}));
    }
    QList<WorkspaceEnvironment> environments;
    if (options.environment)
        environments.append({QStringLiteral("demo"), QStringLiteral("Client demo"),
                             EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                             QStringLiteral("/login")});
    WorkspaceCatalogSnapshot catalog;
    catalog.defaultPasswordStorage = PasswordStorageMode::system;
    catalog.projects.append(WorkspaceProject(
        QStringLiteral("scenarios-project"), QStringLiteral("Scenarios"), QString(), environments,
        accounts, scenarios,
        environments.isEmpty() ? std::nullopt : std::optional(environments.first().id)));
    return catalog;
}

inline QByteArray scenarioCatalogBytes(const ScenarioCatalogOptions &options = {}) {
    return WorkspaceCatalogStore::serialize(scenarioCatalog(options));
}

// The system store with the password of every account of the catalog.
inline std::shared_ptr<MemorySecureStore> scenarioPasswords() {
    auto store = std::make_shared<MemorySecureStore>();
    const WorkspaceCatalogSnapshot catalog = scenarioCatalog();
    for (const WorkspaceAccount &account : catalog.projects.first().accounts()) {
        // The store in memory writes at once.
        QCoro::Task<void> writing =
            store->write(*account.secretRef, QStringLiteral("pw-") + account.id);
        QCoro::waitFor(writing);
    }
    return store;
}

} // namespace vantrel::test
