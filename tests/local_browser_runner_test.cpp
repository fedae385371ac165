// The browser runner: discovery, paths, the dock channel calls, and launches of real Chromium
// (through support/chromium_for_tests.sh) that succeed, fail in one role, share an account
// with another run, and are stopped; the profiles they prepare, read back from the browser; a
// profile whose user installed an extension and changed a setting, which keeps both; and
// browsers of an earlier start, or a lock from another machine, on a role's profile.

#include "features/workspace/data/browser/browser_profile_preparation.h"
#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/browser/profile_lock.h"
#include "platform/named_channel.h"
#include "support/browser_test_support.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <memory>
#include <stdexcept>
#include <string>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vantrel;

namespace {

// The arguments stay a QVariant rather than a map, so a call made with no arguments at all (an
// invalid value) can be told apart from one made with an empty map. log() and the dock tests
// depend on that difference.
struct DockCall {
    QString method;
    QVariant arguments;
};

// Records every call on the dock channel and answers as told.
class DockRecorder {
public:
    // The first three values register a handler and differ in how it responds. With none, no
    // handler is set on the messenger, which stands for a host that knows nothing of the channel.
    enum class Answer { success, error, notImplemented, none };

    explicit DockRecorder(Answer answer = Answer::success) {
        // Returning before setHandler means nothing is recorded for this answer: calls stays empty
        // however often the cleaner is used, so a test with none cannot check the log.
        if (answer == Answer::none)
            return;
        // The handler captures this, so a recorder has to stay where it was built for as long as
        // calls can arrive.
        m_messenger.setHandler(QString::fromLatin1(kDockChannelName),
                               [this, answer](const ChannelCall &call, ChannelResponder responder) {
                                   // The call is recorded before it is answered, so calls that get
                                   // an error or "not implemented" appear in the log as well.
                                   calls.append({call.method, call.arguments});
                                   if (answer == Answer::success)
                                       responder.success();
                                   else if (answer == Answer::error)
                                       responder.error(QStringLiteral("invalid_run_id"),
                                                       QStringLiteral("A runId is required."));
                                   else
                                       responder.notImplemented();
                               });
    }
    // The channel inside the returned cleaner points at this recorder's messenger. The recorder
    // must therefore outlive the cleaner and any runner holding it; the tests declare dock before
    // the runner, and locals are destroyed in reverse order.
    PlatformDockRecentsCleaner cleaner() {
        return PlatformDockRecentsCleaner(
            NamedChannel(QString::fromLatin1(kDockChannelName), &m_messenger));
    }
    // "method" or "method runId" for each call, in order.
    QStringList log() const {
        QStringList lines;
        for (const DockCall &call : calls) {
            // Validity decides the form: a call with runId "instance-1" becomes "markRunStarted
            // instance-1", and one without arguments is the bare method. A map lacking runId would
            // leave a trailing space, so it would not pass for a call without arguments.
            if (!call.arguments.isValid())
                lines.append(call.method);
            else
                lines.append(call.method + QLatin1Char(' ') +
                             call.arguments.toMap().value(QStringLiteral("runId")).toString());
        }
        return lines;
    }

    QList<DockCall> calls;

private:
    // Declared after calls, so it is destroyed before the list that its handler appends to.
    ChannelMessenger m_messenger;
};

// The one id fills the role, names and query, so a page or process can be traced back to its
// account: "account-two" opens /start?role=account-two. The id goes into the path unencoded, so
// ids given here must be plain URL text.
WorkspaceAccount account(const QString &id, bool shared = false) {
    WorkspaceAccount result;
    result.id = id;
    result.department = QStringLiteral("Dept");
    result.role = id;
    result.displayName = id;
    result.username = id;
    result.entryPath = QStringLiteral("/start?role=") + id;
    result.allowSharedLease = shared;
    return result;
}

// The failure's message; a launch fails only with the runner's own error, which names its kind.
QString failureOf(QCoro::Task<BrowserRunResult> task,
                  std::optional<BrowserRunFailure> *kind = nullptr) {
    // Returns an empty string when the task succeeds, so comparing the result with an empty
    // message checks for success. kind is written only for a BrowserLaunchError; after success or
    // another exception it keeps the caller's value.
    try {
        test::await(std::move(task), 90000);
    } catch (const BrowserLaunchError &error) {
        if (kind)
            *kind = error.failure();
        return QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        // The prefix keeps an exception of another type from matching an expected message, even if
        // its text happens to be the same.
        return QStringLiteral("unexpected error type: ") + QString::fromUtf8(error.what());
    }
    return {};
}

// The arguments of each browser launch, from the wrapper's log.
QList<QStringList> launches(const QString &logPath) {
    // A log that cannot be opened gives an empty list, the same as no launches, because the file
    // does not exist until the wrapper first writes to it.
    QList<QStringList> result;
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray &line : log.readAll().split('\n')) {
        // Splitting on the newline leaves an empty piece after the last line, which would
        // otherwise count as a launch.
        if (line.isEmpty())
            continue;
        QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        // The first field is not one of the compared arguments. With it gone, index 0 is the
        // --user-data-dir argument, which userDataDirOf and the sorting by value(0) rely on.
        fields.removeFirst();
        result.append(fields);
    }
    return result;
}

// Cuts the first 16 characters without looking at them, so "--user-data-dir=/tmp/p" gives
// "/tmp/p". It depends on the profile being the first argument. An empty list gives an empty
// string instead of failing, so a launch that is absent from the log shows up as a failed
// comparison.
QString userDataDirOf(const QStringList &arguments) {
    return arguments.value(0).mid(QStringLiteral("--user-data-dir=").size());
}

