#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/domain/catalog_json_writer.h"
#include "platform/atomic_file.h"
#include "platform/platform_services.h"
#include "support/catalog_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <limits>
#include <random>

#include <sys/stat.h>

using namespace vantrel;

namespace {

// An empty result can mean an empty file or one that could not be opened, so the fixture tests
// check for a non-empty result before they compare anything with it.
QByteArray readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The file is closed when the helper returns, so the bytes are on disk before the caller loads
// them. A failing QVERIFY leaves only this helper; the test is marked as failed, but its body runs
// on. The directory must already exist.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The byte-exact fixture: Chinese text, an empty list, nulls, quotes, a backslash and a
// control character.
WorkspaceCatalogSnapshot fixtureCatalog() {
    WorkspaceAccount account;
    account.id = QStringLiteral("account-1");
    account.department = QStringLiteral("审批部");
    account.role = QStringLiteral("Reviewer \"A\"");
    account.displayName = QStringLiteral("张伟");
    account.color = 0xFF5AB8FF;
    account.entryPath = QStringLiteral("/home\\start");
    account.username = QStringLiteral("zhang\twei");
    WorkspaceRunInstance run;
    run.id = QStringLiteral("instance-1700000000000");
    run.scenarioId = QStringLiteral("scenario-1");
    run.environmentId = QStringLiteral("environment-1");
    run.accountIds = {QStringLiteral("account-1")};
    run.status = RunInstanceStatus::stopped;
    // The second argument counts microseconds since midnight: 09:08:07 is 32887 seconds, which
    // gives 32887123456 with the fraction. The LL factor moves the product to 64 bits, since it
    // does not fit in 32.
    run.startedAt =
        WorkspaceDateTime(QDate(2024, 3, 5), ((9 * 60 + 8) * 60 + 7) * 1000000LL + 123456);
    // 1.9999 seconds, deliberately not a whole number of milliseconds: the load test expects
    // 1999000 back, which shows that the rest is cut off and not rounded up to 2000000.
    run.duration = Microseconds(1999900);
    run.processId = 4242;
    run.notes = QStringLiteral("- 第一步\n- \u0001done");
    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = QStringLiteral("奥贝伦");
    catalog.defaultPasswordStorage = std::nullopt;
    // The arguments go by position: three texts, environments, accounts, scenarios, an optional
    // text, the password preference and the runs. The empty braces are the empty scenario list.
    catalog.projects.append(WorkspaceProject(
        QStringLiteral("project-1"), QStringLiteral("门户"), QString(),
        {WorkspaceEnvironment{QStringLiteral("environment-1"), QStringLiteral("Demo"),
                              EnvironmentKind::demo, QStringLiteral("https://demo.example"),
                              QStringLiteral("/login")}},
        {account}, {}, std::nullopt, ProjectPasswordStoragePreference::local, {run}));
    return catalog;
}

// The catalog as the JSON document writes it; the direct writer must give the same bytes.
QByteArray throughDocument(const WorkspaceCatalogSnapshot &catalog) {
    const std::string text = catalog.toJson().dump(2, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Empty when the texts are equal; otherwise where they part, with the bytes around it (a whole
// catalog is too long to print).
QString firstDifference(const QByteArray &actual, const QByteArray &expected) {
    if (actual == expected)
        return QString();
    // If one text is a prefix of the other, the loop stops at the shorter length: "abc" against
    // "abcd" is reported as byte 3 of 3 (expected 4).
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Starts the window 40 bytes before the difference, or at the beginning: a difference at byte
    // 100 shows bytes 60 to 139, one at byte 10 shows bytes 0 to 79.
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    // Percent encoding keeps control characters and cut UTF-8 sequences printable. Both excerpts
    // go into one arg call because they contain percent signs: with chained calls, a "%1B" in the
    // first excerpt would be taken for a place marker when the second is filled in.
    return QStringLiteral("byte %1 of %2 (expected %3): \"%4\" instead of \"%5\"")
        .arg(at)
        .arg(actual.size())
        .arg(expected.size())
        .arg(QString::fromLatin1(actual.mid(from, 80).toPercentEncoding(" \\\"{}[]:,")),
             QString::fromLatin1(expected.mid(from, 80).toPercentEncoding(" \\\"{}[]:,")));
}

// Empty when the direct writer, whole and in pieces of several sizes (one byte, an odd size that
// ends pieces everywhere, the size the store uses), gives the document's bytes; otherwise the
// first difference.
QString writersDisagree(const WorkspaceCatalogSnapshot &catalog) {
    const QByteArray expected = throughDocument(catalog);
    QString difference = firstDifference(writeCatalogJson(catalog), expected);
    for (const std::size_t pieceBytes : {std::size_t(1), std::size_t(61), std::size_t(256 * 1024)}) {
        // Stops at the first disagreement, so that a later piece size cannot overwrite the
        // message.
        if (!difference.isEmpty())
            break;
        QByteArray streamed;
        // For pieces of 1 and 61 bytes the size limit checked here is 6 * 4096 + 1 = 24577 bytes;
        // for 256 KiB it is the requested 262144. A failing check leaves only the lambda, so that
        // piece is not appended and the comparison below differs too.
        writeCatalogJson(
            catalog,
            [&streamed, pieceBytes](const char *bytes, std::size_t size) {
                // A piece is never empty and never much longer than asked for.
                QVERIFY(size > 0 && size <= std::max<std::size_t>(pieceBytes, 6 * 4096 + 1));
                streamed.append(bytes, qsizetype(size));
            },
            pieceBytes);
        difference = firstDifference(streamed, expected);
        if (!difference.isEmpty())
            difference = QStringLiteral("in pieces of %1: ").arg(pieceBytes) + difference;
    }
    return difference;
}

// A small catalog with the text in every string member, optional ones included.
WorkspaceCatalogSnapshot catalogWithText(const QString &text) {
    WorkspaceAccount account;
    account.id = account.department = account.role = account.displayName = text;
    account.entryPath = account.username = text;
    account.secretRef = text;
    WorkspaceRunInstance run;
    run.id = run.scenarioId = run.environmentId = run.notes = text;
    run.scenarioName = text;
    // The same text twice, so that the list also needs a separator between its entries.
    run.accountIds = {text, text};
    // A fixed time, one millisecond after midnight, so that the catalogs of two rows differ only
    // in their text.
    run.startedAt = WorkspaceDateTime(QDate(2024, 3, 5), 1000);
    run.sessions = {{text, text, text, text, text}};
    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = text;
    catalog.projects.append(WorkspaceProject(
        text, text, text, {WorkspaceEnvironment{text, text, EnvironmentKind::local, text, text}},
        {account}, {WorkspaceScenario{text, text, text, {{text, false, text}}, 1, text}}, text,
        ProjectPasswordStoragePreference::system, {run}));
    return catalog;
}

// Catalogs of random records: text full of what JSON escapes and of UTF-16 pairs, whole and
// broken; integers at their limits; dates inside and outside the usual range; optional values
// absent and present; empty lists; every value of each enumeration in turn.
class RandomCatalogs {
public:
    // The seed fixes the sequence of numbers drawn, but each catalog also depends on the draws and
    // turn counters of those before it. To get the third catalog of a seed again, call next()
    // three times on a new object.
    explicit RandomCatalogs(quint32 seed)
        : m_random(seed) {}

    WorkspaceCatalogSnapshot next() {
        WorkspaceCatalogSnapshot catalog;
        catalog.companyName = text();
        const std::optional<PasswordStorageMode> storages[] = {
            PasswordStorageMode::system, PasswordStorageMode::local, std::nullopt};
        // Taken in turn and not at random, so three calls in a row are certain to cover system,
        // local and absent.
        catalog.defaultPasswordStorage = storages[m_storageTurn++ % 3];
        for (int p = below(4); p > 0; --p)
            catalog.projects.append(project());
        return catalog;
    }

private:
    // Gives 0 to bound - 1. The bound must be above zero, since it is used as a divisor.
    int below(qsizetype bound) { return int(m_random() % quint32(bound)); }
    bool coin() { return m_random() % 2 == 0; }

    QString text() {
        static const QList<QString> pieces = {
            QStringLiteral("a"),
            QStringLiteral("Reviewer 3"),
            QStringLiteral(" "),
            QStringLiteral("\""),
            QStringLiteral("\\"),
            QStringLiteral("/"),
            QStringLiteral("\\u0041"),
            QString(QChar(char16_t(0x7F))),
            QString(QChar(char16_t(0x80))),
            QStringLiteral("é"),
            QString(QChar(char16_t(0x7FF))),
            QString(QChar(char16_t(0x800))),
            QStringLiteral("审批中心"),
            QString(QChar(char16_t(0x2028))),
            QString(QChar(char16_t(0xE000))),
            QString(QChar(char16_t(0xFEFF))),
            QString(QChar(char16_t(0xFFFF))),
            QStringLiteral("😀"),
            QString::fromUcs4(U"\U00010000"),
            QString::fromUcs4(U"\U0010FFFF"),
            QString(QChar(char16_t(0xD83D))),
            QString(QChar(char16_t(0xDBFF))),
            QString(QChar(char16_t(0xDC00))),
            QString(QChar(char16_t(0xDE00))),
        };
        QString result;
        // One text in eight is forced to be empty; the others get 0 to 11 pieces, so about one in
        // five is empty in all.
        for (int n = below(8) == 0 ? 0 : below(12); n > 0; --n) {
            // About a quarter of the pieces are control characters from U+0000 to U+001F, which
            // JSON strings must escape.
            if (below(4) == 0)
                result += QChar(char16_t(below(0x20)));
            else
                result += pieces[below(pieces.size())];
        }
        return result;
    }
    std::optional<QString> maybeText() { return coin() ? std::optional(text()) : std::nullopt; }

    qint64 integer() {
        static const qint64 edges[] = {0,
                                       1,
                                       -1,
                                       42,
                                       std::numeric_limits<qint32>::max(),
                                       std::numeric_limits<qint32>::min(),
                                       qint64(std::numeric_limits<quint32>::max()) + 1,
                                       std::numeric_limits<qint64>::max(),
                                       std::numeric_limits<qint64>::min(),
                                       1000000000000000000LL};
        // Two 32-bit draws fill all 64 bits, so about half of these values are negative and most
        // need many digits.
        if (coin())
            return qint64((quint64(m_random()) << 32) | m_random());
        return edges[below(std::size(edges))];
    }

    WorkspaceDateTime dateTime() {
        constexpr qint64 day = 86400LL * 1000000;
        switch (below(8)) {
        case 0:
            // The default-constructed value, as a run has it when no start time was set.
            return WorkspaceDateTime();
        case 1:
            return WorkspaceDateTime(QDate(1, 1, 1), 0);
        case 2:
            return WorkspaceDateTime(QDate(9999, 12, 31), day - 1);
        case 3:
            // QDate has no year zero, so negative years are valid dates; this one has a sign and
            // fewer than four digits.
            return WorkspaceDateTime(QDate(-44, 3, 15), 1000);
        case 4:
            return WorkspaceDateTime(QDate(12345, 6, 7), 7);
        case 5:
            // Times outside the day they belong to: one microsecond before midnight, five
            // microseconds into the next day, and five whole days on, all counted from a leap day.
            return WorkspaceDateTime(QDate(2024, 2, 29),
                                     std::array{-1LL, day + 5, 5 * day}[below(3)]);
        default:
            // The largest draw, 4294967295, times 20 is 85899345900, just under the 86400000000
            // microseconds of a day. The times therefore spread over nearly the whole day in steps
            // of 20, and the remainder only guards the limit.
            const qint64 micros = qint64(m_random()) * 20 % day;
            // Days stop at 28 so that the date is valid in every month. Half of the times are cut
            // to whole milliseconds, 1234560 becoming 1234000, so that fractions of both lengths
            // occur.
            return WorkspaceDateTime(QDate(1 + below(9999), 1 + below(12), 1 + below(28)),
                                     coin() ? micros : micros / 1000 * 1000);
        }
    }

    WorkspaceProject project() {
        QList<WorkspaceEnvironment> environments;
        // The turn counter runs on from project to project, so all four kinds come up even though
        // one project has at most two environments. The cast relies on the enumeration's values
        // being 0 to 3.
        for (int n = below(3); n > 0; --n)
            environments.append(
                {text(), text(), EnvironmentKind(m_kindTurn++ % 4), text(), text()});
        QList<WorkspaceAccount> accounts;
        for (int n = below(4); n > 0; --n) {
            WorkspaceAccount account;
            account.id = text();
            account.department = text();
            account.role = text();
            account.displayName = text();
            // The array is built afresh for each account, so a random colour is drawn even when a
            // fixed one is picked.
            const ArgbColor colors[] = {0, 0xFFFFFFFFu, kNewAccountColor, ArgbColor(m_random())};
            account.color = colors[below(4)];
            account.entryPath = text();
            account.username = text();
            account.secretRef = maybeText();
            account.credentialConfigured = coin();
            account.allowSharedLease = coin();
            accounts.append(account);
        }
        QList<WorkspaceScenario> scenarios;
        for (int n = below(3); n > 0; --n) {
            QList<WorkspaceScenarioRole> roles;
            for (int r = below(3); r > 0; --r)
                roles.append({text(), coin(), maybeText()});
            scenarios.append({text(), text(), text(), roles, integer(), maybeText()});
        }
        QList<WorkspaceRunInstance> runs;
        for (int n = below(4); n > 0; --n) {
            WorkspaceRunInstance run;
            run.id = text();
            run.scenarioId = text();
            run.scenarioName = maybeText();
            run.environmentId = text();
            for (int a = below(3); a > 0; --a)
                run.accountIds.append(text());
            run.status = RunInstanceStatus(m_statusTurn++ % 4);
            run.startedAt = dateTime();
            // May be negative or at the limits of 64 bits, so the writer has to cope with more
            // than realistic durations.
            run.duration = Microseconds(integer());
            run.processId = integer();
            for (int s = below(3); s > 0; --s)
                run.sessions.append({text(), text(), text(), maybeText(), maybeText()});
            run.ownedByApp = coin();
            run.notes = text();
            runs.append(run);
        }
        // The order in which these arguments are evaluated is up to the compiler, so the same seed
        // can give different catalogs with different compilers. Within one build the result is
        // repeatable.
        return WorkspaceProject(text(), text(), text(), environments, accounts, scenarios,
                                maybeText(),
                                ProjectPasswordStoragePreference(m_preferenceTurn++ % 3), runs);
    }

    std::mt19937 m_random;
    int m_storageTurn = 0;
    int m_kindTurn = 0;
    int m_statusTurn = 0;
    int m_preferenceTurn = 0;
};

} // namespace

class WorkspaceCatalogStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_support;
    QString m_dataDirectory;

    // The provider holds its own copy of the path, so the store does not refer back to the test
    // object.
    WorkspaceCatalogStore store() const {
        return WorkspaceCatalogStore([path = m_support.path()] { return path; });
    }
    QString catalogPath() const {
        return m_dataDirectory + QStringLiteral("/workspace-catalog.json");
    }

private slots:
    void init() {
        // Runs before each test function and each data row. Removing the directory, not just the
        // catalog, lets the first-start test see the store create it; tests that place files there
        // themselves must call mkpath first. Files directly in the support directory stay.
        QVERIFY(m_support.isValid());
        m_dataDirectory = m_support.path() + QStringLiteral("/Vantrel");
        QDir(m_dataDirectory).removeRecursively();
    }

    void firstStartCreatesPrivateDirectory() {
        const auto loaded = test::await(store().load());
        QVERIFY(!loaded.catalog);
        QVERIFY(loaded.setAsideFile.isEmpty());
        QVERIFY(QFileInfo(m_dataDirectory).isDir());
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(m_dataDirectory).constData(), &status), 0);
        // The mask drops the file type bits and leaves the permissions: full access for the owner,
        // none for group and others.
        QCOMPARE(status.st_mode & 0777, 0700u);
    }

