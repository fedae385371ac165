// Launch time: LocalBrowserRunner::start for 1, 3 and 6 roles against a local page, until every
// session is attached, against the same number of bare browsers started through the same
// wrapper with the same arguments and polled every 10 ms until each has written its port file
// and lists a page target: the floor the runner cannot beat. A third row times the whole launch
// from the window: from the click on a template's launch button to the run recorded with every
// role attached (password reads, the overlay and the views included). A fourth row starts bare
// browsers again and waits until each page has also answered one DevTools command, which the
// runner's pages must do before their script is in: the floor with the page's renderer up.
// Prints the median of each and their ratios, and the processor time each role's browser (its
// whole process tree) has used when every role is attached. With --without, every round also
// runs the bare, runner and answered rows with the browsers leaving out some of the runner's
// switches; --candidates tries sets of extra switches, each alone, at six roles. Run as root
// only through the wrapper (Chromium needs --no-sandbox there); `taskset -c 0,1` stands for a
// two-core machine, and VANTREL_TEST_BROWSER_WINDOWED=1 under Xvfb gives the headful rows.

#include "features/workspace/data/browser/chrome_devtools_client.h"
#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "platform/named_channel.h"
#include "support/local_http_server.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QGuiApplication>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

const QString kWrapper = QStringLiteral(VANTREL_CHROMIUM_WRAPPER);

// The WebSocket address of the browser's first page target, once it lists one.
QCoro::Task<std::optional<QUrl>> pageTarget(int port) {
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    std::unique_ptr<QNetworkReply> reply(manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port)))));
    co_await qCoro(reply.get()).waitForFinished();
    co_return pageTargetFromList(reply->readAll());
}

// Connects to the page and waits until it has answered one command: its renderer is up.
QCoro::Task<void> pageAnswers(QUrl url) {
    std::shared_ptr<ChromeDevToolsClient> client =
        co_await ChromeDevToolsClient::connect(url, std::chrono::milliseconds(30000));
    Json expression = Json::object();
    expression["expression"] = "1";
    co_await client->send(QStringLiteral("Runtime.evaluate"), std::move(expression));
    co_await client->close();
}

// Processor seconds used so far by every browser this process started and by all their
// descendants, found through the parent of each process.
double browsersProcessorSeconds() {
    QHash<qint64, QList<qint64>> children;
    QHash<qint64, double> used;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The fields after the command's name, which is in parentheses and may hold spaces.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        children[fields.at(1).toLongLong()].append(pid);
        used.insert(pid, (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks);
    }
    double total = 0;
    QList<qint64> pending = children.value(QCoreApplication::applicationPid());
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        total += used.value(pid);
        pending.append(children.value(pid));
    }
    return total;
}

