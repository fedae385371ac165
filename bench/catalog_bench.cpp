// Times loading (read, parse, records) and saving (records to text, write, sync, rename) of a
// catalog at the backup payload's limits, against python3's json module on the same file in
// the same run, and prints the ratios. Goal: at most 0.5 of the baseline for each.
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "platform/atomic_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vantrel;

namespace {

// The ids below are built from p * 1000 plus an index, so the account and run counts per project
// must stay at 1000 or less; beyond that, two projects would share ids.
constexpr int kProjects = 100;
constexpr int kEnvironmentsPerProject = 10; // 1,000
constexpr int kAccountsPerProject = 100;    // 10,000
constexpr int kScenariosPerProject = 100;   // 10,000
constexpr int kRunsPerProject = 500;        // 50,000

// Accounts pick from these three lists with a % 4, so each list needs at least four entries.
// Chinese and Latin text alternate, which puts multi-byte UTF-8 into both the parsing and the
// writing.
const QStringList kDepartments = {QStringLiteral("审批中心"), QStringLiteral("Finance"),
                                  QStringLiteral("客户服务部"), QStringLiteral("Operations")};
const QStringList kRoles = {QStringLiteral("Reviewer"), QStringLiteral("部门主管"),
                            QStringLiteral("Clerk"), QStringLiteral("系统管理员")};
const QStringList kNames = {QStringLiteral("张伟"), QStringLiteral("Ann Lee"),
                            QStringLiteral("王芳"), QStringLiteral("Marco Rossi")};

// Builds everything from the loop indices, with no clock or random numbers, so each run of the
// benchmark measures the same records. Environments and accounts come first because scenarios
// refer to account ids, and runs refer to scenarios, environments and accounts.
WorkspaceCatalogSnapshot limitCatalog() {
    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = QStringLiteral("奥贝伦咨询 Orbelund Consulting");
    catalog.defaultPasswordStorage = PasswordStorageMode::local;
    for (int p = 0; p < kProjects; ++p) {
        const QString projectId =
            QStringLiteral("project-17000000000%1").arg(p, 5, 10, QLatin1Char('0'));
        QList<WorkspaceEnvironment> environments;
        for (int e = 0; e < kEnvironmentsPerProject; ++e)
            environments.append({QStringLiteral("environment-%1-%2").arg(p).arg(e),
                                 QStringLiteral("测试环境 %1").arg(e), EnvironmentKind(e % 4),
                                 QStringLiteral("https://portal-%1.demo.example.com").arg(e),
                                 QStringLiteral("/auth/login")});
        QList<WorkspaceAccount> accounts;
        for (int a = 0; a < kAccountsPerProject; ++a) {
            WorkspaceAccount account;
            // Project 12, account 34 gives 12034, padded to six digits as 012034. The largest
            // value, 99 * 1000 + 99 = 99099, still fits the width.
            account.id =
                QStringLiteral("account-1700000000%1").arg(p * 1000 + a, 6, 10, QLatin1Char('0'));
            account.department = kDepartments[a % 4];
            account.role = kRoles[a % 4] + QStringLiteral(" %1").arg(a);
            account.displayName = kNames[a % 4];
            account.color = kNewAccountColor;
            account.entryPath = QStringLiteral("/workbench/tasks?view=mine&page=%1").arg(a);
            account.username = QStringLiteral("demo.user%1@example.com").arg(a);
            account.secretRef = QStringLiteral("vantrel.%1.%2").arg(projectId, account.id);
            account.credentialConfigured = true;
            // True for accounts 0, 7, 14 and so on up to 98, which is 15 of the 100, so both
            // values occur in the file.
            account.allowSharedLease = a % 7 == 0;
            accounts.append(account);
        }
        QList<WorkspaceScenario> scenarios;
        for (int s = 0; s < kScenariosPerProject; ++s) {
            QList<WorkspaceScenarioRole> roles;
            // Three neighbouring accounts per scenario, wrapping at the end: scenario 99 gets
            // accounts 99, 0 and 1. They stay distinct while a project has at least three
            // accounts.
            for (int r = 0; r < 3; ++r)
                roles.append({accounts[(s + r) % kAccountsPerProject].id, true, std::nullopt});
            scenarios.append({QStringLiteral("scenario-%1-%2").arg(p).arg(s),
                              QStringLiteral("报销审批演示 %1").arg(s),
                              QStringLiteral("Expense claim from submission to approval, with a "
                                             "director sign-off and the clerk's archive step."),
                              roles, 25, std::nullopt});
        }
        QList<WorkspaceRunInstance> runs;
        for (int r = 0; r < kRunsPerProject; ++r) {
            WorkspaceRunInstance run;
            // The LL literal makes the sum 64-bit, which the value needs. Project 2, run 3 becomes
            // instance-1700000002003.
            run.id = QStringLiteral("instance-%1").arg(1700000000000LL + p * 1000 + r);
            // The modulo spreads 500 runs evenly, five to a scenario and fifty to an environment.
            // Run 123 takes scenario 23 and environment 3, so the references point at records of
            // the same project.
            run.scenarioId = scenarios[r % kScenariosPerProject].id;
            run.scenarioName = scenarios[r % kScenariosPerProject].name;
            run.environmentId = environments[r % kEnvironmentsPerProject].id;
            run.accountIds = scenarios[r % kScenariosPerProject].accountIds();
            run.status = RunInstanceStatus::stopped;
            // The day stays within 1 to 28, so the date exists in every month, February included.
            // Run 499 falls on 24 August. The widening to qint64 comes before the multiplication
            // because the product passes the 32-bit range from run 25 on.
            run.startedAt =
                WorkspaceDateTime(QDate(2025, 1 + r % 12, 1 + r % 28), qint64(r) * 86123457LL);
            // Starts at 61.234 seconds for run 0 and grows by as much per run, to about 8.5 hours
            // for run 499.
            run.duration = Microseconds(qint64(r + 1) * 61234000LL);
            run.processId = 40000 + r;
            for (const QString &accountId : run.accountIds)
                run.sessions.append(
                    {run.id + QLatin1Char('-') + accountId, accountId, QStringLiteral("running"),
                     QStringLiteral("https://portal.demo.example.com/workbench"), std::nullopt});
            // Every third run carries notes, 167 of 500. Their line breaks have to be escaped in
            // JSON, so saving and loading both meet escapes as well as plain strings.
            run.notes =
                r % 3 == 0
                    ? QStringLiteral("## 演示记录\n- 客户关注审批时效\n- Follow up on export")
                    : QString();
            runs.append(run);
        }
        catalog.projects.append(
            WorkspaceProject(projectId, QStringLiteral("客户门户 %1").arg(p),
                             QStringLiteral("Portal demos for customer %1").arg(p), environments,
                             accounts, scenarios, environments.first().id,
                             ProjectPasswordStoragePreference::followGlobal, runs));
    }
    return catalog;
}

// Takes a copy because sorting reorders it. With an even count it returns the upper of the two
// middle values: for four values, the third. The list must not be empty, which the minimum of one
// round ensures.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    // atoi gives 0 for text that is not a number, and the maximum turns that into one round.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir directory;
    const QString file = directory.path() + QStringLiteral("/workspace-catalog.json");
    const WorkspaceCatalogSnapshot catalog = limitCatalog();
    WorkspaceCatalogStore::writeSnapshot(file, catalog);
    // The temporary directory is deleted on exit, so this variable names a path where a copy
    // survives. QFile::copy does not overwrite, so a file already there stays as it is.
    if (const QString keep = qEnvironmentVariable("VANTREL_BENCH_KEEP_CATALOG"); !keep.isEmpty())
        QFile::copy(file, keep);
    std::printf("catalog: %lld bytes, %d projects, %d runs\n", QFile(file).size(), kProjects,
                kProjects * kRunsPerProject);

