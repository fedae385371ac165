/*
 * Checks the codec that writes a project as a JSON scenario template and reads an edited template
 * back. Most cases take the same path: encode a fixture project, parse the text into a Json tree,
 * change one spot, dump it and decode it against a project. The result is reduced to a short word,
 * "ok" or an error name, so a table row can state what it expects. Each test builds its own
 * project and document, so no edit carries over to another test.
 */
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "features/workspace/data/templates/workspace_scenario_template.h"

#include "support/template_fixtures.h"
#include "support/test_support.h"

#include <QTest>

#include <functional>

using namespace vantrel;

using JsonEdit = std::function<void(Json &)>;
// Lets a test table column hold a piece of code, since Qt stores column values by meta type. The
// macro has to stand at global scope, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(JsonEdit)

namespace {

QString outcome(const std::function<void()> &function) {
    return test::outcomeOf<ScenarioTemplateFormatException>(function);
}

QString textOf(const Json &json) {
    return QString::fromStdString(json.dump(2));
}

// The default project is the one downloadedTemplate() encodes, so the project ids agree. A test
// that encodes its own project has to pass that project here too.
QString decodeOutcome(const QString &text,
                      const WorkspaceProject &project = test::templateProject()) {
    return outcome([&] { WorkspaceScenarioTemplateCodec::decode(text, project); });
}

// Builds a new tree on every call, so callers may edit it freely.
Json downloadedTemplate() {
    return Json::parse(toUtf8(WorkspaceScenarioTemplateCodec::encode(test::templateProject())));
}

WorkspaceAccount account(const QString &id) {
    WorkspaceAccount result;
    result.id = id;
    result.department = QStringLiteral("D");
    result.role = QStringLiteral("R");
    result.displayName = QStringLiteral("N");
    result.entryPath = QStringLiteral("/");
    return result;
}

} // namespace

class WorkspaceScenarioTemplateTest : public QObject {
    Q_OBJECT

private slots:
    void encodeWritesTheDocumentedLayout() {
        // Compares the whole text, so key order, indentation and line ends count as part of the
        // format.
        QCOMPARE(WorkspaceScenarioTemplateCodec::encode(test::templateProject()),
                 test::testDataText(QStringLiteral("scenario_template_expected.json")));
    }

    void projectWithoutAccountsOrScenarios() {
        const WorkspaceProject empty(QStringLiteral("p9"), QStringLiteral("Empty"), QString(), {},
                                     {}, {});
        const QString text = WorkspaceScenarioTemplateCodec::encode(empty);
        Json json = Json::parse(toUtf8(text));
        // is_array() is needed because reading a missing key inserts null, and null also answers
        // true to empty().
        QVERIFY(json["availableAccounts"].is_array() && json["availableAccounts"].empty());
        // The compact dump pins the key order as well as the values of the example scenario.
        QCOMPARE(QString::fromStdString(json["scenarios"].dump()),
                 QStringLiteral("[{\"id\":\"scenario-example\",\"name\":\"<FILL_NAME>\","
                                "\"description\":\"\",\"accountIds\":[\"<FILL_ACCOUNT_ID>\"],"
                                "\"estimatedMinutes\":15}]"));
        // Empty lists are written as [] within the two-space layout.
        QVERIFY(text.contains(QLatin1String("\"availableAccounts\": [],")));
        QCOMPARE(decodeOutcome(text, empty), QStringLiteral("invalidScenario"));
        // The placeholder account is refused before the name is looked at.
        json["scenarios"][0]["name"] = "Named";
        QCOMPARE(decodeOutcome(textOf(json), empty), QStringLiteral("invalidScenario"));
        // A braced list of plain strings becomes a JSON array, even with one element. The id is
        // now well formed, but this project has no accounts, so the error changes from
        // invalidScenario to unknownAccount.
        json["scenarios"][0]["accountIds"] = {"a1"};
        QCOMPARE(decodeOutcome(textOf(json), empty), QStringLiteral("unknownAccount"));
    }

