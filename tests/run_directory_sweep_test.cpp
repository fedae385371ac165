// The run directories of a start that ended without stopping its runs go at the next start:
// only a directory under the runs folder that carries its own run's marker, that no run of this
// start holds or is launching, and that no live browser still runs on. Links are removed as
// links and never followed, neither into a run directory nor out of one.

#include "features/workspace/data/browser/local_browser_runner.h"
#include "features/workspace/data/browser/run_directory_sweep.h"
#include "features/workspace/data/storage/workspace_credential_store.h"
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "support/fake_browser_runner.h"
#include "support/scenario_catalog.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vantrel;

namespace {

// True when the file could be opened and took all the bytes. Any earlier content is replaced.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, the same as one with nothing in it.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The target is stored as given and need not exist. The browser lock below relies on that, since
// its target is a host name and a process id rather than a path.
bool makeLink(const QString &target, const QString &link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}

// Every file below the folder with its content, links as their targets.
QStringList contentsOf(const QString &folder) {
    QStringList contents;
    QDir directory(folder);
    // Hidden and system entries are included, so dot files and links that lead nowhere are listed
    // too. Sorting by name makes two snapshots of the same folder equal.
    const QFileInfoList entries = directory.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // The link test has to come first, because isDir() follows links and would send the walk
        // into the target. A file further down appears with its path, as in
        // "profiles/0-account-1/Default/Cookies: session". An empty folder adds no entry.
        if (entry.isSymLink())
            contents.append(entry.fileName() + QStringLiteral(" -> ") + entry.symLinkTarget());
        else if (entry.isDir())
            for (const QString &inner : contentsOf(entry.filePath()))
                contents.append(entry.fileName() + QLatin1Char('/') + inner);
        else
            contents.append(entry.fileName() + QStringLiteral(": ") +
                            QString::fromUtf8(readFile(entry.filePath())));
    }
    return contents;
}

} // namespace

class RunDirectorySweepTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_support;
    // Shared by the sweep, the tests and the screen state, so all of them see the same runs.
    std::shared_ptr<test::FakeBrowserRunner> m_runner;
    std::vector<std::unique_ptr<QProcess>> m_browsers;

    // The stores of the screen state are given the folder above this one, so the folder name here
    // has to match the one they use.
    QString dataDirectory() const { return m_support->path() + QStringLiteral("/Vantrel"); }
    QString runs() const { return dataDirectory() + QStringLiteral("/runs"); }
    // Files the sweep must never touch, next to the data directory.
    QString outside() const { return m_support->path() + QStringLiteral("/outside"); }

    // A run directory as the runner leaves it: a profile with a cookie file, and the marker
    // holding the run id when one is given.
    void makeRunDirectory(const QString &directory, const std::optional<QByteArray> &marker) {
        // A failed check in a helper returns from the helper alone. The slot is marked as failed
        // but goes on running.
        QVERIFY(QDir().mkpath(directory + QStringLiteral("/profiles/0-account-1/Default")));
        QVERIFY(writeFile(directory + QStringLiteral("/profiles/0-account-1/Default/Cookies"),
                          "session"));
        // No value means no marker at all, which is different from a marker with empty content.
        if (marker)
            QVERIFY(writeFile(directory + QLatin1Char('/') + QLatin1String(kRunOwnershipMarkerName),
                              *marker));
    }
    // A live process whose command line names the profile as a browser's does, and the lock a
    // browser puts in the profile it runs on.
    void runBrowserOn(const QString &profile) {
        auto process = std::make_unique<QProcess>();
        // The second command keeps the shell from handing its process over to sleep.
        process->start(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), QStringLiteral("sleep 60; :"),
                        QStringLiteral("--user-data-dir=") + profile});
        // The process id is known once the process has started, and the lock needs it: its target
        // is the host name, a hyphen and the id, such as "host-4242". The argument after the
        // shell's command string becomes its $0, so it changes nothing in what runs and just shows
        // in the command line.
        QVERIFY(process->waitForStarted());
        QVERIFY(makeLink(QSysInfo::machineHostName() + QLatin1Char('-') +
                             QString::number(process->processId()),
                         profile + QStringLiteral("/SingletonLock")));
        m_browsers.push_back(std::move(process));
    }

    QStringList sweep() {
        // The callback holds its own share of the runner, so the runner lives as long as the sweep
        // can ask it. The result is the list of run ids whose directories were removed.
        return test::await(
            sweepRunDirectories(dataDirectory(), [runner = m_runner](const QString &runId) {
                return runner->holdsRun(runId);
            }));
    }

