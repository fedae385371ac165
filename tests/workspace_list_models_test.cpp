/*
 * Checks the list models behind the workspace screens: which rows they hold, which role values
 * they give, and which change signals they send when records, query, selection or language change.
 * Sample accounts, environments, templates and runs are built once as constants, and many tests
 * run over tables of named rows. A test fills a model, attaches a signal log if it cares about
 * notifications, makes one change, then compares the log and the columns with literal
 * expectations. The log has to be attached after the first fill, or that fill would be counted
 * too. Views read roles by name, so the tests do as well.
 */
#include "features/workspace/presentation/models/account_list_model.h"
#include "features/workspace/presentation/models/account_page_view.h"
#include "features/workspace/presentation/models/environment_list_model.h"
#include "features/workspace/presentation/models/project_list_model.h"
#include "features/workspace/presentation/models/run_list_model.h"
#include "features/workspace/presentation/models/scenario_list_model.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>
#include <utility>

using namespace vantrel;

namespace {

// Every notification of a model, in order: "insert 1-2", "remove 0-0", "move 3-3>0" (the
// destination as given before the move), "change 1-1", "reset", "layout".
class SignalLog : public QObject {
public:
    // The log is the context object of the connections, so they end with it and a destroyed log is
    // not written to. It connects lambdas and declares no signals or slots, so it needs no
    // Q_OBJECT. The rows-about-to-change signals are not recorded; pairing those with the finished
    // ones is left to the model tester.
    explicit SignalLog(QAbstractItemModel *model) {
        // Captures this and is copied into the three handlers below, so its entries reach the same
        // list. Both ends are inclusive, as Qt passes them: one row at index 1 is written as
        // "1-1".
        const auto range = [this](const char *what, int first, int last) {
            entries.append(
                QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last));
        };
        connect(
            model, &QAbstractItemModel::rowsInserted, this,
            [range](const QModelIndex &, int first, int last) { range("insert", first, last); });
        connect(
            model, &QAbstractItemModel::rowsRemoved, this,
            [range](const QModelIndex &, int first, int last) { range("remove", first, last); });
        connect(model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                    entries.append(QStringLiteral("move %1-%2>%3").arg(first).arg(last).arg(to));
                });
        // The list of changed roles is not recorded, so a test sees which rows changed but not
        // which roles the model named.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [range](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    range("change", topLeft.row(), bottomRight.row());
                });
        connect(model, &QAbstractItemModel::modelReset, this,
                [this] { entries.append(QStringLiteral("reset")); });
        connect(model, &QAbstractItemModel::layoutChanged, this,
                [this] { entries.append(QStringLiteral("layout")); });
    }
    // Empties the log while returning it, so the next call holds just what came in between. Tests
    // with several steps rely on this; tests with a single change read entries directly.
    QStringList take() { return std::exchange(entries, {}); }

    QStringList entries;
};

// A role is read by its QML name, so a misspelt name fails here as it would in a view.
QVariant valueAt(const QAbstractItemModel &model, int row, const char *role) {
    // Looks the role up backwards, from name to number. Role numbers are not negative, so -1 can
    // stand for a name that is not there. Without the check, a misspelt name would read as an
    // invalid value and turn into an empty string.
    const int key = model.roleNames().key(QByteArray(role), -1);
    if (key < 0)
        throw std::runtime_error(std::string("no role named ") + role);
    return model.data(model.index(row, 0), key);
}

// Reads the rows through the model's public interface, so the result is what a view would show,
// after filtering. Values are turned into strings, which is why flags are compared with "true" and
// "false" in the tests.
QStringList column(const QAbstractItemModel &model, const char *role) {
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(valueAt(model, row, role).toString());
    return values;
}

// Each model under test is checked by Qt's own tester on every change.
void attachTester(QAbstractItemModel *model) {
    // The model is the tester's parent and deletes it, so callers keep no pointer, and a model on
    // the stack works too. The tester reacts to signals from here on, so it is attached while the
    // model is still empty and checks the first fill as well.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model);
}

// Builds a record whose credential fields agree: with a secret reference the account counts as
// configured, and without one secretRef keeps its default and the flag is false. Tests pick the
// credential state through the last argument alone.
WorkspaceAccount account(const QString &id, const QString &role, const QString &displayName,
                         const QString &department, const QString &username,
                         const QString &entryPath, const QString &secretRef = {}) {
    WorkspaceAccount account;
    account.id = id;
    account.role = role;
    account.displayName = displayName;
    account.department = department;
    account.username = username;
    account.entryPath = entryPath;
    if (!secretRef.isEmpty())
        account.secretRef = secretRef;
    account.credentialConfigured = !secretRef.isEmpty();
    return account;
}

