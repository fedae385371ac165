/*
 * Derives test accounts from a running index, with no random values or clock, so equal options
 * give an equal catalog. One loop fills the account list and, for chosen indexes, the role list of
 * a single scenario. Both lists then go into one project with one environment. A second function
 * passes that snapshot through the store's serializer for callers that need bytes instead of
 * objects.
 */
#pragma once

// Catalogs of one project with many role accounts, for the accounts page in tests, screenshots
// and benchmarks. Header-only so that the render tool and the benchmarks take it as they are.

#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/domain/workspace_models.h"

#include <QStringList>

namespace vantrel::test {

struct AccountCatalogOptions {
    int accounts = 12;
    // Every n-th account (from the first) is a role of the project's one template; 0 for none.
    int referenceEvery = 4;
    // Goes into the catalog, while projectStore goes into its project; neither changes which
    // accounts get a password.
    PasswordStorageMode globalStore = PasswordStorageMode::local;
    ProjectPasswordStoragePreference projectStore = ProjectPasswordStoragePreference::followGlobal;
};

// Accounts "account-1"… with varied roles, names, departments and paths; every third one has
// no password and every second one allows shared sessions.
inline WorkspaceCatalogSnapshot accountCatalog(const AccountCatalogOptions &options = {}) {
    // The lists are built on the first call and only read afterwards. Their lengths are 8, 6, 4
    // and 4, so the combination of role, name, department and path repeats after 24 accounts:
    // account-25 looks like account-1 apart from its id, username and secret reference.
    static const QStringList roles{
        QStringLiteral("Onboarding reviewer"), QStringLiteral("结算专员"),
        QStringLiteral("Member center director"), QStringLiteral("Booking specialist"),
        QStringLiteral("Night shift concierge with a very long role title"),
        QStringLiteral("财务总监"), QStringLiteral("Support agent"), QStringLiteral("Auditor")};
    static const QStringList names{QStringLiteral("Ann Lee"),     QStringLiteral("王芳"),
                                   QStringLiteral("Marco Rossi"), QStringLiteral("Sofia García"),
                                   QStringLiteral("陈静"),        QStringLiteral("Kenji Tanaka")};
    static const QStringList departments{QStringLiteral("Member services"),
                                         QStringLiteral("财务部"), QStringLiteral("Operations"),
                                         QStringLiteral("Front desk and concierge services")};
    static const QStringList paths{QStringLiteral("/workbench"),
                                   QStringLiteral("/finance/invoices?status=open"),
                                   QStringLiteral("/members/onboarding"),
                                   QStringLiteral("/bookings/calendar/week/2026-08-13")};
    QList<WorkspaceAccount> accounts;
    QList<WorkspaceScenarioRole> roleList;
    for (int i = 0; i < options.accounts; ++i) {
        WorkspaceAccount account;
        account.id = QStringLiteral("account-%1").arg(i + 1);
        account.role = roles[i % roles.size()];
        account.displayName = names[i % names.size()];
        account.department = departments[i % departments.size()];
        account.entryPath = paths[i % paths.size()];
        account.username = QStringLiteral("user%1").arg(i + 1);
        // The flag and the secret reference are set together, so they agree. Index 2 (account-3)
        // gets neither; index 0 gets "vantrel.test.account-1", which needs the id assigned above.
        account.credentialConfigured = i % 3 != 2;
        if (account.credentialConfigured)
            account.secretRef = QStringLiteral("vantrel.test.%1").arg(account.id);
        // With a period of 2 against 3 for passwords, the first six accounts cover all four
        // combinations: account-3 is shared without a password, account-6 has neither.
        account.allowSharedLease = i % 2 == 0;
        account.color = kAccountPalette[i % 12];
        accounts.append(account);
        // The first test keeps 0 away from the modulo. With 12 accounts and a step of 4, indexes
        // 0, 4 and 8 match: account-1, account-5 and account-9.
        if (options.referenceEvery > 0 && i % options.referenceEvery == 0)
            roleList.append({account.id, true, std::nullopt});
    }
    WorkspaceScenario scenario;
    scenario.id = QStringLiteral("walkthrough");
    scenario.name = QStringLiteral("Walkthrough");
    scenario.roles = roleList;
    scenario.estimatedMinutes = 15;
    const WorkspaceEnvironment environment{QStringLiteral("demo"), QStringLiteral("Demo"),
                                           EnvironmentKind::demo,
                                           QStringLiteral("https://demo.example"),
                                           QStringLiteral("/login")};
    WorkspaceCatalogSnapshot catalog;
    catalog.defaultPasswordStorage = options.globalStore;
    // Without roles the project gets an empty scenario list, not a scenario that has no roles.
    catalog.projects.append(WorkspaceProject(
        QStringLiteral("accounts-project"), QStringLiteral("Accounts"), QString(), {environment},
        accounts, roleList.isEmpty() ? QList<WorkspaceScenario>() : QList{scenario},
        environment.id, options.projectStore));
    return catalog;
}

// Forwards the same options, so the bytes match what accountCatalog() returns for them.
inline QByteArray accountCatalogBytes(const AccountCatalogOptions &options = {}) {
    return WorkspaceCatalogStore::serialize(accountCatalog(options));
}

} // namespace vantrel::test
