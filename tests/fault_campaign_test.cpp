// Crashes in the middle of the work on passwords: the app (support/fault_host.cpp) runs in its
// real window against the Secret Service of this test's session, the local password file and
// the browser wrapper, and is killed with SIGKILL at every step of a move of passwords (the
// global store changed, a project's store changed in its editor, in both directions), and at
// seeded random moments of a scripted workload of edits, a launch, notes and moves. After each
// kill the app starts again on the same data, and then:
//   - the catalog was not moved aside and the local password file is readable;
//   - every account whose credential is configured gives the last password the app
//     acknowledged (or the one it was storing when it died), from the store the catalog names;
//   - after that one start, the other store holds no copy of it;
//   - no read had to heal a password into the store the catalog names.
// VANTREL_FAULT_KILLS sets the number of random kills (40 by default), VANTREL_FAULT_SEED the
// seed (printed either way).

#include "support/browser_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace vantrel;

namespace {

struct HostOutput {
    QStringList lines;
    bool killed = false;
    bool finished = false;
};

// Where the campaign stands: what the app acknowledged, and what it was storing.
struct Expectations {
    QHash<QString, QString> acknowledged;
    // A password handed to the window and not acknowledged yet, by reference ("new:<name>"
    // for an account that has no reference yet).
    QHash<QString, QString> pending;

    void read(const QStringList &lines) {
        for (const QString &line : lines) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() != 3)
                continue;
            if (words.at(0) == QLatin1String("prepared")) {
                acknowledged.insert(words.at(1), words.at(2));
            } else if (words.at(0) == QLatin1String("pending")) {
                pending.insert(words.at(1), words.at(2));
            } else if (words.at(0) == QLatin1String("ack")) {
                acknowledged.insert(words.at(1), words.at(2));
                // The acknowledged one is no longer pending, whatever its reference was.
                for (auto it = pending.begin(); it != pending.end();) {
                    if (it.value() == words.at(2))
                        it = pending.erase(it);
                    else
                        ++it;
                }
            }
        }
    }
};

struct Tally {
    int kills = 0;
    int heals = 0;
    int missing = 0;
    int unreadable = 0;
    QStringList failures;
};

int stepCount(const QStringList &lines) {
    int count = 0;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("step ")))
            ++count;
    }
    return count;
}

int healsIn(const QStringList &lines) {
    int count = 0;
    for (const QString &line : lines) {
        if (line.contains(QLatin1String(" heal ")))
            ++count;
    }
    return count;
}

} // namespace

class FaultCampaignTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    quint16 m_port = 0;
    Tally m_tally;
    int m_iteration = 0;

    QString support() const { return m_root.path() + QStringLiteral("/support"); }

    // Runs the host to its end, or kills it once it prints the line that starts with `killAt`
    // (after a further delay in milliseconds).
    HostOutput host(const QStringList &arguments, const QString &killAt = {}, int delayMs = 0) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(FAULT_HOST), arguments);
        HostOutput output;
        if (!process.waitForStarted(10000))
            return output;
        QByteArray pending;
        QDeadlineTimer deadline(180000);
        bool killing = false;
        while (!deadline.hasExpired()) {
            if (process.state() == QProcess::NotRunning && !process.bytesAvailable())
                break;
            process.waitForReadyRead(100);
            pending += process.readAllStandardOutput();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                output.lines.append(line);
                if (!killing && !killAt.isEmpty() && line.startsWith(killAt)) {
                    killing = true;
                    if (delayMs > 0)
                        QThread::msleep(static_cast<unsigned long>(delayMs));
                    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
                }
            }
        }
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
            return output;
        }
        output.killed = process.exitStatus() == QProcess::CrashExit;
        output.finished = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return output;
    }

    HostOutput prepare(const QString &layout) {
        return host({QStringLiteral("prepare"), support(), layout, QString::number(m_port)});
    }

    // Starts the app once more on what the kill left and holds it against what was acknowledged.
    void checkAfterKill(const QString &label, const Expectations &expected, int healsBefore) {
        // The killed app's browsers are ended as a reboot would end them.
        for (qint64 browser : test::processesMentioning({support()}))
            ::kill(static_cast<pid_t>(browser), SIGKILL);
        test::waitUntilNoProcessMentions({support()});
        const HostOutput checked = host({QStringLiteral("check"), support()});
        QJsonObject report;
        for (const QString &line : checked.lines) {
            if (line.startsWith(QLatin1String("report ")))
                report = QJsonDocument::fromJson(line.mid(7).toUtf8()).object();
        }
        ++m_tally.kills;
        const auto failed = [&](const QString &why) {
            m_tally.failures.append(label + QStringLiteral(": ") + why);
        };
        if (report.isEmpty()) {
            ++m_tally.unreadable;
            failed(QStringLiteral("the app did not start again"));
            return;
        }
        const int heals = healsBefore + report.value(QStringLiteral("heals")).toInt();
        qInfo("%s: %s", qPrintable(label),
              heals == 0 ? "no read healed" : qPrintable(QStringLiteral("%1 reads healed").arg(heals)));
        m_tally.heals += heals;
        if (heals != 0)
            failed(QStringLiteral("%1 reads healed").arg(heals));
        bool asideOrRefused = !report.value(QStringLiteral("catalogReadable")).toBool() ||
                              !report.value(QStringLiteral("localReadable")).toBool();
        for (const QJsonValue file : report.value(QStringLiteral("files")).toArray()) {
            if (file.toString().contains(QLatin1String("unreadable")))
                asideOrRefused = true;
        }
        if (asideOrRefused) {
            ++m_tally.unreadable;
            failed(QStringLiteral("a file was moved aside or refused"));
        }
        QSet<QString> seen;
        for (const QJsonValue value : report.value(QStringLiteral("accounts")).toArray()) {
            const QJsonObject account = value.toObject();
            const QString reference = account.value(QStringLiteral("ref")).toString();
            seen.insert(reference);
            const QJsonValue named = account.value(QStringLiteral("named"));
            QStringList allowed;
            if (expected.acknowledged.contains(reference)) {
                allowed.append(expected.acknowledged.value(reference));
                allowed.append(expected.pending.value(reference));
            } else {
                // An account added while the app died: the password it was given.
                for (auto it = expected.pending.cbegin(); it != expected.pending.cend(); ++it) {
                    if (it.key().startsWith(QLatin1String("new:")))
                        allowed.append(it.value());
                }
            }
            allowed.removeAll(QString());
            if (named.isNull() || !allowed.contains(named.toString())) {
                ++m_tally.missing;
                failed(QStringLiteral("%1 in the %2 store holds %3, expected one of %4")
                           .arg(reference, account.value(QStringLiteral("store")).toString(),
                                named.isNull() ? QStringLiteral("nothing") : named.toString(),
                                allowed.join(QLatin1Char(','))));
            }
            if (!account.value(QStringLiteral("other")).isNull())
                failed(QStringLiteral("%1 is still in the other store").arg(reference));
        }
        for (auto it = expected.acknowledged.cbegin(); it != expected.acknowledged.cend(); ++it) {
            if (!seen.contains(it.key())) {
                ++m_tally.missing;
                failed(QStringLiteral("%1 was acknowledged and is gone").arg(it.key()));
            }
        }
    }

    // One kill: a fresh workspace, the scenario until the kill, a start on what is left.
    void killOnce(const QString &layout, const QString &scenario, const QString &killAt,
                  int delayMs, const QString &label) {
        ++m_iteration;
        Expectations expected;
        const HostOutput prepared = prepare(layout);
        QVERIFY2(prepared.finished, "the workspace could not be prepared");
        expected.read(prepared.lines);
        const HostOutput work = host({QStringLiteral("run"), support(), scenario,
                                      QString::number(m_port), QString()},
                                     killAt, delayMs);
        expected.read(work.lines);
        checkAfterKill(label, expected, healsIn(work.lines));
    }

    void report(const QString &what) {
        qInfo("%s: %d kills, %d missing, %d unreadable, %d heals", qPrintable(what), m_tally.kills,
              m_tally.missing, m_tally.unreadable, m_tally.heals);
        const QStringList failures = m_tally.failures.mid(0, 10);
        QVERIFY2(m_tally.failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The scenario once without a kill: it works and gives the number of its steps.
    int stepsOf(const QString &layout, const QString &scenario) {
        if (!prepare(layout).finished)
            return 0;
        const HostOutput work =
            host({QStringLiteral("run"), support(), scenario, QString::number(m_port)});
        if (!work.finished)
            return 0;
        return stepCount(work.lines);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        m_port = probe.serverPort();
    }

    void killedAtEveryStepOfAMove_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("scenario");
        QTest::newRow("global store to the local file") << "system" << "global-to-local";
        QTest::newRow("global store to the system store") << "local" << "global-to-system";
        QTest::newRow("project editor to the local file") << "system" << "project-to-local";
        QTest::newRow("project editor to the system store") << "local" << "project-to-system";
    }
    void killedAtEveryStepOfAMove() {
        QFETCH(QString, layout);
        QFETCH(QString, scenario);
        m_tally = {};
        const int steps = stepsOf(layout, scenario);
        QVERIFY2(steps > 0, "the scenario did not run through without a kill");
        for (int step = 1; step <= steps; ++step) {
            // The host holds before the step until it is killed.
            ++m_iteration;
            Expectations expected;
            const HostOutput prepared = prepare(layout);
            QVERIFY2(prepared.finished, "the workspace could not be prepared");
            expected.read(prepared.lines);
            const QString killAt = QStringLiteral("step %1 ").arg(step);
            const HostOutput work = host({QStringLiteral("run"), support(), scenario,
                                          QString::number(m_port), QString::number(step)},
                                         killAt);
            QVERIFY2(work.killed, qPrintable(QStringLiteral("step %1 was not reached").arg(step)));
            expected.read(work.lines);
            checkAfterKill(QStringLiteral("%1, killed at %2").arg(scenario, work.lines.last()),
                           expected, healsIn(work.lines));
        }
        report(QStringLiteral("%1 (%2 steps)").arg(scenario).arg(steps));
    }

    void killedAtRandomInAWorkload() {
        m_tally = {};
        const int kills = qEnvironmentVariableIsSet("VANTREL_FAULT_KILLS")
                              ? qEnvironmentVariableIntValue("VANTREL_FAULT_KILLS")
                              : 40;
        const quint32 seed = qEnvironmentVariableIsSet("VANTREL_FAULT_SEED")
                                 ? static_cast<quint32>(
                                       qEnvironmentVariable("VANTREL_FAULT_SEED").toUInt())
                                 : QRandomGenerator::global()->generate();
        qInfo("Random kills: %d, seed %u (VANTREL_FAULT_SEED=%u repeats them)", kills, seed, seed);
        QRandomGenerator random(seed);
        const int steps = stepsOf(QStringLiteral("workload"), QStringLiteral("workload"));
        QVERIFY2(steps > 0, "the workload did not run through without a kill");
        for (int kill = 0; kill < kills; ++kill) {
            // A step of the work, then a moment inside or after it.
            const int step = random.bounded(1, steps + 1);
            const int delayMs = random.bounded(0, 40);
            killOnce(QStringLiteral("workload"), QStringLiteral("workload"),
                     QStringLiteral("step %1 ").arg(step), delayMs,
                     QStringLiteral("workload, kill %1 at step %2 + %3 ms")
                         .arg(kill + 1)
                         .arg(step)
                         .arg(delayMs));
        }
        report(QStringLiteral("workload (%1 steps, seed %2)").arg(steps).arg(seed));
    }
};

QTEST_GUILESS_MAIN(FaultCampaignTest)
#include "fault_campaign_test.moc"