// "b" is an account with id b; "b*" the same account with another display name.
QList<WorkspaceAccount> accountsFrom(const QStringList &tokens) {
    QList<WorkspaceAccount> accounts;
    for (const QString &token : tokens) {
        const bool edited = token.endsWith(QLatin1Char('*'));
        // For "b*" the id is "b" and the display name "b (edited)"; for "b" the display name is
        // "B". The id stays equal, so a model that matches records by id must report a changed row
        // rather than a removal and an insertion.
        const QString id = edited ? token.chopped(1) : token;
        accounts.append(account(id, QStringLiteral("Clerk"),
                                edited ? id + QStringLiteral(" (edited)") : id.toUpper(),
                                QStringLiteral("Finance"), id, QStringLiteral("/")));
    }
    return accounts;
}

// Strips the mark the same way as accountsFrom, so a token list can serve both as input and as the
// expected id column. The two must change together.
QStringList idsOf(const QStringList &tokens) {
    QStringList ids;
    for (const QString &token : tokens)
        ids.append(token.endsWith(QLatin1Char('*')) ? token.chopped(1) : token);
    return ids;
}

// The tokens are unique, as record ids must be: numbered(3) gives r0, r1, r2.
QStringList numbered(int count) {
    QStringList tokens;
    for (int i = 0; i < count; ++i)
        tokens.append(QStringLiteral("r%1").arg(i));
    return tokens;
}

// Sample records keep the Chinese texts they were created with.
const WorkspaceAccount superAdmin =
    account(QStringLiteral("super-admin"), QStringLiteral("系统管理员"), QStringLiteral("赵敏"),
            QStringLiteral("系统"), QStringLiteral("admin"), QStringLiteral("/workbench"),
            QStringLiteral("vault.super-admin"));
const WorkspaceAccount butler =
    account(QStringLiteral("butler"), QStringLiteral("白班管家"), QStringLiteral("王强"),
            QStringLiteral("会员服务中心"), QStringLiteral("butler"), QStringLiteral("/workbench"));
// The word "sesame" in the secret reference occurs in no other field of this record. A search or a
// row that turns it up can have taken it just from the reference, which the secrecy tests rely on.
const WorkspaceAccount opsLead = account(
    QStringLiteral("ops-lead"), QStringLiteral("Operations lead"), QStringLiteral("Marco Rossi"),
    QStringLiteral("Field Operations"), QStringLiteral("marco.r"), QStringLiteral("/ops/board"),
    QStringLiteral("keyring:sesame-42"));
const WorkspaceAccount clerk =
    account(QStringLiteral("clerk"), QStringLiteral("票据专员"), QStringLiteral("王芳"),
            QStringLiteral("财务部"), QStringLiteral("wang.fang"),
            QStringLiteral("/finance/invoices"), QStringLiteral("keyring:opal-7"));

// The stored name is Chinese, but the English display name is "Client demo". The staging
// environment below reads "Staging" in both languages, so the two together show which texts are
// translated and which are passed through.
const WorkspaceEnvironment demoEnvironment{
    QStringLiteral("demo"), QStringLiteral("甲方演示环境"), EnvironmentKind::demo,
    QStringLiteral("https://demo.example"), QStringLiteral("/login")};
const WorkspaceEnvironment stagingEnvironment{
    QStringLiteral("staging"), QStringLiteral("Staging"), EnvironmentKind::test,
    QStringLiteral("https://staging.example"), QStringLiteral("/signin")};
const WorkspaceEnvironment localEnvironment{
    QStringLiteral("local"), QStringLiteral("本地开发环境"), EnvironmentKind::local,
    QStringLiteral("http://127.0.0.1:3000"), QStringLiteral("/login")};

WorkspaceScenario scenario(const QString &id, const QString &name, const QString &description,
                           const QStringList &accountIds) {
    WorkspaceScenario scenario;
    scenario.id = id;
    scenario.name = name;
    scenario.description = description;
    // The account ids are not checked against any account list, so a template can refer to an
    // account that does not exist.
    for (const QString &accountId : accountIds)
        scenario.roles.append({accountId, true, std::nullopt});
    scenario.estimatedMinutes = 15;
    return scenario;
}

const WorkspaceScenario onboarding =
    scenario(QStringLiteral("member-onboarding"), QStringLiteral("新会员入会审核"),
             QStringLiteral("资料提交、审核、总监确认与会员建档。"), {QStringLiteral("butler")});
// The first role points at "ghost", an id no sample account has, and the second at an existing
// account. A search through the roles must step over the first and still reach the second.
const WorkspaceScenario audit = scenario(QStringLiteral("audit"), QStringLiteral("Quarterly audit"),
                                         QStringLiteral("Walk through the ledger"),
                                         {QStringLiteral("ghost"), QStringLiteral("ops-lead")});
// Has neither a description nor roles, so a query can find it by its name, by the environment's
// name or by being empty.
const WorkspaceScenario handover =
    scenario(QStringLiteral("handover"), QStringLiteral("Shift handover"), QString(), {});

WorkspaceRunInstance run(const QString &id, const QString &scenarioId,
                         const std::optional<QString> &storedName, const QString &environmentId,
                         RunInstanceStatus status) {
    WorkspaceRunInstance run;
    run.id = id;
    run.scenarioId = scenarioId;
    run.scenarioName = storedName;
    run.environmentId = environmentId;
    run.status = status;
    // The time of day is given in microseconds: 10 h 11 min 12 s is 36,672 s, which makes
    // 36,672,000,000. The test of the run rows expects 10:11:12 on the same day.
    run.startedAt = WorkspaceDateTime(QDate(2024, 5, 6), 36672000000LL);
    return run;
}

