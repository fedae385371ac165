// Launch time: LocalBrowserRunner::start for 1, 3 and 6 roles against a local page, until every
// session is attached, against the same number of bare browsers started through the same
// wrapper with the same arguments and polled every 10 ms until each has written its port file
// and lists a page target: the floor the runner cannot beat. A third row times the whole launch
// from the window: from the click on a template's launch button to the run recorded with every
// role attached (password reads, the overlay and the views included). A fourth row starts bare
// browsers again and waits until each page has also answered one DevTools command, which the
// runner's pages must do before their script is in: the floor with the page's renderer up.
// Prints the median of each and their ratios. Run as root only through the wrapper (Chromium
// needs --no-sandbox there).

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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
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
        process->start(kWrapper, {QStringLiteral("--user-data-dir=") + profile,
                                  QStringLiteral("--no-first-run"),
                                  QStringLiteral("--no-default-browser-check"),
                                  QStringLiteral("--remote-debugging-address=127.0.0.1"),
                                  QStringLiteral("--remote-debugging-port=0"),
                                  QStringLiteral("--remote-allow-origins=*"),
                                  QStringLiteral("--new-window"), url});
        processes.push_back(std::move(process));
    }
    std::vector<bool> ready(std::size_t(count), false);
    std::vector<QCoro::Task<void>> answers;
    while (std::find(ready.begin(), ready.end(), false) != ready.end()) {
        for (int index = 0; index < count; ++index) {
            if (ready[std::size_t(index)])
                continue;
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
    for (auto &process : processes)
        process->waitForFinished(6000);
    co_return elapsed;
}

QCoro::Task<qint64> runnerLaunch(LocalBrowserRunner *runner, int count, QString baseUrl,
                                 int round) {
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
    const qint64 elapsed = clock.elapsed();
    co_await runner->stop(runId);
    co_return elapsed;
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

QCoro::Task<int> benchmark(int rounds, QList<int> counts) {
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

    std::printf("roles  runner_ms  bare_ms  ratio  window_ms  window/bare  window/runner  "
                "answered_ms  runner/answered   (median of %d rounds after one warm-up)\n",
                rounds);
    bool withinGoal = true;
    for (const int count : std::as_const(counts)) {
        std::vector<qint64> runnerTimes;
        std::vector<qint64> bareTimes;
        std::vector<qint64> windowTimes;
        std::vector<qint64> answeredTimes;
        // Round 0 warms every set of profiles and is not counted. The kinds alternate, so that
        // load from elsewhere on the machine falls on all alike.
        for (int round = 0; round <= rounds; ++round) {
            const qint64 bare =
                co_await bareLaunch(root, count, site.url(QStringLiteral("/start")), false);
            const qint64 ran =
                co_await runnerLaunch(&runner, count, site.url(QStringLiteral("/")), round);
            const qint64 clicked = co_await windowLaunch(window.get(), count);
            const qint64 answered =
                co_await bareLaunch(root, count, site.url(QStringLiteral("/start")), true);
            if (round == 0)
                continue;
            answeredTimes.push_back(answered);
            bareTimes.push_back(bare);
            runnerTimes.push_back(ran);
            windowTimes.push_back(clicked);
        }
        const qint64 runnerMedian = median(runnerTimes);
        const qint64 bareMedian = median(bareTimes);
        const qint64 windowMedian = median(windowTimes);
        const qint64 answeredMedian = median(answeredTimes);
        const double ratio = double(runnerMedian) / double(bareMedian);
        withinGoal = withinGoal && ratio <= 1.10;
        std::printf("%5d  %9lld  %7lld  %5.2f  %9lld  %11.2f  %13.2f  %11lld  %15.2f\n", count,
                    static_cast<long long>(runnerMedian), static_cast<long long>(bareMedian),
                    ratio, static_cast<long long>(windowMedian),
                    double(windowMedian) / double(bareMedian),
                    double(windowMedian) / double(runnerMedian),
                    static_cast<long long>(answeredMedian),
                    double(runnerMedian) / double(answeredMedian));
        std::fflush(stdout);
    }
    std::printf("goal: ratio at most 1.10 for every count: %s\n", withinGoal ? "met" : "not met");
    co_return 0;
}

} // namespace

int main(int argc, char **argv) {
    // The window row needs a window; without a display it is drawn off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Arguments: the rounds (5), then some of the role counts 1, 3 and 6 separated by commas.
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QList<int> counts;
    for (const QString &count :
         QString::fromLocal8Bit(argc > 2 ? argv[2] : "1,3,6").split(QLatin1Char(','))) {
        if (QList<int>{1, 3, 6}.contains(count.toInt()))
            counts.append(count.toInt());
    }
    int exitCode = 1;
    // The task's arguments are named locals: g++ 12 mishandles temporaries of coroutines.
    auto task = [](int rounds, QList<int> counts, int *exitCode) -> QCoro::Task<void> {
        try {
            *exitCode = co_await benchmark(rounds, counts);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        }
        QCoreApplication::quit();
    }(rounds, counts, &exitCode);
    app.exec();
    return exitCode;
}
