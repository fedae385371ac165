/*
 * Generates catalogs of a chosen size whose content depends only on the arguments, and reads the
 * generation number back from one. The number is written into the company name, the account
 * display names and the run notes, while ids stay the same from one generation to the next. Two
 * generations of equal size therefore differ only in those texts. The reader looks at the company
 * name alone, so its format and the parser have to change together.
 */
#include "support/catalog_fixtures.h"

namespace vantrel::test {

WorkspaceCatalogSnapshot generatedCatalog(int generation, int projectCount, int runsPerProject,
                                          int padding) {
    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = QStringLiteral("Generation %1 公司").arg(generation);
    for (int p = 0; p < projectCount; ++p) {
        QList<WorkspaceAccount> accounts;
        QList<WorkspaceScenarioRole> roles;
        for (int a = 0; a < 6; ++a) {
            WorkspaceAccount account;
            // The project index keeps account ids and the secret references built from them
            // distinct across projects; usernames repeat in each project.
            account.id = QStringLiteral("account-%1-%2").arg(p).arg(a);
            account.department = QStringLiteral("审批部 %1").arg(a);
            account.role = QStringLiteral("Reviewer %1").arg(a);
            account.displayName = QStringLiteral("张伟 %1").arg(generation);
            account.color = kAccountPalette[a];
            account.entryPath = QStringLiteral("/workbench?tab=%1").arg(a);
            account.username = QStringLiteral("user%1").arg(a);
            account.secretRef = QStringLiteral("vantrel.%1").arg(account.id);
            accounts.append(account);
            roles.append(WorkspaceScenarioRole{account.id, true, std::nullopt});
        }
        QList<WorkspaceRunInstance> runs;
        for (int r = 0; r < runsPerProject; ++r) {
            WorkspaceRunInstance run;
            // Depends on the run index alone, so run ids are unique within a project but recur in
            // the next one.
            run.id = QStringLiteral("instance-%1").arg(1700000000000LL + r);
            run.scenarioId = QStringLiteral("scenario-%1").arg(p);
            run.scenarioName = QStringLiteral("演示 %1").arg(r);
            run.environmentId = QStringLiteral("environment-%1").arg(p);
            run.accountIds = {accounts[0].id, accounts[1].id};
            run.status = RunInstanceStatus::stopped;
            // Month and day stay within 1 to 12 and 1 to 28, so each date is valid: run 30 falls
            // on 2024-07-03. The 64-bit product matters from run 2148 on, where an int would
            // overflow.
            run.startedAt =
                WorkspaceDateTime(QDate(2024, 1 + r % 12, 1 + r % 28), qint64(r) * 1000001);
            // Run 3 lasts 3,702,000 microseconds, which is exactly 3702 milliseconds.
            run.duration =
                Microseconds(qint64(r) * 1234000); // whole milliseconds survive a round trip
            run.processId = 1000 + r;
            run.notes =
                QStringLiteral("## Notes\n- item %1 for generation %2").arg(r).arg(generation);
            // Only the first run of the first project is padded, so the catalog grows by the
            // padding once, whatever the counts. With no projects or no runs it has no effect.
            if (p == 0 && r == 0)
                run.notes += QString(padding, QLatin1Char('.'));
            runs.append(run);
        }
        WorkspaceEnvironment environment{
            QStringLiteral("environment-%1").arg(p), QStringLiteral("测试"), EnvironmentKind::test,
            QStringLiteral("https://demo.example"), QStringLiteral("/login")};
        WorkspaceScenario scenario{QStringLiteral("scenario-%1").arg(p),
                                   QStringLiteral("Review"),
                                   QStringLiteral("End-to-end review"),
                                   roles,
                                   20,
                                   std::nullopt};
        catalog.projects.append(WorkspaceProject(
            QStringLiteral("project-%1").arg(p), QStringLiteral("Project %1").arg(p), QString(),
            {environment}, accounts, {scenario}, environment.id,
            ProjectPasswordStoragePreference::followGlobal, runs));
    }
    return catalog;
}

// Cuts the prefix and takes the text up to the next space: "Generation 7 公司" leaves "7 公司", then
// "7". Gives -1 for a company name of another form.
int generationOf(const WorkspaceCatalogSnapshot &catalog) {
    const QString prefix = QStringLiteral("Generation ");
    if (!catalog.companyName.startsWith(prefix))
        return -1;
    bool ok = false;
    const int generation =
        catalog.companyName.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).toInt(&ok);
    // A failed conversion yields 0, so the flag is needed to tell it from generation 0.
    return ok ? generation : -1;
}

} // namespace vantrel::test
