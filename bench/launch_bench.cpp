// Launch time: LocalBrowserRunner::start for 1, 3 and 6 roles against a local page, until every
// session is attached, against the same number of bare browsers started through the same
// wrapper with the same arguments and polled every 10 ms until each has written its port file
// and lists a page target: the floor the runner cannot beat. Prints the median of each and
// their ratio. Run as root only through the wrapper (Chromium needs --no-sandbox there).

#include "features/workspace/data/browser/local_browser_runner.h"
#include "platform/named_channel.h"
#include "support/local_http_server.h"

#include <QCoreApplication>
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
#include <vector>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

const QString kWrapper = QStringLiteral(VANTREL_CHROMIUM_WRAPPER);

QCoro::Task<bool> hasPageTarget(int port) {
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    std::unique_ptr<QNetworkReply> reply(manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port)))));
    co_await qCoro(reply.get()).waitForFinished();
    const QByteArray body = reply->readAll();
    const Json list = Json::parse(body.cbegin(), body.cend(), nullptr, false);
    if (!list.is_array())
        co_return false;
    for (const Json &target : list) {
        if (target.is_object() && target.value("type", "") == "page" &&
            target.contains("webSocketDebuggerUrl"))
            co_return true;
    }
    co_return false;
}

int portOf(const QString &profile) {
    QFile file(profile + QStringLiteral("/DevToolsActivePort"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(file.readLine()).trimmed().toInt();
}

// Milliseconds until every bare browser lists a page target.
QCoro::Task<qint64> bareLaunch(QString root, int count, QString url) {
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
    while (std::find(ready.begin(), ready.end(), false) != ready.end()) {
        for (int index = 0; index < count; ++index) {
            if (ready[std::size_t(index)])
                continue;
            const int port = portOf(profiles.at(index));
            if (port > 0 && co_await hasPageTarget(port))
                ready[std::size_t(index)] = true;
        }
        co_await QCoro::sleepFor(10ms);
    }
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

qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QCoro::Task<int> benchmark(int rounds) {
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

    std::printf("roles  runner_ms  bare_ms  ratio   (median of %d rounds after one warm-up)\n",
                rounds);
    bool withinGoal = true;
    for (const int count : {1, 3, 6}) {
        std::vector<qint64> runnerTimes;
        std::vector<qint64> bareTimes;
        // Round 0 warms both sets of profiles and is not counted. The two kinds alternate, so
        // that load from elsewhere on the machine falls on both alike.
        for (int round = 0; round <= rounds; ++round) {
            const qint64 bare =
                co_await bareLaunch(root, count, site.url(QStringLiteral("/start")));
            const qint64 ran =
                co_await runnerLaunch(&runner, count, site.url(QStringLiteral("/")), round);
            if (round == 0)
                continue;
            bareTimes.push_back(bare);
            runnerTimes.push_back(ran);
        }
        const qint64 runnerMedian = median(runnerTimes);
        const qint64 bareMedian = median(bareTimes);
        const double ratio = double(runnerMedian) / double(bareMedian);
        withinGoal = withinGoal && ratio <= 1.10;
        std::printf("%5d  %9lld  %7lld  %5.2f\n", count, static_cast<long long>(runnerMedian),
                    static_cast<long long>(bareMedian), ratio);
        std::fflush(stdout);
    }
    std::printf("goal: ratio at most 1.10 for every count: %s\n", withinGoal ? "met" : "not met");
    co_return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    int exitCode = 1;
    auto task = [](int rounds, int *exitCode) -> QCoro::Task<void> {
        try {
            *exitCode = co_await benchmark(rounds);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        }
        QCoreApplication::quit();
    }(rounds, &exitCode);
    app.exec();
    return exitCode;
}
