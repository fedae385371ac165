/*
 * Pins down the exact results of the functions that produce the workspace window's texts, search
 * matches, layout decisions and dialog checks, mostly in English and Chinese side by side. Where a
 * slot has a partner ending in _data, Qt Test calls the partner first to fill a table and then
 * runs the slot once for each row, which QFETCH reads by column name. The expected values are
 * literals, so changing a wording or a threshold in the application means changing the row here
 * too. The tests share only two constant localization references and one account builder, so they
 * can run in any order or alone.
 */
#include "app/tibrana_app_state.h"
#include "features/workspace/presentation/drafts/dialog_requests.h"
#include "features/workspace/presentation/texts/dialog_field_checks.h"
#include "features/workspace/presentation/texts/workspace_layout_rules.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "kit/l10n/app_localizations.h"

#include <QTest>

using namespace vantrel;

namespace {
// Both references are set up during static initialisation, so of() runs before QTEST_MAIN creates
// the application object and must not need one.
const AppLocalizations &english = AppLocalizations::of(AppLanguage::english());
const AppLocalizations &chinese = AppLocalizations::of(AppLanguage(QStringLiteral("zh_CN")));

// Sets just the three fields the text functions read here and leaves the others at their defaults.
// The id is decoded as Latin-1, so keep it to ASCII; role and department are QStrings and may hold
// Chinese.
WorkspaceAccount accountWith(const char *id, const QString &role,
                             const QString &department = QStringLiteral("Ops")) {
    WorkspaceAccount account;
    account.id = QString::fromLatin1(id);
    account.role = role;
    account.department = department;
    return account;
}
} // namespace