// Each run lacks something different. The first finds both its template and its environment; the
// second has a stored name but a template id the project does not have; the third has no stored
// name and an unknown environment; the fourth is stored as preparing. These constants are
// initialised in the order they are written, so the templates and environments must stay above
// this list, and the project below it.
const QList<WorkspaceRunInstance> runs{
    run(QStringLiteral("instance-1"), onboarding.id, onboarding.name, demoEnvironment.id,
        RunInstanceStatus::running),
    run(QStringLiteral("instance-2"), QStringLiteral("retired-template"),
        QStringLiteral("Retired walkthrough"), stagingEnvironment.id, RunInstanceStatus::failed),
    run(QStringLiteral("instance-3"), onboarding.id, std::nullopt, QStringLiteral("gone-env"),
        RunInstanceStatus::stopped),
    run(QStringLiteral("instance-4"), audit.id, audit.name, stagingEnvironment.id,
        RunInstanceStatus::preparing),
};

// Holds two of the environments and two of the templates, so the ids "retired-template" and
// "gone-env" in the runs resolve to nothing.
const WorkspaceProject project(QStringLiteral("prestige-sample"),
                               QStringLiteral("Prestige 会员平台"), QString(),
                               {demoEnvironment, stagingEnvironment}, {butler, opsLead},
                               {onboarding, audit}, demoEnvironment.id,
                               ProjectPasswordStoragePreference::followGlobal, runs);

AppLanguage languageOf(bool chinese) {
    return chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english();
}

} // namespace

