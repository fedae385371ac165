/*
 * Runs the backup payload through its whole life: writing to JSON and reading back, the rules a
 * payload must meet, the size limits, export from a live catalog, and merging into a local one.
 * Small builders make one valid payload, and most tables of rows hold an edit that changes it in
 * one respect together with the expected result. The checks go through two views of the same
 * rules: the thrown error, reduced to text by outcome, and the found fault, reduced to text by
 * describe. The merge and export tests instead build whole catalogs and compare the result field
 * by field.
 */
#include "features/workspace/data/backup/workspace_backup_payload.h"
#include "features/workspace/presentation/texts/transfer_error_texts.h"

#include "support/address_rows.h"
#include "support/backup_fixtures.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <limits>

using namespace vantrel;

using PayloadEdit = std::function<void(WorkspaceBackupPayload &)>;
using JsonEdit = std::function<void(Json &)>;
// Test data columns store their values by meta type, so the two function aliases are registered
// here to let a row carry an edit. The macros have to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(PayloadEdit)
Q_DECLARE_METATYPE(JsonEdit)

namespace {

// Reduces a call to one word so that success and failure compare alike: "ok" when the call goes
// through, otherwise the name of the error, such as "invalidPayload" or "unsupportedVersion".
// Tables can then hold the expected result as plain text.
QString outcome(const std::function<void()> &function) {
    return test::outcomeOf<WorkspaceBackupException>(function);
}

// The defaults meet the address rules: an https base URL with a host, and a login URL that is a
// path. A row that changes one of them therefore has exactly that address at fault.
WorkspaceEnvironment environment(const QString &id, const QString &baseUrl = "https://a.example",
                                 const QString &loginUrl = "/login") {
    return {id, QStringLiteral("Env ") + id, EnvironmentKind::test, baseUrl, loginUrl};
}

// Leaves the password fields unset, as a restored account must have them. The default colour is
// the same for each call, so two accounts made without a colour argument share it; mergeProjects
// depends on that to see colours being separated.
WorkspaceAccount account(const QString &id, ArgbColor color = kNewAccountColor) {
    WorkspaceAccount result;
    result.id = id;
    result.department = QStringLiteral("Sales");
    result.role = QStringLiteral("Role ") + id;
    result.displayName = QStringLiteral("Person ") + id;
    result.color = color;
    result.entryPath = QStringLiteral("/");
    result.username = id;
    return result;
}

// Adds one role for each id in the given order without checking anything, so an empty list gives a
// scenario without roles, and repeated, blank or unknown ids pass straight through. The rows on
// roles rely on this to build broken scenarios.
WorkspaceScenario scenario(const QString &id, const QStringList &accountIds) {
    WorkspaceScenario result;
    result.id = id;
    result.name = QStringLiteral("Scenario ") + id;
    for (const QString &accountId : accountIds)
        result.roles.append({accountId, true, std::nullopt});
    result.estimatedMinutes = 10;
    return result;
}

// The scenario, environment and account ids are fixed, whatever project the run is put in. In the
// limits rows runs sit in projects that have no scenarios, environments or accounts and are still
// accepted, so these ids need not resolve. The process id of 0, no ownership and no sessions
// satisfy the browserProcess rule.
WorkspaceRunInstance run(const QString &id, RunInstanceStatus status = RunInstanceStatus::stopped) {
    WorkspaceRunInstance result;
    result.id = id;
    result.scenarioId = QStringLiteral("s1");
    result.environmentId = QStringLiteral("e1");
    result.accountIds = {QStringLiteral("a1")};
    result.status = status;
    // The parsed value is dereferenced at once, so the literal has to be a date that parse
    // accepts.
    result.startedAt = *WorkspaceDateTime::parse(QStringLiteral("2025-01-02T03:04:05.006"));
    // 1,500,000 microseconds are 1.5 seconds, while the JSON field durationMs counts milliseconds.
    result.duration = Microseconds(1500000);
    result.processId = 0;
    result.ownedByApp = false;
    result.notes = QStringLiteral("notes of ") + id;
    return result;
}

// Derives the name from the id, so "p1" is called "Project p1", which is the text the expected
// faults quote. There is no default environment and the storage preference is followGlobal; tests
// that need other values call the WorkspaceProject constructor themselves.
WorkspaceProject project(const QString &id, QList<WorkspaceEnvironment> environments,
                         QList<WorkspaceAccount> accounts, QList<WorkspaceScenario> scenarios,
                         QList<WorkspaceRunInstance> runs = {}) {
    return WorkspaceProject(id, QStringLiteral("Project ") + id, QString(), environments, accounts,
                            scenarios, std::nullopt, ProjectPasswordStoragePreference::followGlobal,
                            runs);
}

// A valid restored payload: one project with one of everything.
WorkspaceBackupPayload validPayload() {
    // Starting point of the table tests. It has to stay valid, because a row that expects a
    // failure proves its rule only if nothing else is wrong. Its ids p1, e1, a1, s1 and r1 are
    // written into many rows and expected texts, so changing one means changing those too.
    WorkspaceBackupPayload payload;
    payload.createdAt = *WorkspaceDateTime::parse(QStringLiteral("2026-01-01T10:00:00.000"));
    payload.locale = QStringLiteral("en");
    payload.catalog.projects = {
        project("p1", {environment("e1")}, {account("a1")}, {scenario("s1", {"a1"})}, {run("r1")})};
    return payload;
}

// Replaces the first project through a mutable copy of its parts.
void editProject(
    WorkspaceBackupPayload &payload,
    const std::function<void(QList<WorkspaceEnvironment> &, QList<WorkspaceAccount> &,
                             QList<WorkspaceScenario> &, QList<WorkspaceRunInstance> &)> &edit) {
    // The payload must hold at least one project. The four lists are copied out, edited, and put
    // into a new project that replaces the old one whole. The reference stays usable for the id,
    // name and other unedited parts because the new project is fully built before it is assigned
    // over the old.
    const WorkspaceProject &old = payload.catalog.projects.first();
    auto environments = old.environments();
    auto accounts = old.accounts();
    auto scenarios = old.scenarios();
    auto runs = old.runs();
    edit(environments, accounts, scenarios, runs);
    payload.catalog.projects.first() =
        WorkspaceProject(old.id(), old.name(), old.description(), environments, accounts, scenarios,
                         old.defaultEnvironmentId(), old.passwordStoragePreference(), runs);
}

// A live catalog as the screen holds it: stored passwords, a running run with a browser session.
WorkspaceCatalogSnapshot liveCatalog() {
    // Both accounts get the same colour on purpose: personalExport expects the exported copies to
    // differ, which would prove nothing if they already differed here. Each also has a stored
    // password reference for the export to strip.
    WorkspaceAccount stored = account("a1", 0xFF2783F3);
    stored.secretRef = QStringLiteral("vantrel/p1/a1");
    stored.credentialConfigured = true;
    WorkspaceAccount sameColour = account("a2", 0xFF2783F3);
    sameColour.secretRef = QStringLiteral("vantrel/p1/a2");

    // Three runs cover the export cases. The running one has a process, ownership and a session;
    // the preparing and the failed one have only a process id. personalExport expects the first
    // two to come out as stopped and the third to stay failed, and checks the process id of the
    // running and the failed one.
    WorkspaceRunInstance running = run("r1", RunInstanceStatus::running);
    running.processId = 4242;
    running.ownedByApp = true;
    running.sessions = {{QStringLiteral("r1-a1"), QStringLiteral("a1"), QStringLiteral("running"),
                         QStringLiteral("https://a.example/"), std::nullopt}};
    WorkspaceRunInstance preparing = run("r2", RunInstanceStatus::preparing);
    preparing.processId = 17;
    WorkspaceRunInstance failed = run("r3", RunInstanceStatus::failed);
    failed.processId = 99;

    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = QStringLiteral("Acme");
    catalog.defaultPasswordStorage = PasswordStorageMode::local;
    // The default environment and the system storage preference differ from what project() would
    // give, so the export tests can tell a kept value from a default one.
    catalog.projects = {
        WorkspaceProject("p1", "Project", "Desc", {environment("e1")}, {stored, sameColour},
                         {scenario("s1", {"a1", "a2"})}, QStringLiteral("e1"),
                         ProjectPasswordStoragePreference::system, {running, preparing, failed})};
    return catalog;
}

// A payload whose totals are the given counts, spread so that no per-project rule fails.
WorkspaceBackupPayload payloadWithCounts(int projects, int environments, int accounts,
                                         int scenarios, int runs) {
    // Only the date, locale and other top-level values of the valid payload are kept; its project
    // is cleared so that the totals are exactly the requested counts.
    WorkspaceBackupPayload payload = validPayload();
    payload.catalog.projects.clear();
    for (int p = 0; p < projects; ++p) {
        // Splits a total evenly and gives the remainder to the first projects. 1,001 environments
        // over 3 projects are 333 each with 2 left over, so the projects get 334, 334 and 333.
        // With no projects the loop body does not run, so there is no division by zero.
        const auto share = [p, projects](int total) {
            return total / projects + (p < total % projects ? 1 : 0);
        };
        QList<WorkspaceEnvironment> envs;
        for (int i = 0; i < share(environments); ++i)
            envs.append(environment(QStringLiteral("e%1").arg(i)));
        // Ids start again from 0 in each project, which is allowed because an id has to be unique
        // only within its kind and project. Colours count up from 0xFF000001, so the accounts of
        // one project all have different ones.
        QList<WorkspaceAccount> accs;
        for (int i = 0; i < share(accounts); ++i)
            accs.append(account(QStringLiteral("a%1").arg(i), 0xFF000000u | ArgbColor(i + 1)));
        QList<WorkspaceScenario> scens;
        // Each scenario uses the first account of its own project, and first() needs a list that
        // is not empty. A row that asks for scenarios must therefore ask for at least as many
        // accounts as there are projects holding scenarios; otherwise the run stops here with a
        // clear message.
        if (share(scenarios) > 0 && accs.isEmpty())
            qFatal("scenarios need an account in the same project");
        for (int i = 0; i < share(scenarios); ++i)
            scens.append(scenario(QStringLiteral("s%1").arg(i), {accs.first().id}));
        QList<WorkspaceRunInstance> rs;
        rs.reserve(share(runs));
        for (int i = 0; i < share(runs); ++i)
            rs.append(run(QStringLiteral("r%1").arg(i)));
        payload.catalog.projects.append(
            project(QStringLiteral("p%1").arg(p), envs, accs, scens, rs));
    }
    return payload;
}

// A fault as "<kind> <id> "<name>" in <project id> "<project name>": <rule>", or "none".
QString describe(const std::optional<WorkspaceBackupPayloadFault> &fault) {
    if (!fault)
        return QStringLiteral("none");
    // The enum value is used directly as the index, so this list and the one of rules below must
    // keep the order of their enums. An enumerator inserted in the middle would shift the later
    // labels, and one added at the end needs an entry here before it can be described.
    static const char *const kinds[] = {"workspace", "project",  "environment",
                                        "account",   "scenario", "run"};
    static const char *const rules[] = {
        "unsupportedLocale", "tooManyProjects",  "tooManyEnvironments",
        "tooManyAccounts",   "tooManyScenarios", "tooManyRuns",
        "blankId",           "blankName",        "duplicateId",
        "invalidBaseUrl",    "invalidLoginUrl",  "storedCredential",
        "noRoles",           "blankRoleAccount", "duplicateRoleAccount",
        "browserProcess",    "invalidEntryPath"};
    const WorkspaceBackupPayloadRecord &record = fault->record;
    QString text = QString::fromLatin1(kinds[int(record.kind)]);
    // A fault of the whole workspace, such as an unsupported locale, has no record to name, so the
    // text goes straight to the rule. Both values are passed to one arg call, so a percent sign
    // inside an id is not taken for a placeholder.
    if (record.kind != WorkspaceBackupRecordKind::workspace)
        text += QStringLiteral(" %1 \"%2\"").arg(record.id, record.name);
    // Empty for faults of the workspace and of a project itself, which leaves out the "in" part: a
    // repeated project reads project p1 "Copy": duplicateId, while an environment also names the
    // project it belongs to.
    if (!record.projectId.isEmpty())
        text += QStringLiteral(" in %1 \"%2\"").arg(record.projectId, record.projectName);
    return text + QStringLiteral(": ") + QString::fromLatin1(rules[int(fault->rule)]);
}

// Keeps the order in which the object yields its keys. The list expected in jsonForm is not
// alphabetical, so comparing with it checks the order of the written fields as well as their
// names.
QStringList keysOf(const Json &object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Works for records with a public id member: environments, accounts, scenarios and runs. A project
// offers id() as a method instead, which is why mergeProjects collects the project ids in its own
// loop.
QStringList idsOf(const auto &records) {
    QStringList ids;
    for (const auto &record : records)
        ids << record.id;
    return ids;
}

} // namespace

// Each private slot is a test. A slot whose name ends in _data fills the table for the slot of the
// same name, which then runs once for each row with the values fetched by QFETCH, so column names
// and types must match in both.
class WorkspaceBackupPayloadTest : public QObject {
    Q_OBJECT

private slots:
    // Pins the written form field by field, then reads it back. The fraction .120417 shows that
    // microseconds survive the writing, and the comparison of dumps shows that the catalog is
    // embedded exactly as its own toJson gives it.
    void jsonForm() {
        const WorkspaceBackupPayload payload = test::chineseBackupPayload();
        const Json json = payload.toJson();
        QCOMPARE(keysOf(json), QStringList({"schemaVersion", "appVersion", "createdAt", "purpose",
                                            "locale", "catalog"}));
        QCOMPARE(json["schemaVersion"].get<int>(), 1);
        QCOMPARE(QString::fromStdString(json["appVersion"]), QStringLiteral("0.1.0"));
        QCOMPARE(QString::fromStdString(json["createdAt"]),
                 QStringLiteral("2026-03-04T09:15:02.120417Z"));
        QCOMPARE(QString::fromStdString(json["purpose"]), QStringLiteral("personal"));
        QCOMPARE(QString::fromStdString(json["locale"]), QStringLiteral("zh"));
        QCOMPARE(json["catalog"].dump(), payload.catalog.toJson().dump());
        QCOMPARE(WorkspaceBackupPayload::fromJson(json), payload);

        WorkspaceBackupPayload team = payload;
        team.purpose = WorkspaceBackupPurpose::team;
        QCOMPARE(QString::fromStdString(team.toJson()["purpose"]), QStringLiteral("team"));
    }

