/*
 * Checks how account templates are written to JSON, read back and turned into workspace accounts,
 * using Qt Test. Most cases start from a template encoded from a fixture project, change one thing
 * in the parsed JSON, serialise it again and compare the decoder's outcome, either "ok" or the
 * name of an error, with the expected one. Other cases look at the decoded values, at how an entry
 * merges with an existing account, and at the texts shown for errors. Data-driven cases come in
 * pairs: a function ending in _data fills a table, and the function of the same name without that
 * suffix runs once per row.
 */
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "features/workspace/data/templates/workspace_account_template.h"

#include "support/template_fixtures.h"
#include "support/test_support.h"

#include <QTest>

#include <functional>

using namespace vantrel;

using JsonEdit = std::function<void(Json &)>;
// Qt Test stores table cells as QVariant, so a column type that Qt does not know must be declared
// as a metatype. The macro specialises a Qt template and therefore has to stand at global scope,
// outside the anonymous namespace below.
Q_DECLARE_METATYPE(JsonEdit)
using OptionalAccount = std::optional<WorkspaceAccount>;
Q_DECLARE_METATYPE(AccountTemplateEntry)
Q_DECLARE_METATYPE(OptionalAccount)

namespace {

// Reduces a call to one string, so that success and each failure can be compared in the same way:
// "ok" when the call returns, or the error's name when AccountTemplateFormatException is thrown.
QString outcome(const std::function<void()> &function) {
    return test::outcomeOf<AccountTemplateFormatException>(function);
}

// Drops the decoded result; tests that need the values call decode themselves.
QString decodeOutcome(const QString &text) {
    return outcome([&] { WorkspaceAccountTemplateCodec::decode(text); });
}

// Serialises edited JSON back to text, because the decoder takes text. Edits therefore go through
// the real parsing step as well.
QString textOf(const Json &json) {
    return QString::fromStdString(json.dump(2));
}

// A filled-in template as a user would send it back: two complete accounts.
Json filledTemplate() {
    // Parsed anew on each call, so one row's edits cannot leak into the next. The passwords in it
    // are still <FILL_PASSWORD>, which the decoder accepts.
    return Json::parse(toUtf8(WorkspaceAccountTemplateCodec::encode(test::templateProject())));
}

// Builds an entry directly, without the decoder, so hasFilledPassword and toWorkspaceAccount can
// be tested on their own. The defaults stand for an entry with no password filled in and no colour
// given.
AccountTemplateEntry entry(const QString &id, const QString &password = "<FILL_PASSWORD>",
                           std::optional<ArgbColor> color = std::nullopt) {
    AccountTemplateEntry result;
    result.id = id;
    result.department = QStringLiteral("Dept");
    result.role = QStringLiteral("Role");
    result.displayName = QStringLiteral("Name");
    result.username = QStringLiteral("user");
    result.password = password;
    result.entryPath = QStringLiteral("/home");
    result.allowSharedLease = true;
    result.color = color;
    return result;
}

} // namespace

class WorkspaceAccountTemplateTest : public QObject {
    Q_OBJECT

private slots:
    // Compares the whole text with a stored file, so a change in indentation or key order fails
    // here even if the JSON means the same. An intended change of layout needs the data file
    // updated too.
    void encodeWritesTheDocumentedLayout() {
        const QString text = WorkspaceAccountTemplateCodec::encode(test::templateProject());
        QCOMPARE(text, test::testDataText(QStringLiteral("account_template_expected.json")));
        // The stored password reference never appears.
        QVERIFY(!text.contains(QLatin1String("vantrel/project-1")));
    }

    // A project with no accounts still yields one example entry, so the user sees which fields to
    // fill in.
    void projectWithoutAccounts() {
        const WorkspaceProject empty(QStringLiteral("p9"), QStringLiteral("Empty"), QString(), {},
                                     {}, {});
        const QString text = WorkspaceAccountTemplateCodec::encode(empty);
        const Json json = Json::parse(toUtf8(text));
        QCOMPARE(json["accounts"].size(), 1u);
        const Json &example = json["accounts"][0];
        // Comparing the dumped text also fixes the order of the keys. This works because Json
        // keeps insertion order; a type that sorts its keys would put allowSharedLease first and
        // fail.
        QCOMPARE(QString::fromStdString(example.dump()),
                 QStringLiteral(
                     "{\"id\":\"account-example\",\"department\":\"<FILL_DEPARTMENT>\","
                     "\"role\":\"<FILL_ROLE>\",\"displayName\":\"<FILL_DISPLAY_NAME>\","
                     "\"username\":\"<FILL_USERNAME>\",\"password\":\"<FILL_PASSWORD>\","
                     "\"entryPath\":\"/\",\"allowSharedLease\":false,\"color\":\"#5AB8FF\"}"));
        // Its placeholders must be replaced before it can be imported.
        QCOMPARE(decodeOutcome(text), QStringLiteral("invalidAccount"));
        Json filled = json;
        // Four replacements are enough: the entry path "/" is already valid, and a password
        // placeholder is allowed to remain.
        for (const char *key : {"department", "role", "displayName", "username"})
            filled["accounts"][0][key] = "filled";
        QCOMPARE(decodeOutcome(textOf(filled)), QStringLiteral("ok"));
    }

