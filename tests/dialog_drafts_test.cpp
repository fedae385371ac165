// The rules of the dialogs' view models, without their windows.
#include "features/workspace/presentation/drafts/account_editor_draft.h"
#include "features/workspace/presentation/drafts/company_editor_draft.h"
#include "features/workspace/presentation/drafts/leftover_browser_confirmation_draft.h"
#include "features/workspace/presentation/drafts/password_migration_draft.h"
#include "features/workspace/presentation/drafts/password_storage_choice_draft.h"
#include "features/workspace/presentation/drafts/project_editor_draft.h"
#include "features/workspace/presentation/drafts/scenario_editor_draft.h"
#include "kit/l10n/l10n_scope.h"
#include "support/address_rows.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

namespace {

// Accounts made here differ in id, role and the configured flag, and the rest is fixed.
// storedAccount("a", true) gives role "A" and secret reference "vantrel/1/a". Every field an
// editor requires is filled with a value that passes its check, so an untouched account can be
// saved and a failing save points to the field a test changed.
WorkspaceAccount storedAccount(const char *id, bool configured) {
    WorkspaceAccount account;
    account.id = QString::fromLatin1(id);
    account.department = QStringLiteral("Sales");
    account.role = QString::fromLatin1(id).toUpper();
    account.displayName = QStringLiteral("Lena");
    account.username = QStringLiteral("lena");
    account.entryPath = QStringLiteral("/desk");
    account.secretRef = QStringLiteral("vantrel/1/") + account.id;
    account.credentialConfigured = configured;
    return account;
}

// The id doubles as the name, so environmentNamed("one", ...) is shown as "one" and the tests can
// use the same word to address a row and to recognise it.
WorkspaceEnvironment environmentNamed(const char *id, const char *url) {
    return {QString::fromLatin1(id), QString::fromLatin1(id), EnvironmentKind::test,
            QString::fromLatin1(url), QStringLiteral("/login")};
}

// Three addresses, the second the default; two of the three accounts have passwords.
WorkspaceProject storedProject(
    ProjectPasswordStoragePreference preference = ProjectPasswordStoragePreference::followGlobal) {
    // The default is the second address on purpose: an editor opens with the first one expanded,
    // so a test can tell the default from the expanded row. Accounts "a" and "b" are the
    // configured ones, which is where the "2 saved passwords" expected in passwordSection comes
    // from.
    return WorkspaceProject(
        QStringLiteral("project-1"), QStringLiteral("Alpha"), QStringLiteral("About"),
        {environmentNamed("one", "https://one.example"),
         environmentNamed("two", "https://two.example"),
         environmentNamed("three", "https://three.example")},
        {storedAccount("a", true), storedAccount("b", true), storedAccount("c", false)}, {},
        QStringLiteral("two"), preference);
}

// Gives the ids in the draft's own order, so comparing the list checks the order of the addresses
// as well as which ones are left. It is a snapshot: call it again after adding or removing an
// address.
QStringList idsOf(const ProjectEditorDraft &draft) {
    QStringList ids;
    for (const ProjectEnvironmentDraft &environment : draft.environmentDrafts())
        ids.append(environment.id);
    return ids;
}

} // namespace