// A browser the test runs on a profile itself, as the profile's user would, driven over the
// DevTools pipe: Chromium reads commands from its descriptor 3 and writes messages to its
// descriptor 4, each a JSON text ended by a NUL byte. Both are the child's end of one socket
// pair, so that writing to a browser that died fails instead of raising SIGPIPE.
class PipeBrowser {
public:
    PipeBrowser(const QString &profile, const QStringList &switches) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::runtime_error("no socket pair for the DevTools pipe");
        m_socket = ends[0];
        // Numbered above 4, so that the copies made in the child cannot replace it.
        const int child = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
        ::close(ends[1]);
        m_process.setProgram(test::chromiumWrapper());
        m_process.setArguments(QStringList{QStringLiteral("--user-data-dir=") + profile,
                                           QStringLiteral("--no-first-run"),
                                           QStringLiteral("--remote-debugging-pipe")} +
                               switches + QStringList{QStringLiteral("about:blank")});
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([child] {
            ::dup2(child, 3);
            ::dup2(child, 4);
        });
        m_process.start();
        const bool started = m_process.waitForStarted();
        ::close(child);
        if (!started)
            throw std::runtime_error("the browser did not start");
    }
    ~PipeBrowser() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        ::close(m_socket);
    }
    PipeBrowser(const PipeBrowser &) = delete;
    PipeBrowser &operator=(const PipeBrowser &) = delete;

    // The result of the command; throws on an error reply, or when none comes in time.
    Json send(const std::string &method, Json params = Json::object(),
              const std::string &session = {}) {
        Json command = Json::object();
        command["id"] = ++m_lastId;
        command["method"] = method;
        command["params"] = std::move(params);
        if (!session.empty())
            command["sessionId"] = session;
        const std::string text = command.dump() + '\0';
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t written =
                ::send(m_socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw std::runtime_error("the browser stopped reading before " + method);
            sent += std::size_t(written);
        }
        QElapsedTimer clock;
        clock.start();
        while (true) {
            // Events and the replies to earlier commands are passed over.
            for (qsizetype end = m_received.indexOf('\0'); end >= 0;
                 end = m_received.indexOf('\0')) {
                const Json message = Json::parse(m_received.cbegin(), m_received.cbegin() + end);
                m_received.remove(0, end + 1);
                if (message.value("id", Json()) != command["id"])
                    continue;
                if (message.contains("error"))
                    throw std::runtime_error(method + " failed: " + message["error"].dump());
                return message.value("result", Json::object());
            }
            const qint64 left = 30000 - clock.elapsed();
            pollfd readable{m_socket, POLLIN, 0};
            if (left <= 0 || (::poll(&readable, 1, int(left)) <= 0 && errno != EINTR))
                throw std::runtime_error("no reply to " + method);
            char chunk[65536];
            const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got == 0)
                throw std::runtime_error("the browser ended before its reply to " + method);
            if (got > 0)
                m_received.append(chunk, got);
        }
    }

    // The value of the expression in the session's page, a promise awaited; throws on an
    // exception in the page.
    Json evaluate(const std::string &session, const std::string &expression) {
        Json params = Json::object();
        params["expression"] = expression;
        params["awaitPromise"] = true;
        params["returnByValue"] = true;
        const Json result = send("Runtime.evaluate", std::move(params), session);
        if (result.contains("exceptionDetails"))
            throw std::runtime_error("the page raised: " + result["exceptionDetails"].dump());
        return result.at("result").value("value", Json());
    }

    // A new tab at the address; gives the session attached to it once its page has loaded.
    std::string openPage(const std::string &url) {
        Json create = Json::object();
        create["url"] = url;
        Json attach = Json::object();
        attach["targetId"] = send("Target.createTarget", std::move(create)).at("targetId");
        attach["flatten"] = true;
        const std::string session =
            send("Target.attachToTarget", std::move(attach)).at("sessionId").get<std::string>();
        const std::string loaded =
            "location.href === " + Json(url).dump() + " && document.readyState === 'complete'";
        const bool ready = QTest::qWaitFor(
            [&] {
                try {
                    return evaluate(session, loaded) == Json(true);
                } catch (const std::runtime_error &) {
                    return false; // the first document is being replaced
                }
            },
            15000);
        if (!ready)
            throw std::runtime_error("the page did not load " + url);
        return session;
    }

    // Closes the browser the way its user does, so that it writes its profile, and waits for
    // it to end.
    void close() {
        send("Browser.close");
        if (!m_process.waitForFinished(30000) || m_process.exitStatus() != QProcess::NormalExit)
            throw std::runtime_error("the browser did not end after closing");
    }

private:
    QProcess m_process;
    int m_socket = -1;
    QByteArray m_received;
    qint64 m_lastId = 0;
};

// The profile as its user leaves it: on the extensions page they turn developer mode on and
// load the extension's folder, on the settings page they set the default font size to 20 (from
// 16), and they close the browser. Gives the extension's id. Without developer mode the browser
// keeps an unpacked extension off from its next start on, and the page offers no Reload.
// The page's folder chooser is a native dialog that nothing drives here, so the folder is
// loaded over DevTools; the browser removes an extension loaded that way at its next start, so
// the user's Reload on the extension's card follows: it loads the folder again as the chooser
// does, and that stays.
std::string useAsItsUser(const QString &profile, const QString &extensionFolder) {
    PipeBrowser browser(profile, {QStringLiteral("--enable-unsafe-extension-debugging")});
    Json load = Json::object();
    load["path"] = toUtf8(extensionFolder);
    const std::string id =
        browser.send("Extensions.loadUnpacked", std::move(load)).at("id").get<std::string>();

    // Each call as the page's own control makes it; the answer is the API's error, or what it
    // gave.
    const auto call = [](const std::string &function, const std::string &arguments) {
        return "new Promise((resolve) => " + function + "(" + arguments +
               ", (answer) => resolve(chrome.runtime.lastError ? "
               "chrome.runtime.lastError.message : answer ?? 'done')))";
    };
    const std::string extensions = browser.openPage("chrome://extensions/");
    const Json developerMode =
        browser.evaluate(extensions, call("chrome.developerPrivate.updateProfileConfiguration",
                                          "{inDeveloperMode: true}"));
    const Json reloaded = browser.evaluate(
        extensions,
        call("chrome.developerPrivate.reload",
             Json(id).dump() + ", {failQuietly: true, populateErrorForUnpacked: true}"));
    const std::string settings = browser.openPage("chrome://settings/");
    const Json fontSize =
        browser.evaluate(settings, call("chrome.settingsPrivate.setPref",
                                        "'webkit.webprefs.default_font_size', 20, ''"));
    const Json answers = Json::array({developerMode, reloaded, fontSize});
    if (answers != Json::array({"done", "done", true}))
        throw std::runtime_error("the pages refused the user's changes: " + answers.dump());
    browser.close();
    return id;
}

Json readJsonFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
}

} // namespace

class LocalBrowserRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findsTheFirstCandidateThatIsAFile();
    void noBrowserFoundCreatesNothing();
    void anEntryThatIsNoWebAddressStartsNothing_data();
    void anEntryThatIsNoWebAddressStartsNothing();
    void idsBecomeSafeDistinctPathComponents_data();
    void idsBecomeSafeDistinctPathComponents();
    void entryUrlResolvesAgainstTheBaseUrl_data();
    void entryUrlResolvesAgainstTheBaseUrl();
    void dockCallsIgnoreMissingHandlersAndErrors_data();
    void dockCallsIgnoreMissingHandlersAndErrors();
    void stopAllWithoutRunsTellsTheHostOnceAndDeletesNothing();

    void oneFailingRoleTearsDownTheWholeLaunch_data();
    void oneFailingRoleTearsDownTheWholeLaunch();
    void aPageSlowToAnswerIsWaitedForUpToItsLimit_data();
    void aPageSlowToAnswerIsWaitedForUpToItsLimit();
    void launchSharedUseAndStop();
    void theBrowserRunsWithTheDemoSettingsAndTheUsers();
    void aProfileKeepsTheExtensionAndSettingItsUserChose_data();
    void aProfileKeepsTheExtensionAndSettingItsUserChose();
    void aBrowserOfAnEarlierStartIsNamedAndClosedOnlyOnRequest();
    void aLockFromAnotherMachineIsRemoved();

