// What the runner does to a role profile before a launch, on real files in a temporary folder:
// the browser preferences it merges, and the lock it reads, removes when it came from another
// machine and follows to a browser left from an earlier start, which it ends, and nothing else.
// Stand-in processes carry the profile in their command lines the way a browser does.

#include "features/workspace/data/browser/browser_profile_preparation.h"
#include "features/workspace/data/browser/profile_lock.h"
#include "features/workspace/domain/workspace_models.h"
#include "platform/atomic_file.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>
#include <unistd.h>

using namespace vantrel;
using namespace std::chrono_literals;

namespace {

using Prefs = nlohmann::json; // compared regardless of key order

// What every prepared profile holds.
const std::pair<const char *, Prefs> kSettings[] = {
    {"/credentials_enable_service", false},
    {"/credentials_enable_autosignin", false},
    {"/credentials_enable_passkeys", false},
    {"/credentials_enable_automatic_passkey_upgrades", false},
    {"/profile/password_manager_enabled", false},
    {"/profile/password_manager_leak_detection", false},
    {"/profile/exit_type", "Normal"},
    {"/profile/exited_cleanly", true},
    {"/browser/has_seen_welcome_page", true},
};
// Counts raised to at least a minimum; a higher one stays as it was.
const std::pair<const char *, int> kRaised[] = {
    {"/signin/avatar_button_promo_dict/AvatarButtonSigninPromoShownCount", 100},
    {"/browser/last_whats_new_version", 9999},
};
// A time the browser keeps, set where there is none.
const char *const kLastShown = "/signin/avatar_button_promo_dict/AvatarButtonSigninPromoLastShownTime";

void erase(Prefs &root, const Prefs::json_pointer &pointer) {
    root.at(pointer.parent_pointer()).erase(pointer.back());
    // Objects left empty were made for the settings alone.
    for (Prefs::json_pointer parent = pointer.parent_pointer(); !parent.empty();
         parent = parent.parent_pointer()) {
        if (!root.at(parent).empty())
            break;
        root.at(parent.parent_pointer()).erase(parent.back());
    }
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A symbolic link holding the target as written.
void link(const QString &target, const QString &path) {
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
             0);
}

bool isLink(const QString &path) {
    return QFileInfo(path).isSymLink();
}

// A process that sleeps with the arguments on its command line; with ignoreTerm it outlives
// SIGTERM. Returned once the shell runs its script, so that its trap is set: a signal that came
// earlier would still end it.
std::unique_ptr<QProcess> standIn(const QStringList &arguments, bool ignoreTerm = false) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral("/bin/sh"));
    const QString script = (ignoreTerm ? QStringLiteral("trap '' TERM; ") : QString()) +
                           QStringLiteral("echo ready; while :; do sleep 1; done");
    process->setArguments(QStringList{QStringLiteral("-c"), script, QStringLiteral("stand-in")} +
                          arguments);
    process->start();
    process->waitForStarted();
    while (!process->canReadLine() && process->waitForReadyRead(10000)) {
    }
    return process;
}

// The process id of a process that has ended.
qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    process.waitForFinished();
    return process.processId() > 0 ? process.processId() : 99999999;
}

} // namespace

class BrowserProfileTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_directory = std::make_unique<QTemporaryDir>();
        QVERIFY(m_directory->isValid());
        m_profile = m_directory->filePath(QStringLiteral("profiles/p/e/account-1"));
        QVERIFY(QDir().mkpath(m_profile));
    }
    void cleanup() {
        m_processes.clear(); // QProcess kills what still runs
    }

    void preferencesKeepTheUsersAndTurnOffWhatADemoDoesNotShow_data();
    void preferencesKeepTheUsersAndTurnOffWhatADemoDoesNotShow();
    void preferencesThatCannotBeReadAreNotOverwritten();

    void lockTargetsNameHostAndProcess_data();
    void lockTargetsNameHostAndProcess();
    void lockLeadsToTheHolderOrIsRemoved_data();
    void lockLeadsToTheHolderOrIsRemoved();
    void endingTheHolderSignalsOnlyProcessesOnTheProfile_data();
    void endingTheHolderSignalsOnlyProcessesOnTheProfile();

