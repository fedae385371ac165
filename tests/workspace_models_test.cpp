/*
 * Checks how workspace catalogs are read and written, how references to stored passwords are
 * built, and how account colours are chosen. Most catalog tests take a copy of one valid JSON
 * fixture, change a few keys by name or JSON pointer, read it and compare the records or the JSON
 * written back. Two readers are held against each other: one works on a parsed Json value, the
 * other straight on text, and both must refuse the same input and give equal records. The cached
 * fixture is handed out by value, so tests share no changeable state and can run alone or in any
 * order.
 */
#include "features/workspace/domain/workspace_models.h"
#include "features/workspace/domain/json_tape.h"
#include "features/workspace/domain/workspace_ids.h"

#include "support/test_support.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

using namespace vantrel;

namespace {

// A complete, valid catalog; tests remove or change single keys of it.
Json fullCatalog() {
    // The file is read and parsed on the first call only. The lambda aborts the run through qFatal
    // when the file cannot be opened, because nearly all catalog tests would otherwise fail with
    // misleading messages.
    static const Json catalog = [] {
        QFile file(test::testDataDirectory() + QStringLiteral("/full_catalog.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("full_catalog.json is missing");
        const QByteArray bytes = file.readAll();
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    }();
    // Returned by value on purpose: callers erase and overwrite keys, and a reference to the
    // static object would carry those changes into the next test.
    return catalog;
}

Json &firstProject(Json &catalog) {
    // The reference points into the caller's catalog, so that object must outlive it, and writes
    // through it change the catalog itself. A temporary such as fullCatalog() cannot be passed,
    // because the parameter is a non-const reference.
    return catalog["projects"][0];
}

// Sets just the three inputs that colour assignment depends on. The other fields keep their
// defaults, which is enough for the colour tests.
WorkspaceAccount account(const QString &id, const QString &role, ArgbColor color) {
    WorkspaceAccount result;
    result.id = id;
    result.role = role;
    result.color = color;
    return result;
}

// Keeps list order and the full ARGB value, alpha included, so a comparison with an expected list
// also catches a wrong alpha byte.
QList<ArgbColor> colorsOf(const QList<WorkspaceAccount> &accounts) {
    QList<ArgbColor> colors;
    for (const auto &a : accounts)
        colors.append(a.color);
    return colors;
}

} // namespace

// Qt Test treats the private slots as tests and finds them through the meta-object. A slot ending
// in _data is not a test: it fills a table, and the slot of the same name without the suffix then
// runs once per row and fetches its columns by name with QFETCH. Column names and types must
// therefore match on both sides.
class WorkspaceModelsTest : public QObject {
    Q_OBJECT

    static void compareReaders(const QByteArray &text) {
        // An empty optional means that the reader refused the text. Each reader has its own try
        // block, so a failure in the first does not keep the second from running. The exception
        // type is ignored here, since the two paths report bad JSON with different types.
        std::optional<WorkspaceCatalogSnapshot> fromDom, fromText;
        try {
            fromDom = WorkspaceCatalogSnapshot::fromJson(
                parseJsonText(std::string_view(text.constData(), std::size_t(text.size()))));
        } catch (const std::exception &) {
        }
        try {
            fromText = WorkspaceCatalogSnapshot::fromJsonText(
                std::string_view(text.constData(), std::size_t(text.size())));
        } catch (const std::exception &) {
        }
        // Has to come before the comparison below: on a mismatch QVERIFY2 leaves the helper, so
        // fromText is never dereferenced while empty. The text is percent-encoded for the message
        // because damaged input can hold NUL or control bytes, and a raw NUL would cut the message
        // short.
        QVERIFY2(fromText.has_value() == fromDom.has_value(), text.toPercentEncoding().constData());
        if (fromDom)
            QCOMPARE(*fromText, *fromDom);
    }

private slots:
    // Compares fields with literal values from the fixture instead of only doing a round trip,
    // which would miss a field that is read and written wrongly in the same way. A change to
    // full_catalog.json has to be repeated here.
    void readsEveryField() {
        const auto catalog = WorkspaceCatalogSnapshot::fromJson(fullCatalog());
        QCOMPARE(catalog.companyName, QStringLiteral("Acme"));
        QCOMPARE(catalog.defaultPasswordStorage, PasswordStorageMode::local);
        QCOMPARE(catalog.projects.size(), 1);
        const WorkspaceProject &project = catalog.projects.first();
        QCOMPARE(project.passwordStoragePreference(), ProjectPasswordStoragePreference::system);
        QCOMPARE(project.environments().first().kind, EnvironmentKind::test);
        const WorkspaceAccount &a = project.accounts().first();
        QCOMPARE(a.color, 0xFF2783F3u);
        QCOMPARE(a.secretRef, QStringLiteral("ref-1"));
        QVERIFY(a.credentialConfigured);
        QCOMPARE(project.scenarios().first().roles.first().required, false);
        const WorkspaceRunInstance &run = project.runs().first();
        QCOMPARE(run.status, RunInstanceStatus::running);
        QCOMPARE(run.startedAt.toIsoString(), QStringLiteral("2024-03-05T09:08:07.123"));
        // Durations are held in microseconds but stored in milliseconds: 65000000 here is 65
        // seconds, written as a durationMs of 65000.
        QCOMPARE(run.duration, Microseconds(65000000));
        QCOMPARE(run.processId, 42);
        QCOMPARE(run.ownedByApp, false);
        QCOMPARE(run.sessions.first().url, QStringLiteral("https://test.example/home"));
        QVERIFY(!run.sessions.first().error);
        // Writing it back gives the same JSON (the fixture is in written key order).
        QCOMPARE(catalog.toJson().dump(), fullCatalog().dump());
    }

    // Shows which keys may be left out and what stands in for them. Keys missing from this test
    // are not optional by implication: violationsFailTheRead lists several whose absence makes the
    // read fail.
    void readingDefaults() {
        Json json = fullCatalog();
        json.erase("defaultPasswordStorage");
        json["companyName"] = "   ";
        // A version number that differs from the written one must not stop the read, and it is not
        // carried over into the output, as the last check on this catalog shows.
        json["version"] = 99;
        firstProject(json).erase("passwordStoragePreference");
        firstProject(json).erase("defaultEnvironmentId");
        // The reference stays usable through the erasures below because they remove keys inside
        // this account, not the account itself.
        Json &acc = firstProject(json)["accounts"][0];
        for (const char *key :
             {"username", "secretRef", "credentialConfigured", "allowSharedLease"})
            acc.erase(key);
        firstProject(json)["scenarios"][0]["roles"][0].erase("required");
        Json &run = firstProject(json)["runs"][0];
        run.erase("ownedByApp");
        run.erase("notes");
        run.erase("sessions");
        // The key is present with a null value here, unlike the erased ones above. For an optional
        // name, null reads as no value.
        run["scenarioName"] = nullptr;

        const auto catalog = WorkspaceCatalogSnapshot::fromJson(json);
        QCOMPARE(catalog.companyName, QStringLiteral("Orbelund"));
        QCOMPARE(catalog.defaultPasswordStorage, PasswordStorageMode::system);
        const WorkspaceProject &project = catalog.projects.first();
        QCOMPARE(project.passwordStoragePreference(),
                 ProjectPasswordStoragePreference::followGlobal);
        QVERIFY(!project.defaultEnvironmentId());
        const WorkspaceAccount &a = project.accounts().first();
        QCOMPARE(a.username, QString());
        QVERIFY(!a.secretRef);
        QCOMPARE(a.credentialConfigured, false);
        QCOMPARE(a.allowSharedLease, false);
        // A role without the key counts as required, while the fixture says false, so this result
        // can only come from the default. ownedByApp below is tested in the same way.
        QCOMPARE(project.scenarios().first().roles.first().required, true);
        const WorkspaceRunInstance &r = project.runs().first();
        QCOMPARE(r.ownedByApp, true);
        QCOMPARE(r.notes, QString());
        QVERIFY(r.sessions.isEmpty());
        QVERIFY(!r.scenarioName);
        // Any version is read by the same rules and written as 5.
        QCOMPARE(catalog.toJson()["version"].get<int>(), 5);

        // Starts from a fresh copy because the first one still needed its run for the checks
        // above. Both the list of runs and the version may be absent, and absent runs give an
        // empty list.
        Json withoutRuns = fullCatalog();
        firstProject(withoutRuns).erase("runs");
        withoutRuns.erase("version");
        QVERIFY(WorkspaceCatalogSnapshot::fromJson(withoutRuns).projects.first().runs().isEmpty());
    }

    // Null and a missing key differ for this setting. readingDefaults erases the key and gets
    // system, while null here gives an empty optional. Writing must therefore put out an explicit
    // null: if the key were dropped, the next read would turn "not chosen" into system.
    void defaultPasswordStorageNullMeansNotChosen() {
        Json json = fullCatalog();
        json["defaultPasswordStorage"] = nullptr;
        const auto catalog = WorkspaceCatalogSnapshot::fromJson(json);
        QVERIFY(!catalog.defaultPasswordStorage);
        QVERIFY(catalog.toJson()["defaultPasswordStorage"].is_null());
        QCOMPARE(WorkspaceCatalogSnapshot::fromJson(catalog.toJson()), catalog);
    }

    // White space is removed at both ends but kept inside, so "  Acme Ltd \t" becomes "Acme Ltd".
    // A name with nothing left after trimming is replaced by the default name, just as if it had
    // been empty.
    void companyNameIsTrimmed_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("padded") << "  Acme Ltd \t"
                                << "Acme Ltd";
        QTest::newRow("empty") << ""
                               << "Orbelund";
        QTest::newRow("blank") << " \n "
                               << "Orbelund";
        QTest::newRow("chinese") << " 奥贝伦 "
                                 << "奥贝伦";
    }
    void companyNameIsTrimmed() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        Json json = fullCatalog();
        json["companyName"] = toUtf8(written);
        QCOMPARE(WorkspaceCatalogSnapshot::fromJson(json).companyName, read);
        // Null does not depend on the row, so this check simply repeats with each one. It reads as
        // the default name and is not refused, unlike null for a project description.
        json["companyName"] = nullptr;
        QCOMPARE(WorkspaceCatalogSnapshot::fromJson(json).companyName, QStringLiteral("Orbelund"));
    }