class WorkspaceListModelsTest : public QObject {
    Q_OBJECT

private slots:
    // Every row gives the tokens before, the tokens after and the signals expected in between, in
    // order. Row numbers in a signal refer to the list as the earlier signals of the same update
    // have left it, not to the list before the update.
    void updatesFollowTheRecordIds_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("notifications");
        // Skipping empty parts keeps stray spaces from becoming accounts with an empty id.
        const auto list = [](const char *text) {
            return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        QTest::newRow("nothing changed") << list("a b c") << list("a b c") << QStringList();
        QTest::newRow("one row changed")
            << list("a b c d") << list("a b* c d") << QStringList{"change 1-1"};
        // Two hundred rows with one edit at index 117: the update must report that row alone,
        // neither a reset nor a range covering its unchanged neighbours.
        QStringList many = numbered(200), manyEdited = many;
        manyEdited[117] += QLatin1Char('*');
        QTest::newRow("one row changed among many")
            << many << manyEdited << QStringList{"change 117-117"};
        QTest::newRow("row inserted")
            << list("a b c") << list("a x b c") << QStringList{"insert 1-1"};
        QTest::newRow("row appended") << list("a b") << list("a b x") << QStringList{"insert 2-2"};
        QTest::newRow("first row removed")
            << list("a b c") << list("b c") << QStringList{"remove 0-0"};
        QTest::newRow("neighbours removed together")
            << list("a b c d") << list("a d") << QStringList{"remove 1-2"};
        QTest::newRow("from empty") << QStringList() << list("a b") << QStringList{"insert 0-1"};
        QTest::newRow("to empty") << list("a b") << QStringList() << QStringList{"remove 0-1"};
        // Qt gives a move's destination as the row before which the block lands, counted before
        // the move. Going behind the last of five rows is therefore 5, not 4.
        QTest::newRow("first row moved to the end")
            << list("a b c d e") << list("b c d e a") << QStringList{"move 0-0>5"};
        QTest::newRow("last row moved to the front")
            << list("a b c d e") << list("e a b c d") << QStringList{"move 4-4>0"};
        // Two moves, the second counted after the first. Moving row 4 to the front turns "a b c d
        // e" into "e a b c d"; "a" is now row 1, and moving it to 5 gives "e b c d a".
        QTest::newRow("ends trade places")
            << list("a b c d e") << list("e b c d a") << QStringList{"move 4-4>0", "move 1-1>5"};
        // The order is removals, insertions, changes. Removing row 1 leaves "a c d", inserting at
        // 2 gives "a c x d", and the edit of "a" is reported last, with its row number in the
        // finished list.
        QTest::newRow("removed, inserted and changed at once")
            << list("a b c d") << list("a* c x d")
            << QStringList{"remove 1-1", "insert 2-2", "change 0-0"};
        // One range more than the limit, and the update is a reset.
        const QStringList rows = numbered(2 * (RecordListModel::kMaxRanges + 1));
        // Keeping the even rows makes every removed odd row a range of its own, since a kept row
        // lies between any two. With a limit of 4, for example, there are 10 rows and 5 separate
        // removals.
        QStringList everyOther;
        for (qsizetype i = 0; i < rows.size(); i += 2)
            everyOther.append(rows[i]);
        QTest::newRow("scattered removals reset") << rows << everyOther << QStringList{"reset"};
        // Thins out the front and keeps the rest whole. With a limit of 4, for example, r0, r2 and
        // r4 are followed by r6 to r9, so r1, r3 and r5 go: 3 ranges, one below the limit, and the
        // update must not become a reset.
        QStringList fewer = everyOther.mid(0, RecordListModel::kMaxRanges - 1);
        fewer.append(rows.mid(2 * (RecordListModel::kMaxRanges - 1)));
        // Noted as "removed ranges: N" rather than line by line.
        QTest::newRow("a few thousand removed ranges stay row by row")
            << rows << fewer
            << QStringList{QStringLiteral("removed ranges: %1").arg(RecordListModel::kMaxRanges - 1)};
    }
    void updatesFollowTheRecordIds() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, notifications);
        AccountListModel model;
        // The tester checks every row on every signal: with thousands of ranges it would take
        // minutes, and the smaller rows already hold the model to its rules.
        if (before.size() < 1000)
            attachTester(&model);
        // The first fill comes before the log and the spy are created, so its own insertions and
        // count change are not recorded.
        model.setAccounts(accountsFrom(before));
        SignalLog log(&model);
        QSignalSpy countChanges(&model, &RecordListModel::countChanged);

        model.setAccounts(accountsFrom(after));

        if (!notifications.isEmpty()
            && notifications.first().startsWith(QLatin1String("removed ranges: "))) {
            // A long run of removals is folded into one line that the table can state. The
            // comparison with the size of the whole log comes first, so an insertion, a move or a
            // reset among the removals fails the test instead of vanishing in the summary.
            const qsizetype removals = std::count_if(
                log.entries.cbegin(), log.entries.cend(),
                [](const QString &entry) { return entry.startsWith(QLatin1String("remove ")); });
            QCOMPARE(removals, log.entries.size());
            log.entries = {QStringLiteral("removed ranges: %1").arg(removals)};
        }
        QCOMPARE(log.entries, notifications);
        QCOMPARE(column(model, "id"), idsOf(after));
        // Equal ids alone would not show that an edit arrived. The display names differ between
        // "b" and "b*", so this catches a row that kept its old record.
        QStringList names;
        for (const WorkspaceAccount &account : accountsFrom(after))
            names.append(account.displayName);
        QCOMPARE(column(model, "displayName"), names);
        QCOMPARE(model.count(), after.size());
        // The count signal follows the number of rows, not the kind of update. Replacing "a b c d"
        // by "a* c x d" removes and inserts a row but ends at four again, so no signal is due; a
        // reset that shortens the list sends exactly one.
        QCOMPARE(countChanges.size(), before.size() == after.size() ? 0 : 1);
    }

    void currentMarkMovesWithoutStructuralChanges() {
        EnvironmentListModel environments;
        attachTester(&environments);
        const QList<WorkspaceEnvironment> list{demoEnvironment, localEnvironment,
                                               stagingEnvironment};
        // The same records are set twice with a different current id, so the mark is all that
        // differs. The old and the new row are reported and the row between them is left out.
        environments.setEnvironments(list, demoEnvironment.id);
        SignalLog environmentLog(&environments);
        environments.setEnvironments(list, stagingEnvironment.id);
        QCOMPARE(environmentLog.entries, (QStringList{"change 0-0", "change 2-2"}));
        QCOMPARE(column(environments, "current"), (QStringList{"false", "false", "true"}));
        QCOMPARE(column(environments, "kindLabel"), (QStringList{"Demo", "Local", "Test"}));

        ProjectListModel projects;
        attachTester(&projects);
        const WorkspaceProject other(QStringLiteral("other"), QStringLiteral("ärger"), QString(),
                                     {}, {}, {});
        projects.setProjects({project, other}, project.id());
        SignalLog projectLog(&projects);
        projects.setProjects({project, other}, other.id());
        // The two changed rows are neighbours, so one range covers both, unlike the two separate
        // entries for the environments above.
        QCOMPARE(projectLog.entries, QStringList{"change 0-1"});
        QCOMPARE(column(projects, "current"), (QStringList{"false", "true"}));
        // The glyph is the first letter of the name in upper case, and the second project checks
        // this for a letter outside ASCII.
        QCOMPARE(column(projects, "glyph"), (QStringList{"P", "Ä"}));
    }

    // Each keystroke narrows or widens the list row by row, in record order.
    void typingFiltersRowByRow() {
        AccountListModel model;
        attachTester(&model);
        QList<WorkspaceAccount> accounts;
        // Id and user name are the same word and the other texts are dashes or a slash, so whether
        // a row matches depends on that word alone.
        for (const char *name : {"anna", "bob", "annika", "hannah", "ben"})
            accounts.append(account(QString::fromLatin1(name), QStringLiteral("-"),
                                    QStringLiteral("-"), QStringLiteral("-"),
                                    QString::fromLatin1(name), QStringLiteral("/")));
        model.setAccounts(accounts);
        SignalLog log(&model);
        // The steps build on each other: every one starts from the rows the previous one left, so
        // they cannot be reordered. For "a", "bob" goes from row 1, which moves "ben" up to row 3,
        // hence "remove 3-3". "an" matches the same three rows and must stay silent. "  BEN "
        // checks that spaces and case are ignored.
        const struct {
            const char *query;
            QStringList shown;
            QStringList notifications;
        } steps[] = {
            {"a", {"anna", "annika", "hannah"}, {"remove 1-1", "remove 3-3"}},
            {"an", {"anna", "annika", "hannah"}, {}},
            {"anni", {"annika"}, {"remove 0-0", "remove 1-1"}},
            {"ann", {"anna", "annika", "hannah"}, {"insert 0-0", "insert 2-2"}},
            {"", {"anna", "bob", "annika", "hannah", "ben"}, {"insert 1-1", "insert 4-4"}},
            {"  BEN ", {"ben"}, {"remove 0-3"}},
            {"b", {"bob", "ben"}, {"insert 0-0"}},
        };
        for (const auto &step : steps) {
            model.setQuery(QString::fromLatin1(step.query));
            QCOMPARE(log.take(), step.notifications);
            QCOMPARE(column(model, "id"), step.shown);
            QCOMPARE(model.count(), step.shown.size());
        }
    }

    void accountQuery_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"super-admin", "ops-lead", "clerk"};
        QTest::newRow("role") << false << "lead" << QStringList{"ops-lead"};
        QTest::newRow("display name") << false << "rossi" << QStringList{"ops-lead"};
        QTest::newRow("department") << false << "财务" << QStringList{"clerk"};
        QTest::newRow("user name") << false << "wang." << QStringList{"clerk"};
        QTest::newRow("entry path") << false << "/finance" << QStringList{"clerk"};
        // Longer than the user name "admin" on purpose: that field cannot match, so the row is
        // found through its English role text.
        QTest::newRow("translated role and department")
            << false << "administ" << QStringList{"super-admin"};
        // In English the account shows translated texts, and a search must not find it by stored
        // words the user does not see.
        QTest::newRow("stored texts of a translated record") << false << "系统" << QStringList();
        QTest::newRow("role in Chinese") << true << "系统管理员" << QStringList{"super-admin"};
        QTest::newRow("secret reference") << false << "sesame" << QStringList();
        // The id is not searched. The role reads "Operations lead", which does not contain
        // "ops-lead" with its hyphen, so no other field matches either.
        QTest::newRow("account id") << false << "ops-lead" << QStringList();
        QTest::newRow("trimmed, any case") << false << "  MARCO  " << QStringList{"ops-lead"};
        QTest::newRow("Chinese display name") << false << "赵敏" << QStringList{"super-admin"};
        // The first account matches in its role and user name and the third in its path
        // "/finance/invoices". The one between them has "in" in no field, so the result skips it
        // and keeps the record order.
        QTest::newRow("several, in record order")
            << false << "in" << QStringList{"super-admin", "clerk"};
        QTest::newRow("empty shows all") << false << "" << all;
        QTest::newRow("spaces show all") << true << "   " << all;
    }
    void accountQuery() {
        QFETCH(bool, chinese);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        AccountListModel model;
        attachTester(&model);
        model.setLanguage(languageOf(chinese));
        model.setAccounts({superAdmin, opsLead, clerk});
        model.setQuery(query);
        QCOMPARE(column(model, "id"), shown);
    }

    void accountRowsNeverCarryTheSecret() {
        AccountListModel model;
        model.setAccounts({opsLead});
        const QHash<int, QByteArray> roles = model.roleNames();
        // Goes through whatever roles the model has, so a role added later is checked without
        // touching this test. Both the name and the value are tested, since a harmless name could
        // still carry the reference.
        for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
            QVERIFY2(!role.value().toLower().contains("secret"), role.value());
            QVERIFY(!model.data(model.index(0), role.key()).toString().contains("sesame"));
        }
        // The record stores its colour as a number, while the row gives a QColor; rgba() brings it
        // back to a form that can be compared.
        QCOMPARE(valueAt(model, 0, "color").value<QColor>().rgba(), opsLead.color);
    }

    // The accounts page's derived sets over ann, bob, cid and dan, where a template uses cid.
    void accountSelectionRules_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("checkedCount");
        QTest::addColumn<int>("headerState");
        QTest::addColumn<bool>("headerCheckable");
        QTest::addColumn<QStringList>("afterHeader");
        const QStringList none;
        const QStringList deletable{"ann", "bob", "dan"};
        QTest::newRow("none ticked: the header ticks every deletable account")
            << none << "" << 0 << int(Qt::Unchecked) << true << deletable;
        QTest::newRow("two of three: mixed, and the header clears all three")
            << QStringList{"ann", "bob"} << "" << 2 << int(Qt::PartiallyChecked) << true << none;
        QTest::newRow("all deletable ticked: checked")
            << deletable << "" << 3 << int(Qt::Checked) << true << none;
        QTest::newRow("the id of a deleted account counts for nothing")
            << QStringList{"ann", "gone"} << "" << 1 << int(Qt::PartiallyChecked) << true << none;
        // The count covers all ticked accounts, while the header looks at the shown rows. Here
        // "bob" is shown and not ticked, so the header is unchecked; using it adds "bob" and keeps
        // the hidden "ann".
        QTest::newRow("a hidden tick still counts; the header acts on what is shown")
            << QStringList{"ann"} << "bob" << 1 << int(Qt::Unchecked) << true
            << QStringList{"ann", "bob"};
        QTest::newRow("the shown deletable rows all ticked, a hidden one not")
            << QStringList{"bob"} << "bob" << 1 << int(Qt::Checked) << true << none;
        // A referenced account cannot be deleted and so cannot be ticked. With no other row shown
        // the header has nothing to act on and must return the selection as it was, including the
        // hidden tick.
        QTest::newRow("only a referenced account shown: disabled, changes nothing")
            << QStringList{"ann"} << "cid" << 1 << int(Qt::Unchecked) << false
            << QStringList{"ann"};
        QTest::newRow("no match: disabled") << none << "nobody" << 0 << int(Qt::Unchecked) << false
                                            << none;
    }
    void accountSelectionRules() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, query);
        QFETCH(int, checkedCount);
        QFETCH(int, headerState);
        QFETCH(bool, headerCheckable);
        QFETCH(QStringList, afterHeader);
        AccountListModel model;
        attachTester(&model);
        // The template's one role refers to "cid", which makes that account referenced and leaves
        // three that can be deleted.
        model.setAccounts(accountsFrom({"ann", "bob", "cid", "dan"}),
                          {scenario(QStringLiteral("s"), QStringLiteral("S"), QString(), {"cid"})});
        // The first argument is the current account, the second the ticked ones. The current
        // account is not ticked by being current, as the row with no ticks shows.
        model.setSelection(QStringLiteral("ann"), QSet<QString>(ticked.cbegin(), ticked.cend()));
        model.setQuery(query);

        QCOMPARE(model.checkedCount(), checkedCount);
        QCOMPARE(int(model.headerCheckState()), headerState);
        QCOMPARE(model.headerCheckable(), headerCheckable);
        QStringList next = model.selectionFromHeader();
        // Sorted so that the comparison does not depend on the order in which the model returns
        // the ids.
        next.sort();
        QCOMPARE(next, afterHeader);
    }

    void accountTicksAndLocks() {
        AccountListModel model;
        attachTester(&model);
        model.setAccounts(accountsFrom({"ann", "bob", "cid"}),
                          {scenario(QStringLiteral("s"), QStringLiteral("S"), QString(), {"cid"})});
        model.setSelection(QStringLiteral("ann"), {QStringLiteral("bob")});
        QCOMPARE(column(model, "current"), QStringList({"true", "false", "false"}));
        QCOMPARE(column(model, "checked"), QStringList({"false", "true", "false"}));
        QCOMPARE(column(model, "referenced"), QStringList({"false", "false", "true"}));
        QCOMPARE(column(model, "checkable"), QStringList({"true", "true", "false"}));
        QCOMPARE(valueAt(model, 2, "selectionTip").toString(),
                 QStringLiteral("This account is still referenced by a demo template. Remove it "
                                "from the template first."));
        QCOMPARE(valueAt(model, 0, "selectionTip").toString(), QStringLiteral("Select account"));

        // A referenced or unknown account never enters the selection; a tick comes and goes.
        QCOMPARE(model.selectionWith(QStringLiteral("cid"), true), QStringList{"bob"});
        QCOMPARE(model.selectionWith(QStringLiteral("gone"), true), QStringList{"bob"});
        // These calls work out a selection and return it without storing it. The last one shows
        // this: unticking "bob" gives an empty list, although "ann" was added in a call before it.
        // A caller has to pass the result to setSelection for it to take effect.
        QStringList withAnn = model.selectionWith(QStringLiteral("ann"), true);
        withAnn.sort();
        QCOMPARE(withAnn, QStringList({"ann", "bob"}));
        QCOMPARE(model.selectionWith(QStringLiteral("bob"), false), QStringList());

        // Only the rows whose look changes are reported.
        SignalLog log(&model);
        // The tick stays on "bob" while the current account goes from row 0 to row 2, so row 1
        // looks the same and is not reported.
        model.setSelection(QStringLiteral("cid"), {QStringLiteral("bob")});
        QCOMPARE(log.take(), QStringList({"change 0-0", "change 2-2"}));
        model.setSelection(QStringLiteral("cid"), {QStringLiteral("ann")});
        // Rows 0 and 1 are neighbours but come as two entries: a selection change is reported row
        // by row, not joined into a range as an update of the records is.
        QCOMPARE(log.take(), QStringList({"change 0-0", "change 1-1"}));
        QCOMPARE(column(model, "checked"), QStringList({"true", "false", "false"}));
        // A deleted account's tick goes with it.
        model.setAccounts(accountsFrom({"bob", "cid"}), {});
        QCOMPARE(model.checkedCount(), 0);
        QCOMPARE(column(model, "referenced"), QStringList({"false", "false"}));
        QCOMPARE(column(model, "checkable"), QStringList({"true", "true"}));
    }

    // The credential badge of the table and the inspector's fact, and the inspector's callout
    // icon, by the account's password and the project's store.
    void credentialLook_data() {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<int>("storage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("calloutIcon");
        // The text and both colours depend on whether there is a password, and the callout icon on
        // the store alone: the second row changes the former and keeps the icon, the third does
        // the reverse. The storage mode travels as an int and is cast back in the test.
        QTest::newRow("a password in the system store: green")
            << true << int(PasswordStorageMode::system) << "Configured" << QColor(0x22A66A)
            << QColor(0xE9F7F0) << "shield";
        QTest::newRow("no password yet: orange")
            << false << int(PasswordStorageMode::system) << "Not configured" << QColor(0xE79A32)
            << QColor(0xFFF5E4) << "shield";
        QTest::newRow("a password in the local file")
            << true << int(PasswordStorageMode::local) << "Configured" << QColor(0x22A66A)
            << QColor(0xE9F7F0) << "lock";
    }
    void credentialLook() {
        QFETCH(bool, configured);
        QFETCH(int, storage);
        QFETCH(QString, text);
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(QString, calloutIcon);
        // Hides the sample account of the same name. An empty secret reference makes account()
        // leave it unconfigured.
        const WorkspaceAccount clerk =
            account(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("Ann"),
                    QStringLiteral("Finance"), QStringLiteral("ann"), QStringLiteral("/"),
                    configured ? QStringLiteral("vantrel.test.clerk") : QString());
        AccountListModel model;
        model.setAccounts({clerk});
        QCOMPARE(valueAt(model, 0, "credentialText").toString(), text);
        QCOMPARE(valueAt(model, 0, "credentialColor").value<QColor>(), foreground);
        QCOMPARE(valueAt(model, 0, "credentialTint").value<QColor>(), background);

        // The view is given a pointer to the model, so it is declared after it and destroyed
        // first. The same text and colour are then expected from both, which keeps the table's
        // badge and the inspector in step.
        AccountPageView view(&model);
        view.setProjectState(1, clerk, PasswordStorageMode(storage));
        const QVariantMap item = view.accountItem();
        QCOMPARE(item.value(QStringLiteral("credentialText")).toString(), text);
        QCOMPARE(item.value(QStringLiteral("credentialColor")).value<QColor>(), foreground);
        QCOMPARE(view.calloutIcon(), calloutIcon);
    }

    void scenarioQuery_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("hasEnvironment");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"member-onboarding", "audit", "handover"};
        QTest::newRow("name") << false << true << "onboarding" << QStringList{"member-onboarding"};
        QTest::newRow("stored name of a translated record")
            << false << true << "新会员" << QStringList();
        QTest::newRow("Chinese name")
            << true << true << "新会员" << QStringList{"member-onboarding"};
        QTest::newRow("description") << false << true << "LEDGER" << QStringList{"audit"};
        QTest::newRow("account role")
            << false << true << "concierge" << QStringList{"member-onboarding"};
        // The template's first role names an account that is not in the list; the search must go
        // on to the second instead of giving up there.
        QTest::newRow("role after a missing account")
            << false << true << "operations" << QStringList{"audit"};
        QTest::newRow("missing account id") << false << true << "ghost" << QStringList();
        // The current environment applies to every template, so a match on its name shows them
        // all, even the one without description or roles. The leading space is trimmed. With no
        // environment set, the same words find nothing.
        QTest::newRow("environment name shows all") << false << true << " client demo" << all;
        QTest::newRow("environment name in Chinese") << true << true << "甲方" << all;
        QTest::newRow("no current environment") << false << false << "client demo" << QStringList();
        QTest::newRow("empty shows all") << false << false << "" << all;
    }
    void scenarioQuery() {
        QFETCH(bool, chinese);
        QFETCH(bool, hasEnvironment);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        ScenarioListModel model;
        attachTester(&model);
        model.setLanguage(languageOf(chinese));
        model.setScenarios({onboarding, audit, handover}, {butler, opsLead},
                           hasEnvironment ? std::optional(demoEnvironment) : std::nullopt);
        model.setQuery(query);
        QCOMPARE(column(model, "id"), shown);
    }

    void runQuery_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"instance-1", "instance-2", "instance-3", "instance-4"};
        QTest::newRow("run id") << false << true << "INSTANCE-2" << QStringList{"instance-2"};
        // The third run has no stored name and is found through the template its id points to.
        QTest::newRow("template name")
            << false << true << "onboarding" << QStringList{"instance-1", "instance-3"};
        QTest::newRow("template name in Chinese")
            << true << true << "新会员" << QStringList{"instance-1", "instance-3"};
        // The row shows this stored name, yet the search does not cover it. The same holds for the
        // id shown in place of a deleted environment, which the query "gone" checks below.
        QTest::newRow("stored name of a deleted template")
            << false << true << "retired" << QStringList();
        QTest::newRow("environment name")
            << false << true << "client demo" << QStringList{"instance-1"};
        QTest::newRow("id of a deleted environment") << false << true << "gone" << QStringList();
        QTest::newRow("preparing") << false << true << "preparing" << QStringList{"instance-4"};
        QTest::newRow("running") << false << true << "Running" << QStringList{"instance-1"};
        QTest::newRow("stopped") << false << true << "stopped" << QStringList{"instance-3"};
        QTest::newRow("failed") << false << true << "failed" << QStringList{"instance-2"};
        QTest::newRow("准备角色") << true << true << "准备角色" << QStringList{"instance-4"};
        QTest::newRow("运行中") << true << true << "运行中" << QStringList{"instance-1"};
        QTest::newRow("已停止") << true << true << "已停止" << QStringList{"instance-3"};
        QTest::newRow("启动失败") << true << true << "启动失败" << QStringList{"instance-2"};
        QTest::newRow("English label in Chinese") << true << true << "running" << QStringList();
        // Without a project there are no templates to take names from, so "audit" finds nothing
        // even though the fourth run stores a name containing it. Run ids belong to the runs
        // themselves and still match.
        QTest::newRow("no project: template name") << false << false << "audit" << QStringList();
        QTest::newRow("no project: run id") << false << false << "instance" << all;
    }
    void runQuery() {
        QFETCH(bool, chinese);
        QFETCH(bool, withProject);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        RunListModel model;
        attachTester(&model);
        model.setLanguage(languageOf(chinese));
        model.setRuns(runs, withProject ? &project : nullptr);
        model.setQuery(query);
        QCOMPARE(column(model, "id"), shown);
    }

    void runRowsShowWhatIsLeftOfTheirRecords() {
        RunListModel model;
        model.setRuns(runs, &project);
        // The template's current name in the display language comes first, and the stored name is
        // used when the template is gone. The third run shows that a missing stored name does not
        // matter while the template exists.
        QCOMPARE(column(model, "scenarioName"),
                 (QStringList{"New member onboarding review", "Retired walkthrough",
                              "New member onboarding review", "Quarterly audit"}));
        // A run stores no environment name, so the id is what is left to show once the environment
        // is gone.
        QCOMPARE(column(model, "environmentName"),
                 (QStringList{"Client demo", "Staging", "gone-env", "Staging"}));
        QCOMPARE(column(model, "status"),
                 (QStringList{"running", "failed", "stopped", "preparing"}));
        // A stored preparing run belongs to no launch here: it is not active.
        QCOMPARE(column(model, "active"), (QStringList{"true", "false", "false", "false"}));
        QCOMPARE(valueAt(model, 0, "startedAt").toDateTime(),
                 QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
    }

    void languageSwitchRetranslatesEveryRow() {
        EnvironmentListModel model;
        attachTester(&model);
        model.setEnvironments({demoEnvironment, stagingEnvironment}, demoEnvironment.id);
        QCOMPARE(column(model, "name"), (QStringList{"Client demo", "Staging"}));
        SignalLog log(&model);

        model.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        // One range covers both rows, though "Staging" reads the same in either language: a switch
        // reports all rows without comparing texts. Setting the same language again must send
        // nothing.
        QCOMPARE(log.take(), QStringList{"change 0-1"});
        QCOMPARE(column(model, "name"), (QStringList{"甲方演示环境", "Staging"}));
        model.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(log.take(), QStringList());
    }

    // The query is tested against display texts, so a new language can hide or show rows.
    void languageSwitchFiltersAgain() {
        AccountListModel model;
        attachTester(&model);
        model.setAccounts({opsLead, superAdmin, clerk});
        // The matching account is the second record but the one row shown, so its removal below is
        // reported as row 0: signals count shown rows, not records.
        model.setQuery(QStringLiteral("administrator"));
        QCOMPARE(column(model, "role"), QStringList{"System administrator"});
        SignalLog log(&model);

        model.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(log.take(), QStringList{"remove 0-0"});
        QCOMPARE(model.count(), 0);

        // The query stays set through both switches. It matches the Chinese texts, finds nothing
        // in English, and brings the row back when Chinese returns, so the filter has to run over
        // all records and not just over the rows still shown.
        model.setQuery(QStringLiteral("系统"));
        model.setLanguage(AppLanguage::english());
        QCOMPARE(column(model, "id"), QStringList());
        model.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(column(model, "role"), QStringList{"系统管理员"});
        // The record stores the department as "系统", while the row shows "系统管理". Even in Chinese
        // the row gives the display text and not the stored one.
        QCOMPARE(column(model, "department"), QStringList{"系统管理"});
    }
};

// Runs without a GUI application object: the models and QColor values used here need no window or
// display. The include after it brings in the meta-object code for the test class, which is
// declared in this source file.
QTEST_GUILESS_MAIN(WorkspaceListModelsTest)
#include "workspace_list_models_test.moc"