    // Round trip: encoding a project and decoding the text must give back the same accounts in the
    // same order, apart from the passwords and the alpha part of the colours.
    void downloadedTemplateDecodesUnchanged() {
        const WorkspaceProject project = test::templateProject();
        const AccountTemplateImport result =
            WorkspaceAccountTemplateCodec::decode(WorkspaceAccountTemplateCodec::encode(project));
        QCOMPARE(result.projectId, project.id());
        QCOMPARE(result.projectName, project.name());
        QCOMPARE(result.entries.size(), project.accounts().size());
        for (qsizetype i = 0; i < result.entries.size(); ++i) {
            const AccountTemplateEntry &e = result.entries[i];
            const WorkspaceAccount &a = project.accounts()[i];
            QCOMPARE(e.id, a.id);
            QCOMPARE(e.department, a.department);
            QCOMPARE(e.role, a.role);
            QCOMPARE(e.displayName, a.displayName);
            QCOMPARE(e.username, a.username);
            QCOMPARE(e.entryPath, a.entryPath);
            QCOMPARE(e.allowSharedLease, a.allowSharedLease);
            // The file holds six colour digits and no alpha, so a decoded colour is always opaque.
            // The expected value is the account's RGB part with alpha set to FF.
            QCOMPARE(e.color, 0xFF000000u | rgbOf(a.color));
            QCOMPARE(e.password, QStringLiteral("<FILL_PASSWORD>"));
            // The untouched placeholder counts as no password, so importing a template as
            // downloaded does not claim that one was supplied.
            QVERIFY(!e.hasFilledPassword());
        }
    }