    void committedPayloadReads() {
        // The plain payload that the committed backup files carry, as written by toJson.
        QFile file(test::testDataDirectory() + QLatin1Char('/') +
                   QLatin1String(test::kBackupPayloadFileName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const Json json = Json::parse(bytes.constBegin(), bytes.constEnd());
        QCOMPARE(WorkspaceBackupPayload::fromJson(json), test::chineseBackupPayload());
        // The text is compared in addition to the parsed payload because reading is more lenient
        // than writing. A missing appVersion, for example, still reads as valid, but it would
        // change this dump, as would another order of the fields.
        QCOMPARE(json.dump(), test::chineseBackupPayload().toJson().dump());
    }

    // The rows cover a fraction of exactly three digits, which must not be padded to six, and a
    // moment just before midnight, where a machine in a zone east of UTC already has the next day
    // and year in local time.
    void createdAtIsWrittenInUtc_data() {
        QTest::addColumn<QString>("utc");
        QTest::newRow("milliseconds only") << "2026-03-04T09:15:02.120Z";
        QTest::newRow("with microseconds") << "2026-03-04T09:15:02.120417Z";
        QTest::newRow("new year's eve") << "2025-12-31T23:59:59.999Z";
    }

    void createdAtIsWrittenInUtc() {
        // The moment is kept as local time and written back as the same UTC text, whatever the
        // local zone of the machine.
        QFETCH(QString, utc);
        const WorkspaceDateTime local = *WorkspaceDateTime::parse(utc);
        QCOMPARE(toUtcIsoString(local), utc);
    }

    // Each row edits the JSON of a valid payload and names the expected outcome. A wrong version
    // has its own result, unsupportedVersion; the other refusals are invalidPayload.
    void readingFailures_data() {
        QTest::addColumn<JsonEdit>("edit");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, JsonEdit edit, const char *expected) {
            QTest::newRow(name) << edit << QString::fromLatin1(expected);
        };
        row(
            "unchanged", [](Json &) {}, "ok");
        // The version is compared as a number, so 1.0 counts as 1, while the text "1" further down
        // does not.
        row(
            "schemaVersion 1.0", [](Json &j) { j["schemaVersion"] = 1.0; }, "ok");
        row(
            "schemaVersion 2", [](Json &j) { j["schemaVersion"] = 2; }, "unsupportedVersion");
        row(
            "schemaVersion missing", [](Json &j) { j.erase("schemaVersion"); },
            "unsupportedVersion");
        row(
            "schemaVersion as text", [](Json &j) { j["schemaVersion"] = "1"; },
            "unsupportedVersion");
        // Two things are wrong here, and the version has to win. A backup with another version may
        // lay out its fields differently, so complaining about a missing locale would mislead the
        // user.
        row(
            "schemaVersion 2 and no locale",
            [](Json &j) {
                j["schemaVersion"] = 2;
                j.erase("locale");
            },
            "unsupportedVersion");
        // The one top-level field whose absence is accepted in this table; leaving out the locale,
        // purpose, createdAt or catalog makes the payload invalid, and a missing schemaVersion is
        // an unsupported version.
        row(
            "appVersion missing", [](Json &j) { j.erase("appVersion"); }, "ok");
        row(
            "locale missing", [](Json &j) { j.erase("locale"); }, "invalidPayload");
        row(
            "locale fr", [](Json &j) { j["locale"] = "fr"; }, "invalidPayload");
        row(
            "locale a number", [](Json &j) { j["locale"] = 1; }, "invalidPayload");
        row(
            "purpose family", [](Json &j) { j["purpose"] = "family"; }, "invalidPayload");
        row(
            "purpose missing", [](Json &j) { j.erase("purpose"); }, "invalidPayload");
        row(
            "createdAt not a date", [](Json &j) { j["createdAt"] = "soon"; }, "invalidPayload");
        row(
            "createdAt missing", [](Json &j) { j.erase("createdAt"); }, "invalidPayload");
        row(
            "catalog missing", [](Json &j) { j.erase("catalog"); }, "invalidPayload");
        row(
            "catalog an array", [](Json &j) { j["catalog"] = Json::array(); }, "invalidPayload");
        row(
            "catalog unreadable",
            [](Json &j) { j["catalog"]["projects"][0]["passwordStoragePreference"] = "cloud"; },
            "invalidPayload");
        row(
            "run duration too long to hold",
            [](Json &j) {
                // Durations are held in microseconds, so reading multiplies by 1,000.
                // 10,000,000,000,000,000 ms would be 10^19 microseconds, above the signed 64-bit
                // maximum of about 9.22 * 10^18, and must be refused before the multiplication
                // overflows.
                j["catalog"]["projects"][0]["runs"][0]["durationMs"] = 10000000000000000;
            },
            "invalidPayload");
        row(
            "run duration at the largest that can be held",
            [](Json &j) {
                // This times 1,000 is 9223372036854775000, just under the maximum of
                // 9223372036854775807. One millisecond more would give 9223372036854776000, which
                // no longer fits, so this row and the one above guard the bound from both sides.
                j["catalog"]["projects"][0]["runs"][0]["durationMs"] = 9223372036854775;
            },
            "ok");
        row(
            "catalog breaks a rule",
            [](Json &j) {
                // The JSON is well formed and each field can be read; only a payload rule is
                // broken. The row shows that fromJson also applies the rules and does not merely
                // parse.
                j["catalog"]["projects"][0]["accounts"][0]["credentialConfigured"] = true;
            },
            "invalidPayload");
        row(
            "estimated minutes at the largest signed 64-bit value",
            [](Json &j) {
                // Minutes are not converted to a smaller unit, so the full signed range can be
                // held, unlike the duration above.
                j["catalog"]["projects"][0]["scenarios"][0]["estimatedMinutes"] =
                    std::numeric_limits<std::int64_t>::max();
            },
            "ok");
        // Whole numbers above the signed 64-bit range are out of range, not wrapped around to
        // negative values that would slip past the checks.
        const char *const pointers[] = {"/catalog/projects/0/runs/0/durationMs",
                                        "/catalog/projects/0/runs/0/processId",
                                        "/catalog/projects/0/scenarios/0/estimatedMinutes"};
        for (const char *pointer : pointers) {
            // The two values are 2^63, the first above the signed range, and 2^64 - 1, the largest
            // unsigned one. Wrapped into a signed number they would become the most negative value
            // and -1.
            for (const std::uint64_t value :
                 {std::uint64_t(9223372036854775808u), std::uint64_t(18446744073709551615u)}) {
                // The name is built from the field and the value so that a failure shows which of
                // the six combinations broke; the cast gives %llu the type it expects. The edit
                // copies the pointer, which stays valid after this function returns because it
                // points to a string literal.
                QTest::addRow("%s %llu", pointer, static_cast<unsigned long long>(value))
                    << JsonEdit(
                           [pointer, value](Json &j) { j[Json::json_pointer(pointer)] = value; })
                    << QStringLiteral("invalidPayload");
            }
        }
    }

    void readingFailures() {
        QFETCH(JsonEdit, edit);
        QFETCH(QString, expected);
        // Built anew for each row, so an edit cannot leak into the next one.
        Json json = validPayload().toJson();
        edit(json);
        QCOMPARE(outcome([&] { WorkspaceBackupPayload::fromJson(json); }), expected);
        // A root that is not an object has to be reported as an invalid payload too, not fail with
        // an error of the JSON library when the first field is looked up.
        QCOMPARE(outcome([&] { WorkspaceBackupPayload::fromJson(Json::array()); }),
                 QStringLiteral("invalidPayload"));
    }

    // Each row says only whether the edited payload is valid. Which rule and which record are at
    // fault is checked by faultNamesTheRecord. Valid rows matter as much as the others: they mark
    // what a stricter rule would wrongly refuse.
    void validationRules_data() {
        QTest::addColumn<PayloadEdit>("edit");
        QTest::addColumn<bool>("valid");
        using Envs = QList<WorkspaceEnvironment>;
        using Accs = QList<WorkspaceAccount>;
        using Scens = QList<WorkspaceScenario>;
        using Runs = QList<WorkspaceRunInstance>;
        // Turns an edit of the four lists into an edit of the payload by way of editProject. The
        // inner edit is captured by copy because the row runs after this function has returned.
        const auto onProject = [](auto edit) {
            return PayloadEdit([edit](WorkspaceBackupPayload &p) { editProject(p, edit); });
        };
        const auto row = [](const char *name, PayloadEdit edit, bool valid) {
            QTest::newRow(name) << edit << valid;
        };
        row(
            "valid", [](WorkspaceBackupPayload &) {}, true);
        row(
            "locale zh", [](WorkspaceBackupPayload &p) { p.locale = "zh"; }, true);
        row(
            "locale fr", [](WorkspaceBackupPayload &p) { p.locale = "fr"; }, false);
        // The locale is compared exactly, so upper case is not accepted for "en".
        row(
            "locale EN", [](WorkspaceBackupPayload &p) { p.locale = "EN"; }, false);
        // An empty catalog can be backed up and restored; there is no lower bound on the number of
        // projects.
        row(
            "no projects", [](WorkspaceBackupPayload &p) { p.catalog.projects.clear(); }, true);
        row(
            "two projects with the same id",
            [](WorkspaceBackupPayload &p) {
                p.catalog.projects.append(p.catalog.projects.first());
            },
            false);
        row(
            "project name of three spaces",
            [](WorkspaceBackupPayload &p) {
                // The project is first added with a proper name and then replaced by one with the
                // same id and a blank name, so the name is the only thing wrong with it.
                p.catalog.projects.append(project("p2", {}, {}, {}));
                const WorkspaceProject &q = p.catalog.projects.last();
                p.catalog.projects.last() = WorkspaceProject(q.id(), "   ", "", {}, {}, {});
            },
            false);
        row(
            "blank project id",
            [](WorkspaceBackupPayload &p) {
                p.catalog.projects.append(WorkspaceProject(" ", "Name", "", {}, {}, {}));
            },
            false);
        row(
            "empty project id",
            [](WorkspaceBackupPayload &p) {
                p.catalog.projects.append(WorkspaceProject("", "Name", "", {}, {}, {}));
            },
            false);

        // Ids are unique within their kind only.
        row("environment, account, demo template and run share one id",
            onProject([](Envs &e, Accs &a, Scens &s, Runs &r) {
                // The scenario is rebuilt so that its role names the account under its new id. The
                // run still points to the former ids of scenario, environment and account, and the
                // row stays valid because such references are not required to resolve.
                e[0].id = "shared";
                a[0].id = "shared";
                s[0] = scenario("shared", {"shared"});
                r[0].id = "shared";
            }),
            true);
        row("demo template id equal to an account id, after the account",
            onProject(
                [](Envs &, Accs &a, Scens &, Runs &) { a.append(account("s1", 0xFF123456)); }),
            true);
        row("environment id equal to the project id",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].id = "p1"; }), true);
        row(
            "two projects holding the same ids",
            [](WorkspaceBackupPayload &p) {
                // The second project repeats the environment, account, scenario and run ids of the
                // first. Uniqueness is checked inside each project; only project ids are compared
                // across the catalog.
                p.catalog.projects.append(project("p2", {environment("e1")}, {account("a1")},
                                                  {scenario("s1", {"a1"})}, {run("r1")}));
            },
            true);