    void fixtureIsWrittenByteForByte() {
        test::await(store().save(fixtureCatalog()));
        const QByteArray expected =
            readBytes(test::testDataDirectory() + QStringLiteral("/catalog_fixture.json"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readBytes(catalogPath()), expected);
        QVERIFY(!QFileInfo::exists(catalogPath() + QStringLiteral(".tmp")));
        // Read back and written again, nothing changes, microseconds included.
        const auto loaded = test::await(store().load());
        QVERIFY(loaded.catalog);
        // Durations come back in whole milliseconds; everything else is as it was.
        WorkspaceCatalogSnapshot expectedCatalog = fixtureCatalog();
        const WorkspaceProject project = expectedCatalog.projects.first();
        // The nested copyWith calls replace just the duration of the only run, so the comparison
        // below still covers every other field of the fixture.
        expectedCatalog.projects[0] = project.copyWith(
            {.runs = QList{project.runs().first().copyWith({.duration = Microseconds(1999000)})}});
        QCOMPARE(*loaded.catalog, expectedCatalog);
        // The 900 microseconds were already lost in the first save, so the shortened duration
        // writes the same bytes again.
        test::await(store().save(*loaded.catalog));
        QCOMPARE(readBytes(catalogPath()), expected);
    }

    // The direct writer the store saves with gives the bytes of the JSON document path.
    void directWriterMatchesDocumentOnFixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("member"); // where the catalog is, when not at the top
        QTest::newRow("byte-exact fixture") << QStringLiteral("catalog_fixture.json") << QString();
        QTest::newRow("every field") << QStringLiteral("full_catalog.json") << QString();
        QTest::newRow("sample") << QStringLiteral("sample_catalog.json") << QString();
        QTest::newRow("backup payload")
            << QStringLiteral("backup_payload.json") << QStringLiteral("catalog");
    }
    void directWriterMatchesDocumentOnFixtures() {
        QFETCH(QString, file);
        QFETCH(QString, member);
        const QByteArray bytes = readBytes(test::testDataDirectory() + QLatin1Char('/') + file);
        QVERIFY(!bytes.isEmpty());
        Json json = Json::parse(bytes.constBegin(), bytes.constEnd());
        // The member is a reference into json itself; the assignment takes its argument by value,
        // so the part is copied before the whole is replaced. A missing member throws and fails
        // the test.
        if (!member.isEmpty())
            json = json.at(toUtf8(member));
        const auto catalog = WorkspaceCatalogSnapshot::fromJson(json);
        // Without projects the writers would agree on almost nothing, and the row would prove
        // little.
        QVERIFY(!catalog.projects.isEmpty());
        const QString difference = writersDisagree(catalog);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void directWriterMatchesDocumentOnTexts_data() {
        QTest::addColumn<QString>("text");
        QString ascii;
        for (char16_t c = 0; c < 0x80; ++c)
            ascii += QChar(c);
        // Builds the text from single UTF-16 units, since a string literal cannot name a surrogate
        // on its own.
        const auto units = [](std::initializer_list<char16_t> list) {
            QString result;
            for (const char16_t unit : list)
                result += QChar(unit);
            return result;
        };
        QTest::newRow("empty") << QString();
        QTest::newRow("every ASCII character") << ascii;
        QTest::newRow("short escapes") << QStringLiteral("\"\\\b\f\n\r\t/");
        // U+007F takes one byte in UTF-8, U+0080 and U+07FF take two, and U+0800 takes three.
        // U+D7FF and U+E000 are the neighbours of the surrogate range and must not be mistaken for
        // part of it.
        QTest::newRow("UTF-8 length steps")
            << units({0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF});
        QTest::newRow("pairs") << QString::fromUcs4(U"\U00010000\U0001F600\U0010FFFF");
        QTest::newRow("high surrogate alone") << units({u'a', 0xD83D, u'b'});
        QTest::newRow("high surrogate at the end") << units({u'a', 0xD83D});
        QTest::newRow("low surrogate alone") << units({0xDE00, u'a'});
        QTest::newRow("low before high") << units({0xDE00, 0xD83D});
        // The first high surrogate is alone, and the second forms a pair with the low one; a
        // writer that drops both after the failed match would lose a valid character.
        QTest::newRow("two highs, one low") << units({0xD83D, 0xD83D, 0xDE00});
        // Long texts: pairs at even offsets, pairs at odd offsets, six bytes for every unit, and
        // a mix of seven units a turn, so that wherever the writer cuts a long text, some pair
        // and some escape stand across the cut.
        const QString pair = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("long run of pairs") << pair.repeated(40000);
        QTest::newRow("one unit, then a long run of pairs")
            << QStringLiteral("a") + pair.repeated(40000);
        QTest::newRow("long run of control characters") << QString(30000, QChar(char16_t(1)));
        // Each turn of seven units becomes 12 bytes of JSON: two letters, four for the emoji, and
        // two each for the backslash, the accented letter and the line feed.
        QTest::newRow("long mixed text") << QStringLiteral("ab😀\\é\n").repeated(20000);
    }
    void directWriterMatchesDocumentOnTexts() {
        QFETCH(QString, text);
        const WorkspaceCatalogSnapshot catalog = catalogWithText(text);
        const QString difference = writersDisagree(catalog);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void directWriterMatchesDocumentOnRandomCatalogs() {
        // 20 seeds with 25 catalogs each make 500 comparisons. The generator is created once per
        // seed, so the catalog number in a failure message counts the calls to next() from zero.
        for (quint32 seed = 1; seed <= 20; ++seed) {
            RandomCatalogs catalogs(seed);
            for (int round = 0; round < 25; ++round) {
                const WorkspaceCatalogSnapshot catalog = catalogs.next();
                const QString difference = writersDisagree(catalog);
                QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("seed %1, catalog %2: %3")
                                                              .arg(seed)
                                                              .arg(round)
                                                              .arg(difference)));
            }
        }
    }