    // Every violation makes the whole catalog unreadable.
    void violationsFailTheRead_data() {
        // Each row spoils one place in a catalog that is otherwise valid, so a failed read can be
        // put down to that place alone.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("replacement");
        // path: a JSON pointer; replacement: JSON text, or "<erase>".
        QTest::newRow("unknown preference") << "/projects/0/passwordStoragePreference"
                                            << "\"cloud\"";
        QTest::newRow("unknown global store") << "/defaultPasswordStorage"
                                              << "\"cloud\"";
        QTest::newRow("projects missing") << "/projects"
                                          << "<erase>";
        QTest::newRow("projects null") << "/projects"
                                       << "null";
        QTest::newRow("project id missing") << "/projects/0/id"
                                            << "<erase>";
        QTest::newRow("project name number") << "/projects/0/name"
                                             << "7";
        // Null is no substitute for required text. Only some fields, such as scenarioName or
        // companyName, accept it.
        QTest::newRow("description null") << "/projects/0/description"
                                          << "null";
        QTest::newRow("environments object") << "/projects/0/environments"
                                             << "{}";
        QTest::newRow("unknown kind") << "/projects/0/environments/0/kind"
                                      << "\"staging\"";
        // Enum names are matched with their exact case: "test" is what the fixture holds, and
        // "Test" is refused.
        QTest::newRow("kind wrong case") << "/projects/0/environments/0/kind"
                                         << "\"Test\"";
        // The digits are the fixture's own colour, 0xFF2783F3, in decimal. The value would be
        // right, so the row shows that a string is refused for its type and not for its content.
        QTest::newRow("color string") << "/projects/0/accounts/0/color"
                                      << "\"4280779763\"";
        QTest::newRow("color fraction") << "/projects/0/accounts/0/color"
                                        << "1.5";
        QTest::newRow("username number") << "/projects/0/accounts/0/username"
                                         << "1";
        QTest::newRow("shared lease string") << "/projects/0/accounts/0/allowSharedLease"
                                             << "\"true\"";
        QTest::newRow("roles missing") << "/projects/0/scenarios/0/roles"
                                       << "<erase>";
        QTest::newRow("minutes missing") << "/projects/0/scenarios/0/estimatedMinutes"
                                         << "<erase>";
        QTest::newRow("role not object") << "/projects/0/scenarios/0/roles/0"
                                         << "\"account-1\"";
        QTest::newRow("bad status") << "/projects/0/runs/0/status"
                                    << "\"paused\"";
        QTest::newRow("bad startedAt") << "/projects/0/runs/0/startedAt"
                                       << "\"yesterday\"";
        // Has the shape of a proper timestamp but names no real month, so a check of the pattern
        // alone would let it through. "yesterday" above already fails on shape.
        QTest::newRow("month 13") << "/projects/0/runs/0/startedAt"
                                  << "\"2024-13-01T00:00:00.000\"";
        QTest::newRow("account ids hold number") << "/projects/0/runs/0/accountIds/0"
                                                 << "3";
        QTest::newRow("duration missing") << "/projects/0/runs/0/durationMs"
                                          << "<erase>";
        QTest::newRow("session status missing") << "/projects/0/runs/0/sessions/0/status"
                                                << "<erase>";
        // An empty JSON pointer stands for the whole document, so the replacement becomes the new
        // root value.
        QTest::newRow("root array") << ""
                                    << "[]";
    }
    void violationsFailTheRead() {
        QFETCH(QString, path);
        QFETCH(QString, replacement);
        Json json = fullCatalog();
        // For an erase row the path must end in the key of an object member, because back() is
        // passed to erase() as a key. "/projects/0/id" erases "id" from the object at
        // "/projects/0". The root and array elements can be replaced but not erased this way.
        const Json::json_pointer pointer(toUtf8(path));
        if (replacement == QLatin1String("<erase>"))
            json[pointer.parent_pointer()].erase(pointer.back());
        else
            json[pointer] = Json::parse(toUtf8(replacement));
        // The exception type matters: an error of the JSON library that slipped out of the reader
        // unconverted would fail this check, although the read did fail.
        QVERIFY_THROWS_EXCEPTION(WorkspaceFormatException,
                                 WorkspaceCatalogSnapshot::fromJson(json));
    }