    // Each row makes one edit to a valid template and names the outcome. The first row makes none
    // and shows that the starting point decodes, so a failure in another row comes from its edit.
    void decode_data() {
        QTest::addColumn<JsonEdit>("edit");
        QTest::addColumn<QString>("expected");
        // The parameter type turns each lambda into a JsonEdit before it is streamed. Streaming
        // the bare lambda would not match the column's declared type.
        const auto row = [](const char *name, JsonEdit edit, const char *expected) {
            QTest::newRow(name) << edit << QString::fromLatin1(expected);
        };
        row(
            "filled template", [](Json &) {}, "ok");
        // Wraps the document in an array: the text is still well-formed JSON, but the top value is
        // no longer an object, and that is reported as invalidJson too.
        row(
            "top value an array", [](Json &j) { j = Json::array({j}); }, "invalidJson");
        row(
            "schemaVersion 2", [](Json &j) { j["schemaVersion"] = 2; }, "unsupportedVersion");
        row(
            "schemaVersion missing", [](Json &j) { j.erase("schemaVersion"); },
            "unsupportedVersion");
        // The version must be a number; the text "1" is not converted.
        row(
            "schemaVersion as text", [](Json &j) { j["schemaVersion"] = "1"; },
            "unsupportedVersion");
        row(
            "project without id", [](Json &j) { j["project"].erase("id"); }, "projectMismatch");
        row(
            "project id blank", [](Json &j) { j["project"]["id"] = "  "; }, "projectMismatch");
        // An id of the wrong type is reported like a missing or blank one, as projectMismatch.
        row(
            "project id a number", [](Json &j) { j["project"]["id"] = 7; }, "projectMismatch");
        row(
            "project missing", [](Json &j) { j.erase("project"); }, "projectMismatch");
        row(
            "project name missing", [](Json &j) { j["project"].erase("name"); }, "ok");
        row(
            "accounts empty", [](Json &j) { j["accounts"] = Json::array(); }, "invalidAccount");
        row(
            "accounts missing", [](Json &j) { j.erase("accounts"); }, "invalidAccount");
        row(
            "accounts an object", [](Json &j) { j["accounts"] = Json::object(); },
            "invalidAccount");
        row(
            "entry not an object", [](Json &j) { j["accounts"][1] = "a2"; }, "invalidAccount");
        // Ids are trimmed before they are compared: " a1 " becomes "a1", the id of the first
        // entry.
        row(
            "ids differing only by spaces", [](Json &j) { j["accounts"][1]["id"] = " a1 "; },
            "duplicateAccountId");
        row(
            "duplicate id before an invalid field",
            [](Json &j) {
                // The entry has two faults, a repeated id and an empty role. Expecting
                // duplicateAccountId fixes the order of the checks; judging the role first would
                // give invalidAccount.
                j["accounts"][1]["id"] = "a1";
                j["accounts"][1]["role"] = "";
            },
            "duplicateAccountId");
        row(
            "id placeholder", [](Json &j) { j["accounts"][0]["id"] = "<FILL_ID>"; },
            "invalidAccount");
        row(
            "id blank", [](Json &j) { j["accounts"][0]["id"] = ""; }, "invalidAccount");
        row(
            "id missing", [](Json &j) { j["accounts"][0].erase("id"); }, "invalidAccount");
        row(
            "color lower case", [](Json &j) { j["accounts"][0]["color"] = "#a1b2c3"; }, "ok");
        // A null colour is treated like an absent one, whereas a value that is present but
        // malformed is refused in the rows below.
        row(
            "color null", [](Json &j) { j["accounts"][0]["color"] = nullptr; }, "ok");
        row(
            "color absent", [](Json &j) { j["accounts"][0].erase("color"); }, "ok");
        row(
            "color without #", [](Json &j) { j["accounts"][0]["color"] = "A1B2C3"; },
            "invalidAccount");
        // Exactly six digits are accepted, so a file cannot set the alpha value.
        row(
            "color with eight digits", [](Json &j) { j["accounts"][0]["color"] = "#FFA1B2C3"; },
            "invalidAccount");
        // 4284135679 is 0xFF5AB8FF in decimal, a valid colour value, yet it is refused because the
        // file must give colours as text.
        row(
            "color a number", [](Json &j) { j["accounts"][0]["color"] = 4284135679u; },
            "invalidAccount");
        row(
            "color not hexadecimal", [](Json &j) { j["accounts"][0]["color"] = "#GGGGGG"; },
            "invalidAccount");
        // Unlike ids and roles, a colour is not trimmed before it is checked.
        row(
            "color with spaces", [](Json &j) { j["accounts"][0]["color"] = " #A1B2C3"; },
            "invalidAccount");
        row(
            "allowSharedLease as text",
            [](Json &j) { j["accounts"][0]["allowSharedLease"] = "yes"; }, "invalidAccount");
        row(
            "allowSharedLease null",
            [](Json &j) { j["accounts"][0]["allowSharedLease"] = nullptr; }, "ok");
        // The password may be left out, but if present it must be text; 1234 is not converted to
        // "1234".
        row(
            "password a number", [](Json &j) { j["accounts"][0]["password"] = 1234; },
            "invalidAccount");
        row(
            "password absent", [](Json &j) { j["accounts"][0].erase("password"); }, "ok");
        row(
            "role placeholder", [](Json &j) { j["accounts"][0]["role"] = "<FILL_ROLE>"; },
            "invalidAccount");
        row(
            "role placeholder with spaces",
            [](Json &j) { j["accounts"][0]["role"] = "  <FILL_ROLE>  "; }, "invalidAccount");
        // Placeholders are recognised by their form, not by the field's own name: <FILL_ANY> is
        // refused in role just like <FILL_ROLE>.
        row(
            "role another placeholder", [](Json &j) { j["accounts"][1]["role"] = "<FILL_ANY>"; },
            "invalidAccount");
        // Both ends of the form are needed. Without the closing ">", or with text after it as in
        // the next row, the value counts as ordinary text.
        row(
            "role containing <FILL_ without >",
            [](Json &j) { j["accounts"][0]["role"] = "<FILL_ROLE"; }, "ok");
        row(
            "role with text after the placeholder",
            [](Json &j) { j["accounts"][0]["role"] = "<FILL_ROLE> manager"; }, "ok");
        row(
            "department blank", [](Json &j) { j["accounts"][0]["department"] = " \t"; },
            "invalidAccount");
        row(
            "displayName a number", [](Json &j) { j["accounts"][0]["displayName"] = 3; },
            "invalidAccount");
        row(
            "username missing", [](Json &j) { j["accounts"][0].erase("username"); },
            "invalidAccount");
        // The placeholder check comes before the address check, so the result is invalidAccount
        // and not invalidEntryPath.
        row(
            "entryPath placeholder", [](Json &j) { j["accounts"][0]["entryPath"] = "<FILL_PATH>"; },
            "invalidAccount");
    }