    QList<double> loads, saves;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The result lives until the end of the round, so freeing its records falls outside both
        // timings.
        const WorkspaceCatalogLoadResult loaded = WorkspaceCatalogStore::loadFile(file);
        loads.append(timer.nsecsElapsed() / 1e9);
        if (!loaded.catalog || loaded.catalog->projects.size() != kProjects) {
            std::fprintf(stderr, "the catalog did not load\n");
            return 1;
        }
        // Restarting here leaves the check above out of the save time. The save writes the records
        // just loaded over the same file, which the next round then reads.
        timer.restart();
        WorkspaceCatalogStore::writeSnapshot(file, *loaded.catalog);
        saves.append(timer.nsecsElapsed() / 1e9);
    }

    {
        // Where a load spends its time, for the record.
        QFile input(file);
        // Opened before the timer starts, so the read figure covers readAll alone. These breakdown
        // figures are single measurements, not medians, and need not add up to the load time
        // printed at the end.
        input.open(QIODevice::ReadOnly);
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = input.readAll();
        const double read = timer.nsecsElapsed() / 1e9;
        timer.restart();
        // The view points into bytes without copying, so bytes must stay alive and unchanged
        // during the call.
        const WorkspaceCatalogSnapshot records = WorkspaceCatalogSnapshot::fromJsonText(
            std::string_view(bytes.constData(), std::size_t(bytes.size())));
        const double build = timer.nsecsElapsed() / 1e9;
        timer.restart();
        // The comparison path: the whole document is built first and then converted, and the DOM
        // figure includes both steps.
        const Json json = Json::parse(bytes.constBegin(), bytes.constEnd());
        const WorkspaceCatalogSnapshot viaDom = WorkspaceCatalogSnapshot::fromJson(json);
        const double dom = timer.nsecsElapsed() / 1e9;
        std::printf("load breakdown: read %.3f s, text to records %.3f s (through a DOM: %.3f s)\n",
                    read, build, dom);
    }
    {
        // Where a save spends its time: the text, then the file (written, synced, renamed).
        QElapsedTimer timer;
        timer.start();
        const QByteArray text = WorkspaceCatalogStore::serialize(catalog);
        const double build = timer.nsecsElapsed() / 1e9;
        timer.restart();
        // Indents by two spaces, keeps non-ASCII characters as UTF-8, and replaces invalid UTF-8
        // instead of throwing. The size check below relies on serialize producing the same layout,
        // so a change of format there has to be matched here.
        const std::string viaDocument =
            catalog.toJson().dump(2, ' ', false, Json::error_handler_t::replace);
        const double document = timer.nsecsElapsed() / 1e9;
        timer.restart();
        writeFileAtomically(file, text);
        const double write = timer.nsecsElapsed() / 1e9;
        // A separate file, so that the plain write leaves the catalog in place for the python3
        // baseline.
        const QString unsynced = file + QStringLiteral(".unsynced");
        timer.restart();
        {
            // The inner block closes the file before the time is taken, so flushing Qt's buffer is
            // counted, but no sync to disk is requested.
            QFile output(unsynced);
            output.open(QIODevice::WriteOnly);
            output.write(text);
        }
        const double plainWrite = timer.nsecsElapsed() / 1e9;
        QFile::remove(unsynced);
        // The text lands in memory never touched before; what that alone costs, page by page.
        timer.restart();
        {
            // Left uninitialized so that the loop makes the first writes. The volatile pointer
            // keeps the compiler from dropping stores nobody reads. One byte per 4096 is enough to
            // touch a page: 10,000 bytes take writes at 0, 4096 and 8192.
            QByteArray fresh(text.size(), Qt::Uninitialized);
            volatile char *bytes = fresh.data();
            for (qsizetype at = 0; at < fresh.size(); at += 4096)
                bytes[at] = 0;
        }
        const double freshMemory = timer.nsecsElapsed() / 1e9;
        std::printf("save breakdown: records to text %.3f s (through a document: %.3f s; first "
                    "touch of as much fresh memory: %.3f s), write, sync and rename %.3f s (a "
                    "plain write: %.3f s)\n",
                    build, document, freshMemory, write, plainWrite);
        // Compares lengths only; equal sizes do not prove equal text.
        if (viaDocument.size() != std::size_t(text.size())) {
            std::fprintf(stderr, "the two ways of writing disagree on the size\n");
            return 1;
        }
    }

    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(VANTREL_CATALOG_BASELINE_SCRIPT), file, QString::number(rounds)});
    // Waits up to ten minutes. A python3 that cannot be started also ends here, since
    // waitForFinished then returns false.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "the python3 baseline failed: %s\n",
                     python.readAllStandardError().constData());
        return 1;
    }
    double baselineLoad = 0, baselineSave = 0;
    // Expects lines such as "load 1.25", in seconds. Anything that does not split into exactly two
    // parts is skipped, including the empty piece after the last line break.
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2 && parts[0] == "load")
            baselineLoad = parts[1].toDouble();
        if (parts.size() == 2 && parts[0] == "save")
            baselineSave = parts[1].toDouble();
    }
    const double load = median(loads), save = median(saves);
    // Below 1 means faster than python3: 0.2 s against 0.5 s prints 0.40. A missed goal shows only
    // in this output, as the exit code stays 0.
    std::printf("load: ours %.3f s, python3 json.load %.3f s, ratio %.2f (goal <= 0.50)\n", load,
                baselineLoad, load / baselineLoad);
    std::printf("save: ours %.3f s, python3 json.dump %.3f s, ratio %.2f (goal <= 0.50)\n", save,
                baselineSave, save / baselineSave);
    return 0;
}