    void savedFileStartsWithVersion() {
        test::await(store().save(WorkspaceCatalogSnapshot{}));
        const QList<QByteArray> lines = readBytes(catalogPath()).split('\n');
        QCOMPARE(lines.value(0), QByteArray("{"));
        QCOMPARE(lines.value(1), QByteArray("  \"version\": 5,"));
        // The text ends at the brace: a line feed after it would make split return an empty last
        // entry.
        QCOMPARE(lines.last(), QByteArray("}"));
    }

    void unreadableFilesLoadAsNone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("trailing comma") << QByteArray("{\"projects\": [],}");
        QTest::newRow("cut off") << QByteArray("{\"version\": 5, \"projects\": [{\"id\": \"p");
        // Well-formed JSON, but the id is a number, so it is the catalog's own rules that reject
        // it and not the parser.
        QTest::newRow("rule violated") << QByteArray("{\"projects\": [{\"id\": 1}]}");
        QTest::newRow("invalid utf-8")
            << QByteArray("{\"companyName\": \"\xff\", \"projects\": []}");
        // An empty file counts as damaged and is set aside, unlike a missing one, which the
        // first-start test expects to load without anything set aside.
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableFilesLoadAsNone() {
        QFETCH(QByteArray, content);
        QVERIFY(QDir().mkpath(m_dataDirectory));
        writeBytes(catalogPath(), content);
        const auto loaded = test::await(store().load());
        QVERIFY(!loaded.catalog);
        // The damaged file is kept aside under its own name, byte for byte.
        QVERIFY(loaded.setAsideFile.startsWith(m_dataDirectory +
                                               QStringLiteral("/workspace-catalog.unreadable-")));
        QVERIFY(loaded.setAsideFile.endsWith(QStringLiteral(".json")));
        QCOMPARE(readBytes(loaded.setAsideFile), content);
        // The file was moved and not copied, so the next save finds the catalog's name free.
        QVERIFY(!QFileInfo::exists(catalogPath()));
    }

