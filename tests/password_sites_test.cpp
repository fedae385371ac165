// Where a stored password may be filled, and which change of a project moves an account to
// another site: the origins of every environment's base URL, login URL and entry address.

#include "features/workspace/data/storage/password_sites.h"

#include <QTest>

#include <functional>

using namespace vantrel;

namespace {

using Edit = std::function<void(QList<WorkspaceEnvironment> &, QList<WorkspaceAccount> &)>;

// The id doubles as the name. The default login URL is a path, so it adds no origin beyond that of
// the base URL.
WorkspaceEnvironment environment(const QString &id, const QString &baseUrl,
                                 const QString &loginUrl = QStringLiteral("/login")) {
    return {id, id, EnvironmentKind::demo, baseUrl, loginUrl};
}

WorkspaceAccount account(const QString &id, bool stored, const QString &entryPath = "/") {
    WorkspaceAccount result;
    result.id = id;
    result.displayName = id;
    result.entryPath = entryPath;
    // The reference and the flag are set together, as they are for a password that has been
    // stored. Without them the account has nothing to fill.
    if (stored) {
        result.secretRef = QStringLiteral("vantrel/p/") + id;
        result.credentialConfigured = true;
    }
    return result;
}

// Project p: one environment on app.example; a1 and a2 with stored passwords, a3 without.
WorkspaceProject project(const Edit &edit = {}) {
    // The base URL has a path of its own and a2 enters by a relative one, so the tests also cover
    // addresses that differ without leaving the origin.
    QList<WorkspaceEnvironment> environments{environment("e1", "https://app.example/base/")};
    QList<WorkspaceAccount> accounts{account("a1", true), account("a2", true, "desk"),
                                     account("a3", false)};
    // An empty function means no change; calling it would throw. The edit works on the lists
    // before the project is built from them, so two calls give independent projects.
    if (edit)
        edit(environments, accounts);
    return WorkspaceProject("p", "P", "", environments, accounts, {});
}

} // namespace

// Lets a data column hold the function. The macro has to stand outside every namespace and before
// the first use of the type in a column.
Q_DECLARE_METATYPE(Edit)

class PasswordSitesTest : public QObject {
    Q_OBJECT

private slots:
    void fillOrigins_data() {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("loginUrl");
        QTest::addColumn<QString>("entryPath");
        QTest::addColumn<QStringList>("origins");
        QTest::newRow("paths") << "https://app.example/base/"
                               << "/login"
                               << "desk" << QStringList{"https://app.example"};
        // The port is part of the origin, and the empty login URL adds nothing to the set.
        QTest::newRow("a port") << "http://127.0.0.1:9/"
                                << ""
                                << "/" << QStringList{"http://127.0.0.1:9"};
        QTest::newRow("a login address of its own")
            << "https://app.example"
            << "https://sso.example/login"
            << "/" << QStringList{"https://app.example", "https://sso.example"};
        // The entry address is a full one here, so it brings its own origin, port included, and is
        // not resolved against the base URL.
        QTest::newRow("an entry address of its own")
            << "https://app.example"
            << "/login"
            << "https://other.example:8443/desk"
            << QStringList{"https://app.example", "https://other.example:8443"};
    }
    void fillOrigins() {
        QFETCH(QString, baseUrl);
        QFETCH(QString, loginUrl);
        QFETCH(QString, entryPath);
        QFETCH(QStringList, origins);
        const WorkspaceProject p("p", "P", "", {environment("e1", baseUrl, loginUrl)},
                                 {account("a1", true, entryPath)}, {});
        // Sets are compared, so order does not count and equal origins fall together: in the first
        // row the base, login and entry addresses share a single one.
        QCOMPARE(passwordFillOrigins(p, p.accounts().first()),
                 QSet<QString>(origins.cbegin(), origins.cend()));
    }

    void movedAccounts_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("moved");
        QTest::newRow("nothing changes") << Edit() << QStringList();
        // The path climbs out of the base folder and adds a query, yet scheme, host and port stay
        // the same.
        QTest::newRow("another page of the same site")
            << Edit([](auto &, auto &a) { a[0].entryPath = "../other?x=1"; }) << QStringList();
        QTest::newRow("an entry address on another site")
            << Edit([](auto &, auto &a) { a[0].entryPath = "https://other.example/"; })
            << QStringList{"a1"};
        // The third account, a3, has no stored password, so there is nothing that could end up on
        // another site.
        QTest::newRow("an account without a stored password")
            << Edit([](auto &, auto &a) { a[2].entryPath = "https://other.example/"; })
            << QStringList();
        // Both entry paths are relative and follow the base URL, so one edit moves every account
        // with a password. a3 is left out here too.
        QTest::newRow("the base URL on another site")
            << Edit([](auto &e, auto &) { e[0].baseUrl = "https://other.example/"; })
            << QStringList{"a1", "a2"};
        // The scheme belongs to the origin, so going from https to http counts as another site
        // although host and path are the same.
        QTest::newRow("the same host on another scheme")
            << Edit([](auto &e, auto &) { e[0].baseUrl = "http://app.example/base/"; })
            << QStringList{"a1", "a2"};
        QTest::newRow("an environment added on the same site")
            << Edit([](auto &e, auto &) { e.append(environment("e2", "https://app.example/x")); })
            << QStringList();
        // The old origin is still there, but a new one is enough: the passwords could now be
        // filled in a place they were not given for.
        QTest::newRow("an environment added on another site")
            << Edit([](auto &e, auto &) { e.append(environment("e2", "https://other.example")); })
            << QStringList{"a1", "a2"};
        // Removing an environment narrows the set of origins and adds none, so no account moves.
        QTest::newRow("an environment removed")
            << Edit([](auto &e, auto &) { e.clear(); }) << QStringList();
        // a1 is gone afterwards, and a4 has no earlier state to compare with, so neither is
        // reported, although a4 enters on another site.
        QTest::newRow("an account removed and one added") << Edit([](auto &, auto &a) {
            a.removeFirst();
            a.append(account("a4", true, "https://other.example/"));
        }) << QStringList();
    }
    void movedAccounts() {
        QFETCH(Edit, edit);
        QFETCH(QStringList, moved);
        // The project before the change comes first. The ids are compared as a list, so their
        // order counts as well: a1 before a2.
        QCOMPARE(accountsOnAnotherSite(project(), project(edit)), moved);
    }

    // A project without any address fills a password nowhere: the first address is a site the
    // password was not given for.
    void aFirstAddressMovesEveryStoredPassword() {
        // The reverse of the row that removes the environment: there the set of origins shrinks to
        // nothing, here it grows from nothing.
        const WorkspaceProject none = project([](auto &e, auto &) { e.clear(); });
        QCOMPARE(accountsOnAnotherSite(none, project()), (QStringList{"a1", "a2"}));
    }

    void forgottenPasswordsKeepTheirReferences() {
        // Only a1 is named, so a2 has to keep its mark. The reference of a1 stays as it was while
        // the mark that says a password is configured goes.
        const WorkspaceProject p = withoutPasswords(project(), {"a1"});
        QVERIFY(!p.accountById("a1")->credentialConfigured);
        QCOMPARE(p.accountById("a1")->secretRef, QStringLiteral("vantrel/p/a1"));
        QVERIFY(p.accountById("a2")->credentialConfigured);
    }
};

// Nothing here draws, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(PasswordSitesTest)
#include "password_sites_test.moc"