        row("base URL with the ftp scheme",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].baseUrl = "ftp://a.example"; }),
            false);
        row("empty base URL",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].baseUrl = ""; }), false);
        row("base URL that is only a path",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].baseUrl = "/app"; }), false);
        row("base URL with javascript", onProject([](Envs &e, Accs &, Scens &, Runs &) {
                e[0].baseUrl = "javascript:alert(1)";
            }),
            false);
        row("base URL with http and upper case", onProject([](Envs &e, Accs &, Scens &, Runs &) {
                // Scheme and host may be in upper case, and a port and a path are allowed.
                e[0].baseUrl = "HTTP://A.example:8080/x";
            }),
            true);
        row("login URL that is only a path",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].loginUrl = "/sign-in?next=/"; }),
            true);
        row("empty login URL",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].loginUrl = ""; }), true);
        // A login page may be on another host than the base URL, as with a single sign-on service,
        // provided the address is http or https.
        row("absolute https login URL", onProject([](Envs &e, Accs &, Scens &, Runs &) {
                e[0].loginUrl = "https://sso.example/login";
            }),
            true);
        row("login URL with the ftp scheme", onProject([](Envs &e, Accs &, Scens &, Runs &) {
                e[0].loginUrl = "ftp://a.example/login";
            }),
            false);
        row("login URL with the file scheme", onProject([](Envs &e, Accs &, Scens &, Runs &) {
                e[0].loginUrl = "file:///etc/passwd";
            }),
            false);
        row("blank environment id",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].id = "  "; }), false);
        row("duplicate environment id",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e.append(e[0]); }), false);

        row("account with a secret reference",
            onProject([](Envs &, Accs &a, Scens &, Runs &) { a[0].secretRef = "vantrel/p1/a1"; }),
            false);
        // What counts is that a reference is set at all, not what it says; an account in a backup
        // must have none.
        row("account with an empty secret reference",
            onProject([](Envs &, Accs &a, Scens &, Runs &) { a[0].secretRef = ""; }), false);
        row("account with credentials configured",
            onProject([](Envs &, Accs &a, Scens &, Runs &) { a[0].credentialConfigured = true; }),
            false);
        row("blank account id",
            onProject([](Envs &, Accs &a, Scens &, Runs &) { a.append(account("")); }), false);
        row("account id of three spaces",
            onProject([](Envs &, Accs &a, Scens &, Runs &) { a.append(account("   ")); }), false);
        row("duplicate account id", onProject([](Envs &, Accs &a, Scens &, Runs &) {
                // The colour differs from that of the first account, so the repeated id is the
                // only clash.
                a.append(account("a1", 0xFF123456));
            }),
            false);

        row("scenario whose two roles use the same account",
            onProject([](Envs &, Accs &, Scens &s, Runs &) {
                s[0] = scenario("s1", {"a1", "a1"});
            }),
            false);
        // A role may name an account its project lacks: a launch leaves such a role out, and the
        // backup that the application wrote of such a catalog must open again.
        row("scenario naming an account of another project",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0] = scenario("s1", {"a9"}); }),
            true);
        row(
            "scenario naming an account of the other project in the backup",
            [](WorkspaceBackupPayload &p) {
                // The role is given an account that exists in the backup but in the other project.
                // It counts as dangling like an unknown id and is accepted. The first project is
                // looked up again inside editProject, so appending before it is harmless.
                p.catalog.projects.append(project("p2", {}, {account("b1")}, {}));
                editProject(p, [](Envs &, Accs &, Scens &s, Runs &) {
                    s[0] = scenario("s1", {"a1", "b1"});
                });
            },
            true);
        row("role naming an account whose id differs only in case",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0] = scenario("s1", {"A1"}); }),
            true);
        row("role whose account id is empty",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0] = scenario("s1", {""}); }),
            false);
        row("role whose account id is three spaces",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0] = scenario("s1", {"   "}); }),
            false);
        row("two dangling roles naming the same account",
            onProject([](Envs &, Accs &, Scens &s, Runs &) {
                // Repeats are found by comparing the ids in the roles themselves, so they count
                // even when no account with that id exists.
                s[0] = scenario("s1", {"gone", "gone"});
            }),
            false);
        row("scenario without roles",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0] = scenario("s1", {}); }), false);
        row("scenario with a blank name",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0].name = "\t"; }), false);
        row("duplicate scenario id",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s.append(s[0]); }), false);
        row("empty scenario id", onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0].id = ""; }),
            false);
        row("scenario id of three spaces",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0].id = "   "; }), false);

        // This row and the next two set one sign of a live browser each: a process id, ownership
        // by the application, and a session. Any one of them alone makes the run invalid, since
        // none can mean anything after a restore.
        row("run with process id 4242",
            onProject([](Envs &, Accs &, Scens &, Runs &r) { r[0].processId = 4242; }), false);
        row("run owned by the application",
            onProject([](Envs &, Accs &, Scens &, Runs &r) { r[0].ownedByApp = true; }), false);
        row("run with one session", onProject([](Envs &, Accs &, Scens &, Runs &r) {
                r[0].sessions = {{"r1-a1", "a1", "running", std::nullopt, std::nullopt}};
            }),
            false);
        row("blank run id", onProject([](Envs &, Accs &, Scens &, Runs &r) { r[0].id = ""; }),
            false);
        row("run id of three spaces",
            onProject([](Envs &, Accs &, Scens &, Runs &r) { r[0].id = "   "; }), false);
        row("duplicate run id", onProject([](Envs &, Accs &, Scens &, Runs &r) { r.append(r[0]); }),
            false);
        // The status alone is not a sign of a live process. A run marked as running passes as long
        // as the other three fields are clear, although an export turns such a run into a stopped
        // one.
        row("running run without process", onProject([](Envs &, Accs &, Scens &, Runs &r) {
                r[0].status = RunInstanceStatus::running;
            }),
            true);
    }

    void validationRules() {
        QFETCH(PayloadEdit, edit);
        QFETCH(bool, valid);
        WorkspaceBackupPayload payload = validPayload();
        edit(payload);
        // The payload is checked twice, directly and after a trip through JSON, so that an export
        // and a restore cannot come to disagree about what is valid.
        QCOMPARE(outcome([&] { validatePayload(payload); }),
                 valid ? QStringLiteral("ok") : QStringLiteral("invalidPayload"));
        // Reading applies the same rules.
        QCOMPARE(outcome([&] { WorkspaceBackupPayload::fromJson(payload.toJson()); }),
                 valid ? QStringLiteral("ok") : QStringLiteral("invalidPayload"));
    }

    // The fault names the first record that breaks a rule, in the order a restore checks them,
    // with its project, so that a refused export can say what to mend.
    void faultNamesTheRecord_data() {
        // Expected texts have the form that describe produces. A changed label there, or a changed
        // name pattern in the builders, changes many of these rows.
        QTest::addColumn<PayloadEdit>("edit");
        QTest::addColumn<QString>("expected");
        using Envs = QList<WorkspaceEnvironment>;
        using Accs = QList<WorkspaceAccount>;
        using Scens = QList<WorkspaceScenario>;
        using Runs = QList<WorkspaceRunInstance>;
        const auto onProject = [](auto edit) {
            return PayloadEdit([edit](WorkspaceBackupPayload &p) { editProject(p, edit); });
        };
        const auto row = [](const char *name, PayloadEdit edit, const char *expected) {
            QTest::newRow(name) << edit << QString::fromUtf8(expected);
        };
        row(
            "valid", [](WorkspaceBackupPayload &) {}, "none");
        row(
            "locale fr", [](WorkspaceBackupPayload &p) { p.locale = "fr"; },
            "workspace: unsupportedLocale");
        row(
            "second project with a blank name",
            [](WorkspaceBackupPayload &p) {
                p.catalog.projects.append(WorkspaceProject("p2", " ", "", {}, {}, {}));
            },
            "project p2 \" \": blankName");
        row(
            "second project repeating the first one's id",
            [](WorkspaceBackupPayload &p) {
                // The name "Copy" in the expected text shows that the later of two equal ids is
                // reported, not the first holder.
                p.catalog.projects.append(WorkspaceProject("p1", "Copy", "", {}, {}, {}));
            },
            "project p1 \"Copy\": duplicateId");
        // The three spaces of the id are printed as they are, which gives five spaces in a row
        // with the separators on either side.
        row("environment with a blank id",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e.append(environment("   ")); }),
            "environment     \"Env    \" in p1 \"Project p1\": blankId");
        row("environment with an ftp base URL",
            onProject([](Envs &e, Accs &, Scens &, Runs &) { e[0].baseUrl = "ftp://a.example"; }),
            "environment e1 \"Env e1\" in p1 \"Project p1\": invalidBaseUrl");
        row("environment with a file login URL", onProject([](Envs &e, Accs &, Scens &, Runs &) {
                e[0].loginUrl = "file:///etc/passwd";
            }),
            "environment e1 \"Env e1\" in p1 \"Project p1\": invalidLoginUrl");
        row("second account repeating an id", onProject([](Envs &, Accs &a, Scens &, Runs &) {
                // An account is named by its role, not by its display name: the expected text says
                // "Clerk", while the display name is "Person a1".
                WorkspaceAccount copy = account("a1", 0xFF123456);
                copy.role = "Clerk";
                a.append(copy);
            }),
            "account a1 \"Clerk\" in p1 \"Project p1\": duplicateId");
        row("account with a password reference",
            onProject([](Envs &, Accs &a, Scens &, Runs &) { a[0].secretRef = "vantrel/p1/a1"; }),
            "account a1 \"Role a1\" in p1 \"Project p1\": storedCredential");
        // The row names say demo template where the code, and the kind in the expected text, say
        // scenario.
        row("demo template without roles",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0].roles.clear(); }),
            "scenario s1 \"Scenario s1\" in p1 \"Project p1\": noRoles");
        row("demo template with a blank name",
            onProject([](Envs &, Accs &, Scens &s, Runs &) { s[0].name = ""; }),
            "scenario s1 \"\" in p1 \"Project p1\": blankName");
        row("demo template with a blank role", onProject([](Envs &, Accs &, Scens &s, Runs &) {
                s[0] = scenario("s1", {"a1", " "});
            }),
            "scenario s1 \"Scenario s1\" in p1 \"Project p1\": blankRoleAccount");
        row("demo template using one account twice",
            onProject([](Envs &, Accs &, Scens &s, Runs &) {
                // The repeated account stands on either side of another one, so comparing only
                // neighbouring roles would miss it. The role for the unknown "gone" in between is
                // no fault and must not be reported in its place.
                s.append(scenario("s2", {"a1", "gone", "a1"}));
            }),
            "scenario s2 \"Scenario s2\" in p1 \"Project p1\": duplicateRoleAccount");
        row("run with a browser session", onProject([](Envs &, Accs &, Scens &, Runs &r) {
                // A run is named by its scenarioName. The builder leaves that unset, which is why
                // the row below expects an empty name for its run.
                r[0].scenarioName = "Onboarding";
                r[0].sessions = {{"r1-a1", "a1", "running", std::nullopt, std::nullopt}};
            }),
            "run r1 \"Onboarding\" in p1 \"Project p1\": browserProcess");
        row("run repeating an id",
            onProject([](Envs &, Accs &, Scens &, Runs &r) { r.append(r[0]); }),
            "run r1 \"\" in p1 \"Project p1\": duplicateId");
        row("an environment fault comes before an account fault in the same project",
            onProject([](Envs &e, Accs &a, Scens &, Runs &) {
                // The account is broken first and the environment second, yet the environment is
                // expected: the result follows the order of the checks, not of the edits.
                a[0].id = "";
                e[0].baseUrl = "";
            }),
            "environment e1 \"Env e1\" in p1 \"Project p1\": invalidBaseUrl");
        row(
            "a record fault comes before the limits",
            [](WorkspaceBackupPayload &p) {
                // The edit replaces the whole payload. 1,001 environments over 2 projects are 501
                // and 500, one above the limit in total, and one id in the first project is blank.
                // The blank id has to be reported because the user can mend a named record more
                // easily than a total.
                p = payloadWithCounts(2, 1001, 0, 0, 0);
                editProject(p, [](Envs &e, Accs &, Scens &, Runs &) { e[3].id = ""; });
            },
            "environment  \"Env e3\" in p0 \"Project p0\": blankId");
    }

    void faultNamesTheRecord() {
        QFETCH(PayloadEdit, edit);
        QFETCH(QString, expected);
        WorkspaceBackupPayload payload = validPayload();
        edit(payload);
        QCOMPARE(describe(findPayloadFault(payload)), expected);
    }

    // The addresses a restore accepts: a base URL is an http or https address with a host; a
    // login URL and an entry path are a path on it or such an address.
    void addresses_data() { test::addAddressRows(); }
    // Puts the same text into the base URL, the login URL and the entry path in turn. The first is
    // judged by the baseUrl column and the other two by the path column, so login URL and entry
    // path have to follow one and the same rule.
    void addresses() {
        QFETCH(QString, text);
        QFETCH(bool, baseUrl);
        QFETCH(bool, path);
        using Envs = QList<WorkspaceEnvironment>;
        using Accs = QList<WorkspaceAccount>;
        using Scens = QList<WorkspaceScenario>;
        using Runs = QList<WorkspaceRunInstance>;
        // Each entry pairs an edit with the fault it should give. The edits hold the fetched text
        // by reference, which is fine because they are used only within this call.
        const std::pair<std::function<void(Envs &, Accs &)>, QString> places[] = {
            {[&](Envs &e, Accs &) { e[0].baseUrl = text; },
             baseUrl ? QStringLiteral("none")
                     : QStringLiteral("environment e1 \"Env e1\" in p1 \"Project p1\": "
                                      "invalidBaseUrl")},
            {[&](Envs &e, Accs &) { e[0].loginUrl = text; },
             path ? QStringLiteral("none")
                  : QStringLiteral("environment e1 \"Env e1\" in p1 \"Project p1\": "
                                   "invalidLoginUrl")},
            {[&](Envs &, Accs &a) { a[0].entryPath = text; },
             path ? QStringLiteral("none")
                  : QStringLiteral("account a1 \"Role a1\" in p1 \"Project p1\": "
                                   "invalidEntryPath")},
        };
        for (const auto &[edit, expected] : places) {
            // A fresh payload for each place keeps one address under test at a time; otherwise a
            // bad base URL would hide the faults that are checked after it.
            WorkspaceBackupPayload payload = validPayload();
            editProject(payload, [&](Envs &e, Accs &a, Scens &, Runs &) { edit(e, a); });
            QCOMPARE(describe(findPayloadFault(payload)), expected);
            // A restore reads the file by the same rules.
            QCOMPARE(outcome([&] { WorkspaceBackupPayload::fromJson(payload.toJson()); }),
                     expected == QLatin1String("none") ? QStringLiteral("ok")
                                                       : QStringLiteral("invalidPayload"));
        }
        // One message serves the entry path and the addresses of an environment, so its wording
        // has to name both. The texts are compared whole, in English and Chinese, and have to be
        // changed here together with the translations.
        const TranslatableText rule =
            workspaceBackupPayloadRuleText(WorkspaceBackupPayloadRule::invalidEntryPath);
        QCOMPARE(rule.in(AppLanguage::english()),
                 QStringLiteral("An account's entry path or an environment's address is not a "
                                "web address (http or https)."));
        QCOMPARE(rule.in(AppLanguage(QStringLiteral("zh_CN"))),
                 QStringLiteral("账号的入口路径或环境地址不是网页地址（http 或 https）。"));
    }

    // Most rows come in pairs, one exactly at a limit and one just above it, so an off-by-one
    // error in either direction shows. Limits apply to the total of the catalog: 1,001
    // environments are refused even though no single one of the 3 projects holds more than 334.
    void limits_data() {
        QTest::addColumn<int>("projects");
        QTest::addColumn<int>("environments");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("scenarios");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("fault");
        QTest::newRow("100 projects") << 100 << 0 << 0 << 0 << 0 << true << "none";
        QTest::newRow("101 projects")
            << 101 << 0 << 0 << 0 << 0 << false << "workspace: tooManyProjects";
        QTest::newRow("1,000 environments") << 3 << 1000 << 0 << 0 << 0 << true << "none";
        QTest::newRow("1,001 environments")
            << 3 << 1001 << 0 << 0 << 0 << false << "workspace: tooManyEnvironments";
        QTest::newRow("10,000 accounts") << 7 << 0 << 10000 << 0 << 0 << true << "none";
        QTest::newRow("10,001 accounts")
            << 7 << 0 << 10001 << 0 << 0 << false << "workspace: tooManyAccounts";
        // The two accounts are there for the builder, which needs one in each of the 2 projects
        // that hold scenarios.
        QTest::newRow("10,000 scenarios") << 2 << 0 << 2 << 10000 << 0 << true << "none";
        QTest::newRow("10,001 scenarios")
            << 2 << 0 << 2 << 10001 << 0 << false << "workspace: tooManyScenarios";
        QTest::newRow("50,000 runs") << 4 << 0 << 0 << 0 << 50000 << true << "none";
        QTest::newRow("50,001 runs")
            << 4 << 0 << 0 << 0 << 50001 << false << "workspace: tooManyRuns";
        // Reaching one limit must not lower another. Each of the 100 projects holds 10
        // environments, 100 accounts, 100 scenarios and 500 runs.
        QTest::newRow("every limit at once")
            << 100 << 1000 << 10000 << 10000 << 50000 << true << "none";
    }

    void limits() {
        QFETCH(int, projects);
        QFETCH(int, environments);
        QFETCH(int, accounts);
        QFETCH(int, scenarios);
        QFETCH(int, runs);
        QFETCH(bool, valid);
        QFETCH(QString, fault);
        const WorkspaceBackupPayload payload =
            payloadWithCounts(projects, environments, accounts, scenarios, runs);
        // The preview only counts, so it also gives the right totals for payloads that are over a
        // limit. Checking it first also confirms that the builder spread the counts without losing
        // any.
        const WorkspaceBackupPreview preview = payload.preview();
        QCOMPARE(preview.projectCount, projects);
        QCOMPARE(preview.environmentCount, environments);
        QCOMPARE(preview.accountCount, accounts);
        QCOMPARE(preview.scenarioCount, scenarios);
        QCOMPARE(outcome([&] { validatePayload(payload); }),
                 valid ? QStringLiteral("ok") : QStringLiteral("invalidPayload"));
        QCOMPARE(describe(findPayloadFault(payload)), fault);
    }

    // --- export ------------------------------------------------------------------------------

    void personalExport() {
        // Kept in a variable so that the parts that should survive the export can be compared with
        // their source: the environments, the scenarios, and the start, duration and scenario name
        // of a run.
        const WorkspaceCatalogSnapshot live = liveCatalog();
        const WorkspaceBackupPayload payload = WorkspaceBackupPayload::create(
            live, QStringLiteral("zh"), WorkspaceBackupPurpose::personal);
        QCOMPARE(payload.purpose, WorkspaceBackupPurpose::personal);
        QCOMPARE(payload.locale, QStringLiteral("zh"));
        QVERIFY(payload.createdAt.isValid());
        const WorkspaceCatalogSnapshot &catalog = payload.catalog;
        QCOMPARE(catalog.companyName, QStringLiteral("Acme"));
        QCOMPARE(catalog.defaultPasswordStorage, PasswordStorageMode::local);
        const WorkspaceProject &p = catalog.projects.first();
        QCOMPARE(p.passwordStoragePreference(), ProjectPasswordStoragePreference::system);
        QCOMPARE(p.defaultEnvironmentId(), QStringLiteral("e1"));
        QCOMPARE(p.environments(), live.projects.first().environments());
        QCOMPARE(p.scenarios(), live.projects.first().scenarios());

        // Passwords stay behind even in a personal backup. Both fields are checked because either
        // one alone would break the storedCredential rule when the file is read.
        for (const WorkspaceAccount &a : p.accounts()) {
            QVERIFY(!a.secretRef);
            QVERIFY(!a.credentialConfigured);
        }
        // Everything else of the accounts is kept; their colours stay distinct.
        QCOMPARE(p.accounts().first().username, QStringLiteral("a1"));
        // Both accounts come from liveCatalog with the colour 0xFF2783F3, so this holds only if
        // create gave at least one of them another colour.
        QVERIFY(rgbOf(p.accounts()[0].color) != rgbOf(p.accounts()[1].color));

        QCOMPARE(idsOf(p.runs()), QStringList({"r1", "r2", "r3"}));
        const WorkspaceRunInstance &running = p.runs()[0];
        // The browser does not move with the backup, so a running run is written as stopped and
        // loses its process, session and ownership, while its notes and times stay as history.
        QCOMPARE(running.status, RunInstanceStatus::stopped);
        QCOMPARE(running.processId, 0);
        QVERIFY(running.sessions.isEmpty());
        QCOMPARE(running.ownedByApp, false);
        QCOMPARE(running.notes, QStringLiteral("notes of r1"));
        QCOMPARE(running.startedAt, live.projects.first().runs()[0].startedAt);
        QCOMPARE(running.duration, live.projects.first().runs()[0].duration);
        QCOMPARE(running.scenarioName, live.projects.first().runs()[0].scenarioName);
        QCOMPARE(p.runs()[1].status, RunInstanceStatus::stopped);
        // Only the live states are rewritten. A failed run keeps its result but still loses its
        // process id, without which the payload would be refused.
        QCOMPARE(p.runs()[2].status, RunInstanceStatus::failed);
        QCOMPARE(p.runs()[2].processId, 0);

        // What create makes is what a restore accepts.
        QCOMPARE(WorkspaceBackupPayload::fromJson(payload.toJson()), payload);
    }

    // A team backup carries what colleagues share. Runs are left out, and both the catalog's
    // storage mode and the project's preference are reset, although liveCatalog sets them to local
    // and system, so the receiver's own choice applies.
    void teamExport() {
        const WorkspaceBackupPayload payload = WorkspaceBackupPayload::create(
            liveCatalog(), QStringLiteral("en"), WorkspaceBackupPurpose::team);
        const WorkspaceCatalogSnapshot &catalog = payload.catalog;
        QCOMPARE(catalog.defaultPasswordStorage, std::nullopt);
        QVERIFY(payload.toJson()["catalog"]["defaultPasswordStorage"].is_null());
        for (const WorkspaceProject &p : catalog.projects) {
            QVERIFY(p.runs().isEmpty());
            QCOMPARE(p.passwordStoragePreference(), ProjectPasswordStoragePreference::followGlobal);
            for (const WorkspaceAccount &a : p.accounts()) {
                QVERIFY(!a.secretRef);
                QVERIFY(!a.credentialConfigured);
            }
        }
        // Only the passwords are removed; the accounts themselves are part of what a team shares.
        QCOMPARE(catalog.projects.first().accounts().size(), 2);
        const WorkspaceBackupPayload restored = WorkspaceBackupPayload::fromJson(payload.toJson());
        QCOMPARE(restored, payload);
        // The unset mode has to come back as unset and not as some default, because a merge would
        // otherwise have a value that the sender never chose.
        QCOMPARE(restored.catalog.defaultPasswordStorage, std::nullopt);
    }

    void preview() {
        WorkspaceBackupPayload payload = validPayload();
        payload.catalog.projects = {
            project("p1", {environment("e1")},
                    {account("a1", 1), account("a2", 2), account("a3", 3)},
                    {scenario("s1", {"a1"})}, {run("r1"), run("r2")}),
            project("p2", {environment("e1"), environment("e2")},
                    {account("a1", 1), account("a2", 2), account("a3", 3), account("a4", 4)},
                    {scenario("s1", {"a1"}), scenario("s2", {"a2"})}, {run("r1")}),
        };
        const WorkspaceBackupPreview preview = payload.preview();
        // The counts are sums over the projects: 2 projects, 1 + 2 environments, 3 + 4 accounts
        // and 1 + 2 scenarios. Accounts with the same id in different projects count separately.
        // The outer parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(preview, (WorkspaceBackupPreview{2, 3, 7, 3}));
    }

    // --- merge -------------------------------------------------------------------------------

    void mergeKeepsLocalPasswords() {
        // Local P: A (password stored) and B. Backup P: A (changed details) and C.
        WorkspaceAccount localA = account("A", 0xFF2783F3);
        // A has a password and an older role on the local side, so the result shows for each field
        // which side it came from.
        localA.secretRef = QStringLiteral("vantrel/P/A");
        localA.credentialConfigured = true;
        localA.role = QStringLiteral("Old role");
        const WorkspaceAccount localB = account("B", 0xFFE05252);
        WorkspaceCatalogSnapshot current;
        current.companyName = QStringLiteral("Local Co");
        current.defaultPasswordStorage = PasswordStorageMode::system;
        current.projects = {WorkspaceProject("P", "Local name", "", {environment("e1")},
                                             {localA, localB}, {}, std::nullopt,
                                             ProjectPasswordStoragePreference::local)};

        // The backup's copy of A carries no password, as in any valid backup, but differs in
        // colour, role, user name and allowSharedLease. All colours in this test are distinct, so
        // none should be changed to avoid a clash.
        WorkspaceAccount incomingA = account("A", 0xFF16835F);
        incomingA.role = QStringLiteral("New role");
        incomingA.username = QStringLiteral("new.user");
        incomingA.allowSharedLease = true;
        const WorkspaceAccount incomingC = account("C", 0xFFC4661F);
        WorkspaceCatalogSnapshot incoming;
        incoming.companyName = QStringLiteral("Backup Co");
        incoming.defaultPasswordStorage = std::nullopt;
        incoming.projects = {WorkspaceProject(
            "P", "Backup name", "Backup description", {environment("e2")}, {incomingA, incomingC},
            {}, QStringLiteral("e2"), ProjectPasswordStoragePreference::followGlobal)};

        // The order of the arguments matters: the first is the local catalog, whose company name
        // and default storage mode win, and the second is the backup, which wins for the contents
        // of the projects.
        const WorkspaceCatalogSnapshot merged = mergeWorkspaceBackupCatalogs(current, incoming);
        QCOMPARE(merged.companyName, QStringLiteral("Local Co"));
        QCOMPARE(merged.defaultPasswordStorage, PasswordStorageMode::system);
        QCOMPARE(merged.projects.size(), 1);
        const WorkspaceProject &p = merged.projects.first();
        QCOMPARE(idsOf(p.accounts()), QStringList({"A", "B", "C"}));

        // A is expected to be the backup's record with only the two password fields taken from the
        // local one. Comparing whole records also catches a field that a merge forgets to carry
        // over.
        WorkspaceAccount expectedA = incomingA;
        expectedA.secretRef = localA.secretRef;
        expectedA.credentialConfigured = true;
        QCOMPARE(p.accounts()[0], expectedA);
        QCOMPARE(p.accounts()[1], localB);
        QCOMPARE(p.accounts()[2], incomingC);
        QVERIFY(!p.accounts()[2].secretRef);

        QCOMPARE(p.name(), QStringLiteral("Backup name"));
        QCOMPARE(p.description(), QStringLiteral("Backup description"));
        QCOMPARE(p.defaultEnvironmentId(), QStringLiteral("e2"));
        // Unlike the name, description and default environment, the storage preference stays
        // local, because the passwords that were kept are stored according to it.
        QCOMPARE(p.passwordStoragePreference(), ProjectPasswordStoragePreference::local);
        QCOMPARE(idsOf(p.environments()), QStringList({"e1", "e2"}));
    }

    void mergeProjects() {
        WorkspaceCatalogSnapshot current;
        // p2 is given an account with the builder's default colour on both sides, and its scenario
        // s1 exists on both sides with different roles, so one merge shows recolouring as well as
        // replacement.
        current.projects = {project("p1", {environment("e1")}, {}, {}, {run("r1"), run("r2")}),
                            project("p2", {}, {account("a1")}, {scenario("s1", {"a1"})})};
        WorkspaceRunInstance newerR2 = run("r2");
        newerR2.notes = QStringLiteral("from the backup");
        WorkspaceCatalogSnapshot incoming;
        // The backup lists its projects, scenarios and runs in another order than the local
        // catalog, so a merge that simply took over the backup's order would fail the checks
        // below.
        incoming.projects = {
            project("p3", {}, {}, {}),
            project("p2", {}, {account("a2")}, {scenario("s2", {"a2"}), scenario("s1", {"a2"})}),
            project("p1", {}, {}, {}, {run("r3"), newerR2})};
        const WorkspaceCatalogSnapshot merged = mergeWorkspaceBackupCatalogs(current, incoming);
        // Local projects keep their places; new ones follow in the backup's order.
        QCOMPARE(idsOf(merged.projects.first().runs()), QStringList({"r1", "r2", "r3"}));
        QStringList projectIds;
        for (const WorkspaceProject &p : merged.projects)
            projectIds << p.id();
        QCOMPARE(projectIds, QStringList({"p1", "p2", "p3"}));
        QCOMPARE(merged.projects[0].runs()[1].notes, QStringLiteral("from the backup"));
        // The backup's p1 has no environments, yet the local one stays: a record that is absent
        // from the backup is not a deletion.
        QCOMPARE(idsOf(merged.projects[0].environments()), QStringList({"e1"}));
        // s1 is replaced where it stood and s2 is appended, although the backup lists s2 first.
        QCOMPARE(idsOf(merged.projects[1].scenarios()), QStringList({"s1", "s2"}));
        // The role of s1 now names a2, so the whole scenario was replaced; the roles of the two
        // copies were not joined.
        QCOMPARE(merged.projects[1].scenarios()[0].roles.first().accountId, QStringLiteral("a2"));
        QCOMPARE(idsOf(merged.projects[1].accounts()), QStringList({"a1", "a2"}));
        // Merged accounts get distinct colours (both carried the new-account colour).
        QVERIFY(rgbOf(merged.projects[1].accounts()[0].color) !=
                rgbOf(merged.projects[1].accounts()[1].color));
    }

    void mergeById_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<QStringList>("expected");
        // Items are "id:version"; the result shows which copy won.
        QTest::newRow("both empty") << QStringList() << QStringList() << QStringList();
        QTest::newRow("only local")
            << QStringList({"a:1", "b:1"}) << QStringList() << QStringList({"a:1", "b:1"});
        QTest::newRow("replace in place, append new")
            << QStringList({"a:1", "b:1", "c:1"}) << QStringList({"d:2", "b:2"})
            << QStringList({"a:1", "b:2", "c:1", "d:2"});
        // Only the first local record with the id is replaced. The second copy, a:3, stays as it
        // is, so local data with a repeated id is neither cleaned up nor lost by a merge.
        QTest::newRow("first of equal local ids is replaced")
            << QStringList({"a:1", "b:1", "a:3"}) << QStringList({"a:2"})
            << QStringList({"a:2", "b:1", "a:3"});
        // n:1 is appended first, and n:2 then finds that new entry and takes its place. The lookup
        // must therefore include records added during the same merge and not only the local ones.
        QTest::newRow("repeated incoming id replaces its own earlier copy")
            << QStringList({"a:1"}) << QStringList({"n:1", "n:2"}) << QStringList({"a:1", "n:2"});
    }

    void mergeById() {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, incoming);
        QFETCH(QStringList, expected);
        // The name holds the whole item and the id only the part before the colon, so "b:2"
        // replaces "b:1" by id while the name still shows which copy won.
        const auto records = [](const QStringList &items) {
            QList<WorkspaceEnvironment> list;
            for (const QString &item : items)
                list.append({item.section(':', 0, 0), item, EnvironmentKind::local, "", ""});
            return list;
        };
        QStringList result;
        // The namespace has to be written out, since inside this class the plain name would find
        // the test slot and not the function under test.
        for (const WorkspaceEnvironment &e :
             vantrel::mergeById(records(existing), records(incoming)))
            result << e.name;
        QCOMPARE(result, expected);
    }
};

// Supplies a main function with a core application only, so the tests run without a display. The
// moc file has to be included after the class because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_GUILESS_MAIN(WorkspaceBackupPayloadTest)
#include "workspace_backup_payload_test.moc"