// Qt Test runs a slot ending in _data first and then the slot of the same name once for each row;
// QFETCH finds a column by its name and needs the type given to addColumn. Each test makes its own
// L10n, which starts in English, and declares it before the draft that holds its address, so the
// draft is destroyed first.
class DialogDraftsTest : public QObject {
    Q_OBJECT

private slots:
    // "kept" is what the draft holds right after typing, "result" what a save hands over. Trimming
    // belongs to the save: "  Northwind  " stays whole while it is edited and counts as 13/48, and
    // becomes "Northwind" in the result.
    void companyName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("result");
        const QString fortyEight(48, QLatin1Char('a'));
        QTest::newRow("48 characters whole") << fortyEight << fortyEight << true << fortyEight;
        // The draft starts as "Orbelund", so this row also shows that a text that is too long is
        // cut to its first 48 characters and not refused as a whole, which would have left the old
        // name in place.
        QTest::newRow("a 49th is not taken")
            << fortyEight + QLatin1Char('b') << fortyEight << true << fortyEight;
        QTest::newRow("trimmed") << QStringLiteral("  Northwind  ")
                                 << QStringLiteral("  Northwind  ") << true
                                 << QStringLiteral("Northwind");
        // Three spaces are taken as typed and counted as 3/48, but nothing remains after trimming,
        // so the save fails just as it does for an empty name.
        QTest::newRow("spaces only")
            << QStringLiteral("   ") << QStringLiteral("   ") << false << QString();
        QTest::newRow("empty") << QString() << QString() << false << QString();
    }
    void companyName() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, saves);
        QFETCH(QString, result);
        L10n l10n(nullptr);
        CompanyEditorDraft draft(QStringLiteral("Orbelund"), &l10n);
        QCOMPARE(draft.counterText(), QStringLiteral("8/48"));
        draft.setName(typed);
        QCOMPARE(draft.name(), kept);
        QCOMPARE(draft.counterText(), QStringLiteral("%1/48").arg(kept.size()));
        // No complaint before the first try.
        QVERIFY(draft.errorText().isEmpty());
        // A save that passes leaves a result and no message; one that fails leaves no result and a
        // message. The two branches below hold the draft to that pairing.
        QCOMPARE(draft.save(), saves);
        if (saves) {
            QCOMPARE(draft.result(), std::optional(result));
            QVERIFY(draft.errorText().isEmpty());
        } else {
            QVERIFY(!draft.result());
            QCOMPARE(draft.errorText(), QStringLiteral("This field is required"));
            // The language changes while the message is showing. errorText() has to give the new
            // language without another save, so a draft that stored the finished English sentence
            // would fail here.
            l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
            QCOMPARE(draft.errorText(), QStringLiteral("此项不能为空"));
            // Typing a name clears the message at once.
            QSignalSpy errors(&draft, &CompanyEditorDraft::errorChanged);
            draft.setName(QStringLiteral("N"));
            QVERIFY(draft.errorText().isEmpty());
            // The spy was set up after the failed save and the language switch, so the single
            // signal counted here belongs to setName alone.
            QCOMPARE(errors.count(), 1);
        }
    }

    void storeChoice_data() {
        // The preselected mode travels as an int so that -1 can stand for "nothing preselected";
        // the test then leaves the optional in the request unset.
        QTest::addColumn<int>("preselected");
        QTest::addColumn<bool>("keychain");
        QTest::addColumn<bool>("firstChoice");
        QTest::addColumn<bool>("startsOnSystem");
        QTest::addColumn<QString>("cancelLabel");
        // With nothing preselected the dialog starts on the local store even though the keychain
        // is available. The cancel label follows firstChoice: "Set later" here, "Cancel" in the
        // rows that change an earlier choice.
        QTest::newRow("first start") << -1 << true << true << false << QStringLiteral("Set later");
        QTest::newRow("change from system") << int(PasswordStorageMode::system) << true << false
                                            << true << QStringLiteral("Cancel");
        // The request still preselects the system store, but without a keychain the draft falls
        // back to local and shows its warning.
        QTest::newRow("system unavailable") << int(PasswordStorageMode::system) << false << false
                                            << false << QStringLiteral("Cancel");
    }
    void storeChoice() {
        QFETCH(int, preselected);
        QFETCH(bool, keychain);
        QFETCH(bool, firstChoice);
        QFETCH(bool, startsOnSystem);
        QFETCH(QString, cancelLabel);
        PasswordStorageChoiceRequest request;
        if (preselected >= 0)
            request.preselected = PasswordStorageMode(preselected);
        request.keychainAvailable = keychain;
        request.firstChoice = firstChoice;
        L10n l10n(nullptr);
        PasswordStorageChoiceDraft draft(request, &l10n);
        QCOMPARE(draft.systemSelected(), startsOnSystem);
        // One of the two options is selected from the start in every row, so the dialog has a
        // valid selection before the user touches it.
        QCOMPARE(draft.localSelected(), !startsOnSystem);
        QCOMPARE(draft.cancelLabel(), cancelLabel);
        QCOMPARE(draft.showsUnavailableWarning(), !keychain);
        // Selecting the system store without a keychain has no effect. In the "system unavailable"
        // row the draft starts on local, and the selection is still local after this call.
        draft.selectSystem();
        QCOMPARE(draft.selection(),
                 keychain ? PasswordStorageMode::system : PasswordStorageMode::local);
        draft.selectLocal();
        QCOMPARE(draft.selection(), PasswordStorageMode::local);
        // The title is read again after the switch: option texts follow the current language and
        // are not fixed when the draft is built.
        l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(draft.localOption().value(QStringLiteral("title")).toString(),
                 QStringLiteral("本地密码存储"));
    }

    // The draft is taken through three saves: the first with the fields untouched, the second with
    // a role of spaces, the third complete. Each save has to judge the fields afresh, so errors of
    // an earlier try disappear once their fields are filled.
    void newAccountDraft() {
        L10n l10n(nullptr);
        // The empty optional means that there is no account to edit, so the draft has to supply
        // the id, the secret reference and the colour itself.
        AccountEditorDraft draft(AccountEditorRequest{std::nullopt, PasswordStorageMode::system},
                                 &l10n);
        QCOMPARE(draft.property("entryPath").toString(), QStringLiteral("/"));
        // Save at once: the four empty fields are required, the entry path is not.
        QVERIFY(!draft.save());
        // Comparing string lists depends on the order, so the field names are listed
        // alphabetically, as keys() returns them here.
        QCOMPARE(draft.errors().keys(),
                 (QStringList{"department", "displayName", "role", "username"}));
        QCOMPARE(draft.errorOf(QStringLiteral("role")), QStringLiteral("This field is required"));
        // setProperty looks the property up by name at run time. A misspelt name would compile and
        // merely add a dynamic property to the object, leaving the real field empty and the next
        // save failing.
        for (const char *field : {"department", "displayName", "username"})
            draft.setProperty(field, QStringLiteral(" x "));
        // A required field is judged after trimming: three spaces count as empty, while " x " in
        // the other three passes.
        draft.setProperty("role", QStringLiteral("   "));
        QVERIFY(!draft.save());
        QCOMPARE(draft.errors().keys(), QStringList{QStringLiteral("role")});
        draft.setProperty("role", QStringLiteral(" Clerk "));
        QVERIFY(draft.save());
        const WorkspaceAccount &account = draft.result()->account;
        QVERIFY(account.id.startsWith(QLatin1String("account-")));
        QVERIFY(account.secretRef->startsWith(QLatin1String("vantrel/")));
        // The reference ends in the new account's own id, which ties the stored secret to this
        // account. An existing account keeps the reference it has, as accountPassword checks.
        QVERIFY(account.secretRef->endsWith(QLatin1Char('/') + account.id));
        QCOMPARE(account.role, QStringLiteral("Clerk"));
        QCOMPARE(account.color, kNewAccountColor);
        // The password is not among the required fields. A new account can be saved without one
        // and is then marked as having no credential.
        QVERIFY(!account.credentialConfigured);
        QVERIFY(draft.result()->password.isEmpty());
    }

    // An empty password keeps what the account had; any typed one, even spaces, is a password.
    void accountPassword_data() {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("configuredAfter");
        // Plain literals fit the QString columns because QTestData turns a const char pointer into
        // a QString, reading it as UTF-8. The rows amount to: configured afterwards if it was
        // configured before or anything was typed.
        QTest::newRow("kept") << true << "" << true;
        QTest::newRow("still none") << false << "" << false;
        QTest::newRow("typed on an unconfigured account") << false << "s3cret" << true;
        QTest::newRow("spaces count") << false << "  " << true;
    }
    void accountPassword() {
        QFETCH(bool, configured);
        QFETCH(QString, typed);
        QFETCH(bool, configuredAfter);
        L10n l10n(nullptr);
        const WorkspaceAccount stored = storedAccount("a", configured);
        // The stored account already passes every check, so the typed password is the single thing
        // that differs from one row to the next.
        AccountEditorDraft draft(AccountEditorRequest{stored, PasswordStorageMode::local}, &l10n);
        draft.setProperty("password", typed);
        QVERIFY(draft.save());
        QCOMPARE(draft.result()->account.credentialConfigured, configuredAfter);
        // The id and the secret reference survive the edit, whether or not a password was typed. A
        // changed reference would leave a password saved under the old one out of the account's
        // reach.
        QCOMPARE(draft.result()->account.secretRef, stored.secretRef);
        QCOMPARE(draft.result()->account.id, stored.id);
        // The password comes back next to the account, exactly as typed: the two spaces of the
        // last row are not trimmed, unlike the text fields.
        QCOMPARE(draft.result()->password, typed);
        // The label depends on editing an existing account, not on whether that account has a
        // password: the rows with an unconfigured account expect the same text.
        QCOMPARE(draft.passwordLabel(),
                 QStringLiteral("New password (leave blank to keep existing)"));
        l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(draft.storageTitle(), QStringLiteral("本地密码存储"));
    }

    // Ticking appends, unticking removes: the roles follow the order of ticking.
    void scenarioRoles_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QStringList>("roles");
        QTest::newRow("C, then A, then B")
            << QStringList() << QStringList{"c", "a", "b"} << QStringList{"c", "a", "b"};
        // Starting from a, b: the first toggle unticks "a" and leaves b, the second ticks it again
        // and appends it, giving b, a.
        QTest::newRow("A unticked and ticked again")
            << QStringList{"a", "b"} << QStringList{"a", "a"} << QStringList{"b", "a"};
        // "gone" is not among the project's accounts, so the user has no row to untick it with. It
        // keeps its place at the front through the edit and the save.
        QTest::newRow("a deleted account stays")
            << QStringList{"gone", "a"} << QStringList{"b"} << QStringList{"gone", "a", "b"};
    }
    void scenarioRoles() {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, toggles);
        QFETCH(QStringList, roles);
        L10n l10n(nullptr);
        std::optional<WorkspaceScenario> stored;
        // An empty list stands for a new scenario, so the request carries none and the draft falls
        // back to its own defaults.
        if (!existing.isEmpty()) {
            stored = WorkspaceScenario{};
            stored->id = QStringLiteral("scenario-1");
            stored->name = QStringLiteral("Review");
            stored->estimatedMinutes = 30;
            stored->environmentId = QStringLiteral("one");
            // The stored roles are not required and carry an override, the opposite of what the
            // checks after the save expect. That way a role copied over unchanged would be
            // noticed.
            for (const QString &id : existing)
                stored->roles.append(WorkspaceScenarioRole{id, false, QStringLiteral("/override")});
        }
        ScenarioEditorDraft draft(ScenarioEditorRequest{storedProject(), stored}, &l10n);
        // The list shows the project's own three accounts, also in the row where the scenario
        // refers to a deleted one.
        QCOMPARE(draft.accounts()->rowCount(), 3);
        // setAccountChecked takes the wanted state and does not flip the current one, so the
        // toggle is worked out here from the selection as it stands before each call.
        for (const QString &id : toggles)
            draft.setAccountChecked(id, !draft.selectedAccountIds().contains(id));
        draft.setProperty("name", QStringLiteral(" Review "));
        QVERIFY(draft.save());
        const WorkspaceScenario &saved = *draft.result();
        QCOMPARE(saved.accountIds(), roles);
        QCOMPARE(saved.name, QStringLiteral("Review"));
        // A save in the editor rebuilds the roles: overrides and the template's own
        // environment are not kept.
        for (const WorkspaceScenarioRole &role : saved.roles) {
            QVERIFY(role.required);
            QVERIFY(!role.entryPathOverride);
        }
        QVERIFY(!saved.environmentId);
        // The stored scenario keeps its 30 minutes; a new one takes the 15 that the editor starts
        // with.
        QCOMPARE(saved.estimatedMinutes, stored ? 30 : 15);
    }

    // Saving checks in two stages. Field errors come first and are reported under their fields;
    // the missing account is looked at once the fields have passed and is reported as a notice.
    // With both an empty name and no account, the user therefore sees the name error and no
    // notice.
    void scenarioChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<bool>("withAccount");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("notice");
        // "0" and "-5" are numbers but not greater than zero, and "abc" is not a number at all;
        // the three rows share one message.
        QTest::newRow("zero") << "Review"
                              << "0" << true << QStringList{"minutes"} << "";
        QTest::newRow("negative") << "Review"
                                  << "-5" << true << QStringList{"minutes"} << "";
        QTest::newRow("not a number") << "Review"
                                      << "abc" << true << QStringList{"minutes"} << "";
        QTest::newRow("no name") << "  "
                                 << "15" << true << QStringList{"name"} << "";
        QTest::newRow("no account, after the fields passed")
            << "Review"
            << "15" << false << QStringList() << "Select at least one account.";
        QTest::newRow("no account, fields first") << ""
                                                  << "15" << false << QStringList{"name"} << "";
    }
    void scenarioChecks() {
        QFETCH(QString, name);
        QFETCH(QString, minutes);
        QFETCH(bool, withAccount);
        QFETCH(QStringList, errors);
        QFETCH(QString, notice);
        L10n l10n(nullptr);
        ScenarioEditorDraft draft(ScenarioEditorRequest{storedProject(), std::nullopt}, &l10n);
        // The minutes are held as text, which is what lets a value such as "abc" reach the check
        // on saving instead of being lost while typing.
        QCOMPARE(draft.property("minutes").toString(), QStringLiteral("15"));
        QSignalSpy notices(&draft, &FormDraft::noticeRequested);
        draft.setProperty("name", name);
        draft.setProperty("minutes", minutes);
        if (withAccount)
            draft.setAccountChecked(QStringLiteral("a"), true);
        // No row here can be saved. What differs is whether the reason appears under a field or as
        // a notice.
        QVERIFY(!draft.save());
        QCOMPARE(draft.errors().keys(), errors);
        if (errors.contains(QStringLiteral("minutes")))
            QCOMPARE(draft.errorOf(QStringLiteral("minutes")),
                     QStringLiteral("Enter a number greater than zero"));
        QCOMPARE(notices.size(), notice.isEmpty() ? 0 : 1);
        // A spy keeps a list of arguments for each signal: the first "first" picks the signal, the
        // second its first argument, the text of the notice.
        if (!notice.isEmpty())
            QCOMPARE(notices.first().first().toString(), notice);
    }

    void newProjectDraft() {
        L10n l10n(nullptr);
        // The language is set before the draft is built because the first address gets its default
        // name then, in the language of that moment.
        l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        ProjectEditorDraft draft(ProjectEditorRequest{}, &l10n);
        QCOMPARE(draft.environmentDrafts().size(), 1);
        const ProjectEnvironmentDraft first = draft.environmentDrafts().first();
        QCOMPARE(first.name, QStringLiteral("甲方演示环境"));
        QCOMPARE(first.kind, EnvironmentKind::demo);
        QCOMPARE(first.loginPath, QStringLiteral("/login"));
        // A new project starts with one address, which is both the default and the open row, so
        // neither role is ever without an address to point to.
        QCOMPARE(draft.defaultEnvironmentId(), first.id);
        QCOMPARE(draft.expandedEnvironmentId(), first.id);
        QCOMPARE(draft.title(), QStringLiteral("新增项目"));
        // Addresses added at once still get ids of their own.
        draft.addEnvironment();
        draft.addEnvironment();
        const QStringList ids = idsOf(draft);
        // A set drops duplicates, so three entries mean three different ids. Two addresses added
        // one right after the other would share an id if it came from a coarse clock alone.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 3);
        // Adding an address opens it for editing but leaves the default where it was, on the first
        // one.
        QCOMPARE(draft.expandedEnvironmentId(), idsOf(draft).last());
        QCOMPARE(draft.defaultEnvironmentId(), first.id);

        draft.setProperty("name", QStringLiteral(" 新项目 "));
        // Both added addresses need a name before the save, since an empty one is an error. Their
        // base URLs stay as the draft made them.
        draft.setEnvironmentName(idsOf(draft).at(1), QStringLiteral("测试"));
        draft.setEnvironmentName(idsOf(draft).at(2), QStringLiteral("预发"));
        // A login path of spaces is trimmed to nothing. It is optional, so the save passes and the
        // project holds an empty login URL.
        draft.setEnvironmentLoginPath(idsOf(draft).at(2), QStringLiteral("  "));
        QVERIFY(draft.save());
        const WorkspaceProject &project = *draft.result()->project;
        QVERIFY(project.id().startsWith(QLatin1String("project-")));
        QCOMPARE(project.name(), QStringLiteral("新项目"));
        QCOMPARE(project.environments().size(), 3);
        QCOMPARE(project.environments().last().loginUrl, QString());
        QCOMPARE(project.defaultEnvironmentId(), std::optional(first.id));
        QVERIFY(!draft.result()->deleteRequested);
    }

    // Removing addresses: the only one stays, the default and the open row move on.
    void removeAddresses_data() {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("expandFirst");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("defaultAfter");
        QTest::addColumn<QString>("expandedAfter");
        QTest::addColumn<int>("notices");
        // The open row "one" is not touched by the removal and stays open. The default was the
        // removed "two" and passes to "one", the first address left.
        QTest::newRow("the default")
            << QStringList{"two"} << "one" << QStringList{"one", "three"} << "one"
            << "one" << 0;
        // The open row was the last one, so there is no row after it to take its place, and the
        // new last row "two" opens. The default is also "two" and does not change.
        QTest::newRow("the expanded last row")
            << QStringList{"three"} << "three" << QStringList{"one", "two"} << "two"
            << "two" << 0;
        // The row that moves up into the gap opens: with "two" gone, "three" takes its position.
        // The default goes to the first address instead, so the two end on different rows.
        QTest::newRow("the expanded middle row")
            << QStringList{"two"} << "two" << QStringList{"one", "three"} << "one"
            << "three" << 0;
        // Removing "one" leaves the default on "two"; removing "two" moves both the default and
        // the open row to "three". The third call would empty the project, so it is refused with
        // the one notice expected and "three" stays.
        QTest::newRow("down to the only one")
            << QStringList{"one", "two", "three"} << "one" << QStringList{"three"} << "three"
            << "three" << 1;
    }
    void removeAddresses() {
        QFETCH(QStringList, removed);
        QFETCH(QString, expandFirst);
        QFETCH(QStringList, left);
        QFETCH(QString, defaultAfter);
        QFETCH(QString, expandedAfter);
        QFETCH(int, notices);
        L10n l10n(nullptr);
        ProjectEditorDraft draft(ProjectEditorRequest{storedProject()}, &l10n);
        QCOMPARE(draft.defaultEnvironmentId(), QStringLiteral("two"));
        // A stored project opens on its first address, not on its default one.
        QCOMPARE(draft.expandedEnvironmentId(), QStringLiteral("one"));
        QSignalSpy noticeSpy(&draft, &FormDraft::noticeRequested);
        // In some rows "one" is already open when this is called and has to stay open: the call
        // opens a row and does not toggle it.
        draft.expandEnvironment(expandFirst);
        for (const QString &id : removed)
            draft.removeEnvironment(id);
        QCOMPARE(idsOf(draft), left);
        // The model behind the list and the drafts that get saved have to agree after each kind of
        // removal, or the dialog would show rows that no longer exist.
        QCOMPARE(draft.environments()->rowCount(), left.size());
        QCOMPARE(draft.defaultEnvironmentId(), defaultAfter);
        QCOMPARE(draft.expandedEnvironmentId(), expandedAfter);
        QCOMPARE(noticeSpy.size(), notices);
        if (notices)
            QCOMPARE(noticeSpy.first().first().toString(),
                     QStringLiteral("A project must keep at least one run address."));
    }

    // The name on an address's summary line follows what is typed, in the language shown.
    void addressSummaryName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("hint");
        QTest::newRow("a name, trimmed") << "  Staging  " << false << "Staging" << false;
        QTest::newRow("no name: the hint") << "" << false << "Address name" << true;
        QTest::newRow("spaces only: the hint, in Chinese") << "   " << true << "地址名称" << true;
    }
    void addressSummaryName() {
        QFETCH(QString, typed);
        QFETCH(bool, chinese);
        QFETCH(QString, shown);
        QFETCH(bool, hint);
        L10n l10n(nullptr);
        ProjectEditorDraft draft(ProjectEditorRequest{storedProject()}, &l10n);
        // Row 2 is the address "three". An index is valid as long as no rows are added or removed,
        // and this test does neither, so it can be reused after the changes below.
        const QModelIndex row = draft.environments()->index(2);
        QSignalSpy changes(draft.environments(), &QAbstractItemModel::dataChanged);
        draft.setEnvironmentName(QStringLiteral("three"), typed);
        l10n.setLanguage(chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english());
        // A view rereads a row when dataChanged tells it to. Without the signal the summary line
        // would keep the old name although the model already answers with the new one.
        QVERIFY(!changes.isEmpty());
        QCOMPARE(row.data(ProjectEnvironmentDrafts::SummaryNameRole).toString(), shown);
        // The hint flag lets a view tell the placeholder from a name somebody typed, even if the
        // typed name reads exactly like it.
        QCOMPARE(row.data(ProjectEnvironmentDrafts::SummaryNameIsHintRole).toBool(), hint);
    }

    // Save checks the visible fields, then every address: a failing collapsed one opens.
    void addressChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fieldError");
        QTest::addColumn<QString>("notice");
        const QString complete =
            QStringLiteral("Enter a complete URL such as https://demo.example.com");
        // Each failing row breaks one field and leaves the other valid, so the message has a
        // single possible source. The test relies on this when it picks the role to read.
        QTest::newRow("an empty name") << ""
                                       << "https://three.example"
                                       << "This field is required"
                                       << "This field is required";
        QTest::newRow("no scheme") << "three"
                                   << "three.example" << complete << complete;
        QTest::newRow("another scheme") << "three"
                                        << "ftp://three.example" << complete << complete;
        // Plain http, a numeric host and a port are accepted, so a server on the developer's own
        // machine can be used as an address.
        QTest::newRow("fine") << "three"
                              << "http://127.0.0.1:8080"
                              << ""
                              << "";
    }
    void addressChecks() {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, fieldError);
        QFETCH(QString, notice);
        L10n l10n(nullptr);
        ProjectEditorDraft draft(ProjectEditorRequest{storedProject()}, &l10n);
        draft.setEnvironmentName(QStringLiteral("three"), name);
        draft.setEnvironmentBaseUrl(QStringLiteral("three"), url);
        QSignalSpy noticeSpy(&draft, &FormDraft::noticeRequested);
        // "three" is collapsed: its fields are not on screen when Save is pressed.
        QCOMPARE(draft.save(), notice.isEmpty());
        QCOMPARE(noticeSpy.size(), notice.isEmpty() ? 0 : 1);
        if (notice.isEmpty()) {
            QCOMPARE(draft.result()->project->environments().last().baseUrl, url);
            return;
        }
        QCOMPARE(noticeSpy.first().first().toString(), notice);
        // The project opened on "one". The failed save moves the open row to the address at fault,
        // so that the message under its field can be seen.
        QCOMPARE(draft.expandedEnvironmentId(), QStringLiteral("three"));
        const QModelIndex row = draft.environments()->index(2);
        const int role = name.isEmpty() ? ProjectEnvironmentDrafts::NameErrorRole
                                        : ProjectEnvironmentDrafts::BaseUrlErrorRole;
        QCOMPARE(row.data(role).toString(), fieldError);
        // A failed save leaves no result, so a caller cannot pick up a project whose address did
        // not pass.
        QVERIFY(!draft.result());
    }

    // The project editor's base URL and login path and the account editor's entry path, each
    // checked under its field when Save is pressed; a collapsed address that fails opens with
    // the message of its first failing field as a notice.
    void addressFields_data() { test::addAddressRows(); }
    // The rows are shared and say for each text whether it passes as a base URL and whether it
    // passes as a path. Each text is then tried in three roles, with a new draft for each, so an
    // error from one try cannot reach the next.
    void addressFields() {
        QFETCH(QString, text);
        QFETCH(bool, baseUrl);
        QFETCH(bool, path);
        const AppLanguage chinese(QStringLiteral("zh_CN"));
        const QString pathMessage = QStringLiteral(
            "Use a path such as /login, or an address that starts with http:// or https://.");
        const QString pathMessageZh =
            QStringLiteral("请填写 /login 这样的路径，或以 http:// 或 https:// 开头的地址。");
        const QString urlMessageText =
            QStringLiteral("Enter a complete URL such as https://demo.example.com");
        L10n l10n(nullptr);

        // As a base URL, with a login path that passes.
        {
            ProjectEditorDraft draft(ProjectEditorRequest{storedProject()}, &l10n);
            const QString id = QStringLiteral("one");
            draft.setEnvironmentBaseUrl(id, text);
            // The rest of the stored project is valid, so the save depends on this text alone. An
            // error stays with its own field: the login path below has none, even when the base
            // URL fails.
            QCOMPARE(draft.save(), baseUrl);
            const QModelIndex row = draft.environments()->index(0);
            QCOMPARE(row.data(ProjectEnvironmentDrafts::BaseUrlErrorRole).toString(),
                     baseUrl ? QString() : urlMessageText);
            QCOMPARE(row.data(ProjectEnvironmentDrafts::LoginPathErrorRole).toString(), QString());
        }
        // As the login path of the open address and of a collapsed one.
        for (const char *id : {"one", "three"}) {
            ProjectEditorDraft draft(ProjectEditorRequest{storedProject()}, &l10n);
            QSignalSpy notices(&draft, &FormDraft::noticeRequested);
            draft.setEnvironmentLoginPath(QString::fromLatin1(id), text);
            QCOMPARE(draft.save(), path);
            // The condition reads as (path passes or the address is "one") ? 0 : 1. A bad path in
            // "one" needs no notice because that row is open and shows the message itself; the
            // same path in the collapsed "three" gives one.
            QCOMPARE(notices.size(), path || QLatin1String(id) == QLatin1String("one") ? 0 : 1);
            if (path) {
                QCOMPARE(
                    draft.result()->project->environmentById(QString::fromLatin1(id))->loginUrl,
                    text);
                continue;
            }
            QCOMPARE(draft.expandedEnvironmentId(), QString::fromLatin1(id));
            const QModelIndex row =
                draft.environments()->index(QLatin1String(id) == QLatin1String("one") ? 0 : 2);
            QCOMPARE(row.data(ProjectEnvironmentDrafts::LoginPathErrorRole).toString(),
                     pathMessage);
            // The same message can be read through the model's role for a view and by address id
            // and field name. Both have to agree.
            QCOMPARE(draft.environmentError(QString::fromLatin1(id), "loginPath"), pathMessage);
            if (!notices.isEmpty())
                QCOMPARE(notices.first().first().toString(), pathMessage);
            l10n.setLanguage(chinese);
            QCOMPARE(row.data(ProjectEnvironmentDrafts::LoginPathErrorRole).toString(),
                     pathMessageZh);
            // The L10n is shared by the whole test, so it goes back to English here. Otherwise the
            // next address and the entry path below would be compared with English texts while the
            // draft answers in Chinese.
            l10n.setLanguage(AppLanguage::english());
        }
        // As an entry path, which is also required.
        {
            AccountEditorDraft draft(
                AccountEditorRequest{storedAccount("a", true), PasswordStorageMode::system}, &l10n);
            draft.setProperty("entryPath", text);
            // A login path may be empty but an entry path may not, so a row that counts empty text
            // as a valid path still has to fail here.
            const bool saved = path && !text.isEmpty();
            QCOMPARE(draft.save(), saved);
            // Empty text gets the message for a required field and anything else that fails gets
            // the one about the form of a path, so the user is told what is actually wrong.
            const QString expected = saved            ? QString()
                                     : text.isEmpty() ? QStringLiteral("This field is required")
                                                      : pathMessage;
            QCOMPARE(draft.errorOf(QStringLiteral("entryPath")), expected);
            if (saved) {
                QCOMPARE(draft.result()->account.entryPath, text);
            } else if (!text.isEmpty()) {
                l10n.setLanguage(chinese);
                QCOMPARE(draft.errorOf(QStringLiteral("entryPath")), pathMessageZh);
                l10n.setLanguage(AppLanguage::english());
            }
        }
    }

    void passwordSection_data() {
        QTest::addColumn<int>("global");
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("warns");
        const int system = int(PasswordStorageMode::system);
        const int local = int(PasswordStorageMode::local);
        // The store in use is the project's own choice, or the global one when it follows that.
        // The warning depends on the store in use: global system with "local" for the project
        // warns, global local with "system" does not. The beginning of the status tells whether
        // the project follows the global setting.
        QTest::newRow("following the keychain")
            << system << "followGlobal"
            << "Using global default: OS credential store" << false;
        QTest::newRow("following the local file") << local << "followGlobal"
                                                  << "Using global default: Local storage" << true;
        QTest::newRow("local for this project") << system << "local"
                                                << "Currently used: Local storage" << true;
        QTest::newRow("keychain for this project")
            << local << "system"
            << "Currently used: OS credential store" << false;
    }
    void passwordSection() {
        QFETCH(int, global);
        QFETCH(QString, preference);
        QFETCH(QString, status);
        QFETCH(bool, warns);
        L10n l10n(nullptr);
        ProjectEditorRequest request;
        request.project = storedProject();
        request.globalStorage = PasswordStorageMode(global);
        ProjectEditorDraft draft(request, &l10n);
        draft.choosePreference(preference);
        QCOMPARE(draft.storageStatus(), status);
        QCOMPARE(!draft.storageWarning().isEmpty(), warns);
        // The note counts the configured accounts, "a" and "b", and is the same for every row,
        // including those where the choice leaves the project on the store it already used.
        QCOMPARE(draft.storageMigrationNote(),
                 QStringLiteral("This project has 2 saved passwords. Vantrel will migrate them "
                                "before deleting the old copies."));
        QVERIFY(draft.save());
        // The preference goes in as text and is turned back into text from the saved project, so a
        // name that the two directions read differently would show up here.
        QCOMPARE(toName(draft.result()->project->passwordStoragePreference()), preference);
    }

    void migrationSentence_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("oneProject");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("one project")
            << false << true
            << "Move 3 passwords for “Alpha” from “OS credential store” to “Local storage”.";
        QTest::newRow("global")
            << false << false
            << "Move 3 passwords in 2 projects that follow the global setting from “OS "
               "credential store” to “Local storage”.";
        QTest::newRow("one project, Chinese")
            << true << true << "将“Alpha”的 3 个密码从“系统凭据库”迁移到“本地存储”。";
        QTest::newRow("global, Chinese")
            << true << false
            << "将 2 个跟随全局设置的项目、共 3 个密码从“系统凭据库”迁移到“本地存储”。";
    }
    void migrationSentence() {
        QFETCH(bool, chinese);
        QFETCH(bool, oneProject);
        QFETCH(QString, sentence);
        L10n l10n(nullptr);
        if (chinese)
            l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        // The stores are left at the request's defaults, and the expected sentences show which
        // these are: from the system store to the local one.
        PasswordMigrationRequest request;
        request.passwordCount = 3;
        // A project name makes the sentence speak of that one project; without it the sentence
        // gives the number of projects that follow the global setting.
        if (oneProject)
            request.projectName = QStringLiteral("Alpha");
        else
            request.projectCount = 2;
        PasswordMigrationDraft draft(request, &l10n);
        QCOMPARE(draft.sentence(), sentence);
        // A move to the local file waits for the risk statement.
        QVERIFY(!draft.canConfirm());
        draft.setProperty("riskAccepted", true);
        QVERIFY(draft.canConfirm());
        request.to = PasswordStorageMode::system;
        // A new draft is needed because the first one already has the risk accepted. Towards the
        // system store the move can be confirmed at once, without that step.
        QVERIFY(PasswordMigrationDraft(request, &l10n).canConfirm());
    }

    void leftoverWindowsSentence_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("one role") << false << QStringList{"Approver"}
                                  << "The window of Approver from an earlier start is still open.";
        // English puts commas between the names and "and" before the last. The markup in the third
        // name has to come out character for character, neither escaped nor removed by the draft.
        QTest::newRow("three roles")
            << false << QStringList{"Approver", "Clerk", "<b>Lead</b>"}
            << "The windows of Approver, Clerk and <b>Lead</b> from an earlier start are still "
               "open.";
        QTest::newRow("one role, Chinese")
            << true << QStringList{"审批人"} << "上次启动的「审批人」窗口仍未关闭。";
        // Chinese puts each name in its own brackets and joins them with the enumeration comma,
        // with no word for "and". Names are not translated, so "Clerk" stays as it is.
        QTest::newRow("two roles, Chinese") << true << QStringList{"审批人", "Clerk"}
                                            << "上次启动的「审批人」、「Clerk」窗口仍未关闭。";
    }
    void leftoverWindowsSentence() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, roles);
        QFETCH(QString, sentence);
        L10n l10n(nullptr);
        LeftoverBrowserConfirmationDraft draft(roles, &l10n);
        QSignalSpy texts(&draft, &LeftoverBrowserConfirmationDraft::textsChanged);
        if (chinese)
            l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        // One language switch gives one signal, and with no switch there is none. The draft was
        // built in English, so the Chinese sentence read next shows that the text follows the
        // language.
        QCOMPARE(texts.count(), chinese ? 1 : 0);
        QCOMPARE(draft.windowsText(), sentence);
    }
};

// Provides main(), which creates the application object before running the tests. The class with
// Q_OBJECT is defined in a .cpp, so its moc output has to be included after it; without that the
// program would not link.
QTEST_MAIN(DialogDraftsTest)
#include "dialog_drafts_test.moc"