class WorkspaceShellTextsTest : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the search rule: the query is trimmed, then looked for as one case-insensitive
    // substring in each field, and a single field that contains it is enough.
    void queryMatching_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("matches");
        const QStringList admin{QStringLiteral("赵敏"), QStringLiteral("System administrator")};
        // A plain literal streamed into a row becomes a QString decoded as UTF-8, which is why it
        // fits a QString column and why the Chinese and accented rows below work.
        QTest::newRow("capitals match a lower-case field") << "ADMIN" << admin << true;
        QTest::newRow("spaces around are trimmed") << "  admin  " << admin << true;
        // Trimming comes before the test for emptiness, so three spaces behave like no query at
        // all.
        QTest::newRow("only spaces match everything") << "   " << admin << true;
        // There is no field to match and the answer is still true, while "x" against the same
        // empty list in the last row is false. An empty query therefore has to be settled before
        // the fields are searched.
        QTest::newRow("empty matches everything") << "" << QStringList() << true;
        QTest::newRow("inner space is kept") << "system admin" << admin << true;
        // Both words occur in "System administrator", but not in this order, so splitting the
        // query into words would wrongly turn this row true.
        QTest::newRow("no tokenising") << "admin system" << admin << false;
        // Ignoring case turns E into e but not into é, so this row fails to match while the next
        // one, with É, succeeds.
        QTest::newRow("no accent folding")
            << "ECLAIR" << QStringList{QStringLiteral("éclair")} << false;
        QTest::newRow("accented upper case")
            << "ÉCLAIR" << QStringList{QStringLiteral("éclair")} << true;
        QTest::newRow("Chinese substring")
            << "管理" << QStringList{QStringLiteral("系统管理员")} << true;
        QTest::newRow("no field") << "x" << QStringList() << false;
    }
    void queryMatching() {
        QFETCH(QString, query);
        QFETCH(QStringList, fields);
        QFETCH(bool, matches);
        QCOMPARE(containsQuery(query, fields), matches);
    }

    // The stored role is Chinese in both checks. In English it is shown as "System administrator",
    // which contains "admin"; in Chinese it stays as stored and does not. Callers have to pass the
    // displayed text to the search, not the stored one.
    void adminMatchesTheTranslatedSampleRole() {
        const WorkspaceAccount admin = accountWith("super-admin", QStringLiteral("系统管理员"));
        QVERIFY(containsQuery(QStringLiteral("ADMIN"), {accountRole(english, admin)}));
        QVERIFY(!containsQuery(QStringLiteral("ADMIN"), {accountRole(chinese, admin)}));
    }

    // A role is translated only when the id and the stored text both belong to a sample record.
    // Otherwise the stored text comes back unchanged in either language.
    void sampleTexts_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("inEnglish");
        QTest::addColumn<QString>("inChinese");
        QTest::newRow("sample role") << "butler"
                                     << "白班管家"
                                     << "Day concierge"
                                     << "白班管家";
        // The id is a sample id but the role has been changed from the day shift to the night
        // shift, so the user's own wording wins even in English.
        QTest::newRow("edited sample role") << "butler"
                                            << "夜班管家"
                                            << "夜班管家"
                                            << "夜班管家";
        // The text equals the sample's, yet under a different id it counts as the user's own and
        // is not translated.
        QTest::newRow("sample text under another id") << "account-1"
                                                      << "白班管家"
                                                      << "白班管家"
                                                      << "白班管家";
        QTest::newRow("admin") << "super-admin"
                               << "系统管理员"
                               << "System administrator"
                               << "系统管理员";
    }
    void sampleTexts() {
        QFETCH(QString, id);
        QFETCH(QString, stored);
        QFETCH(QString, inEnglish);
        QFETCH(QString, inChinese);
        WorkspaceAccount account;
        account.id = id;
        account.role = stored;
        QCOMPARE(accountRole(english, account), inEnglish);
        QCOMPARE(accountRole(chinese, account), inChinese);
    }

    // Environments, scenarios and projects have sample translations as well, looked up by the same
    // kind of function.
    void otherSampleRecords() {
        // These records are filled by position, so reordering the members of the struct changes
        // what each value means here.
        WorkspaceEnvironment demo{
            QStringLiteral("demo"), QStringLiteral("甲方演示环境"), EnvironmentKind::demo, {}, {}};
        QCOMPARE(environmentName(english, demo), QStringLiteral("Client demo"));
        WorkspaceScenario scenario{QStringLiteral("merchant-booking"),
                                   QStringLiteral("商户预订履约"),
                                   QStringLiteral("从管家受理到预订协同与财务结算。"),
                                   {},
                                   10,
                                   std::nullopt};
        QCOMPARE(scenarioName(english, scenario), QStringLiteral("Merchant booking fulfillment"));
        QCOMPARE(scenarioDescription(english, scenario),
                 QStringLiteral("Coordinate concierge intake, booking, and financial settlement."));
        // The name is just "P" and the description is still translated, so the project's name
        // plays no part in the lookup.
        const WorkspaceProject project(QStringLiteral("prestige-sample"), QStringLiteral("P"),
                                       QStringLiteral("多部门会员服务协作演示"), {}, {}, {});
        QCOMPARE(projectDescription(english, project),
                 QStringLiteral("Multi-department member service demo"));
        QCOMPARE(projectDescription(chinese, project), QStringLiteral("多部门会员服务协作演示"));
    }

    // Departments differ from roles: for a sample id the stored text is ignored, and for another
    // id it is returned as it is.
    void departmentFollowsTheIdAlone_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("inEnglish");
        QTest::addColumn<QString>("inChinese");
        QTest::newRow("butler") << "butler"
                                << "Member service center"
                                << "会员服务中心";
        QTest::newRow("member-director") << "member-director"
                                         << "Member center"
                                         << "会员中心";
        QTest::newRow("super-admin") << "super-admin"
                                     << "System administration"
                                     << "系统管理";
        QTest::newRow("own account") << "account-7"
                                     << "Typed department"
                                     << "Typed department";
    }
    void departmentFollowsTheIdAlone() {
        QFETCH(QString, id);
        QFETCH(QString, inEnglish);
        QFETCH(QString, inChinese);
        WorkspaceAccount account;
        account.id = id;
        // Each row stores the same text, so a result other than "Typed department" can only have
        // come from the id.
        account.department = QStringLiteral("Typed department");
        QCOMPARE(accountDepartment(english, account), inEnglish);
        QCOMPARE(accountDepartment(chinese, account), inChinese);
    }

    // The glyph is the first character as a reader sees it, in upper case. That may be several
    // code points, so taking the first QChar of the name is not enough.
    void projectGlyphs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("precomposed accent") << QStringLiteral("éclair") << QStringLiteral("É");
        // Here é is an e followed by a separate accent, two code points. Both must be kept, or the
        // glyph would lose its accent.
        QTest::newRow("combining accent")
            << QStringLiteral("e\u0301clair") << QStringLiteral("E\u0301");
        // Three emoji held together by two zero-width joiners make one visible character of eight
        // UTF-16 units; cutting earlier would show one person or a broken surrogate.
        QTest::newRow("family emoji sequence")
            << QStringLiteral("👨‍👩‍👧 team") << QStringLiteral("👨‍👩‍👧");
        // A flag is a pair of regional indicator letters, four UTF-16 units in all, and half of it
        // is no flag.
        QTest::newRow("flag") << QStringLiteral("🇨🇳 门户") << QStringLiteral("🇨🇳");
        QTest::newRow("Chinese") << QStringLiteral("门户") << QStringLiteral("门");
        // An empty name gives an empty glyph, so a caller has to cope with having nothing to draw.
        QTest::newRow("empty") << QString() << QString();
    }
    void projectGlyphs() {
        QFETCH(QString, name);
        QFETCH(QString, glyph);
        QCOMPARE(projectGlyph(name), glyph);
    }

    void countsUseTheirFormsAndMeasureWords() {
        // One account and no scenarios: the accounts summary must say 1 although the last argument
        // is 0, so that number comes from the project.
        const WorkspaceProject project(QStringLiteral("p"), QStringLiteral("P"), {}, {},
                                       {accountWith("a", QStringLiteral("r"))}, {});
        QCOMPARE(sectionContextSummary(english, project, WorkspaceSection::accounts, 0),
                 QStringLiteral("1 role"));
        // Zero takes the plural in English; only exactly one takes the singular.
        QCOMPARE(roleCountText(english, 0), QStringLiteral("0 roles"));
        QCOMPARE(roleCountText(english, 2), QStringLiteral("2 roles"));
        QCOMPARE(scenarioCountText(english, 1), QStringLiteral("1 scenario"));
        // Large numbers are written without a thousands separator.
        QCOMPARE(scenarioCountText(english, 12345), QStringLiteral("12345 scenarios"));
        // Chinese has one form for every number, with the measure word 个 between the number and
        // the noun.
        QCOMPARE(scenarioCountText(chinese, 1), QStringLiteral("1 个场景"));
        QCOMPARE(sectionContextSummary(chinese, project, WorkspaceSection::accounts, 0),
                 QStringLiteral("1 个角色"));
        // The project was built without runs, so the 12 can only come from the last argument.
        QCOMPARE(sectionContextSummary(english, project, WorkspaceSection::runs, 12),
                 QStringLiteral("12 Run instances"));
        QCOMPARE(sectionContextSummary(chinese, project, WorkspaceSection::scenarios, 0),
                 QStringLiteral("0 个场景"));
    }

    // Each threshold is tested on both sides: the search field appears at 720, widens from 230 to
    // 300 at 860, the sidebar appears at 940 and the inspector at 1460.
    void widthRules_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sidebar");
        QTest::addColumn<bool>("inspector");
        QTest::addColumn<bool>("search");
        QTest::addColumn<int>("searchWidth");
        // The search width is 230 even though the field is hidden at this size, because the width
        // is worked out without asking whether the field shows.
        QTest::newRow("719") << 719 << false << false << false << 230;
        QTest::newRow("720") << 720 << false << false << true << 230;
        QTest::newRow("859") << 859 << false << false << true << 230;
        QTest::newRow("860") << 860 << false << false << true << 300;
        QTest::newRow("939") << 939 << false << false << true << 300;
        QTest::newRow("940") << 940 << true << false << true << 300;
        QTest::newRow("1459") << 1459 << true << false << true << 300;
        QTest::newRow("1460") << 1460 << true << true << true << 300;
    }
    void widthRules() {
        QFETCH(int, width);
        QFETCH(bool, sidebar);
        QFETCH(bool, inspector);
        QFETCH(bool, search);
        QFETCH(int, searchWidth);
        QCOMPARE(layout::showsSidebar(width), sidebar);
        QCOMPARE(layout::showsInspector(width, true, 3), inspector);
        QCOMPARE(layout::showsSearchField(width, true), search);
        QCOMPARE(layout::searchFieldWidth(width), searchWidth);
        // Without projects or with an empty list nothing of the sort shows at any width.
        QVERIFY(!layout::showsInspector(width, false, 3));
        QVERIFY(!layout::showsInspector(width, true, 0));
        QVERIFY(!layout::showsSearchField(width, false));
    }

    // Any Chinese locale, whatever its script or region, gives "zh"; the other languages listed
    // fall back to "en".
    void systemLanguage_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Simplified Chinese") << "zh_CN"
                                            << "zh";
        QTest::newRow("Traditional Chinese, Taiwan") << "zh_TW"
                                                     << "zh";
        QTest::newRow("Chinese, Hong Kong") << "zh_HK"
                                            << "zh";
        // The hyphenated form with a script tag has to be understood as well as the underscore
        // form.
        QTest::newRow("Chinese script tag") << "zh-Hant-TW"
                                            << "zh";
        QTest::newRow("Japanese") << "ja_JP"
                                  << "en";
        QTest::newRow("German") << "de_DE"
                                << "en";
        QTest::newRow("French") << "fr_FR"
                                << "en";
        QTest::newRow("English") << "en_GB"
                                 << "en";
        QTest::newRow("C") << "C"
                           << "en";
    }
    void systemLanguage() {
        QFETCH(QString, system);
        QFETCH(QString, locale);
        QCOMPARE(TibranaAppState::supportedLocale(QLocale(system)), locale);
        // The constructor must settle on the same locale as the static function, so the two are
        // checked with the same row.
        QCOMPARE(TibranaAppState(QLocale(system)).locale(), locale);
    }

    void localizationLookup() {
        // Hong Kong Chinese is served by the Simplified Chinese texts; there the language code is
        // "zh_CN", not the "zh" that the application state uses.
        QCOMPARE(lookupAppLocalizations(QLocale(QStringLiteral("zh_HK"))).language().code(),
                 QStringLiteral("zh_CN"));
        QCOMPARE(lookupAppLocalizations(QLocale(QStringLiteral("en_US"))).localeName(),
                 QStringLiteral("en"));
        QVERIFY(listedLanguageFor(QLocale(QStringLiteral("zh_TW"))).has_value());
        // An unlisted language gives an empty optional here, whereas lookupAppLocalizations throws
        // for it and supportedLocale falls back to English.
        QVERIFY(!listedLanguageFor(QLocale(QStringLiteral("fr_FR"))).has_value());
        // "iw" is the old code for Hebrew and "he" the current one, so saved or system values in
        // either form end up equal.
        QCOMPARE(canonicalLanguageCode(QLocale(QStringLiteral("iw"))), QStringLiteral("he"));
        try {
            lookupAppLocalizations(QLocale(QStringLiteral("fr_FR")));
            // QFAIL returns from the test, so it is reached only when the lookup did not throw.
            QFAIL("an unsupported locale was accepted");
        } catch (const UnsupportedLocaleError &error) {
            // Only the start of the message is compared, so further explanation may follow it.
            QVERIFY(
                QString::fromUtf8(error.what())
                    .startsWith(QStringLiteral(
                        "AppLocalizations.delegate failed to load unsupported locale \"fr_FR\".")));
        }
        QCOMPARE(english.backupOperationFailed(),
                 QStringLiteral("The encrypted backup could not be created or saved."));
        QCOMPARE(chinese.backupOperationFailed(), QStringLiteral("无法创建或保存加密备份。"));
    }

    // A base URL is an http or https address with a host; a login URL or an entry path is a
    // path on it, empty included, or such an address.
    void fieldChecks_data() {
        // The columns say whether each check accepts the text: required wants something other than
        // spaces, url wants a base URL, and pathOrUrl allows a path too.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("url");
        QTest::addColumn<bool>("pathOrUrl");
        QTest::newRow("https address") << "https://demo.example.com" << true << true << true;
        QTest::newRow("https with a path") << "https://x.example/login" << true << true << true;
        QTest::newRow("spaces around") << "  http://127.0.0.1:3000  " << true << true << true;
        QTest::newRow("/login") << "/login" << true << false << true;
        QTest::newRow("login") << "login" << true << false << true;
        QTest::newRow("./a?b") << "./a?b" << true << false << true;
        // Without a scheme this reads as a relative path, so it passes as a login URL but not as a
        // base URL.
        QTest::newRow("bare host") << "demo.example.com" << true << false << true;
        // Blank text fails the first two checks but passes the third, so a path field may be left
        // empty.
        QTest::newRow("blank") << "   " << false << false << true;
        QTest::newRow("empty") << "" << false << false << true;
        QTest::newRow("another scheme with authority")
            << "ftp://files.example" << true << false << false;
        QTest::newRow("ftp with a path") << "ftp://x.example/" << true << false << false;
        // By URL syntax the part before the colon is a scheme, so this is neither a path nor an
        // http address.
        QTest::newRow("host and port only") << "localhost:3000" << true << false << false;
        QTest::newRow("scheme without authority") << "http://" << true << false << false;
        QTest::newRow("https without a host") << "https://" << true << false << false;
        QTest::newRow("mail address") << "mailto:someone@example.com" << true << false << false;
        QTest::newRow("a local file") << "file:///etc/hostname" << true << false << false;
        QTest::newRow("a script") << "javascript:alert(1)" << true << false << false;
        QTest::newRow("inline data") << "data:text/html,x" << true << false << false;
        // A leading double slash names another host, so starting with a slash does not by itself
        // make a text a path.
        QTest::newRow("another host without a scheme")
            << "//other.example/x" << true << false << false;
    }
    void fieldChecks() {
        QFETCH(QString, text);
        QFETCH(bool, required);
        QFETCH(bool, url);
        QFETCH(bool, pathOrUrl);
        // The checks return a message when they object and nothing when they accept, hence the
        // negation.
        QCOMPARE(!requiredMessage(text).has_value(), required);
        const std::optional<TranslatableText> message = urlMessage(text);
        QCOMPARE(!message.has_value(), url);
        // The same wording covers every kind of rejection, blank text included, and is read in
        // both languages from one message object.
        if (message) {
            QCOMPARE(message->in(english),
                     QStringLiteral("Enter a complete URL such as https://demo.example.com"));
            QCOMPARE(message->in(chinese),
                     QStringLiteral("请输入完整地址，例如 https://demo.example.com"));
        }
        const std::optional<TranslatableText> pathMessage = pathOrUrlMessage(text);
        QCOMPARE(!pathMessage.has_value(), pathOrUrl);
        if (pathMessage) {
            QCOMPARE(pathMessage->in(english),
                     QStringLiteral("Use a path such as /login, or an address that starts with "
                                    "http:// or https://."));
            QCOMPARE(
                pathMessage->in(chinese),
                QStringLiteral("请填写 /login 这样的路径，或以 http:// 或 https:// 开头的地址。"));
        }
    }

    // Whatever is preselected wins if it can be used; with no preselection, or with system storage
    // but no keychain, the dialog starts on local.
    void choiceDialogStartsWith_data() {
        QTest::addColumn<int>("preselected");
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("selection");
        // The table carries the modes as plain ints, so that -1 can stand for no preselection.
        const int none = -1, local = int(PasswordStorageMode::local),
                  system = int(PasswordStorageMode::system);
        QTest::newRow("first choice") << none << true << local;
        QTest::newRow("system kept when available") << system << true << system;
        QTest::newRow("system falls back when unavailable") << system << false << local;
        QTest::newRow("local kept") << local << false << local;
    }
    void choiceDialogStartsWith() {
        QFETCH(int, preselected);
        QFETCH(bool, available);
        QFETCH(int, selection);
        PasswordStorageChoiceRequest request;
        // A negative value leaves the request's field at its default instead of casting -1 to a
        // mode.
        if (preselected >= 0)
            request.preselected = PasswordStorageMode(preselected);
        request.keychainAvailable = available;
        QCOMPARE(int(initialPasswordStorageSelection(request)), selection);
    }
};

QTEST_MAIN(WorkspaceShellTextsTest)
#include "workspace_shell_texts_test.moc"