    // Colours are cut to 32 bits and not range-checked. 0x1FF5AB8FF loses its leading 1 and
    // becomes 0xFF5AB8FF, and -1 has all bits set, so it becomes 0xFFFFFFFF.
    void colorKeepsLowThirtyTwoBits() {
        Json json = fullCatalog();
        firstProject(json)["accounts"][0]["color"] = 0x1FF5AB8FFLL;
        QCOMPARE(WorkspaceCatalogSnapshot::fromJson(json).projects.first().accounts().first().color,
                 0xFF5AB8FFu);
        firstProject(json)["accounts"][0]["color"] = -1;
        QCOMPARE(WorkspaceCatalogSnapshot::fromJson(json).projects.first().accounts().first().color,
                 0xFFFFFFFFu);
        // A colour is a word, not a count: above the signed 64-bit range too it keeps its low
        // bits, in both readers.
        firstProject(json)["accounts"][0]["color"] = std::uint64_t(0xFFFFFFFF005AB8FFu);
        QCOMPARE(WorkspaceCatalogSnapshot::fromJson(json).projects.first().accounts().first().color,
                 0x005AB8FFu);
        // Dumped as text, the value is a plain decimal number above 2^63 - 1, so the text reader
        // has to take it from its digits and still end with the same low 32 bits.
        const std::string text = json.dump();
        QCOMPARE(
            WorkspaceCatalogSnapshot::fromJsonText(text).projects.first().accounts().first().color,
            0x005AB8FFu);
    }