    void projectWithAccountsButNoScenarios() {
        const WorkspaceProject project(QStringLiteral("p8"), QStringLiteral("Accounts only"),
                                       QString(), {}, {account("first"), account("second")}, {});
        Json json = Json::parse(toUtf8(WorkspaceScenarioTemplateCodec::encode(project)));
        // With accounts present, the example scenario takes the first account's id instead of the
        // placeholder.
        QCOMPARE(QString::fromStdString(json["scenarios"][0]["accountIds"].dump()),
                 QStringLiteral("[\"first\"]"));
        // It fails on the placeholder name, and only on that.
        QCOMPARE(decodeOutcome(textOf(json), project), QStringLiteral("invalidScenario"));
        // Filling in the name is enough, so the generated id, account and minutes must be
        // acceptable as written.
        json["scenarios"][0]["name"] = "Named";
        QCOMPARE(decodeOutcome(textOf(json), project), QStringLiteral("ok"));
    }

    void downloadedTemplateDecodesToTheSameScenarios() {
        const WorkspaceProject project = test::templateProject();
        const ScenarioTemplateImport result = WorkspaceScenarioTemplateCodec::decode(
            WorkspaceScenarioTemplateCodec::encode(project), project);
        QCOMPARE(result.projectId, project.id());
        QCOMPARE(result.projectName, project.name());
        // A failed QCOMPARE leaves the test function, so the loop below indexes both lists only
        // when their sizes match.
        QCOMPARE(result.scenarios.size(), project.scenarios().size());
        for (qsizetype i = 0; i < result.scenarios.size(); ++i) {
            const WorkspaceScenario &decoded = result.scenarios[i];
            const WorkspaceScenario &original = project.scenarios()[i];
            QCOMPARE(decoded.id, original.id);
            QCOMPARE(decoded.name, original.name);
            QCOMPARE(decoded.description, original.description);
            QCOMPARE(decoded.accountIds(), original.accountIds());
            QCOMPARE(decoded.estimatedMinutes, original.estimatedMinutes);
            // Environment, required flags and overrides are not part of the file.
            QCOMPARE(decoded.environmentId, std::nullopt);
            for (const WorkspaceScenarioRole &role : decoded.roles) {
                QCOMPARE(role.required, true);
                QCOMPARE(role.entryPathOverride, std::nullopt);
            }
        }
    }