int portOf(const QString &profile) {
    QFile file(profile + QStringLiteral("/DevToolsActivePort"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(file.readLine()).trimmed().toInt();
}

// Milliseconds until every bare browser lists a page target; with answered, until each page
// has also answered one command, as the runner's pages must before their script is in.
QCoro::Task<qint64> bareLaunch(QString root, int count, QString url, bool answered) {
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList profiles;
    QElapsedTimer clock;
    clock.start();
    for (int index = 0; index < count; ++index) {
        const QString profile = root + QStringLiteral("/bare-%1").arg(index);
        QDir().mkpath(profile);
        QFile::remove(profile + QStringLiteral("/DevToolsActivePort"));
        profiles.append(profile);
        auto process = std::make_unique<QProcess>();
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(kWrapper, LocalBrowserRunner::browserArguments(profile, url));
        processes.push_back(std::move(process));
    }
    std::vector<bool> ready(std::size_t(count), false);
    std::vector<QCoro::Task<void>> answers;
    while (std::find(ready.begin(), ready.end(), false) != ready.end()) {
        for (int index = 0; index < count; ++index) {
            if (ready[std::size_t(index)])
                continue;
            // A browser that ended (it found the profile still held, say) never gets ready.
            if (processes[std::size_t(index)]->state() == QProcess::NotRunning)
                throw std::runtime_error("a bare browser ended before it served a page");
            const int port = portOf(profiles.at(index));
            if (port <= 0)
                continue;
            if (const std::optional<QUrl> target = co_await pageTarget(port)) {
                ready[std::size_t(index)] = true;
                if (answered) {
                    QUrl page = *target;
                    answers.push_back(pageAnswers(page));
                }
            }
        }
        co_await QCoro::sleepFor(10ms);
    }
    for (auto &answer : answers)
        co_await answer;
    const qint64 elapsed = clock.elapsed();
    for (auto &process : processes)
        process->terminate();
    // The next round starts browsers on the same profiles: none of these may still hold one.
    for (auto &process : processes) {
        if (!process->waitForFinished(6000)) {
            process->kill();
            process->waitForFinished(6000);
        }
    }
    co_return elapsed;
}

struct RunnerTimes {
    qint64 milliseconds = 0;
    // Processor seconds per role: when every role is attached, and three seconds later.
    double processorAtReady = 0;
    double processorSettled = 0;
};

QCoro::Task<RunnerTimes> runnerLaunch(LocalBrowserRunner *runner, int count, QString baseUrl,
                                      int round, bool settle = false) {
    QList<WorkspaceAccount> accounts;
    QHash<QString, QString> passwords;
    for (int index = 0; index < count; ++index) {
        WorkspaceAccount account;
        account.id = QStringLiteral("account-%1").arg(index);
        account.role = account.id;
        account.username = account.id;
        account.entryPath = QStringLiteral("/start");
        accounts.append(account);
        passwords.insert(account.id, QStringLiteral("secret"));
    }
    WorkspaceEnvironment environment;
    environment.id = QStringLiteral("environment-bench");
    environment.baseUrl = baseUrl;
    environment.loginUrl = QStringLiteral("/login");
    const QString runId = QStringLiteral("instance-bench-%1-%2").arg(count).arg(round);
    QElapsedTimer clock;
    clock.start();
    co_await runner->start(accounts, environment, passwords, QStringLiteral("project-bench"),
                           runId);
    RunnerTimes times;
    times.milliseconds = clock.elapsed();
    times.processorAtReady = browsersProcessorSeconds() / count;
    if (settle) {
        co_await QCoro::sleepFor(3000ms);
        times.processorSettled = browsersProcessorSeconds() / count;
    }
    co_await runner->stop(runId);
    co_return times;
}

// One project whose templates "roles-1", "roles-3" and "roles-6" open that many roles of six
// accounts with passwords in the system store, against the local page.
WorkspaceCatalogSnapshot windowCatalog(const QString &baseUrl) {
    QList<WorkspaceAccount> accounts;
    for (int index = 0; index < 6; ++index) {
        WorkspaceAccount account;
        account.id = QStringLiteral("account-%1").arg(index);
        account.role = account.id;
        account.username = account.id;
        account.entryPath = QStringLiteral("/start");
        account.credentialConfigured = true;
        account.secretRef = QStringLiteral("vantrel/bench/") + account.id;
        accounts.append(account);
    }
    QList<WorkspaceScenario> scenarios;
    for (const int count : {1, 3, 6}) {
        WorkspaceScenario scenario;
        scenario.id = QStringLiteral("roles-%1").arg(count);
        scenario.name = scenario.id;
        for (int index = 0; index < count; ++index)
            scenario.roles.append({accounts.at(index).id, true, std::nullopt});
        scenarios.append(scenario);
    }
    const WorkspaceEnvironment environment{QStringLiteral("environment-bench"),
                                           QStringLiteral("Bench"), EnvironmentKind::local,
                                           baseUrl, QStringLiteral("/login")};
    WorkspaceCatalogSnapshot catalog;
    catalog.defaultPasswordStorage = PasswordStorageMode::system;
    catalog.projects.append(WorkspaceProject(QStringLiteral("project-window"),
                                             QStringLiteral("Bench"), QString(), {environment},
                                             accounts, scenarios, environment.id));
    return catalog;
}

// The window with the catalog, its runner going through the wrapper.
std::unique_ptr<test::UiDriver> benchWindow(const QString &baseUrl) {
    auto store = std::make_shared<test::MemorySecureStore>();
    for (int index = 0; index < 6; ++index)
        test::await(store->write(QStringLiteral("vantrel/bench/account-%1").arg(index),
                                 QStringLiteral("secret")));
    test::UiDriver::Options options;
    options.size = QSize(1500, 900);
    options.catalogBytes = WorkspaceCatalogStore::serialize(windowCatalog(baseUrl));
    options.secureStore = store;
    options.browserRunner = std::make_shared<LocalBrowserRunner>(QStringList{kWrapper});
    options.failOnWarnings = false;
    auto window = std::make_unique<test::UiDriver>(options);
    window->waitUntil([&] { return window->root().screenState->hasProjects(); }, 10000);
    return window;
}

// Milliseconds from the click on the template's launch button to its run recorded with every
// role attached; the run is then stopped without a question.
QCoro::Task<qint64> windowLaunch(test::UiDriver *window, int count) {
    WorkspaceScreenState *state = window->root().screenState;
    const QString scenarioId = QStringLiteral("roles-%1").arg(count);
    const qsizetype before = state->runs().size();
    const int noticesBefore = state->messageSerial();
    QElapsedTimer clock;
    clock.start();
    window->click(QStringLiteral("start-scenario-") + scenarioId);
    while (state->runs().size() == before || state->launchOverlayVisible()) {
        if (clock.elapsed() > 60000)
            throw std::runtime_error("the launch from the window never finished");
        // A launch that ends without a run says why in a notice.
        if (state->runs().size() == before && !state->launchOverlayVisible() &&
            state->messageSerial() != noticesBefore)
            throw std::runtime_error("the launch from the window failed: " +
                                     state->message().toStdString());
        co_await QCoro::sleepFor(1ms);
    }
    const qint64 elapsed = clock.elapsed();
    const WorkspaceRunInstance run = state->runs().first();
    if (run.status != RunInstanceStatus::running)
        throw std::runtime_error("the launch from the window failed");
    // Named, not braced in the call: g++ 12 destroys a braced argument of a coroutine twice.
    QList<WorkspaceRunInstance> stopping{run};
    co_await state->runsController()->stopRuns(std::move(stopping));
    co_return elapsed;
}

qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Rows {
    std::vector<qint64> runner, bare, window, answered;
    std::vector<double> processor;
};

void printRow(const char *label, int count, const Rows &rows) {
    const qint64 runnerMedian = median(rows.runner);
    const qint64 bareMedian = median(rows.bare);
    const qint64 answeredMedian = median(rows.answered);
    std::printf("%-8s %5d  %9lld  %7lld  %5.2f  ", label, count,
                static_cast<long long>(runnerMedian), static_cast<long long>(bareMedian),
                double(runnerMedian) / double(bareMedian));
    if (rows.window.empty()) {
        std::printf("%9s  %11s  %13s  ", "-", "-", "-");
    } else {
        const qint64 windowMedian = median(rows.window);
        std::printf("%9lld  %11.2f  %13.2f  ", static_cast<long long>(windowMedian),
                    double(windowMedian) / double(bareMedian),
                    double(windowMedian) / double(runnerMedian));
    }
    std::printf("%11lld  %15.2f  %10.2f\n", static_cast<long long>(answeredMedian),
                double(runnerMedian) / double(answeredMedian), medianOf(rows.processor));
    std::fflush(stdout);
}

// The browsers leave out these of the runner's switches (empty: none), bare ones alike.
void leaveOut(const QStringList &switches) {
    if (switches.isEmpty())
        qunsetenv("VANTREL_TEST_BROWSER_DROP");
    else
        qputenv("VANTREL_TEST_BROWSER_DROP", switches.join(QLatin1Char(' ')).toLocal8Bit());
}

// The rows for each count; with `without`, the same rows again in every round with the
// browsers leaving those switches out (the window row only with them).
QCoro::Task<int> benchmark(int rounds, QList<int> counts, QStringList without) {
    QTemporaryDir support;
    test::LocalHttpServer site;
    site.setPage(QStringLiteral("/start"),
                 "<!doctype html><html><body><form><input name=\"username\">"
                 "<input type=\"password\"></form></body></html>");
    ChannelMessenger messenger; // no host: the dock calls go nowhere
    const QString root = support.path();
    LocalBrowserRunner runner(
        {kWrapper}, [root] { return root; },
        PlatformDockRecentsCleaner(
            NamedChannel(QString::fromLatin1(kDockChannelName), &messenger)));

    std::unique_ptr<test::UiDriver> window = benchWindow(site.url(QStringLiteral("/")));

    std::printf("%s; the runner's switches: %s\n",
                qEnvironmentVariableIntValue("VANTREL_TEST_BROWSER_WINDOWED") == 1
                    ? "windowed browsers"
                    : "headless browsers",
                qPrintable(LocalBrowserRunner::launchSwitches().join(QLatin1Char(' '))));
    if (!without.isEmpty())
        std::printf("\"without\" rows leave out: %s\n", qPrintable(without.join(QLatin1Char(' '))));
    std::printf("switches roles  runner_ms  bare_ms  ratio  window_ms  window/bare  window/runner  "
                "answered_ms  runner/answered  cpu_s/role   (median of %d rounds after one "
                "warm-up)\n",
                rounds);
    bool withinGoal = true;
    for (const int count : std::as_const(counts)) {
        Rows with, bare;
        // Round 0 warms every set of profiles and is not counted. The kinds alternate, so that
        // load from elsewhere on the machine falls on all alike.
        for (int round = 0; round <= rounds; ++round) {
            for (const bool leaving : {false, true}) {
                if (leaving && without.isEmpty())
                    continue;
                leaveOut(leaving ? without : QStringList());
                Rows &rows = leaving ? bare : with;
                const qint64 bareMs =
                    co_await bareLaunch(root, count, site.url(QStringLiteral("/start")), false);
                const RunnerTimes ran = co_await runnerLaunch(
                    &runner, count, site.url(QStringLiteral("/")), round * 2 + int(leaving));
                const qint64 clicked =
                    leaving ? 0 : co_await windowLaunch(window.get(), count);
                const qint64 answered =
                    co_await bareLaunch(root, count, site.url(QStringLiteral("/start")), true);
                if (round == 0)
                    continue;
                rows.bare.push_back(bareMs);
                rows.runner.push_back(ran.milliseconds);
                rows.processor.push_back(ran.processorAtReady);
                rows.answered.push_back(answered);
                if (!leaving)
                    rows.window.push_back(clicked);
            }
        }
        leaveOut({});
        printRow("with", count, with);
        withinGoal = withinGoal && double(median(with.runner)) / double(median(with.bare)) <= 1.10;
        if (!without.isEmpty()) {
            printRow("without", count, bare);
            std::printf("         %5d  runner with / without: %.2f   runner/answered with - "
                        "without: %+.2f\n",
                        count, double(median(with.runner)) / double(median(bare.runner)),
                        double(median(with.runner)) / double(median(with.answered)) -
                            double(median(bare.runner)) / double(median(bare.answered)));
        }
    }
    std::printf("goal: ratio at most 1.10 for every count: %s\n", withinGoal ? "met" : "not met");
    co_return 0;
}

// Each candidate alone at six roles, against the runner as it is, in alternating rounds: the
// runner's median and each browser's processor time when every role is attached and three
// seconds later.
QCoro::Task<int> tryCandidates(int rounds, QStringList candidates) {
    QTemporaryDir support;
    test::LocalHttpServer site;
    site.setPage(QStringLiteral("/start"),
                 "<!doctype html><html><body><form><input name=\"username\">"
                 "<input type=\"password\"></form></body></html>");
    ChannelMessenger messenger;
    const QString root = support.path();
    LocalBrowserRunner runner(
        {kWrapper}, [root] { return root; },
        PlatformDockRecentsCleaner(
            NamedChannel(QString::fromLatin1(kDockChannelName), &messenger)));
    QStringList variants{QString()};
    variants.append(candidates);
    std::vector<std::vector<RunnerTimes>> times(std::size_t(variants.size()));
    for (int round = 0; round <= rounds; ++round) {
        for (qsizetype index = 0; index < variants.size(); ++index) {
            qputenv("VANTREL_TEST_BROWSER_SWITCHES", variants.at(index).toLocal8Bit());
            const RunnerTimes ran = co_await runnerLaunch(
                &runner, 6, site.url(QStringLiteral("/")), round * 100 + int(index), true);
            if (round > 0)
                times[std::size_t(index)].push_back(ran);
        }
    }
    qunsetenv("VANTREL_TEST_BROWSER_SWITCHES");
    const auto summary = [&](std::size_t index) {
        std::vector<qint64> ms;
        std::vector<double> ready, settled;
        for (const RunnerTimes &t : times[index]) {
            ms.push_back(t.milliseconds);
            ready.push_back(t.processorAtReady);
            settled.push_back(t.processorSettled);
        }
        return std::tuple{median(ms), medianOf(ready), medianOf(settled)};
    };
    const auto [baseMs, baseReady, baseSettled] = summary(0);
    std::printf("6 roles, median of %d rounds; cpu_s per role when attached and 3 s later\n",
                rounds);
    std::printf("%-70s %9s %7s %9s %9s %9s\n", "candidate", "runner_ms", "change", "cpu_ready",
                "cpu_3s", "cpu_3s_d");
    for (std::size_t index = 0; index < std::size_t(variants.size()); ++index) {
        const auto [ms, ready, settled] = summary(index);
        std::printf("%-70s %9lld %+6.1f%% %9.2f %9.2f %+9.2f\n",
                    index == 0 ? "(the runner as it is)" : qPrintable(variants.at(qsizetype(index))),
                    static_cast<long long>(ms), 100.0 * (double(ms) / double(baseMs) - 1.0), ready,
                    settled, settled - baseSettled);
    }
    (void)baseReady;
    std::fflush(stdout);
    co_return 0;
}

} // namespace

int main(int argc, char **argv) {
    // The window row needs a window; without a display it is drawn off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    //   bench_launch [rounds] [counts] [--without "<switches>"]
    //   bench_launch --candidates [rounds] "<switches>"…
    // Rounds default to 5; counts are some of 1, 3 and 6 separated by commas. --without adds
    // rows whose browsers leave out those of the runner's switches. --candidates tries each
    // set of switches alone at six roles. VANTREL_TEST_BROWSER_WINDOWED=1 (under a display)
    // opens real windows.
    QStringList arguments = app.arguments().mid(1);
    const bool candidates = arguments.value(0) == QLatin1String("--candidates");
    if (candidates)
        arguments.removeFirst();
    QStringList without;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--without")); at >= 0) {
        without = arguments.value(at + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    }
    const int rounds = std::max(1, arguments.value(0, QStringLiteral("5")).toInt());
    QList<int> counts;
    for (const QString &count : arguments.value(1, QStringLiteral("1,3,6")).split(QLatin1Char(','))) {
        if (QList<int>{1, 3, 6}.contains(count.toInt()))
            counts.append(count.toInt());
    }
    const QStringList tried = arguments.mid(1);
    int exitCode = 1;
    // The task's arguments are named locals: g++ 12 mishandles temporaries of coroutines.
    auto task = [](bool candidates, int rounds, QList<int> counts, QStringList without,
                   QStringList tried, int *exitCode) -> QCoro::Task<void> {
        try {
            *exitCode = candidates ? co_await tryCandidates(rounds, tried)
                                   : co_await benchmark(rounds, counts, without);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        }
        QCoreApplication::quit();
    }(candidates, rounds, counts, without, tried, &exitCode);
    app.exec();
    return exitCode;
}