private:
    // The default candidate is the wrapper that writes the launch log, so a test that passes its
    // own candidates gets nothing in that log unless it includes the wrapper.
    std::unique_ptr<LocalBrowserRunner> runner(DockRecorder &dock,
                                               QStringList candidates = {test::chromiumWrapper()});
    WorkspaceEnvironment environment() const;
    QString profileOf(const QString &accountId) const;

    // Root of everything a case writes: profiles, run directories and the launch log. Since
    // browsers carry their profile path on the command line, this path also identifies the
    // processes belonging to the case.
    std::unique_ptr<QTemporaryDir> m_support;
    std::unique_ptr<test::LocalHttpServer> m_site;
    QString m_log;
};

void LocalBrowserRunnerTest::init() {
    m_support = std::make_unique<QTemporaryDir>();
    QVERIFY(m_support->isValid());
    m_site = std::make_unique<test::LocalHttpServer>();
    // The path must match the one account() builds, and the form needs both fields: the launch
    // test later reads the password input to see that the session script filled it.
    m_site->setPage(QStringLiteral("/start"),
                    "<!doctype html><html><body><form><input name=\"username\">"
                    "<input type=\"password\"></form></body></html>");
    m_log = m_support->filePath(QStringLiteral("browser-launches.log"));
    // Set in this process so that the browsers started from it inherit the variable. It has to be
    // in place before the first launch of the case.
    qputenv("VANTREL_TEST_BROWSER_LOG", m_log.toUtf8());
}

// Runs after a failed check too, when the test function has returned early and its own stop calls
// were skipped. The variables belong to the whole process, so one left set would make the browsers
// of the next case misbehave. m_support is still alive here, which the search for leftover
// processes needs; init() replaces it later.
void LocalBrowserRunnerTest::cleanup() {
    qunsetenv("VANTREL_TEST_BROWSER_LOG");
    qunsetenv("VANTREL_TEST_BROWSER_EXIT_FOR");
    qunsetenv("VANTREL_TEST_BROWSER_HANG_FOR");
    qunsetenv("VANTREL_TEST_BROWSER_SLOW_PAGE_FOR");
    qunsetenv("VANTREL_TEST_PAGE_FIRST_ANSWER_MS");
    // Nothing of a failed case may outlive it.
    for (const qint64 pid : test::processesMentioning({m_support->path()}))
        ::kill(pid_t(pid), SIGKILL);
}

std::unique_ptr<LocalBrowserRunner> LocalBrowserRunnerTest::runner(DockRecorder &dock,
                                                                   QStringList candidates) {
    // The path is copied into the provider because the runner keeps that function after this
    // method has returned.
    const QString support = m_support->path();
    return std::make_unique<LocalBrowserRunner>(
        std::move(candidates), [support] { return support; }, dock.cleaner());
}

WorkspaceEnvironment LocalBrowserRunnerTest::environment() const {
    WorkspaceEnvironment result;
    result.id = QStringLiteral("environment-1");
    result.name = QStringLiteral("Local");
    // The base is the server's root and the accounts' entry paths begin with a slash, so
    // "/start?role=a" resolves to the page registered in init().
    result.baseUrl = m_site->url(QStringLiteral("/"));
    result.loginUrl = QStringLiteral("/login");
    return result;
}

// The project and environment ids repeat those that the tests pass to start() and that
// environment() sets. If one side changed alone, the checks would look at folders no browser uses,
// and "no process left" would pass without proving anything.
QString LocalBrowserRunnerTest::profileOf(const QString &accountId) const {
    return LocalBrowserRunner::profileDirectory(m_support->path(), QStringLiteral("project-1"),
                                                QStringLiteral("environment-1"), accountId);
}