private slots:
    void init() {
        // Runs before every test and every data row, so each starts with an empty runs folder, a
        // fresh runner and the same files outside.
        m_support = std::make_unique<QTemporaryDir>();
        QVERIFY(m_support->isValid());
        QVERIFY(QDir().mkpath(runs()));
        QVERIFY(QDir().mkpath(outside() + QStringLiteral("/folder")));
        QVERIFY(writeFile(outside() + QStringLiteral("/folder/kept"), "outside"));
        QVERIFY(writeFile(outside() + QStringLiteral("/file"), "outside"));
        m_runner = std::make_shared<test::FakeBrowserRunner>();
    }
    void cleanup() {
        // The processes end before the temporary folder goes, since their profiles and locks lie
        // in it. Waiting after the kill makes sure they are really gone before the next row.
        for (const std::unique_ptr<QProcess> &browser : m_browsers) {
            browser->kill();
            browser->waitForFinished();
        }
        m_browsers.clear();
        m_runner.reset();
        m_support.reset();
    }

    void onlyTheRunsOwnDirectoriesGo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("runId");
        QTest::addColumn<bool>("removed");
        const QString plain = QStringLiteral("instance-1700000000000");
        // The columns are how the directory is set up, its name, the run id, and whether the sweep
        // should take it.
        QTest::newRow("its own marker") << "own" << plain << plain << true;
        // A run id that is no path component: the directory has its safe form as its name.
        QTest::newRow("id made safe")
            << "own" << QStringLiteral("%team%2Frun%201") << QStringLiteral("team/run 1") << true;
        // The links in the directory must not save it, and their targets must survive its removal.
        QTest::newRow("links in it point out") << "links inside" << plain << plain << true;
        // The marker written for this row is "instance-1", which is the start of the directory's
        // name, so comparing beginnings would not be enough.
        QTest::newRow("another run's marker") << "other marker" << plain << plain << false;
        // Name and marker agree letter by letter, but the percent sign is itself a character that
        // the safe form replaces, so this directory is not the one that belongs to the id.
        QTest::newRow("the raw id where its safe form belongs")
            << "own" << QStringLiteral("%41") << QStringLiteral("%41") << false;
        QTest::newRow("no marker") << "no marker" << plain << plain << false;
        QTest::newRow("marker is a folder") << "marker folder" << plain << plain << false;
        // The link leads to a file with the right run id, so its being a link is the sole reason
        // to refuse it.
        QTest::newRow("marker is a link") << "marker link" << plain << plain << false;
        QTest::newRow("link named like a run, to one outside")
            << "run link" << plain << plain << false;
        QTest::newRow("held by a run of this start") << "held" << plain << plain << false;
        QTest::newRow("a live browser on its profile") << "live browser" << plain << plain << false;
    }
    void onlyTheRunsOwnDirectoriesGo() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, runId);
        QFETCH(bool, removed);
        const QString directory = runs() + QLatin1Char('/') + name;
        const QString marker =
            directory + QLatin1Char('/') + QLatin1String(kRunOwnershipMarkerName);
        // The directory outside is complete and carries the right marker, so nothing but the link
        // itself can stop the sweep.
        if (kind == QLatin1String("run link")) {
            const QString target = outside() + QLatin1Char('/') + name;
            makeRunDirectory(target, runId.toUtf8());
            QVERIFY(makeLink(target, directory));
        } else if (kind == QLatin1String("no marker")) {
            makeRunDirectory(directory, std::nullopt);
        } else if (kind == QLatin1String("other marker")) {
            makeRunDirectory(directory, QByteArrayLiteral("instance-1"));
        } else if (kind == QLatin1String("marker folder")) {
            makeRunDirectory(directory, std::nullopt);
            // A folder stands where the marker file should be.
            QVERIFY(QDir().mkpath(marker));
        } else if (kind == QLatin1String("marker link")) {
            makeRunDirectory(directory, std::nullopt);
            QVERIFY(writeFile(outside() + QStringLiteral("/marker"), runId.toUtf8()));
            QVERIFY(makeLink(outside() + QStringLiteral("/marker"), marker));
        } else {
            // The directory's own marker, for the plain case and for the three that are extended
            // below.
            makeRunDirectory(directory, runId.toUtf8());
        }
        // These cases add to the directory made above, so they have to come after it exists.
        if (kind == QLatin1String("links inside")) {
            // One link to a folder and one to a file, at different depths, because removing a tree
            // treats the two differently.
            QVERIFY(makeLink(outside() + QStringLiteral("/folder"),
                             directory + QStringLiteral("/profiles/folder")));
            QVERIFY(makeLink(outside() + QStringLiteral("/file"),
                             directory + QStringLiteral("/profiles/0-account-1/file")));
        } else if (kind == QLatin1String("held")) {
            // The run has to be started before the sweep asks about it. The check that follows
            // makes sure the case really tests a held run.
            test::await(m_runner->start({}, {}, {}, QStringLiteral("project"), runId));
            QVERIFY(m_runner->holdsRun(runId));
        } else if (kind == QLatin1String("live browser")) {
            runBrowserOn(directory + QStringLiteral("/profiles/0-account-1"));
        }
        // Both snapshots are taken after the setup, including the links and the lock, and right
        // before the sweep. For the linked run directory, the second one lists the content behind
        // the link.
        const QStringList outsideBefore = contentsOf(outside());
        const QStringList before = contentsOf(directory);

        // The sweep reports the run id and not the directory name: "team/run 1" for the directory
        // with the safe form.
        QCOMPARE(sweep(), removed ? QStringList{runId} : QStringList());

        // exists() follows links and is false for one that leads nowhere, so the link itself is
        // asked for as well.
        QCOMPARE(QFileInfo::exists(directory) || QFileInfo(directory).isSymLink(), !removed);
        if (!removed)
            QCOMPARE(contentsOf(directory), before);
        // Checked in every row, whether the directory was to go or to stay.
        QCOMPARE(contentsOf(outside()), outsideBefore);
        // The runs folder stays even when its last directory has been removed.
        QVERIFY(QFileInfo(runs()).isDir());
    }

    void aBrowserThatHasEndedHoldsNothing() {
        const QString directory = runs() + QStringLiteral("/instance-2");
        makeRunDirectory(directory, QByteArrayLiteral("instance-2"));
        runBrowserOn(directory + QStringLiteral("/profiles/0-account-1"));
        // The first sweep shows that the live process protects the directory, so the removal
        // further down can be put down to its end.
        QCOMPARE(sweep(), QStringList());
        m_browsers.front()->kill();
        // The process must have been collected before the second sweep; until then its id could
        // still be found. The lock stays behind and now names a process that is gone.
        QVERIFY(m_browsers.front()->waitForFinished());
        QCOMPARE(sweep(), QStringList{QStringLiteral("instance-2")});
        QVERIFY(!QFileInfo::exists(directory));
    }

    // A runs folder that is a link is not the app's: nothing in it is touched.
    void aLinkedRunsFolderIsLeftAlone() {
        // The real folder has to make room, since a link cannot be created where something already
        // exists.
        QVERIFY(QDir(runs()).removeRecursively());
        // Complete and with a matching marker, so it would be removed if the sweep went through
        // the link.
        makeRunDirectory(outside() + QStringLiteral("/runs/instance-3"), "instance-3");
        QVERIFY(makeLink(outside() + QStringLiteral("/runs"), runs()));
        const QStringList before = contentsOf(outside());
        QCOMPARE(sweep(), QStringList());
        QCOMPARE(contentsOf(outside()), before);
        // Nor is a missing one an error.
        QVERIFY(QFile::remove(runs()));
        QCOMPARE(sweep(), QStringList());
    }

    // Through the screen state: the start removes a directory left by the last one, and a
    // later sweep keeps those of this start's runs, launched or still launching.
    void theStartRemovesWhatTheLastOneLeft() {
        const QString stale = runs() + QStringLiteral("/instance-1");
        makeRunDirectory(stale, QByteArrayLiteral("instance-1"));
        // The catalog has to be in place before the state loads it, because the runs below are
        // started from its first project.
        QVERIFY(writeFile(dataDirectory() + QStringLiteral("/workspace-catalog.json"),
                          test::scenarioCatalogBytes()));
        auto dialogs = std::make_shared<test::ScriptedDialogs>();
        WorkspaceScreenState::Collaborators collaborators;
        const QString support = m_support->path();
        collaborators.catalogStore = WorkspaceCatalogStore([support] { return support; });
        collaborators.dialogs = dialogs;
        collaborators.passwordStorage = std::make_shared<WorkspacePasswordStorage>(
            std::make_shared<WorkspaceCredentialStore>(test::scenarioPasswords()),
            std::make_shared<WorkspaceLocalPasswordStore>([support] { return support; }));
        // The same fake as in the other tests, so the launches that the state makes can be read
        // and held back from here.
        collaborators.browserRunner = m_runner;
        WorkspaceScreenState state(std::move(collaborators));
        test::await(state.loadCatalog());
        // The directory may go some time after the catalog has loaded, so the check is repeated
        // until it holds or time runs out.
        QTRY_VERIFY(!QFileInfo::exists(stale));

        const WorkspaceProject project = state.projects().first();
        // The first run is launched to its end before the second begins, so the sweep meets one of
        // each kind.
        test::await(state.runsController()->startPrototypeRun(
            project.scenarioById(QStringLiteral("onboarding"))));
        QCOMPARE(m_runner->launches.size(), 1);
        // From here on a launch stays open until release() is called.
        m_runner->holdLaunches = true;
        // Kept and not awaited: the launch cannot finish before the release further down, so
        // waiting here would not end.
        QCoro::Task<void> launching = state.runsController()->startPrototypeRun(
            project.scenarioById(QStringLiteral("handover")));
        // The task may need the event loop before it reaches the runner, so wait until the second
        // launch has been recorded.
        QVERIFY(QTest::qWaitFor([&] { return m_runner->launches.size() == 2; }));
        QStringList directories;
        for (const test::FakeBrowserRunner::Launch &launch : std::as_const(m_runner->launches)) {
            directories.append(runs() + QLatin1Char('/') + launch.runId);
            // The fake runs get real directories with matching markers. Without the runs of this
            // start the sweep would be free to remove them, so their survival shows that it took
            // the runs into account.
            makeRunDirectory(directories.last(), launch.runId.toUtf8());
        }

        // At this point the first run is started and the second is still launching.
        test::await(state.removeLeftoverRunDirectories());
        for (const QString &directory : std::as_const(directories))
            QVERIFY2(QFileInfo::exists(directory), qPrintable(directory));
        m_runner->release();
        // The task has to finish while the state still exists, and the second run counts as
        // started after it.
        test::await(std::move(launching));
        QVERIFY(m_runner->holdsRun(m_runner->launches.last().runId));
        // The same directories once more, now with both launches complete.
        test::await(state.removeLeftoverRunDirectories());
        for (const QString &directory : std::as_const(directories))
            QVERIFY2(QFileInfo::exists(directory), qPrintable(directory));
    }
};

// An event loop is enough for the processes and the awaited tasks, so no GUI is started.
QTEST_GUILESS_MAIN(RunDirectorySweepTest)
#include "run_directory_sweep_test.moc"