    void damagedCatalogIsNeverOverwritten() {
        QVERIFY(QDir().mkpath(m_dataDirectory));
        writeBytes(catalogPath(), "{\"projects\": [ broken");
        const auto first = test::await(store().load());
        QVERIFY(!first.catalog);
        // A later save writes a new catalog and leaves the copy alone.
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        QCOMPARE(readBytes(first.setAsideFile), QByteArray("{\"projects\": [ broken"));
        // A second damaged file within the same second gets a name of its own.
        writeBytes(catalogPath(), "second");
        const auto second = test::await(store().load());
        QVERIFY(!second.setAsideFile.isEmpty());
        QVERIFY(second.setAsideFile != first.setAsideFile);
        QCOMPARE(readBytes(second.setAsideFile), QByteArray("second"));
        QCOMPARE(readBytes(first.setAsideFile), QByteArray("{\"projects\": [ broken"));
        // Nothing more is set aside once the file is readable again.
        test::await(store().save(test::generatedCatalog(2, 1, 1)));
        const auto third = test::await(store().load());
        QVERIFY(third.catalog);
        QVERIFY(third.setAsideFile.isEmpty());
    }

    void leftoverTemporaryFileIsIgnored() {
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        writeBytes(catalogPath() + QStringLiteral(".tmp"), "{\"half");
        const auto loaded = test::await(store().load());
        QVERIFY(loaded.catalog);
        // The first argument of generatedCatalog is the number generationOf reads back, so 1 shows
        // that the catalog itself was loaded and not the half-written file beside it.
        QCOMPARE(test::generationOf(*loaded.catalog), 1);
        test::await(store().save(test::generatedCatalog(2, 1, 1)));
        QVERIFY(!QFileInfo::exists(catalogPath() + QStringLiteral(".tmp")));
        QCOMPARE(test::generationOf(*test::await(store().load()).catalog), 2);
    }