void LocalBrowserRunnerTest::findsTheFirstCandidateThatIsAFile() {
    const QString directory = m_support->filePath(QStringLiteral("a-directory"));
    QVERIFY(QDir().mkpath(directory));
    const QString first = m_support->filePath(QStringLiteral("first"));
    const QString second = m_support->filePath(QStringLiteral("second"));
    for (const QString &path : {first, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    DockRecorder dock;
    // The missing path and the directory are skipped, and "second" wins because it stands before
    // "first" in the list; neither name nor creation order counts. Both files are empty and were
    // not made executable, so being a file is enough to be chosen.
    QCOMPARE(
        runner(dock, {m_support->filePath(QStringLiteral("missing")), directory, second, first})
            ->findBrowserExecutable(),
        std::optional<QString>(second));
    QCOMPARE(runner(dock, {directory})->findBrowserExecutable(), std::nullopt);
}

void LocalBrowserRunnerTest::noBrowserFoundCreatesNothing() {
    DockRecorder dock;
    auto subject = runner(dock, {m_support->filePath(QStringLiteral("no-chrome"))});
    std::optional<BrowserRunFailure> kind;
    QCOMPARE(failureOf(subject->start({account(QStringLiteral("a"))}, environment(), {},
                                      QStringLiteral("project-1"), QStringLiteral("instance-1")),
                       &kind),
             QStringLiteral("Google Chrome or Chromium was not found."));
    QCOMPARE(kind, std::optional(BrowserRunFailure::browserNotFound));
    // Profiles live below this folder, so its absence, together with the empty dock log, shows
    // that the search for a browser comes before anything is created or announced.
    QVERIFY(!QFileInfo::exists(m_support->filePath(QStringLiteral("Vantrel"))));
    QVERIFY(dock.calls.isEmpty());
}

void LocalBrowserRunnerTest::anEntryThatIsNoWebAddressStartsNothing_data() {
    QTest::addColumn<QString>("entryPath");
    QTest::newRow("a file") << "file:///etc/hostname";
    QTest::newRow("a script") << "javascript:alert(document.cookie)";
    QTest::newRow("a document of its own") << "data:text/html,<input type=password>";
    QTest::newRow("no host") << "https:///login";
}

// A catalog written before addresses were checked may hold such an entry path: the launch ends
// before any browser starts, naming the first such role.
void LocalBrowserRunnerTest::anEntryThatIsNoWebAddressStartsNothing() {
    QFETCH(QString, entryPath);
    DockRecorder dock;
    auto subject = runner(dock);
    WorkspaceAccount odd = account(QStringLiteral("account-two"));
    odd.entryPath = entryPath;
    WorkspaceAccount alsoOdd = account(QStringLiteral("account-three"));
    alsoOdd.entryPath = entryPath;
    QString named;
    try {
        test::await(subject->start({account(QStringLiteral("account-one")), odd, alsoOdd},
                                   environment(), {}, QStringLiteral("project-1"),
                                   QStringLiteral("instance-1")));
    } catch (const NonWebEntryError &error) {
        QCOMPARE(error.failure(), BrowserRunFailure::entryNotWebAddress);
        named = error.accountId();
    }
    QCOMPARE(named, odd.id);
    QCOMPARE(launches(m_log), QList<QStringList>());
    QVERIFY(!QFileInfo::exists(
        LocalBrowserRunner::runDirectory(m_support->path(), QStringLiteral("instance-1"))));
    QVERIFY(dock.calls.isEmpty());
}

void LocalBrowserRunnerTest::idsBecomeSafeDistinctPathComponents_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("keptAsIs");

    QTest::newRow("plain") << "account-1700000000000000" << true;
    QTest::newRow("plain with dots and spaces") << "a.b c" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("separator") << "a/b" << false;
    QTest::newRow("climbing") << "../../../etc" << false;
    QTest::newRow("absolute") << "/etc" << false;
    QTest::newRow("backslash") << "..\\x" << false;
    // An id that already looks like an escape has to change too. Kept as it is, it could coincide
    // with the component made from an id that holds a real slash.
    QTest::newRow("escape marker") << "%2F" << false;
}

void LocalBrowserRunnerTest::idsBecomeSafeDistinctPathComponents() {
    QFETCH(QString, id);
    QFETCH(bool, keptAsIs);
    const QString component = LocalBrowserRunner::safePathComponent(id);
    // Checked in both directions: harmless ids must come through unchanged, and the others must
    // really be altered, not merely accepted.
    QCOMPARE(component == id, keptAsIs);
    QVERIFY(!component.isEmpty());
    QVERIFY(component != QLatin1String(".") && component != QLatin1String(".."));
    QVERIFY(!component.contains(QLatin1Char('/')));

    // The same id in all three places stays three levels below the profiles folder.
    const QString profiles = m_support->path() + QStringLiteral("/Vantrel/profiles/");
    const QString profile = LocalBrowserRunner::profileDirectory(m_support->path(), id, id, id);
    // cleanPath would collapse a "." or ".." step or a doubled slash, so an unchanged path shows
    // that no component was empty or climbed out of its parent.
    QCOMPARE(QDir::cleanPath(profile), profile);
    QVERIFY(profile.startsWith(profiles));
    // Project, environment and account make three components, hence two separators after the
    // profiles folder. A slash surviving from an id such as "a/b" would raise the count.
    QCOMPARE(profile.mid(profiles.size()).count(QLatin1Char('/')), 2);

    // Distinct ids stay distinct, also against ids that look like escaped ones.
    const QStringList ids{QString(),
                          QStringLiteral("."),
                          QStringLiteral(".."),
                          QStringLiteral("/"),
                          QStringLiteral("%"),
                          QStringLiteral("%2F"),
                          QStringLiteral("%25"),
                          QStringLiteral("a/b"),
                          QStringLiteral("a%2Fb"),
                          QStringLiteral("%a%2Fb"),
                          QStringLiteral("a\\b"),
                          QStringLiteral("a"),
                          QStringLiteral("%2E"),
                          QStringLiteral("%2E%2E"),
                          QStringLiteral("%%2E%2E"),
                          id};
    // The row's id may already be in the fixed list, so the sizes of two sets are compared instead
    // of using the list's length. For the row "dot" the list has 16 entries but 15 distinct ids,
    // and 15 distinct components are expected.
    QSet<QString> components;
    QSet<QString> distinctIds;
    for (const QString &each : ids) {
        distinctIds.insert(each);
        components.insert(LocalBrowserRunner::safePathComponent(each));
    }
    QCOMPARE(components.size(), distinctIds.size());
}

void LocalBrowserRunnerTest::entryUrlResolvesAgainstTheBaseUrl_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("root") << "https://crm.example.com/app/"
                          << "/"
                          << "https://crm.example.com/";
    QTest::newRow("relative") << "https://crm.example.com/app/"
                              << "orders?x=1"
                              << "https://crm.example.com/app/orders?x=1";
    // Without a trailing slash the last segment of the base counts as a file and is replaced:
    // "index" gives way to "orders". The row before it keeps "app" because that base ends in a
    // slash.
    QTest::newRow("relative to a file") << "https://crm.example.com/app/index"
                                        << "orders"
                                        << "https://crm.example.com/app/orders";
    QTest::newRow("absolute path") << "https://crm.example.com/app/"
                                   << "/login"
                                   << "https://crm.example.com/login";
    QTest::newRow("absolute url") << "https://crm.example.com/app/"
                                  << "http://127.0.0.1:9/x"
                                  << "http://127.0.0.1:9/x";
    QTest::newRow("dot segments") << "https://crm.example.com/a/b/"
                                  << "../c"
                                  << "https://crm.example.com/a/c";
    // An empty entry yields the base itself, including its query, which any other relative path
    // would drop.
    QTest::newRow("empty") << "https://crm.example.com/app/?q"
                           << ""
                           << "https://crm.example.com/app/?q";
    // The browser gets the fully encoded text: a percent-encoded slash stays encoded and a
    // space is sent as %20, not as a raw space the command line could split.
    QTest::newRow("percent-encoded path") << "https://crm.example.com/app/"
                                          << "files/a%2Fb"
                                          << "https://crm.example.com/app/files/a%2Fb";
    // The three Chinese characters become three UTF-8 bytes each, the space in the path and the
    // one in the query both become %20, and the separators "?" and "=" stay as they are.
    QTest::newRow("space and non-ASCII") << "https://crm.example.com/"
                                         << "/审核 页?q=a b"
                                         << "https://crm.example.com/%E5%AE%A1%E6%A0%B8%20%E9%A1%B5?q=a%20b";
}

void LocalBrowserRunnerTest::entryUrlResolvesAgainstTheBaseUrl() {
    QFETCH(QString, base);
    QFETCH(QString, entry);
    QFETCH(QString, resolved);
    QCOMPARE(LocalBrowserRunner::resolveEntryUrl(base, entry), resolved);
}

void LocalBrowserRunnerTest::dockCallsIgnoreMissingHandlersAndErrors_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("success") << int(DockRecorder::Answer::success);
    QTest::newRow("error") << int(DockRecorder::Answer::error);
    QTest::newRow("not implemented") << int(DockRecorder::Answer::notImplemented);
    QTest::newRow("no handler") << int(DockRecorder::Answer::none);
}

void LocalBrowserRunnerTest::dockCallsIgnoreMissingHandlersAndErrors() {
    QFETCH(int, answer);
    DockRecorder dock{DockRecorder::Answer(answer)};
    const PlatformDockRecentsCleaner cleaner = dock.cleaner();
    // await passes on what a task throws, so these three lines are a check in themselves: an error
    // answer or an absent handler that escaped from the cleaner would fail the case here.
    test::await(cleaner.markRunStarted(QStringLiteral("instance-1")));
    test::await(cleaner.removeChromeRecents(QStringLiteral("instance-1")));
    test::await(cleaner.removeAllChromeRecents());
    if (DockRecorder::Answer(answer) == DockRecorder::Answer::none)
        return;
    // The three calls are expected whatever the answer was, so an error on the first must not keep
    // the later ones from being sent.
    QCOMPARE(dock.log(), (QStringList{"markRunStarted instance-1", "removeChromeRecents instance-1",
                                      "removeAllChromeRecents"}));
    QCOMPARE(dock.calls.at(0).arguments.toMap(),
             (QVariantMap{{QStringLiteral("runId"), QStringLiteral("instance-1")}}));
    // No arguments at all, not an empty map.
    QVERIFY(!dock.calls.at(2).arguments.isValid());
}