    void decode() {
        QFETCH(JsonEdit, edit);
        QFETCH(QString, expected);
        Json json = filledTemplate();
        edit(json);
        QCOMPARE(decodeOutcome(textOf(json)), expected);
    }

    // Covers text that is not JSON at all as well as valid JSON whose top value is not an object,
    // such as the number 1. Both give the same error.
    void notJson_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("syntax error") << QStringLiteral("{\"schemaVersion\": 1,}");
        QTest::newRow("plain text") << QStringLiteral("accounts");
        QTest::newRow("number") << QStringLiteral("1");
        // Each half would parse alone; the decoder must read to the end of the text and refuse a
        // second value.
        QTest::newRow("two values") << QStringLiteral("{} {}");
    }

    void notJson() {
        QFETCH(QString, text);
        QCOMPARE(decodeOutcome(text), QStringLiteral("invalidJson"));
    }

    void nothingMayFollowTheTemplate_data() {
        QTest::addColumn<QString>("tail");
        // QStringLiteral takes its length from the literal, so the NUL and the text after it are
        // kept. A QString built from a plain char pointer would stop at the NUL and leave an empty
        // tail, which would test nothing.
        QTest::newRow("NUL and garbage") << QStringLiteral("\0garbage");
        QTest::newRow("NUL alone") << QString(QChar(u'\0'));
        QTest::newRow("NUL and a second template") << QChar(u'\0') + textOf(filledTemplate());
    }
    // A parser that takes NUL as the end of its input would accept the template and ignore the
    // rest, so content after a NUL must be refused explicitly.
    void nothingMayFollowTheTemplate() {
        QFETCH(QString, tail);
        const QString text = textOf(filledTemplate());
        // Shows that the template alone decodes, so the failure in the next check can only come
        // from the tail.
        QCOMPARE(decodeOutcome(text), QStringLiteral("ok"));
        QCOMPARE(decodeOutcome(text + tail), QStringLiteral("invalidJson"));
    }

    // Follows single values through the decoder: ids, names and roles are trimmed, the password is
    // not, and left-out fields get their defaults. The first entry is edited heavily, while the
    // second one just loses its password and colour.
    void decodedValues() {
        Json json = filledTemplate();
        json["project"]["name"] = "  Renamed  ";
        json["project"]["id"] = " project-1 ";
        Json &first = json["accounts"][0];
        first["id"] = "  a1  ";
        first["role"] = " Boss ";
        first["password"] = "  secret  ";
        first["color"] = "#a1b2c3";
        first.erase("allowSharedLease");
        json["accounts"][1].erase("password");
        json["accounts"][1].erase("color");
        const AccountTemplateImport result = WorkspaceAccountTemplateCodec::decode(textOf(json));
        QCOMPARE(result.projectId, QStringLiteral("project-1"));
        QCOMPARE(result.projectName, QStringLiteral("Renamed"));
        const AccountTemplateEntry &a = result.entries[0];
        QCOMPARE(a.id, QStringLiteral("a1"));
        QCOMPARE(a.role, QStringLiteral("Boss"));
        // The password is kept exactly as written.
        QCOMPARE(a.password, QStringLiteral("  secret  "));
        QVERIFY(a.hasFilledPassword());
        // The lower-case digits a1b2c3 are read as hexadecimal, and FF is added as alpha.
        QCOMPARE(a.color, 0xFFA1B2C3u);
        // The field was erased above, so false is the default. The second entry kept its field and
        // yields true, which shows that the value is really read.
        QCOMPARE(a.allowSharedLease, false);
        const AccountTemplateEntry &b = result.entries[1];
        // A missing password is replaced by the placeholder, so a left-out field and an untouched
        // one look the same to later code.
        QCOMPARE(b.password, QStringLiteral("<FILL_PASSWORD>"));
        QVERIFY(!b.hasFilledPassword());
        // The decoder reports a missing colour as absent and fills in no default. That choice is
        // left to toWorkspaceAccount, which can then keep an existing account's colour.
        QCOMPARE(b.color, std::nullopt);
        QCOMPARE(b.allowSharedLease, true);
    }

    // The project name is only for display, so a missing, blank or wrongly typed one falls back to
    // the project id and does not fail the import.
    void projectName_data() {
        QTest::addColumn<JsonEdit>("edit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name given") << JsonEdit([](Json &) {}) << QStringLiteral("智慧园区");
        QTest::newRow("name missing")
            << JsonEdit([](Json &j) { j["project"].erase("name"); }) << QStringLiteral("project-1");
        QTest::newRow("name blank") << JsonEdit([](Json &j) { j["project"]["name"] = "   "; })
                                    << QStringLiteral("project-1");
        QTest::newRow("name a number")
            << JsonEdit([](Json &j) { j["project"]["name"] = 5; }) << QStringLiteral("project-1");
    }

    void projectName() {
        QFETCH(JsonEdit, edit);
        QFETCH(QString, expected);
        Json json = filledTemplate();
        edit(json);
        QCOMPARE(WorkspaceAccountTemplateCodec::decode(textOf(json)).projectName, expected);
    }

    // A password counts as filled unless, once trimmed, it is empty or exactly <FILL_PASSWORD>.
    // Trimming serves this check alone; the stored value keeps its spaces.
    void filledPassword_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("filled");
        QTest::newRow("placeholder") << "<FILL_PASSWORD>" << false;
        QTest::newRow("placeholder with spaces") << "  <FILL_PASSWORD> " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only spaces") << "    " << false;
        QTest::newRow("a password") << "hunter2" << true;
        // Here other <FILL_...> forms are taken as a real password, unlike in fields such as role,
        // where the form alone is refused.
        QTest::newRow("another placeholder form") << "<FILL_SECRET>" << true;
    }

    void filledPassword() {
        QFETCH(QString, password);
        QFETCH(bool, filled);
        QCOMPARE(entry("a1", password).hasFilledPassword(), filled);
    }

    // Covers the merge of an entry with an account that may already exist. An entry's colour wins
    // over the existing one, which wins over the default; an existing secret reference is kept,
    // and a new one is made only where there is none.
    void toWorkspaceAccount_data() {
        QTest::addColumn<AccountTemplateEntry>("input");
        QTest::addColumn<OptionalAccount>("existing");
        QTest::addColumn<ArgbColor>("color");
        QTest::addColumn<QString>("secretRef");
        QTest::addColumn<bool>("configured");

        WorkspaceAccount existing;
        existing.id = QStringLiteral("a1");
        existing.color = 0xFF16835F;
        existing.secretRef = QStringLiteral("keychain-item-7");
        existing.credentialConfigured = true;
        // Copied before the changes, so both accounts share the colour 0xFF16835F and differ just
        // in the secret reference and the configured flag.
        WorkspaceAccount withoutPassword = existing;
        withoutPassword.secretRef = std::nullopt;
        withoutPassword.credentialConfigured = false;

        // A typed empty optional, because streaming std::nullopt itself would not match the
        // OptionalAccount column.
        const std::optional<WorkspaceAccount> none;
        // With neither an entry colour nor an account, the default 0xFF5AB8FF applies, the same
        // colour as in the encoded example entry. The new reference joins a prefix, the project id
        // and the account id: vantrel/project-1/a1.
        QTest::newRow("new account, no colour, no password")
            << entry("a1") << none << ArgbColor(0xFF5AB8FF) << "vantrel/project-1/a1" << false;
        QTest::newRow("new account with a colour and a password")
            << entry("a1", "pw", 0xFF123456u) << none << ArgbColor(0xFF123456)
            << "vantrel/project-1/a1" << true;
        // An entry without a password must not reset an account that has one: the flag stays true
        // and the reference still points to the stored secret.
        QTest::newRow("existing account without colour keeps colour and reference")
            << entry("a1") << std::optional(existing) << ArgbColor(0xFF16835F) << "keychain-item-7"
            << true;
        // A new password keeps the old reference, so no second reference is created for the same
        // account.
        QTest::newRow("existing account, new colour and password")
            << entry("a1", "pw", 0xFFABCDEFu) << std::optional(existing) << ArgbColor(0xFFABCDEF)
            << "keychain-item-7" << true;
        // The password of two spaces is not a filled one, so the flag stays false although a
        // reference is created.
        QTest::newRow("existing account without a reference gets one")
            << entry("a1", "  ") << std::optional(withoutPassword) << ArgbColor(0xFF16835F)
            << "vantrel/project-1/a1" << false;
    }

    void toWorkspaceAccount() {
        QFETCH(AccountTemplateEntry, input);
        QFETCH(OptionalAccount, existing);
        QFETCH(ArgbColor, color);
        QFETCH(QString, secretRef);
        QFETCH(bool, configured);
        // The project id is passed in separately because an entry does not carry it; it is needed
        // to build a new secret reference.
        const WorkspaceAccount account =
            input.toWorkspaceAccount(existing, QStringLiteral("project-1"));
        QCOMPARE(account.id, input.id);
        QCOMPARE(account.department, input.department);
        QCOMPARE(account.role, input.role);
        QCOMPARE(account.displayName, input.displayName);
        QCOMPARE(account.username, input.username);
        QCOMPARE(account.entryPath, input.entryPath);
        QCOMPARE(account.allowSharedLease, input.allowSharedLease);
        QCOMPARE(account.color, color);
        QCOMPARE(account.secretRef, secretRef);
        QCOMPARE(account.credentialConfigured, configured);
    }

    // An entry path is a path on the environment's host or a web address of its own.
    void entryPaths_data() {
        QTest::addColumn<QString>("entryPath");
        QTest::addColumn<QString>("expected");
        QTest::newRow("/login") << "/login"
                                << "ok";
        // A path needs no leading slash; relative ones are accepted as well.
        QTest::newRow("login") << "login"
                               << "ok";
        QTest::newRow("./a?b") << "./a?b"
                               << "ok";
        QTest::newRow("https with a path") << "https://x.example/login"
                                           << "ok";
        QTest::newRow("surrounding spaces, trimmed") << "  /desk  "
                                                     << "ok";
        // Blank is refused as a missing field, before the address is looked at.
        QTest::newRow("empty") << ""
                               << "invalidAccount";
        QTest::newRow("a local file") << "file:///etc/hostname"
                                      << "invalidEntryPath";
        QTest::newRow("a script") << "javascript:alert(1)"
                                  << "invalidEntryPath";
        QTest::newRow("inline data") << "data:text/html,x"
                                     << "invalidEntryPath";
        // Looks like a path, but a leading "//" names another host in a URL, so it is refused
        // without an explicit http or https.
        QTest::newRow("another host without a scheme") << "//other.example/x"
                                                       << "invalidEntryPath";
        QTest::newRow("ftp") << "ftp://x.example/"
                             << "invalidEntryPath";
        QTest::newRow("https without a host") << "https://"
                                              << "invalidEntryPath";
    }
    void entryPaths() {
        QFETCH(QString, entryPath);
        QFETCH(QString, expected);
        Json json = filledTemplate();
        // The second entry: the first one is read without a fault.
        json["accounts"][1]["entryPath"] = toUtf8(entryPath);
        QCOMPARE(decodeOutcome(textOf(json)), expected);
        if (expected == QLatin1String("ok")) {
            // Decodes once more to check the value itself: "  /desk  " must arrive as "/desk".
            QCOMPARE(WorkspaceAccountTemplateCodec::decode(textOf(json)).entries.at(1).entryPath,
                     entryPath.trimmed());
        } else if (expected == QLatin1String("invalidEntryPath")) {
            // The message is compared word for word in English and Chinese, in the rows that
            // expect this error.
            const TranslatableText text =
                accountTemplateErrorText(AccountTemplateError::invalidEntryPath);
            QCOMPARE(text.in(AppLanguage::english()),
                     QStringLiteral("An entry path in the file is neither a path nor a web "
                                    "address (http or https)."));
            QCOMPARE(
                text.in(AppLanguage(QStringLiteral("zh_CN"))),
                QStringLiteral("文件中的入口路径既不是路径，也不是网页地址（http 或 https）。"));
        }
    }

    void everyErrorHasTextsInBothLanguages() {
        QList<TranslatableText> texts;
        // Walks the enum by number, which requires its values to run from 0 without gaps and
        // invalidEntryPath to be the last. An error added after that one is not covered until this
        // bound is moved.
        for (int i = 0; i <= int(AccountTemplateError::invalidEntryPath); ++i)
            texts.append(accountTemplateErrorText(AccountTemplateError(i)));
        // Holds a description of the problem, or nothing if all texts are present and distinct, so
        // a failing check prints which text is at fault.
        const QString fault = test::missingOrRepeatedTexts(texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(WorkspaceAccountTemplateTest)
#include "workspace_account_template_test.moc"