    // Whatever is found at the temporary name is never written through: a link planted there
    // (by another program, or left by a copy of a folder) is replaced, and what it points at
    // stays as it was.
    void nothingAtTheTemporaryNameIsWrittenThrough_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symbolic link to a file") << QStringLiteral("symlink");
        QTest::newRow("symbolic link to a missing file") << QStringLiteral("dangling");
        QTest::newRow("hard link to a file") << QStringLiteral("hardlink");
        QTest::newRow("read-only file left by a crash") << QStringLiteral("readonly");
    }
    void nothingAtTheTemporaryNameIsWrittenThrough() {
        QFETCH(QString, kind);
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        const QString victim = m_support.path() + QStringLiteral("/victim");
        QFile::remove(victim);
        const QByteArray temporary = QFile::encodeName(catalogPath() + QStringLiteral(".tmp"));
        const QByteArray victimName = QFile::encodeName(victim);
        if (kind != QLatin1String("dangling")) {
            writeBytes(victim, "victim's own");
            QCOMPARE(::chmod(victimName.constData(), 0644), 0);
        }
        if (kind == QLatin1String("symlink") || kind == QLatin1String("dangling")) {
            QCOMPARE(::symlink(victimName.constData(), temporary.constData()), 0);
        } else if (kind == QLatin1String("hardlink")) {
            QCOMPARE(::link(victimName.constData(), temporary.constData()), 0);
        } else {
            writeBytes(QFile::decodeName(temporary), "{\"half");
            QCOMPARE(::chmod(temporary.constData(), 0400), 0);
        }

        test::await(store().save(test::generatedCatalog(2, 1, 1)));

        QCOMPARE(test::generationOf(*test::await(store().load()).catalog), 2);
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(catalogPath()).constData(), &status), 0);
        QVERIFY(S_ISREG(status.st_mode));
        QCOMPARE(status.st_mode & 0777, 0600u);
        QCOMPARE(status.st_nlink, nlink_t(1));
        QVERIFY(!QFileInfo::exists(QFile::decodeName(temporary)));
        QVERIFY(!QFileInfo(QFile::decodeName(temporary)).isSymLink());
        if (kind == QLatin1String("dangling")) {
            QVERIFY(!QFileInfo::exists(victim));
        } else {
            QCOMPARE(readBytes(victim), QByteArray("victim's own"));
            QCOMPARE(::stat(victimName.constData(), &status), 0);
            QCOMPARE(status.st_mode & 0777, 0644u);
        }
    }

    // Something at the temporary name that cannot be removed stops the write with the
    // writer's error, before any content goes anywhere.
    void aTemporaryNameThatCannotBeFreedFailsTheWrite() {
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        const QByteArray before = readBytes(catalogPath());
        QVERIFY(QDir().mkpath(catalogPath() + QStringLiteral(".tmp/inside")));
        bool produced = false;
        QVERIFY_THROWS_EXCEPTION(
            FileOperationException,
            writeFileAtomically(catalogPath(), [&](const FileContentSink &) { produced = true; }));
        QVERIFY(!produced);
        QCOMPARE(readBytes(catalogPath()), before);
        QVERIFY(QFileInfo::exists(catalogPath() + QStringLiteral(".tmp/inside")));
    }

    void recoverySnapshotLeavesCatalogAlone() {
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        const QByteArray before = readBytes(catalogPath());
        // Generation 9 differs from the saved 1, so a snapshot written over the catalog by mistake
        // would change the bytes compared below.
        test::await(store().saveRecoverySnapshot(test::generatedCatalog(9, 1, 1)));
        QCOMPARE(readBytes(catalogPath()), before);
        const QString recovery =
            m_dataDirectory + QStringLiteral("/workspace-catalog.before-import.json");
        QCOMPARE(readBytes(recovery),
                 WorkspaceCatalogStore::serialize(test::generatedCatalog(9, 1, 1)));
        QVERIFY(!QFileInfo::exists(recovery + QStringLiteral(".tmp")));
    }

    void withoutDataDirectoryNothingHappens() {
        // An empty support path means there is no place to store anything: loading gives no
        // catalog and saving completes without an exception, so callers need no special case.
        const WorkspaceCatalogStore nowhere([] { return QString(); });
        QVERIFY(!test::await(nowhere.load()).catalog);
        test::await(nowhere.save(WorkspaceCatalogSnapshot{})); // succeeds, writes nothing
        // A support directory that cannot be created (a file is in the way).
        writeBytes(m_support.path() + QStringLiteral("/blocked"), "x");
        const WorkspaceCatalogStore blocked(
            [path = m_support.path() + QStringLiteral("/blocked")] { return path; });
        QVERIFY(!blocked.dataDirectory());
        // Must return without throwing, or the test fails. Having no data directory is not treated
        // as an error, unlike a failed write inside an existing one.
        test::await(blocked.save(WorkspaceCatalogSnapshot{}));
    }

    void writeErrorsReachTheCaller() {
        // A directory where the catalog file should be: the rename over it fails.
        QVERIFY(QDir().mkpath(catalogPath() + QStringLiteral("/inside")));
        bool raised = false;
        try {
            test::await(store().save(WorkspaceCatalogSnapshot{}));
        } catch (const std::exception &) {
            raised = true;
        }
        QVERIFY(raised);
    }

    // A save cut short while the text is written (a full disk, say) leaves the catalog as it
    // was and no temporary file behind.
    void interruptedWriteLeavesTheFileAsItWas() {
        test::await(store().save(test::generatedCatalog(1, 1, 1)));
        const QByteArray before = readBytes(catalogPath());
        bool raised = false;
        try {
            // Calls the file writer directly so that the failure can be placed after the first six
            // bytes have been handed over. The exception must also come through to the caller with
            // its type intact.
            writeFileAtomically(catalogPath(), [](const FileContentSink &sink) {
                sink("{\"half", 6);
                throw FileOperationException("write: no space left on device");
            });
        } catch (const FileOperationException &) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(readBytes(catalogPath()), before);
        QVERIFY(!QFileInfo::exists(catalogPath() + QStringLiteral(".tmp")));
    }

    void defaultDirectoryFollowsPlatformServices() {
        // The provider is global to the process and would affect later tests, so it is cleared
        // again below; an empty function brings back the default directory.
        PlatformServices::setApplicationSupportDirectoryProvider(
            [path = m_support.path()] { return path; });
        QCOMPARE(WorkspaceCatalogStore().dataDirectory(), m_dataDirectory);
        PlatformServices::setApplicationSupportDirectoryProvider({});
        // Tests point XDG_DATA_HOME at a private directory; the default lies inside it.
        QVERIFY(WorkspaceCatalogStore().dataDirectory()->startsWith(
            qEnvironmentVariable("XDG_DATA_HOME")));
    }
};

// Runs the tests with a QCoreApplication and no GUI, so no display is needed. The .moc file has to
// be included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(WorkspaceCatalogStoreTest)
#include "workspace_catalog_store_test.moc"
