// A crash of the app writes no core file: the real executable, started with core files allowed,
// runs with a core file limit of 0 and is not dumpable. The kernel shows the second in the
// owner of /proc/<pid>: root for a process that is not dumpable, the process's own user
// otherwise. Root owns every process of root, so when the test runs as root the app runs as an
// unprivileged user, and a plain program started the same way shows that the owner does follow
// the user. A child started with restoreCoreDumpLimitInChild gets the limit the process started
// with back; one started without keeps 0.

#include "features/workspace/data/storage/workspace_data_lock.h"
#include "platform/crash_dump_protection.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <memory>
#include <optional>

using namespace vantrel;

namespace {

constexpr rlim_t kAllowedCoreSize = 64 * 1024 * 1024;
// The user the programs run as when the test runs as root.
constexpr uid_t kUnprivilegedUser = 65534;

QString limitText(rlim_t value) {
    return value == RLIM_INFINITY ? QStringLiteral("unlimited") : QString::number(value);
}

// The soft and the hard core file limit of a process, as the kernel shows them.
std::optional<std::pair<QString, QString>> coreLimitOf(const QString &limits) {
    static const QRegularExpression line(QStringLiteral("^Max core file size\\s+(\\S+)\\s+(\\S+)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(limits);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair(match.captured(1), match.captured(2));
}

std::optional<std::pair<QString, QString>> coreLimitOf(qint64 processId) {
    QFile file(QStringLiteral("/proc/%1/limits").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return coreLimitOf(QString::fromLatin1(file.readAll()));
}

// The real user id in /proc/<pid>/status.
std::optional<uid_t> realUserOf(qint64 processId) {
    QFile file(QStringLiteral("/proc/%1/status").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression line(QStringLiteral("^Uid:\\s+(\\d+)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return std::nullopt;
    return uid_t(match.captured(1).toUInt());
}

std::optional<uid_t> ownerOf(const QString &path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status.st_uid;
}

} // namespace

class CrashDumpProtectionTest : public QObject {
    Q_OBJECT

    // Core files allowed at this size before the programs start.
    rlim_t m_startSoft = 0;
    rlim_t m_startHard = 0;

    uid_t runAs() const { return ::geteuid() == 0 ? kUnprivilegedUser : ::getuid(); }

    // Started with core files allowed and, when the test runs as root, as the unprivileged
    // user; the environment points every folder of the program at the private folder.
    std::unique_ptr<QProcess> start(const QString &program, const QStringList &arguments,
                                    const QString &folder) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                 "XDG_RUNTIME_DIR", "TMPDIR"})
            environment.insert(QString::fromLatin1(name),
                               folder + QLatin1Char('/') + QString::fromLatin1(name).toLower());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->setProgram(program);
        process->setArguments(arguments);
        const struct rlimit allowed { m_startSoft, m_startHard };
        const bool drop = ::geteuid() == 0;
        const uid_t user = runAs();
        process->setChildProcessModifier([allowed, drop, user] {
            ::setrlimit(RLIMIT_CORE, &allowed);
            if (drop &&
                (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(user) != 0))
                ::_exit(126);
        });
        process->start();
        return process;
    }

    // A folder the programs may write to, with one folder per environment variable above.
    std::unique_ptr<QTemporaryDir> privateFolder() {
        // The test's own temporary folder is closed to other users: as root, the folder goes
        // where the unprivileged user can reach it.
        auto folder =
            ::geteuid() == 0
                ? std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vantrel-dumps-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return nullptr;
        QStringList paths{folder->path()};
        for (const char *name : {"home", "xdg_data_home", "xdg_config_home", "xdg_cache_home",
                                 "xdg_runtime_dir", "tmpdir"}) {
            paths.append(folder->path() + QLatin1Char('/') + QLatin1String(name));
            if (!QDir().mkpath(paths.last()) ||
                ::chmod(QFile::encodeName(paths.last()).constData(), 0700) != 0)
                return nullptr;
        }
        if (::geteuid() == 0) {
            for (const QString &path : std::as_const(paths)) {
                if (::chown(QFile::encodeName(path).constData(), kUnprivilegedUser,
                            kUnprivilegedUser) != 0)
                    return nullptr;
            }
        }
        return folder;
    }

private slots:
    void initTestCase() {
        struct rlimit limit {};
        QCOMPARE(::getrlimit(RLIMIT_CORE, &limit), 0);
        if (limit.rlim_max == 0) {
            if (::geteuid() != 0)
                QSKIP("core files are forbidden to this user: no limit to give back");
            limit.rlim_max = kAllowedCoreSize;
        }
        m_startHard = limit.rlim_max;
        m_startSoft = std::min(limit.rlim_max, kAllowedCoreSize);
        limit.rlim_cur = m_startSoft;
        QCOMPARE(::setrlimit(RLIMIT_CORE, &limit), 0);
    }

    void theAppWritesNoCoreFile() {
#if !defined(__linux__)
        QSKIP("only Linux shows a process's limits and dumpable mark in /proc");
#endif
        const std::unique_ptr<QTemporaryDir> folder = privateFolder();
        QVERIFY(folder);
        // An executable the user may not read starts undumpable whatever it does itself.
        struct stat executable {};
        QCOMPARE(::stat(VANTREL_EXECUTABLE, &executable), 0);
        QVERIFY(executable.st_uid == runAs() || (executable.st_mode & S_IROTH));

        // The plain program: the owner is the user, the limit the one it was started with.
        const std::unique_ptr<QProcess> plain =
            start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, folder->path());
        QVERIFY(plain->waitForStarted());
        const qint64 plainId = plain->processId();
        QTRY_COMPARE(realUserOf(plainId), std::optional(runAs()));
        QCOMPARE(ownerOf(QStringLiteral("/proc/%1/status").arg(plainId)), std::optional(runAs()));
        QCOMPARE(coreLimitOf(plainId),
                 std::optional(std::pair(limitText(m_startSoft), limitText(m_startHard))));
        plain->kill();
        QVERIFY(plain->waitForFinished());

        const std::unique_ptr<QProcess> app =
            start(QStringLiteral(VANTREL_EXECUTABLE), {}, folder->path());
        QVERIFY(app->waitForStarted());
        const qint64 appId = app->processId();
        // Up once it has taken the data folder.
        const QString lock = folder->path() +
                             QStringLiteral("/xdg_data_home/orbelund/vantrel/Vantrel/") +
                             QLatin1String(kDataLockFileName);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         QFile file(lock);
                         return file.open(QIODevice::ReadOnly) &&
                                file.readLine().trimmed() == QByteArray::number(appId);
                     },
                     15000),
                 qPrintable(QString::fromLocal8Bit(app->readAllStandardError())));
        QCOMPARE(realUserOf(appId), std::optional(runAs()));
        QVERIFY(runAs() != 0);
        // The folder itself shows the user all the same; the entries in it show root.
        QCOMPARE(ownerOf(QStringLiteral("/proc/%1").arg(appId)), std::optional(runAs()));
        for (const char *entry : {"/status", "/fd", "/environ", "/mem"}) {
            const QString path = QStringLiteral("/proc/%1").arg(appId) + QLatin1String(entry);
            QVERIFY2(ownerOf(path) == std::optional(uid_t(0)), qPrintable(path));
        }
        QCOMPARE(coreLimitOf(appId),
                 std::optional(std::pair(QStringLiteral("0"), limitText(m_startHard))));