    // Supplies the rows for decode(), which Qt Test pairs with this slot by its name. Each row is
    // an edit to a valid template plus the outcome expected after it.
    void decode_data() {
        QTest::addColumn<JsonEdit>("edit");
        QTest::addColumn<QString>("expected");
        // The JsonEdit parameter converts each lambda to the exact type of the column; a bare
        // lambda has a type of its own and would not match it.
        const auto row = [](const char *name, JsonEdit edit, const char *expected) {
            QTest::newRow(name) << edit << QString::fromLatin1(expected);
        };
        // The control row: the unedited template passes, so a failure in another row comes from
        // its edit.
        row(
            "downloaded template", [](Json &) {}, "ok");
        // The text is still valid JSON, yet a top value that is not an object counts as
        // invalidJson.
        row(
            "top value an array", [](Json &j) { j = Json::array({j}); }, "invalidJson");
        row(
            "schemaVersion 2", [](Json &j) { j["schemaVersion"] = 2; }, "unsupportedVersion");
        row(
            "schemaVersion as text", [](Json &j) { j["schemaVersion"] = "1"; },
            "unsupportedVersion");
        row(
            "project without id", [](Json &j) { j["project"].erase("id"); }, "projectMismatch");
        row(
            "project id blank", [](Json &j) { j["project"]["id"] = ""; }, "projectMismatch");
        row(
            "project an array", [](Json &j) { j["project"] = Json::array(); }, "projectMismatch");
        // Decoding still works without availableAccounts, so account ids are checked against the
        // project passed in, not against the list in the file.
        row(
            "launch and import modes are ignored",
            [](Json &j) {
                j["launchMode"] = 3;
                j["defaultImportMode"] = nullptr;
                j.erase("availableAccounts");
            },
            "ok");
        row(
            "scenarios missing", [](Json &j) { j.erase("scenarios"); }, "invalidScenario");
        row(
            "scenarios an object", [](Json &j) { j["scenarios"] = Json::object(); },
            "invalidScenario");
        // An empty list is accepted, while a missing key or an object in its place is refused.
        row(
            "scenarios empty", [](Json &j) { j["scenarios"] = Json::array(); }, "ok");
        // One bad element fails the whole decode, even though the first scenario is still valid.
        row(
            "element not an object", [](Json &j) { j["scenarios"][1] = 1; }, "invalidScenario");
        row(
            "id placeholder", [](Json &j) { j["scenarios"][0]["id"] = "<FILL_ID>"; },
            "invalidScenario");
        row(
            "id missing", [](Json &j) { j["scenarios"][0].erase("id"); }, "invalidScenario");
        // Ids are trimmed before they are compared: "s1  " becomes "s1" and clashes with the other
        // scenario.
        row(
            "ids differing only by spaces", [](Json &j) { j["scenarios"][1]["id"] = "s1  "; },
            "duplicateScenarioId");
        row(
            "account of another project",
            [](Json &j) {
                j["scenarios"][0]["accountIds"] = {"a1", "other-project-account"};
            },
            "unknownAccount");
        // A repeated account gives invalidScenario, whereas a repeated scenario id has an error of
        // its own.
        row(
            "same account twice",
            [](Json &j) {
                j["scenarios"][0]["accountIds"] = {"a1", "a1"};
            },
            "invalidScenario");
        row(
            "same account twice, once with spaces",
            [](Json &j) {
                j["scenarios"][0]["accountIds"] = {"a1", " a1"};
            },
            "invalidScenario");
        // A placeholder left in place is reported as a malformed scenario, not as an unknown
        // account.
        row(
            "account id placeholder",
            [](Json &j) { j["scenarios"][0]["accountIds"] = {"<FILL_ACCOUNT_ID>"}; },
            "invalidScenario");
        row(
            "account id blank", [](Json &j) { j["scenarios"][0]["accountIds"] = {" "}; },
            "invalidScenario");
        row(
            "account id a number", [](Json &j) { j["scenarios"][0]["accountIds"] = {1}; },
            "invalidScenario");
        row(
            "accountIds empty", [](Json &j) { j["scenarios"][0]["accountIds"] = Json::array(); },
            "invalidScenario");
        row(
            "accountIds missing", [](Json &j) { j["scenarios"][0].erase("accountIds"); },
            "invalidScenario");
        // Both fields are wrong, so the result shows the order of the checks: accounts come before
        // the description.
        row(
            "unknown account before a bad description",
            [](Json &j) {
                j["scenarios"][0]["accountIds"] = {"zz"};
                j["scenarios"][0]["description"] = 4;
            },
            "unknownAccount");
        row(
            "estimatedMinutes 0", [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = 0; },
            "invalidScenario");
        row(
            "estimatedMinutes -5", [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = -5; },
            "invalidScenario");
        row(
            "estimatedMinutes 1.5", [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = 1.5; },
            "invalidScenario");
        row(
            "estimatedMinutes as text",
            [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = "15"; }, "invalidScenario");
        // The lowest accepted value, as 0 is refused above.
        row(
            "estimatedMinutes 1", [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = 1; }, "ok");
        // This is 2^64 - 1, which would turn into -1 if it were converted to a signed 64-bit
        // number without a range check.
        row(
            "estimatedMinutes beyond 64 bits",
            [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = 18446744073709551615u; },
            "invalidScenario");
        row(
            "estimatedMinutes 2^63",
            [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = 9223372036854775808u; },
            "invalidScenario");
        // The largest signed 64-bit value is still accepted; one more, in the row above, is
        // refused.
        row(
            "estimatedMinutes 2^63 - 1",
            [](Json &j) { j["scenarios"][0]["estimatedMinutes"] = 9223372036854775807u; }, "ok");
        row(
            "description a number", [](Json &j) { j["scenarios"][0]["description"] = 5; },
            "invalidScenario");
        // The name is trimmed before it is compared with the placeholder, so surrounding spaces do
        // not hide it.
        row(
            "name placeholder", [](Json &j) { j["scenarios"][0]["name"] = " <FILL_NAME> "; },
            "invalidScenario");
        row(
            "name blank", [](Json &j) { j["scenarios"][0]["name"] = ""; }, "invalidScenario");
        row(
            "name missing", [](Json &j) { j["scenarios"][0].erase("name"); }, "invalidScenario");
    }