    // Converted to a signed 64-bit integer, 2^63 would turn into the lowest negative number and
    // 2^64 - 1 into -1. These two values are tried on each of the three count fields.
    void integersAboveTheSigned64BitRangeAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("readable");
        const char *const paths[] = {"/projects/0/runs/0/durationMs",
                                     "/projects/0/runs/0/processId",
                                     "/projects/0/scenarios/0/estimatedMinutes"};
        for (const char *path : paths) {
            QTest::addRow("%s 2^63", path) << path << "9223372036854775808" << false;
            QTest::addRow("%s 2^64 - 1", path) << path << "18446744073709551615" << false;
        }
        QTest::newRow("processId 2^63 - 1") << "/projects/0/runs/0/processId"
                                            << "9223372036854775807" << true;
        QTest::newRow("estimatedMinutes 2^63 - 1") << "/projects/0/scenarios/0/estimatedMinutes"
                                                   << "9223372036854775807" << true;
        // The limit for durations is lower because milliseconds are multiplied by 1000.
        // 9223372036854775 gives 9223372036854775000, which still fits below 9223372036854775807,
        // while one millisecond more would overflow.
        QTest::newRow("durationMs at the largest count of microseconds")
            << "/projects/0/runs/0/durationMs"
            << "9223372036854775" << true;
    }
    void integersAboveTheSigned64BitRangeAreRefused() {
        // Read as unsigned numbers, they must not wrap to negative values that pass for valid.
        QFETCH(QString, path);
        QFETCH(QString, number);
        QFETCH(bool, readable);
        Json json = fullCatalog();
        // The number goes through the JSON parser so that it gets the type it would have in a real
        // file, where values above the signed range are held as unsigned.
        json[Json::json_pointer(toUtf8(path))] = Json::parse(toUtf8(number));
        // The DOM reader (backups, single records) and the text reader (the catalog file).
        const std::string text = json.dump(2);
        // Only WorkspaceFormatException counts as a refusal here. An unrelated exception type is
        // not swallowed by these handlers, so it cannot pass for one.
        std::optional<WorkspaceCatalogSnapshot> fromDom, fromText;
        try {
            fromDom = WorkspaceCatalogSnapshot::fromJson(json);
        } catch (const WorkspaceFormatException &) {
        }
        try {
            fromText = WorkspaceCatalogSnapshot::fromJsonText(text);
        } catch (const WorkspaceFormatException &) {
        }
        QCOMPARE(fromDom.has_value(), readable);
        QCOMPARE(fromText.has_value(), readable);
        // The refused rows must not get this far: their optionals are empty, and toLongLong()
        // cannot represent their numbers.
        if (readable) {
            QCOMPARE(*fromText, *fromDom);
            const qint64 expected = number.toLongLong();
            const WorkspaceProject &project = fromDom->projects.first();
            // The path also selects the field to look at. Duration alone is scaled, from
            // milliseconds in the row to microseconds in the record.
            if (path.endsWith(QLatin1String("durationMs")))
                QCOMPARE(project.runs().first().duration.count(), expected * 1000);
            else if (path.endsWith(QLatin1String("processId")))
                QCOMPARE(project.runs().first().processId, expected);
            else
                QCOMPARE(project.scenarios().first().estimatedMinutes, expected);
        }
    }

    void nothingMayFollowTheValue_data() {
        QTest::addColumn<QByteArray>("tail");
        // The length is given explicitly in these rows because a QByteArray built from a plain C
        // string ends at the first NUL, which would leave an empty tail and test nothing. Here it
        // is one NUL and seven letters, 8 bytes.
        QTest::newRow("NUL byte and garbage") << QByteArray("\0garbage", 8);
        QTest::newRow("NUL byte alone") << QByteArray(1, '\0');
        QTest::newRow("NUL byte after white space") << QByteArray("\n\0", 2);
        QTest::newRow("NUL byte and a second catalog")
            << QByteArray("\0", 1) + QByteArray::fromStdString(fullCatalog().dump());
    }
    void nothingMayFollowTheValue() {
        // The catalog file, as the store reads it, and JSON text as the other readers parse it.
        QFETCH(QByteArray, tail);
        const QByteArray text = QByteArray::fromStdString(fullCatalog().dump(2)) + tail;
        // Built from pointer and size, so the NUL bytes of the tail are part of the text that both
        // readers see.
        const std::string_view view(text.constData(), std::size_t(text.size()));
        QVERIFY_THROWS_EXCEPTION(JsonTapeException, WorkspaceCatalogSnapshot::fromJsonText(view));
        QVERIFY_THROWS_EXCEPTION(Json::parse_error, parseJsonText(view));
        // Without the tail both read.
        const std::string_view valid = view.substr(0, view.size() - std::size_t(tail.size()));
        QCOMPARE(WorkspaceCatalogSnapshot::fromJsonText(valid),
                 WorkspaceCatalogSnapshot::fromJson(parseJsonText(valid)));
    }

    // Two rules show in the rows. A start time is written with three fraction digits unless it has
    // microseconds beyond the millisecond, and then with six: .5 becomes .500, while .000001
    // stays. Durations are cut down to whole milliseconds and not rounded: 1999900 microseconds
    // give 1999, and 999 give 0.
    void startedAtAndDuration_data() {
        QTest::addColumn<QString>("startedAt");
        QTest::addColumn<QString>("written");
        QTest::addColumn<qint64>("durationMicros");
        QTest::addColumn<qint64>("durationMs");
        QTest::newRow("microseconds kept") << "2024-03-05T09:08:07.123456"
                                           << "2024-03-05T09:08:07.123456" << 1999900LL << 1999LL;
        QTest::newRow("milliseconds only") << "2024-03-05T09:08:07.120"
                                           << "2024-03-05T09:08:07.120" << 999LL << 0LL;
        QTest::newRow("no fraction") << "2024-03-05T09:08:07"
                                     << "2024-03-05T09:08:07.000" << 0LL << 0LL;
        QTest::newRow("micro without milli") << "2024-03-05T23:59:59.000001"
                                             << "2024-03-05T23:59:59.000001" << 1000000LL << 1000LL;
        QTest::newRow("space separator") << "2024-03-05 09:08:07.5"
                                         << "2024-03-05T09:08:07.500" << 5000000000LL << 5000000LL;
    }
    void startedAtAndDuration() {
        QFETCH(QString, startedAt);
        QFETCH(QString, written);
        QFETCH(qint64, durationMicros);
        QFETCH(qint64, durationMs);
        Json json = fullCatalog();
        firstProject(json)["runs"][0]["startedAt"] = toUtf8(startedAt);
        const auto catalog = WorkspaceCatalogSnapshot::fromJson(json);
        // The duration is set through copyWith because the JSON field counts whole milliseconds
        // and could not deliver a value such as 1999900 microseconds.
        const WorkspaceRunInstance run = catalog.projects.first().runs().first().copyWith(
            {.duration = Microseconds(durationMicros)});
        const Json out = run.toJson();
        QCOMPARE(fromUtf8(out["startedAt"].get<std::string>()), written);
        QCOMPARE(out["durationMs"].get<qint64>(), durationMs);
        // Read back, the start is the same value to the microsecond.
        QCOMPARE(WorkspaceRunInstance::fromJson(out).startedAt, run.startedAt);
    }

    void zonedStartIsConvertedToLocalTime() {
        const auto parsed = WorkspaceDateTime::parse(QStringLiteral("2024-03-05T09:08:07.250Z"));
        QVERIFY(parsed);
        // The expected value is converted with the machine's own time zone, so the test holds
        // wherever it runs. A fixed local time would pass in one zone only.
        const QDateTime utc(QDate(2024, 3, 5), QTime(9, 8, 7, 250), Qt::UTC);
        QCOMPARE(parsed->toLocal(), utc.toLocalTime());
    }

    void writtenKeyOrder() {
        const auto catalog = WorkspaceCatalogSnapshot::fromJson(fullCatalog());
        // Joins the keys in iteration order, so one string comparison covers the names, their
        // number and their order. This relies on Json keeping insertion order: with sorted keys,
        // companyName would come before version.
        const auto keys = [](const Json &object) {
            QStringList names;
            for (auto it = object.begin(); it != object.end(); ++it)
                names.append(fromUtf8(it.key()));
            return names.join(QLatin1Char(','));
        };
        const Json out = catalog.toJson();
        QCOMPARE(keys(out), QStringLiteral("version,companyName,defaultPasswordStorage,projects"));
        const Json &p = out["projects"][0];
        QCOMPARE(keys(p), QStringLiteral("id,name,description,environments,accounts,scenarios,"
                                         "defaultEnvironmentId,passwordStoragePreference,runs"));
        QCOMPARE(keys(p["environments"][0]), QStringLiteral("id,name,kind,baseUrl,loginUrl"));
        QCOMPARE(keys(p["accounts"][0]),
                 QStringLiteral("id,department,role,displayName,color,entryPath,username,secretRef,"
                                "credentialConfigured,allowSharedLease"));
        QCOMPARE(keys(p["scenarios"][0]),
                 QStringLiteral("id,name,description,roles,estimatedMinutes,environmentId"));
        QCOMPARE(keys(p["scenarios"][0]["roles"][0]),
                 QStringLiteral("accountId,required,entryPathOverride"));
        QCOMPARE(keys(p["runs"][0]),
                 QStringLiteral("id,scenarioId,scenarioName,environmentId,accountIds,status,"
                                "startedAt,durationMs,processId,sessions,ownedByApp,notes"));
        // The fixture's session has no error, yet its key is written all the same, so the set of
        // keys does not depend on the values.
        QCOMPARE(keys(p["runs"][0]["sessions"][0]),
                 QStringLiteral("id,accountId,status,url,error"));
    }

    void lookupsAndCopies() {
        auto catalog = WorkspaceCatalogSnapshot::fromJson(fullCatalog());
        WorkspaceProject project = catalog.projects.first();
        QCOMPARE(project.environmentById(QStringLiteral("env-1"))->name, QStringLiteral("Test"));
        // Ids are compared with their case, so "ACCOUNT-1" does not find "account-1".
        QVERIFY(!project.accountById(QStringLiteral("ACCOUNT-1")));
        // Scenarios have no list of account ids in their JSON. The ids come from the accountId of
        // their roles.
        QCOMPARE(project.scenarioById(QStringLiteral("scenario-1"))->accountIds(),
                 QList<QString>{QStringLiteral("account-1")});

        // Two environments are needed to tell a default that is really looked up from the fallback
        // to the first: the default named here is the second.
        WorkspaceEnvironment second = project.environments().first();
        second.id = QStringLiteral("env-2");
        const WorkspaceProject twoEnvironments(project.id(), project.name(), project.description(),
                                               {project.environments().first(), second},
                                               project.accounts(), project.scenarios(),
                                               QStringLiteral("env-2"));
        QCOMPARE(twoEnvironments.defaultEnvironment()->id, QStringLiteral("env-2"));
        // A default that names no environment falls back to the first one.
        const WorkspaceProject dangling =
            twoEnvironments.copyWith({.defaultEnvironmentId = QStringLiteral("gone")});
        QCOMPARE(dangling.defaultEnvironment()->id, QStringLiteral("env-1"));
        // copyWith keeps the default when the argument is left out; it cannot clear it.
        QCOMPARE(dangling.copyWith({.defaultEnvironmentId = std::nullopt}).defaultEnvironmentId(),
                 QStringLiteral("gone"));
        const WorkspaceProject empty(QStringLiteral("p"), QStringLiteral("n"), QString(), {}, {},
                                     {});
        // With no environments there is nothing to fall back to, and the result is empty, so
        // callers have to check it.
        QVERIFY(!empty.defaultEnvironment());

        // copyWith passes the accounts through the colour assignment.
        QList<WorkspaceAccount> accounts = project.accounts();
        // Given the same colour as the fixture's account, 0xFF2783F3, to force a clash that the
        // new project has to resolve.
        accounts.append(account(QStringLiteral("account-2"), QStringLiteral("Clerk"), 0xFF2783F3));
        const WorkspaceProject withTwo = project.copyWith({.accounts = accounts});
        QVERIFY(rgbOf(withTwo.accounts()[0].color) != rgbOf(withTwo.accounts()[1].color));

        const WorkspaceRunInstance run = project.runs().first();
        // Designated initialisers must follow the order in which the fields are declared, so
        // status has to stay before notes.
        const auto stopped =
            run.copyWith({.status = RunInstanceStatus::stopped, .notes = QStringLiteral("x")});
        QCOMPARE(stopped.status, RunInstanceStatus::stopped);
        QCOMPARE(stopped.notes, QStringLiteral("x"));
        QCOMPARE(stopped.scenarioName, run.scenarioName);
        QCOMPARE(stopped.duration, run.duration);
    }

    void fnvHash_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("hash");
        // Without any text no step is taken, and the result is the FNV offset basis, 0x811C9DC5 or
        // 2166136261.
        QTest::newRow("empty") << QString() << 2166136261u;
        QTest::newRow("a") << QStringLiteral("a") << 3826002220u;
        // One step per UTF-16 unit, not per byte: computed independently.
        QTest::newRow("chinese unit")
            << QStringLiteral("审") << quint32(((0x811C9DC5u ^ 0x5BA1u) * 0x01000193u));
    }
    void fnvHash() {
        QFETCH(QString, text);
        QFETCH(quint32, hash);
        QCOMPARE(stableWorkspaceAccountHash(text), hash);
    }

    // A password is stored under its reference: two accounts with one reference would share
    // one password. Plain ids read as before, so references stored earlier keep their form.
    void secretReferences_data() {
        // The escaping covers just two characters: "%" becomes "%25" and "/" becomes "%2F". The
        // slash has to be escaped because it separates the parts: otherwise ("x/a", "b") and ("x",
        // "a/b") would both give vantrel/x/a/b.
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("reference");
        QTest::newRow("plain ids") << QStringLiteral("project-1") << QStringLiteral("account-2")
                                   << QStringLiteral("vantrel/project-1/account-2");
        QTest::newRow("time as scope")
            << QStringLiteral("1700000000000000") << QStringLiteral("account-2")
            << QStringLiteral("vantrel/1700000000000000/account-2");
        QTest::newRow("slash in the project")
            << QStringLiteral("x/a") << QStringLiteral("b") << QStringLiteral("vantrel/x%2Fa/b");
        QTest::newRow("slash in the account")
            << QStringLiteral("x") << QStringLiteral("a/b") << QStringLiteral("vantrel/x/a%2Fb");
        // Shows why "%" is escaped too. If it were left alone, the project "x%2Fa" would get the
        // same reference as "x/a", whose slash turns into the same three characters.
        QTest::newRow("escape typed in the project")
            << QStringLiteral("x%2Fa") << QStringLiteral("b")
            << QStringLiteral("vantrel/x%252Fa/b");
        QTest::newRow("escape typed in the account")
            << QStringLiteral("x") << QStringLiteral("a%2Fb")
            << QStringLiteral("vantrel/x/a%252Fb");
        QTest::newRow("percent and slash") << QStringLiteral("%/") << QStringLiteral("/%")
                                           << QStringLiteral("vantrel/%25%2F/%2F%25");
        QTest::newRow("empty ids") << QString() << QString() << QStringLiteral("vantrel//");
        // This is not general URL encoding: spaces, backslashes, "?", "#" and Chinese characters
        // stay as they are.
        QTest::newRow("other characters stay")
            << QStringLiteral("项目 1") << QStringLiteral("a\\b?#")
            << QStringLiteral("vantrel/项目 1/a\\b?#");
    }
    void secretReferences() {
        QFETCH(QString, scope);
        QFETCH(QString, accountId);
        QFETCH(QString, reference);
        QCOMPARE(secretReference(scope, accountId), reference);
    }

    void secretReferencesOfDistinctPairsDiffer() {
        // Pairs that read alike once joined with "/", or once an escape is undone.
        const std::pair<const char *, const char *> pairs[] = {
            {"x/a", "b"},    {"x", "a/b"},  {"x%2Fa", "b"}, {"x", "a%2Fb"}, {"x%", "2Fa/b"},
            {"x%2F", "a/b"}, {"x/a/b", ""}, {"", "x/a/b"},  {"x/", "a/b"},  {"x", "/a/b"},
            {"%25", "b"},    {"%", "25/b"}, {"%2", "5/b"},
        };
        // Maps each reference to the pair that produced it, so that a failure can name both pairs
        // that collide and not just the later one.
        QHash<QString, QString> seen;
        for (const auto &[scope, account] : pairs) {
            const QString pair =
                QString::fromUtf8(scope) + QStringLiteral(" + ") + QString::fromUtf8(account);
            const QString reference =
                secretReference(QString::fromUtf8(scope), QString::fromUtf8(account));
            QVERIFY2(!seen.contains(reference),
                     qPrintable(pair + QStringLiteral(" and ") + seen.value(reference)));
            seen.insert(reference, pair);
        }
    }

    // The account's slash is escaped, so splitting at "/" always gives three parts: the prefix, a
    // positive number and the account. Between two calls for one account the number is the part
    // that has to change.
    void newSecretReferencesEscapeTheAccount() {
        const QString reference = newSecretReference(QStringLiteral("a/b"));
        const QStringList parts = reference.split(QLatin1Char('/'));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0), QStringLiteral("vantrel"));
        bool isNumber = false;
        // The order of the operands matters: toLongLong() sets isNumber, so it must be evaluated
        // before the flag is read, which && guarantees from left to right.
        QVERIFY(parts.at(1).toLongLong(&isNumber) > 0 && isNumber);
        QCOMPARE(parts.at(2), QStringLiteral("a%2Fb"));
        // A new reference every time, also for the same account.
        QVERIFY(newSecretReference(QStringLiteral("a/b")) != reference);
    }

    void colorAssignment_data() {
        QTest::addColumn<QList<WorkspaceAccount>>("accounts");
        QTest::addColumn<QList<ArgbColor>>("expected");
        const auto a = [](const char *id, const char *role, ArgbColor c) {
            return account(QString::fromUtf8(id), QString::fromUtf8(role), c);
        };
        QTest::newRow("single account keeps its colour")
            << QList{a("x", "r", 0x12345678)} << QList<ArgbColor>{0x12345678};
        // Colours that do not clash are left alone, even fully transparent black, so assignment
        // does not judge whether a colour is a good one.
        QTest::newRow("distinct colours kept whatever they are")
            << QList{a("x", "r", 0x00000000), a("y", "r", 0xFF5AB8FF)}
            << QList<ArgbColor>{0x00000000, 0xFF5AB8FF};
        // Expected values below come from a separate reference implementation of the rules.
        QTest::newRow("two new accounts, a unique colour kept and avoided")
            << QList{a("account-1", "审核员", kNewAccountColor),
                     a("account-2", "Director", kNewAccountColor),
                     a("account-3", "Clerk", 0xFF2783F3)}
            << QList<ArgbColor>{0xFFE05252, 0xFF8D5B3D, 0xFF2783F3};
        // 0xFF5AB8FF and 0x805AB8FF differ in alpha only, so they count as the same colour and
        // both accounts are reassigned. The new colours are opaque, so the 0x80 is not carried
        // over.
        QTest::newRow("alpha ignored")
            << QList{a("account-1", "审核员", 0xFF5AB8FF), a("account-2", "Director", 0x805AB8FF),
                     a("account-3", "Clerk", 0xFF2783F3)}
            << QList<ArgbColor>{0xFFE05252, 0xFF8D5B3D, 0xFF2783F3};
        QList<WorkspaceAccount> thirteen;
        // The numbers are padded to two digits so that text order equals number order: without it,
        // "acc-10" would sort before "acc-2", and the expected list would be harder to follow.
        for (int i = 0; i < 13; ++i)
            thirteen.append(account(QStringLiteral("acc-%1").arg(i, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("Role"), kNewAccountColor));
        // Ids that differ only in case are ordered by UTF-16 code units, every upper-case
        // letter before every lower-case one; expected values printed by
        // tests/tools/account_colours.py.
        QTest::newRow("ids differing only in case")
            << QList{a("reviewer", "Reviewer", kNewAccountColor),
                     a("Reviewer", "Reviewer", kNewAccountColor),
                     a("REVIEWER", "Reviewer", kNewAccountColor)}
            << QList<ArgbColor>{0xFFC4661F, 0xFF16835F, 0xFFE05252};
        QTest::newRow("thirteen share one colour")
            << thirteen
            << QList<ArgbColor>{0xffc4661f, 0xff16835f, 0xff087f8c, 0xff7657c9, 0xff9b4f9a,
                                0xff397393, 0xff8d5b3d, 0xff718027, 0xff2783f3, 0xffb6427d,
                                0xff4e62c5, 0xffe05252, 0xff24b2a4};
    }
    void colorAssignment() {
        QFETCH(QList<WorkspaceAccount>, accounts);
        QFETCH(QList<ArgbColor>, expected);
        const auto result = assignDistinctWorkspaceAccountColors(accounts);
        QCOMPARE(colorsOf(result), expected);
        // Equal data pointers mean that the two lists still share one buffer, so nothing was
        // copied. This check must stay ahead of the loop below: accounts is not const, and
        // accounts[i] detaches it from the shared buffer.
        if (colorsOf(accounts) == expected) // Nothing to change: the very same list comes back.
            QVERIFY(result.constData() == accounts.constData());
        // Only colours change.
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            // Puts the old colour back into a copy of the result, after which the whole record
            // must equal the input. A field added to the account later is covered as soon as its
            // comparison includes it.
            WorkspaceAccount withOldColor = result[i];
            withOldColor.color = accounts[i].color;
            QCOMPARE(withOldColor, accounts[i]);
        }
        // The result depends on ids, roles and colours only, not on the order of the list.
        std::mt19937 random(7);
        for (int round = 0; round < 5; ++round) {
            QList<qsizetype> order(accounts.size());
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), random);
            QList<WorkspaceAccount> shuffled;
            for (qsizetype index : order)
                shuffled.append(accounts[index]);
            const auto reassigned = assignDistinctWorkspaceAccountColors(shuffled);
            // order[i] is the old index of the account now at position i. With the order 2, 0, 1
            // the first shuffled account is the old third one, so it must get expected[2].
            for (qsizetype i = 0; i < order.size(); ++i)
                QCOMPARE(reassigned[i].color, expected[order[i]]);
        }
    }

    void thirteenthColourIsFromTheHslSequence() {
        // With every palette colour used, the first HSL candidate for the seed is taken.
        QSet<std::uint32_t> used;
        for (ArgbColor c : kAccountPalette)
            used.insert(rgbOf(c));
        const ArgbColor color = nextWorkspaceAccountColor(QStringLiteral("seed"), used);
        QCOMPARE(color >> 24, 0xFFu);
        for (ArgbColor c : kAccountPalette)
            QVERIFY(rgbOf(c) != rgbOf(color));
        // Everything used: the last step still finds a free colour.
        QSet<std::uint32_t> almostAll = used;
        almostAll.insert(rgbOf(color));
        // The seed is the same as in the first call, so only the added entry can change the
        // answer: the colour returned before is now taken and has to be passed over.
        QVERIFY(nextWorkspaceAccountColor(QStringLiteral("seed"), almostAll) != color);
    }

    // The fast text reader and the DOM reader accept the same texts and give the same records.
    void textReaderAgreesWithDom_data() {
        // The rows do not say whether a text is valid, because the test only asks that both
        // readers decide alike. Either verdict is fine for a row as long as it is shared.
        QTest::addColumn<QByteArray>("text");
        const QByteArray full = QByteArray::fromStdString(fullCatalog().dump(2));
        QTest::newRow("full") << full;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + full;
        QTest::newRow("escapes") << QByteArray(
            "{\"companyName\": \"a\\\"b\\\\c\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\", "
            "\"projects\": []}");
        QTest::newRow("lone surrogate")
            << QByteArray("{\"companyName\": \"\\ud83d\", \"projects\": []}");
        QTest::newRow("low surrogate first")
            << QByteArray("{\"companyName\": \"\\ude00\\ud83d\", \"projects\": []}");
        // The escape is spelled out in the text, so no raw NUL byte is present. The decoded name
        // has a NUL in its middle, which a reader working with C strings would lose.
        QTest::newRow("nul escape")
            << QByteArray("{\"companyName\": \"a\\u0000b\", \"projects\": []}");
        QTest::newRow("repeated key, last wins")
            << QByteArray("{\"companyName\": \"A\", \"companyName\": \"B\", \"projects\": []}");
        // The bytes C0 AF would decode to "/" (0x2F), which UTF-8 allows only as a single byte.
        // The next row has ED A0 80, which would decode to the surrogate U+D800.
        QTest::newRow("overlong utf-8")
            << QByteArray("{\"companyName\": \"\xC0\xAF\", \"projects\": []}");
        QTest::newRow("encoded surrogate")
            << QByteArray("{\"companyName\": \"\xED\xA0\x80\", \"projects\": []}");
        QTest::newRow("raw control character")
            << QByteArray("{\"companyName\": \"a\tb\", \"projects\": []}");
        QTest::newRow("leading zero") << QByteArray("{\"version\": 01, \"projects\": []}");
        // 1e400 is grammatically correct JSON but larger than the greatest double, about 1.8e308,
        // so the readers must agree on a number that overflows.
        QTest::newRow("exponent version") << QByteArray("{\"version\": 1e400, \"projects\": []}");
        QTest::newRow("trailing text") << QByteArray("{\"projects\": []} x");
        // The length of 19 counts 16 bytes of JSON, the NUL, a space and the x. A shorter length
        // would drop part of what the row is meant to test.
        QTest::newRow("trailing NUL and text") << QByteArray("{\"projects\": []}\0 x", 19);
        QTest::newRow("trailing comma") << QByteArray("{\"projects\": [],}");
        // A reader that called itself for each bracket would need 100000 nested calls, so this
        // also guards against running out of stack.
        QTest::newRow("nested deep") << QByteArray(100000, '[');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("whitespace only") << QByteArray(" \n");
        QTest::newRow("top-level array") << QByteArray("[]");
    }
    void textReaderAgreesWithDom() {
        QFETCH(QByteArray, text);
        compareReaders(text);
        // Random damage to the text: both readers fail together or agree on the records.
        std::mt19937 random(uint(qHash(text)));
        // Empty text is left out because there is no byte to damage, and the position below would
        // be taken modulo zero.
        for (int round = 0; round < 300 && !text.isEmpty(); ++round) {
            QByteArray damaged = text;
            // Rounds go through one, two and three changed bytes in turn: round 5 gives 1 + 2 = 3.
            // Bytes are overwritten and never added or removed, so the length stays the same.
            for (int flips = 1 + round % 3; flips > 0; --flips) {
                const qsizetype at = qsizetype(random() % quint32(damaged.size()));
                // Mostly characters with a meaning in JSON, used about three times in four, so
                // that damage often reaches brackets, numbers and escapes. The remaining quarter
                // are arbitrary bytes, which also produce broken UTF-8.
                static const QByteArray alphabet(" {}[],:\"\\0-9e.tnfu");
                damaged[at] = char(
                    random() % 4 == 0 ? random() : quint32(alphabet[random() % alphabet.size()]));
            }
            compareReaders(damaged);
        }
    }

    void constructingAProjectMakesColoursDistinct() {
        Json json = fullCatalog();
        // A copy of the fixture's account with a new id, so both have the same colour when read.
        // Reading has to resolve the clash without any call to the assignment function here, which
        // shows that a project never leaves the reader with two accounts alike.
        Json second = firstProject(json)["accounts"][0];
        second["id"] = "account-2";
        firstProject(json)["accounts"].push_back(second);
        const auto project = WorkspaceCatalogSnapshot::fromJson(json).projects.first();
        QVERIFY(rgbOf(project.accounts()[0].color) != rgbOf(project.accounts()[1].color));
    }
};

// Runs with a QCoreApplication and needs no display. The .moc file has to be included below
// because the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(WorkspaceModelsTest)
#include "workspace_models_test.moc"