private:
    QProcess &keep(std::unique_ptr<QProcess> process) {
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_profile;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void BrowserProfileTest::preferencesKeepTheUsersAndTurnOffWhatADemoDoesNotShow_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<bool>("setAside");

    // "kept" is the part of the file that must come through unchanged.
    QTest::newRow("no file yet") << QByteArray() << QByteArray("{}") << false;
    QTest::newRow("settings of the user and the browser")
        << QByteArray(R"({"intl":{"accept_languages":"fr-FR,fr"},"credentials_enable_service":true,)"
                      R"("profile":{"name":"Demo","password_manager_leak_detection":true,)"
                      R"("exit_type":"Crashed"},"big":"13442400176722916","list":[1,2.5,"三",null]})")
        << QByteArray(R"({"intl":{"accept_languages":"fr-FR,fr"},"profile":{"name":"Demo"},)"
                      R"("big":"13442400176722916","list":[1,2.5,"三",null]})")
        << false;
    // A presenter's sign-in, and counts the browser has taken further, stay as they are.
    QTest::newRow("a sign-in and counts past the minimum")
        << QByteArray(R"({"signin":{"allowed":true,"avatar_button_promo_dict":)"
                      R"({"AvatarButtonSigninPromoShownCount":250,)"
                      R"("AvatarButtonSigninPromoLastShownTime":"13443559199718948"}},)"
                      R"("account_info":[{"email":"presenter@example.test"}],)"
                      R"("browser":{"last_whats_new_version":10050,"has_seen_welcome_page":false}})")
        << QByteArray(R"({"signin":{"allowed":true,"avatar_button_promo_dict":)"
                      R"({"AvatarButtonSigninPromoShownCount":250,)"
                      R"("AvatarButtonSigninPromoLastShownTime":"13443559199718948"}},)"
                      R"("account_info":[{"email":"presenter@example.test"}],)"
                      R"("browser":{"last_whats_new_version":10050}})")
        << false;
    QTest::newRow("counts below the minimum")
        << QByteArray(R"({"signin":{"avatar_button_promo_dict":)"
                      R"({"AvatarButtonSigninPromoShownCount":1}},)"
                      R"("browser":{"last_whats_new_version":"156"}})")
        << QByteArray("{}") << false;
    QTest::newRow("a profile entry that is no object")
        << QByteArray(R"({"profile":7,"homepage":"http://127.0.0.1:9/"})")
        << QByteArray(R"({"homepage":"http://127.0.0.1:9/"})") << false;
    QTest::newRow("broken JSON") << QByteArray(R"({"intl":{"accept_languages":)") << QByteArray("{}")
                                 << true;
    QTest::newRow("JSON that is no object") << QByteArray("[1,2]") << QByteArray("{}") << true;
}

void BrowserProfileTest::preferencesKeepTheUsersAndTurnOffWhatADemoDoesNotShow() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, kept);
    QFETCH(bool, setAside);
    const QString path = browserPreferencesPath(m_profile);
    QCOMPARE(path, m_profile + QStringLiteral("/Default/Preferences"));
    if (!before.isNull())
        writeAll(path, before);
    // A second profile next to it is never touched.
    const QString otherPath = browserPreferencesPath(m_directory->filePath(QStringLiteral("other")));
    writeAll(otherPath, R"({"credentials_enable_service":true})");

    prepareBrowserProfile(m_profile);

    Prefs after = Prefs::parse(readAll(path).toStdString());
    const Prefs keptJson = Prefs::parse(kept.toStdString());
    for (const auto &[setting, value] : kSettings) {
        const Prefs::json_pointer pointer(setting);
        QVERIFY2(after.contains(pointer) && after.at(pointer) == value, setting);
        erase(after, pointer);
    }
    for (const auto &[setting, minimum] : kRaised) {
        const Prefs::json_pointer pointer(setting);
        QVERIFY2(after.contains(pointer) && after.at(pointer).is_number_integer(), setting);
        if (!keptJson.contains(pointer)) {
            QCOMPARE(after.at(pointer).get<int>(), minimum);
            erase(after, pointer);
        }
    }
    const Prefs::json_pointer lastShown(kLastShown);
    QVERIFY(after.contains(lastShown) && after.at(lastShown).is_string());
    if (!keptJson.contains(lastShown)) {
        // Now, on the browser's clock: microseconds since 1601.
        const qint64 shown = QString::fromStdString(after.at(lastShown).get<std::string>()).toLongLong();
        const qint64 now = (QDateTime::currentMSecsSinceEpoch() + 11644473600000) * 1000;
        QVERIFY(shown <= now && shown > now - 60'000'000);
        erase(after, lastShown);
    }
    QCOMPARE(QString::fromStdString(after.dump()),
             QString::fromStdString(keptJson.dump()));
    QCOMPARE(readAll(otherPath), QByteArray(R"({"credentials_enable_service":true})"));

    // A file that could not be read is kept next to the new one, as it was.
    const QStringList asides = QDir(m_profile + QStringLiteral("/Default"))
                                   .entryList({QStringLiteral("Preferences.unreadable-*")});
    QCOMPARE(asides.size(), setAside ? 1 : 0);
    if (setAside)
        QCOMPARE(readAll(m_profile + QStringLiteral("/Default/") + asides.first()), before);
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFileDevice::Permissions());

    // Prepared again (a second launch): nothing changes, and nothing is set aside again.
    const QByteArray prepared = readAll(path);
    prepareBrowserProfile(m_profile);
    QCOMPARE(readAll(path), prepared);
    QCOMPARE(QDir(m_profile + QStringLiteral("/Default"))
                 .entryList({QStringLiteral("Preferences.unreadable-*")})
                 .size(),
             asides.size());
}