void LocalBrowserRunnerTest::stopAllWithoutRunsTellsTheHostOnceAndDeletesNothing() {
    // A directory with a matching marker that the runner does not hold stays.
    const QString foreign =
        LocalBrowserRunner::runDirectory(m_support->path(), QStringLiteral("instance-9"));
    QVERIFY(QDir().mkpath(foreign));
    QFile marker(foreign + QStringLiteral("/.vantrel-owned"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    // The content equals the run id, just as in a directory the runner owns. The marker alone
    // would therefore allow deletion; what must protect the directory is that this runner holds no
    // such run.
    marker.write("instance-9");
    marker.close();

    DockRecorder dock;
    auto subject = runner(dock);
    test::await(subject->stopAll());
    QCOMPARE(dock.log(), QStringList{QStringLiteral("removeAllChromeRecents")});
    QVERIFY(!dock.calls.at(0).arguments.isValid());
    test::await(subject->stop(QStringLiteral("instance-9")));
    // Still the single call from stopAll(): stopping a run that is not held sends nothing to the
    // host.
    QCOMPARE(dock.calls.size(), 1);
    QVERIFY(QFileInfo::exists(marker.fileName()));
}

void LocalBrowserRunnerTest::oneFailingRoleTearsDownTheWholeLaunch_data() {
    // The column holds the name of the environment variable that triggers the fault. The test
    // gives it its value, so both rows hit the same role.
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("failure");
    QTest::newRow("exits at once") << QByteArray("VANTREL_TEST_BROWSER_EXIT_FOR")
                                   << "Chrome exited before its DevTools port was ready."
                                   << int(BrowserRunFailure::exitedBeforeDevTools);
    // Never writes its port file and keeps running on its profile until it is ended.
    QTest::newRow("hangs") << QByteArray("VANTREL_TEST_BROWSER_HANG_FOR")
                           << "Chrome DevTools did not become ready."
                           << int(BrowserRunFailure::devToolsNotReady);
}

void LocalBrowserRunnerTest::oneFailingRoleTearsDownTheWholeLaunch() {
    QFETCH(QByteArray, fault);
    QFETCH(QString, message);
    QFETCH(int, failure);
    qputenv(fault.constData(), "/account-two");
    DockRecorder dock;
    auto subject = runner(dock);
    // About six seconds for the port file instead of fifteen.
    subject->setWaitLimits({.portLimit = std::chrono::milliseconds(6000)});
    const QString runId = QStringLiteral("instance-1700000000001");
    const QString runDirectory = LocalBrowserRunner::runDirectory(m_support->path(), runId);
    const QStringList profiles{profileOf(QStringLiteral("account-one")),
                               profileOf(QStringLiteral("account-two")),
                               profileOf(QStringLiteral("account-three"))};

    std::optional<BrowserRunFailure> kind;
    QCOMPARE(failureOf(subject->start({account(QStringLiteral("account-one")),
                                       account(QStringLiteral("account-two")),
                                       account(QStringLiteral("account-three"))},
                                      environment(), {}, QStringLiteral("project-1"), runId),
                       &kind),
             message);
    QCOMPARE(kind, std::optional(BrowserRunFailure(failure)));

    // All three browsers were started, each with exactly the eight arguments. They start
    // concurrently, so the log may hold them in any order.
    QList<QStringList> started = launches(m_log);
    QCOMPARE(started.size(), 3);
    std::sort(started.begin(), started.end(),
              [](const QStringList &a, const QStringList &b) { return a.value(0) < b.value(0); });
    QList<QStringList> expected;
    for (int index = 0; index < 3; ++index) {
        const QString id = QStringList{"account-one", "account-two", "account-three"}.at(index);
        expected.append(QStringList{QStringLiteral("--user-data-dir=") + profiles.at(index),
                                    "--no-first-run", "--no-default-browser-check",
                                    "--remote-debugging-address=127.0.0.1",
                                    "--remote-debugging-port=0", "--new-window",
                                    "--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,"
                                    "SpareRendererForSitePerProcess",
                                    m_site->url(QStringLiteral("/start?role=") + id)});
    }
    std::sort(expected.begin(), expected.end(),
              [](const QStringList &a, const QStringList &b) { return a.value(0) < b.value(0); });
    QCOMPARE(started, expected);
    // Nothing of the launch is left: no process, no run directory, no recorded run.
    QVERIFY2(test::waitUntilNoProcessMentions(profiles), "a browser of the failed launch survived");
    QVERIFY(!QFileInfo::exists(runDirectory));
    QVERIFY(!subject->holdsRun(runId));
    QCOMPARE(dock.log(), (QStringList{QStringLiteral("markRunStarted ") + runId,
                                      QStringLiteral("removeChromeRecents ") + runId}));
}

void LocalBrowserRunnerTest::aPageSlowToAnswerIsWaitedForUpToItsLimit_data() {
    QTest::addColumn<QByteArray>("firstAnswer");
    QTest::addColumn<QString>("message");
    // Later than three commands may take, as a page whose renderer is still starting.
    QTest::newRow("answers late") << QByteArray("1500") << QString();
    // The message names the command left unanswered, so this row also fixes which command has to
    // wait for the page's first answer.
    QTest::newRow("never answers") << QByteArray("never")
                                   << "Chrome DevTools command timed out: Runtime.enable";
}

void LocalBrowserRunnerTest::aPageSlowToAnswerIsWaitedForUpToItsLimit() {
    QFETCH(QByteArray, firstAnswer);
    QFETCH(QString, message);
    // The second role's page is a stand-in that gives its first answer late, or never.
    qputenv("VANTREL_TEST_BROWSER_SLOW_PAGE_FOR", "/account-slow");
    qputenv("VANTREL_TEST_PAGE_FIRST_ANSWER_MS", firstAnswer);
    DockRecorder dock;
    auto subject = runner(dock);
    LocalBrowserRunner::WaitLimits limits;
    // The numbers separate the two limits: the late answer at 1500 ms exceeds three commands' time
    // (3 × 400 = 1200) but stays under the 4000 ms for a first answer. Changing one of them may
    // make the "answers late" row stop testing the longer wait.
    limits.commandLimit = std::chrono::milliseconds(400);
    limits.firstAnswerLimit = std::chrono::milliseconds(4000);
    subject->setWaitLimits(limits);
    const QString runId = QStringLiteral("instance-1700000000005");
    const QStringList profiles{profileOf(QStringLiteral("account-real")),
                               profileOf(QStringLiteral("account-slow"))};

    QElapsedTimer clock;
    clock.start();
    std::optional<BrowserRunFailure> kind;
    QCOMPARE(failureOf(subject->start({account(QStringLiteral("account-real")),
                                       account(QStringLiteral("account-slow"))},
                                      environment(), {}, QStringLiteral("project-1"), runId),
                       &kind),
             message);
    // An empty message means the launch succeeded, so the run has to be stopped here. In the other
    // row the failed launch must have cleaned up by itself, and the checks after the branch hold
    // for both.
    if (message.isEmpty()) {
        QVERIFY(subject->holdsRun(runId));
        test::await(subject->stop(runId), 20000);
    } else {
        QCOMPARE(kind, std::optional(BrowserRunFailure::devToolsFailed));
        // It waited for the first answer as long as allowed, not just one command's time.
        QVERIFY(clock.elapsed() >= limits.firstAnswerLimit.count());
    }
    QVERIFY2(test::waitUntilNoProcessMentions(profiles), "a browser of the launch survived");
    QVERIFY(!subject->holdsRun(runId));
}

// One scenario with three runs whose order matters: the first takes the shared account's own
// profile, the second has to work beside it on another one, and the third may return to the first
// profile once both have ended.
void LocalBrowserRunnerTest::launchSharedUseAndStop() {
    DockRecorder dock;
    auto subject = runner(dock);
    const WorkspaceAccount shared = account(QStringLiteral("account-shared"), true);
    const WorkspaceAccount other = account(QStringLiteral("account-other"));
    const QString sharedProfile = profileOf(shared.id);
    const QString otherProfile = profileOf(other.id);

    // A port file left by an earlier browser points at a server that must never be asked.
    QTcpServer stale;
    // A live listener is used rather than a dead port number, so a runner that trusted the old
    // file would leave a visible trace. Nothing accepts on this server, so such a connection would
    // still be pending when it is checked after the launch.
    QVERIFY(stale.listen(QHostAddress::LocalHost));
    QVERIFY(QDir().mkpath(sharedProfile));
    QFile portFile(sharedProfile + QStringLiteral("/DevToolsActivePort"));
    QVERIFY(portFile.open(QIODevice::WriteOnly));
    portFile.write(QByteArray::number(stale.serverPort()) + "\n/devtools/browser/stale\n");
    portFile.close();

    const QString first = QStringLiteral("instance-1700000000002");
    const BrowserRunResult result = test::await(
        subject->start({shared, other}, environment(), {{shared.id, QStringLiteral("secret")}},
                       QStringLiteral("project-1"), first),
        90000);
    QCOMPARE(stale.hasPendingConnections(), false);
    // Also shows that the browser has written its own port file in place of the prepared one.
    QVERIFY(test::devToolsPortOf(sharedProfile) != stale.serverPort());
    QCOMPARE(result.sessions.size(), 2);
    // Comparing the JSON text covers all the session's fields at once, the absent last one
    // included. A session's id is the run id, a hyphen and the account id.
    QCOMPARE(QString::fromStdString(result.sessions.at(0).toJson().dump()),
             QString::fromStdString(WorkspaceRoleSession{
                 first + QStringLiteral("-account-shared"), shared.id, QStringLiteral("running"),
                 m_site->url(QStringLiteral("/start?role=account-shared")), std::nullopt}
                                        .toJson()
                                        .dump()));
    QCOMPARE(result.sessions.at(1).id, first + QStringLiteral("-account-other"));
    // The process reported for the run is a browser of the first account in the list, not of the
    // second.
    QVERIFY(test::processesMentioning({sharedProfile}).contains(result.processId));
    QVERIFY(subject->holdsRun(first));

    // The same account in a second run while the first one holds its profile.
    const QString second = QStringLiteral("instance-1700000000003");
    const QString secondDirectory = LocalBrowserRunner::runDirectory(m_support->path(), second);
    test::await(subject->start({shared}, environment(), {{shared.id, QStringLiteral("secret")}},
                               QStringLiteral("project-1"), second),
                90000);
    const QList<QStringList> started = launches(m_log);
    // Two launches belong to the first run and one to the second. The first start had finished
    // before the second began, so index 2 is certain to be the second run's, even though roles
    // within a run may be logged in any order.
    QCOMPARE(started.size(), 3);
    const QString freshProfile = userDataDirOf(started.at(2));
    // A profile made because the account's own is in use lies inside the run directory, so it
    // belongs to that run. The slash in the comparison keeps a sibling folder with a longer name
    // from matching.
    QVERIFY2(freshProfile.startsWith(secondDirectory + QLatin1Char('/')), qPrintable(freshProfile));
    // Both windows are open and carry the session script.
    for (const QString &profile : {sharedProfile, freshProfile}) {
        // waitFor is used because the script adds the label and fills in the password some time
        // after the page is there; a single evaluation could come too early.
        auto page = test::ChromeTestPage::attach(profile);
        QVERIFY(page->waitFor(QStringLiteral(
            "document.querySelector('.vantrel-role-account')?.textContent === 'account-shared' && "
            "document.querySelector('input[type=password]').value === 'secret'")));
    }

    // A run directory whose marker names another run survives its run's stop.
    QFile secondMarker(secondDirectory + QStringLiteral("/.vantrel-owned"));
    QVERIFY(secondMarker.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // From here the directory no longer names its run. Stopping must still end the browser, which
    // the process check shows, but must leave the directory and this file alone.
    secondMarker.write("instance-someone-else");
    secondMarker.close();

    test::await(subject->stop(first), 30000);
    QVERIFY2(test::waitUntilNoProcessMentions({sharedProfile, otherProfile}),
             "a browser of the stopped run survived");
    QVERIFY(!QFileInfo::exists(LocalBrowserRunner::runDirectory(m_support->path(), first)));
    QVERIFY(QFileInfo::exists(sharedProfile)); // profiles outlive their runs
    // Both runs use the same account, so this shows that stopping goes by run and not by account.
    QVERIFY(!test::processesMentioning({freshProfile}).isEmpty());
    QVERIFY(!subject->holdsRun(first));

    test::await(subject->stop(QStringLiteral("instance-unknown")));
    test::await(subject->stopAll(), 30000);
    QVERIFY2(test::waitUntilNoProcessMentions({secondDirectory}), "a browser of run two survived");
    QVERIFY(QFileInfo::exists(secondMarker.fileName()));
    // Stopping the unknown run leaves no line, and stopAll() sends its one general call instead of
    // a removal for the second run.
    QCOMPARE(dock.log(), (QStringList{QStringLiteral("markRunStarted ") + first,
                                      QStringLiteral("markRunStarted ") + second,
                                      QStringLiteral("removeChromeRecents ") + first,
                                      QStringLiteral("removeAllChromeRecents")}));

    // Once no browser holds it, the account's own profile is used again.
    const QString third = QStringLiteral("instance-1700000000004");
    test::await(subject->start({shared}, environment(), {}, QStringLiteral("project-1"), third),
                90000);
    // Index 3 is the fourth launch overall, after the two of the first run and the one of the
    // second.
    QCOMPARE(userDataDirOf(launches(m_log).value(3)), sharedProfile);
    test::await(subject->stop(third), 30000);
    QVERIFY(test::waitUntilNoProcessMentions({sharedProfile}));
}

void LocalBrowserRunnerTest::theBrowserRunsWithTheDemoSettingsAndTheUsers() {
    DockRecorder dock;
    auto subject = runner(dock);
    const WorkspaceAccount used = account(QStringLiteral("account-used"));
    const WorkspaceAccount fresh = account(QStringLiteral("account-fresh"));
    // A profile from before: the user changed the page languages and had the password manager
    // and its leak warnings on; its last browser was killed.
    const QString usedPreferences = browserPreferencesPath(profileOf(used.id));
    QVERIFY(QDir().mkpath(QFileInfo(usedPreferences).absolutePath()));
    QFile file(usedPreferences);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"intl":{"accept_languages":"fr-FR,fr"},"credentials_enable_service":true,)"
               R"("credentials_enable_autosignin":true,)"
               R"("profile":{"password_manager_leak_detection":true,"exit_type":"Crashed"}})");
    file.close();

    const QString runId = QStringLiteral("instance-1700000000005");
    test::await(subject->start({used, fresh}, environment(), {{used.id, QStringLiteral("pw")}},
                               QStringLiteral("project-1"), runId),
                90000);
    for (const WorkspaceAccount &role : {used, fresh}) {
        auto page = test::ChromeTestPage::attach(profileOf(role.id));
        const bool isUsed = role.id == used.id;
        // One window with one page: no welcome, what's-new or restored tab beside the role's.
        const Json targets = test::await(page->client().send(QStringLiteral("Target.getTargets")));
        int pages = 0;
        for (const Json &target : targets.at("result").at("targetInfos"))
            pages += target.at("type") == "page";
        QCOMPARE(pages, 1);
        // The user's languages reach the pages of that profile only.
        const QString languages = QString::fromStdString(
            page->evaluate(QStringLiteral("navigator.languages.join()")).get<std::string>());
        QCOMPARE(languages == QStringLiteral("fr-FR,fr"), isUsed);
        // The settings the browser runs with, from its own page of them.
        page->navigate(QStringLiteral("chrome://prefs-internals/"));
        const Json settings = page->evaluate(QStringLiteral(
            "(() => { const all = JSON.parse(document.querySelector('pre').textContent);"
            " const at = (path) => path.split('.').reduce((node, key) => node && node[key], all);"
            " const promo = at('signin.avatar_button_promo_dict');"
            " return ['credentials_enable_service', 'credentials_enable_autosignin',"
            " 'credentials_enable_passkeys', 'profile.password_manager_leak_detection']"
            ".map((path) => at(path) && at(path).value)"
            ".concat([promo && promo.value.AvatarButtonSigninPromoShownCount >= 100,"
            " at('intl.accept_languages').value]); })()"));
        // The sign-in nudge counts as shown enough: the toolbar offers no sign-in of its own.
        Json expected = Json::array({false, false, false, false, true});
        if (isUsed)
            expected.push_back("fr-FR,fr");
        else
            expected.push_back(settings.at(5)); // the browser's own default
        QCOMPARE(QString::fromStdString(settings.dump()), QString::fromStdString(expected.dump()));
    }
    test::await(subject->stop(runId), 30000);
    QVERIFY(test::waitUntilNoProcessMentions({profileOf(used.id), profileOf(fresh.id)}));
}

void LocalBrowserRunnerTest::aProfileKeepsTheExtensionAndSettingItsUserChose_data() {
    QTest::addColumn<bool>("usedBefore");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("fontSize");
    QTest::newRow("used by its user") << true << "ran"
                                      << "20px";
    // A profile nobody used: the role's page shows neither, so the row above shows the user's.
    QTest::newRow("fresh") << false << QString() << "16px";
}

void LocalBrowserRunnerTest::aProfileKeepsTheExtensionAndSettingItsUserChose() {
    QFETCH(bool, usedBefore);
    QFETCH(QString, mark);
    QFETCH(QString, fontSize);
    const WorkspaceAccount role = account(QStringLiteral("account-own"));
    const QString profile = profileOf(role.id);
    QVERIFY(QDir().mkpath(profile));
    if (usedBefore) {
        const QString folder =
            QFileInfo(test::testDataDirectory() + QStringLiteral("/page-marking-extension"))
                .canonicalFilePath();
        QVERIFY(!folder.isEmpty());
        std::string id;
        try {
            id = useAsItsUser(profile, folder);
        } catch (const std::exception &error) {
            QFAIL(error.what());
        }
        // What the user's browser left in the profile: the extension from its folder, on, and
        // the font size.
        const Json left = readJsonFile(browserPreferencesPath(profile));
        const Json::json_pointer extension("/extensions/settings/" + id);
        const Json kept = Json::array(
            {left.value(extension / "path", Json()),
             left.value(extension / "disable_reasons", Json::array()),
             left.value(Json::json_pointer("/webkit/webprefs/default_font_size"), Json())});
        QCOMPARE(QString::fromStdString(kept.dump()),
                 QString::fromStdString(Json::array({toUtf8(folder), Json::array(), 20}).dump()));
    }

    DockRecorder dock;
    auto subject = runner(dock);
    const QString runId = QStringLiteral("instance-1700000000008");
    test::await(subject->start({role}, environment(), {}, QStringLiteral("project-1"), runId),
                90000);
    // The runner's own launch, after the user's: its arguments and switches as they are.
    QCOMPARE(launches(m_log).constLast(),
             LocalBrowserRunner::browserArguments(
                 profile, m_site->url(QStringLiteral("/start?role=account-own"))));
    auto page = test::ChromeTestPage::attach(profile);
    QVERIFY(page->waitFor(
        QStringLiteral("location.pathname === '/start' && document.readyState === 'complete'")));
    // The extension's mark on the role's page and the font size of text without its own.
    const Json seen = page->evaluate(
        QStringLiteral("[document.documentElement.getAttribute('data-page-marking-extension'),"
                       " getComputedStyle(document.body).fontSize]"));
    test::await(subject->stop(runId), 30000);
    QVERIFY(test::waitUntilNoProcessMentions({profile}));
    const Json expected =
        Json::array({mark.isEmpty() ? Json() : Json(toUtf8(mark)), Json(toUtf8(fontSize))});
    QCOMPARE(QString::fromStdString(seen.dump()), QString::fromStdString(expected.dump()));
}

void LocalBrowserRunnerTest::aBrowserOfAnEarlierStartIsNamedAndClosedOnlyOnRequest() {
    DockRecorder dock;
    auto subject = runner(dock);
    const WorkspaceAccount held = account(QStringLiteral("account-held"));
    const WorkspaceAccount other = account(QStringLiteral("account-free"));
    const QString heldProfile = profileOf(held.id);

    // A browser left from an earlier start: started by the test, not by this runner.
    QVERIFY(QDir().mkpath(heldProfile));
    QProcess leftover;
    leftover.setProgram(test::chromiumWrapper());
    // The same profile and debugging arguments as in the runner's launches, so the browser holds
    // the profile and writes a port file just like one from an earlier start.
    leftover.setArguments({QStringLiteral("--user-data-dir=") + heldProfile,
                           QStringLiteral("--no-first-run"),
                           QStringLiteral("--remote-debugging-address=127.0.0.1"),
                           QStringLiteral("--remote-debugging-port=0"),
                           m_site->url(QStringLiteral("/start?role=earlier"))});
    leftover.setStandardOutputFile(QProcess::nullDevice());
    leftover.setStandardErrorFile(QProcess::nullDevice());
    leftover.start();
    QVERIFY(leftover.waitForStarted());
    // A port other than zero means the browser is up. Starting the launch sooner could find a
    // profile not yet held, and the leftover would go unnoticed.
    QTRY_VERIFY_WITH_TIMEOUT(test::devToolsPortOf(heldProfile) != 0, 60000);
    // The leftover went through the same wrapper and is in the log itself, so later launches are
    // counted from this point.
    const int launchesBefore = launches(m_log).size();

    // Found and named; nothing of the launch starts and the leftover is left alone.
    const QString runId = QStringLiteral("instance-1700000000006");
    QStringList named;
    std::optional<BrowserRunFailure> kind;
    // failureOf gives only a message and a kind, while this case needs the account ids as well. If
    // nothing is thrown, named stays empty and kind unset, and the comparisons below fail.
    try {
        test::await(subject->start({other, held}, environment(), {}, QStringLiteral("project-1"),
                                   runId),
                    90000);
    } catch (const LeftoverBrowserError &error) {
        named = error.accountIds();
        kind = error.failure();
    }
    QCOMPARE(named, QStringList{held.id});
    QCOMPARE(kind, std::optional(BrowserRunFailure::leftoverBrowser));
    // The free role is listed first and could have started, yet no launch is logged: all roles are
    // checked before any browser is started.
    QCOMPARE(launches(m_log).size(), launchesBefore);
    QVERIFY(!QFileInfo::exists(LocalBrowserRunner::runDirectory(m_support->path(), runId)));
    QVERIFY(dock.calls.isEmpty());
    QCOMPARE(leftover.state(), QProcess::Running);

    // Closed on request; then the launch goes ahead on the role's own profile.
    test::await(subject->closeLeftoverBrowsers({other, held}, environment(),
                                               QStringLiteral("project-1")),
                30000);
    // Retried because QProcess learns of the exit through the event loop, so its state can lag
    // behind the process.
    QTRY_COMPARE(leftover.state(), QProcess::NotRunning);
    QVERIFY(test::waitUntilNoProcessMentions({heldProfile}));
    const BrowserRunResult result = test::await(
        subject->start({other, held}, environment(), {}, QStringLiteral("project-1"), runId), 90000);
    QCOMPARE(result.sessions.size(), 2);
    QCOMPARE(userDataDirOf(launches(m_log).value(launchesBefore + 1)).isEmpty(), false);
    QStringList profiles;
    for (const QStringList &arguments : launches(m_log).mid(launchesBefore))
        profiles.append(userDataDirOf(arguments));
    // The two roles may be logged in either order. Sorted by path, "account-free" comes before
    // "account-held", which is how the expected list is written.
    profiles.sort();
    QCOMPARE(profiles, (QStringList{profileOf(other.id), heldProfile}));
    auto page = test::ChromeTestPage::attach(heldProfile);
    // The label comes from the new launch's session script, so it tells this browser's page from
    // the leftover's, which had been opened with the role "earlier".
    QVERIFY(page->waitFor(QStringLiteral(
        "document.querySelector('.vantrel-role-account')?.textContent === 'account-held'")));
    test::await(subject->stop(runId), 30000);
    QVERIFY(test::waitUntilNoProcessMentions({heldProfile, profileOf(other.id)}));
}

void LocalBrowserRunnerTest::aLockFromAnotherMachineIsRemoved() {
    DockRecorder dock;
    auto subject = runner(dock);
    const WorkspaceAccount copied = account(QStringLiteral("account-copied"));
    const QString profile = profileOf(copied.id);
    QVERIFY(QDir().mkpath(profile));
    // As in a profile copied from another machine: the number there is this test's own here,
    // a live process that is no browser on the profile.
    const auto link = [&profile](const QString &target, const char *name) {
        // A symbolic link may point at text that is no existing path, and Chromium uses that: the
        // lock's owner is stored as the link's target. These links therefore dangle, and a plain
        // existence check, which follows links, would not see them.
        return ::symlink(QFile::encodeName(target).constData(),
                         QFile::encodeName(profile + QLatin1Char('/') + QLatin1String(name))
                             .constData()) == 0;
    };
    // The target has the form host name, hyphen, process number. This host name has a hyphen of
    // its own, so the number is what follows the last one. As the process is alive here, a check
    // of the number alone would take the profile for one in use.
    QVERIFY(link(QStringLiteral("another-machine-") +
                     QString::number(QCoreApplication::applicationPid()),
                 "SingletonLock"));
    QVERIFY(link(QStringLiteral("11054756341508203106"), "SingletonCookie"));
    QVERIFY(link(QStringLiteral("/tmp/org.chromium.Chromium.gone/SingletonSocket"),
                 "SingletonSocket"));

    const QString runId = QStringLiteral("instance-1700000000007");
    // Chromium refuses a profile locked under another host name, so a launch that succeeds is
    // already evidence that the old lock was removed.
    test::await(subject->start({copied}, environment(), {}, QStringLiteral("project-1"), runId),
                90000);
    // The browser runs on the profile and holds it under this machine's name now.
    const std::optional<ProfileLockOwner> owner = readProfileLock(profile);
    QVERIFY(owner);
    QCOMPARE(owner->hostName, QSysInfo::machineHostName());
    // The host name alone could be right with a wrong number, so the recorded process must also be
    // one that really runs on this profile.
    QVERIFY(processHoldsProfile(owner->processId, profile));
    test::await(subject->stop(runId), 30000);
    QVERIFY(test::waitUntilNoProcessMentions({profile}));
}

// A core application without a GUI is enough, since the browsers are separate processes; it
// supplies the event loop that the sockets, processes and awaited tasks need.
QTEST_GUILESS_MAIN(LocalBrowserRunnerTest)
#include "local_browser_runner_test.moc"