        app->terminate();
        QVERIFY(app->waitForFinished(15000));
        QCOMPARE(app->exitStatus(), QProcess::NormalExit);
        QCOMPARE(app->exitCode(), 0);
    }

    void aChildGetsTheStartLimitBack_data() {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("soft");
        QTest::newRow("with the modifier") << true << limitText(m_startSoft);
        QTest::newRow("without it") << false << QStringLiteral("0");
    }
    void aChildGetsTheStartLimitBack() {
        QFETCH(bool, restore);
        QFETCH(QString, soft);
        // Protecting twice keeps the limit found first.
        protectFromCrashDumps();
        protectFromCrashDumps();
        struct rlimit own {};
        QCOMPARE(::getrlimit(RLIMIT_CORE, &own), 0);
        QCOMPARE(own.rlim_cur, rlim_t(0));
        QCOMPARE(own.rlim_max, m_startHard);
#if defined(__linux__)
        QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
#endif

#if !defined(__linux__)
        QSKIP("the child reads its limits in /proc");
#endif
        QProcess child;
        child.setProgram(QStringLiteral("/bin/cat"));
        child.setArguments({QStringLiteral("/proc/self/limits")});
        if (restore)
            child.setChildProcessModifier(&restoreCoreDumpLimitInChild);
        child.start();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(coreLimitOf(QString::fromLatin1(child.readAllStandardOutput())),
                 std::optional(std::pair(soft, limitText(m_startHard))));
    }
};

QTEST_GUILESS_MAIN(CrashDumpProtectionTest)
#include "crash_dump_protection_test.moc"