    void decode() {
        QFETCH(JsonEdit, edit);
        QFETCH(QString, expected);
        Json json = downloadedTemplate();
        edit(json);
        QCOMPARE(decodeOutcome(textOf(json)), expected);
    }

    // Cut-off text, empty text and a valid JSON value that is no object all give the same error.
    void notJson() {
        QCOMPARE(decodeOutcome(QStringLiteral("{\"scenarios\": [")), QStringLiteral("invalidJson"));
        QCOMPARE(decodeOutcome(QString()), QStringLiteral("invalidJson"));
        QCOMPARE(decodeOutcome(QStringLiteral("\"text\"")), QStringLiteral("invalidJson"));
    }

    void nothingMayFollowTheTemplate_data() {
        QTest::addColumn<QString>("tail");
        // QStringLiteral takes its length from the literal, so the tail keeps all 8 characters,
        // NUL included. Building it from a plain char pointer would stop at the NUL and leave the
        // tail empty.
        QTest::newRow("NUL and garbage") << QStringLiteral("\0garbage");
        QTest::newRow("NUL alone") << QString(QChar(u'\0'));
        // Both halves are valid templates here, so a decoder that stopped at the NUL would report
        // ok.
        QTest::newRow("NUL and a second template") << QChar(u'\0') + textOf(downloadedTemplate());
    }
    void nothingMayFollowTheTemplate() {
        QFETCH(QString, tail);
        const QString text = textOf(downloadedTemplate());
        // Shows that the text passes by itself, so the next failure is due to the tail alone.
        QCOMPARE(decodeOutcome(text), QStringLiteral("ok"));
        QCOMPARE(decodeOutcome(text + tail), QStringLiteral("invalidJson"));
    }

    // Covers input that is accepted but normalised: ids and names are trimmed, a null or missing
    // description becomes empty, and missing minutes become 15.
    void decodedValues() {
        Json json = downloadedTemplate();
        // A reference into json, so the edits below change the document that is dumped later.
        Json &first = json["scenarios"][0];
        first["id"] = "  s1 ";
        first["name"] = " Purchase ";
        first["description"] = nullptr;
        first["accountIds"] = {" a2 ", "a1"};
        first.erase("estimatedMinutes");
        json["scenarios"][1].erase("description");
        json["project"]["name"] = "";
        const ScenarioTemplateImport result =
            WorkspaceScenarioTemplateCodec::decode(textOf(json), test::templateProject());
        // The name emptied in the file does not reach the result.
        QCOMPARE(result.projectName, QStringLiteral("project-1"));
        const WorkspaceScenario &s = result.scenarios[0];
        QCOMPARE(s.id, QStringLiteral("s1"));
        QCOMPARE(s.name, QStringLiteral("Purchase"));
        QCOMPARE(s.description, QString());
        // The order of the file is kept: " a2 ", "a1" is read as a2, a1 and is not sorted.
        QCOMPARE(s.accountIds(), QList<QString>({"a2", "a1"}));
        QCOMPARE(s.estimatedMinutes, 15);
        QCOMPARE(result.scenarios[1].description, QString());
    }

    void everyErrorHasTextsInBothLanguages() {
        QList<TranslatableText> texts;
        // Relies on the error values running from 0 without gaps and on unknownAccount being the
        // last. An error added after it is not covered until this bound moves.
        for (int i = 0; i <= int(ScenarioTemplateError::unknownAccount); ++i)
            texts.append(scenarioTemplateErrorText(ScenarioTemplateError(i)));
        const QString fault = test::missingOrRepeatedTexts(texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

// Generates a main() that needs no GUI. The moc include after it is required because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(WorkspaceScenarioTemplateTest)
#include "workspace_scenario_template_test.moc"