void BrowserProfileTest::preferencesThatCannotBeReadAreNotOverwritten() {
    // A folder where the file belongs cannot be read as a file.
    const QString path = browserPreferencesPath(m_profile);
    QVERIFY(QDir().mkpath(path));
    writeAll(path + QStringLiteral("/inside"), "kept");
    QVERIFY_THROWS_EXCEPTION(FileOperationException, prepareBrowserProfile(m_profile));
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(readAll(path + QStringLiteral("/inside")), QByteArray("kept"));
    QCOMPARE(QDir(m_profile + QStringLiteral("/Default")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("Preferences")});
}

void BrowserProfileTest::lockTargetsNameHostAndProcess_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("host");
    QTest::addColumn<qint64>("processId");
    QTest::newRow("plain") << "vm-7733" << "vm" << qint64(7733);
    QTest::newRow("host name with dashes") << "demo-laptop-2.local-41" << "demo-laptop-2.local"
                                           << qint64(41);
    QTest::newRow("no process id") << "vm-" << "" << qint64(0);
    QTest::newRow("no host") << "-12" << "" << qint64(0);
    QTest::newRow("no dash") << "12" << "" << qint64(0);
    QTest::newRow("not a number") << "vm-12a" << "" << qint64(0);
    QTest::newRow("signed") << "vm-+12" << "" << qint64(0);
    QTest::newRow("zero") << "vm-0" << "" << qint64(0);
}

void BrowserProfileTest::lockTargetsNameHostAndProcess() {
    QFETCH(QString, target);
    QFETCH(QString, host);
    QFETCH(qint64, processId);
    const std::optional<ProfileLockOwner> owner = parseProfileLockTarget(target);
    QCOMPARE(owner.has_value(), processId != 0);
    if (owner) {
        QCOMPARE(owner->hostName, host);
        QCOMPARE(owner->processId, processId);
    }
}

void BrowserProfileTest::lockLeadsToTheHolderOrIsRemoved_data() {
    QTest::addColumn<bool>("thisHost");
    QTest::addColumn<QString>("process");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("lockKept");

    // A process "on the profile" has "--user-data-dir=<profile>" as one of its arguments; a
    // bystander has the profile in its command line in other ways.
    QTest::newRow("this host, a process on the profile") << true << "on profile" << true << true;
    QTest::newRow("this host, a bystander") << true << "bystander" << false << true;
    QTest::newRow("this host, an ended process") << true << "ended" << false << true;
    QTest::newRow("another host, an ended process") << false << "ended" << false << false;
    QTest::newRow("another host, a bystander") << false << "bystander" << false << false;
    QTest::newRow("another host, this test") << false << "this test" << false << false;
    // The host was renamed while the browser ran.
    QTest::newRow("another host, a process on the profile")
        << false << "on profile" << true << true;
}

void BrowserProfileTest::lockLeadsToTheHolderOrIsRemoved() {
    QFETCH(bool, thisHost);
    QFETCH(QString, process);
    QFETCH(bool, held);
    QFETCH(bool, lockKept);
    qint64 processId = 0;
    if (process == QLatin1String("on profile")) {
        processId = keep(standIn({QStringLiteral("--user-data-dir=") + m_profile})).processId();
        // The new process shows its own command line once the program has replaced the fork.
        QTRY_VERIFY(processHoldsProfile(processId, m_profile));
    } else if (process == QLatin1String("bystander")) {
        processId = keep(standIn({m_profile, QStringLiteral("--user-data-dir=") + m_profile +
                                                 QStringLiteral("-copy"),
                                  QStringLiteral("--user-data-dir=") + m_profile + QLatin1Char('/')}))
                        .processId();
    } else if (process == QLatin1String("this test")) {
        processId = QCoreApplication::applicationPid();
    } else {
        processId = endedProcessId();
    }
    const QString host = thisHost ? QSysInfo::machineHostName() : QStringLiteral("another-machine");
    const QString lock = m_profile + QStringLiteral("/SingletonLock");
    link(host + QLatin1Char('-') + QString::number(processId), lock);
    link(QStringLiteral("11054756341508203106"), m_profile + QStringLiteral("/SingletonCookie"));
    // The other machine's socket folder, here a folder with a file, is never followed.
    const QString socketFolder = m_directory->filePath(QStringLiteral("org.chromium.Chromium.x"));
    writeAll(socketFolder + QStringLiteral("/SingletonSocket"), "socket");
    link(socketFolder + QStringLiteral("/SingletonSocket"),
         m_profile + QStringLiteral("/SingletonSocket"));

    QCOMPARE(findProfileHolder(m_profile), held ? std::optional<qint64>(processId) : std::nullopt);
    for (const char *name : {"SingletonLock", "SingletonCookie", "SingletonSocket"})
        QVERIFY2(isLink(m_profile + QLatin1Char('/') + QLatin1String(name)) == lockKept, name);
    QVERIFY(QFileInfo::exists(socketFolder + QStringLiteral("/SingletonSocket")));
    if (!lockKept)
        QCOMPARE(findProfileHolder(m_profile), std::nullopt);
    // Nothing was ended by looking.
    for (const auto &standInProcess : m_processes)
        QCOMPARE(standInProcess->state(), QProcess::Running);
}

void BrowserProfileTest::endingTheHolderSignalsOnlyProcessesOnTheProfile_data() {
    QTest::addColumn<bool>("ignoresTerm");
    QTest::newRow("ends on SIGTERM") << false;
    QTest::newRow("ignores SIGTERM") << true;
}

void BrowserProfileTest::endingTheHolderSignalsOnlyProcessesOnTheProfile() {
    QFETCH(bool, ignoresTerm);
    QProcess &holder =
        keep(standIn({QStringLiteral("--user-data-dir=") + m_profile}, ignoresTerm));
    // A second process on the profile (as a browser's helper processes are) ends with it.
    QProcess &helper = keep(standIn({QStringLiteral("--type=renderer"),
                                     QStringLiteral("--user-data-dir=") + m_profile},
                                    ignoresTerm));
    QProcess &bystander = keep(standIn({m_profile, QStringLiteral("--user-data-dir=") + m_profile +
                                                       QStringLiteral("-copy")}));
    QProcess &otherProfile =
        keep(standIn({QStringLiteral("--user-data-dir=") + m_directory->filePath("other")}));
    link(QSysInfo::machineHostName() + QLatin1Char('-') + QString::number(holder.processId()),
         m_profile + QStringLiteral("/SingletonLock"));

    QVERIFY(test::await(endProfileHolder(m_profile, 300ms, 10s), 30000));
    QTRY_COMPARE(holder.state(), QProcess::NotRunning);
    QTRY_COMPARE(helper.state(), QProcess::NotRunning);
    // SIGTERM first; SIGKILL only for what outlived it.
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
    QCOMPARE(holder.exitCode(), ignoresTerm ? SIGKILL : SIGTERM);
    QCOMPARE(bystander.state(), QProcess::Running);
    QCOMPARE(otherProfile.state(), QProcess::Running);
    QCOMPARE(findProfileHolder(m_profile), std::nullopt);

    // With nothing on the profile any more, ending it again signals nothing.
    QVERIFY(test::await(endProfileHolder(m_profile, 300ms, 300ms), 30000));
    QCOMPARE(bystander.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(BrowserProfileTest)
#include "browser_profile_test.moc"
