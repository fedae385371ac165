// What the workspace accepts as an address: a base URL must be a web address (http or https,
// with a host); a login URL or an entry path may also be a path on the base URL's host.

#include "features/workspace/domain/web_address.h"

#include <QTest>

using namespace vantrel;

// Two table-driven tests: Qt Test calls each slot once per row of the `_data` slot that shares its
// name, so a new case needs only a new row. The first table checks the verdicts of both predicates
// on a text; the second takes accepted texts further and checks the full address they resolve to.
class WebAddressTest : public QObject {
    Q_OBJECT

private slots:
    void addresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("web");
        // No row sets `web` without `pathOrWeb`: whatever passes as a web address must pass the
        // wider rule too.
        QTest::addColumn<bool>("pathOrWeb");
        QTest::newRow("an absolute path") << "/login" << false << true;
        QTest::newRow("a relative path") << "login" << false << true;
        QTest::newRow("a dot path with a query") << "./a?b" << false << true;
        QTest::newRow("a query alone") << "?next=1" << false << true;
        QTest::newRow("a fragment alone") << "#top" << false << true;
        QTest::newRow("empty: the base itself") << "" << false << true;
        QTest::newRow("spaces only") << "   " << false << true;
        QTest::newRow("https with a path") << "https://x.example/login" << true << true;
        QTest::newRow("http with a port") << "http://127.0.0.1:8080" << true << true;
        QTest::newRow("upper-case scheme and host") << "HTTPS://X.EXAMPLE" << true << true;
        QTest::newRow("an IPv6 host") << "http://[::1]:3000/" << true << true;
        QTest::newRow("surrounding spaces") << "  https://x.example  " << true << true;
        QTest::newRow("a local file") << "file:///etc/hostname" << false << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false << false;
        QTest::newRow("inline data") << "data:text/html,x" << false << false;
        // A reference starting with two slashes names a host and borrows only the scheme, so
        // against an https base this would lead to other.example. A leading slash alone is
        // therefore not enough to call a text a path.
        QTest::newRow("another host without a scheme") << "//other.example/x" << false << false;
        QTest::newRow("another host after spaces") << "  //other.example/x" << false << false;
        QTest::newRow("three slashes") << "///other.example" << false << false;
        QTest::newRow("ftp") << "ftp://x.example/" << false << false;
        QTest::newRow("https without a host") << "https://" << false << false;
        QTest::newRow("https with an empty host") << "https:///x" << false << false;
        QTest::newRow("https without slashes") << "https:other.example" << false << false;
        // Ports are 16-bit, so 65535 is the highest; 99999 fails although scheme and host are
        // fine.
        QTest::newRow("a port out of range") << "http://x.example:99999/" << false << false;
    }
    void addresses() {
        QFETCH(QString, text);
        QFETCH(bool, web);
        QFETCH(bool, pathOrWeb);
        // A failed QCOMPARE leaves the function, so the second predicate is not checked for that
        // row.
        QCOMPARE(isWebAddress(text), web);
        QCOMPARE(isPathOrWebAddress(text), pathOrWeb);
    }

    // Every reference the rule takes as a path stays on the base URL's host once resolved.
    void pathsStayOnTheBaseHost_data() {
        QTest::addColumn<QString>("entryPath");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("root") << "/"
                              << "https://base.example/";
        QTest::newRow("absolute path") << "/login"
                                       << "https://base.example/login";
        // The base path ends in a slash, so "login" is added below /app/. With a base of /app it
        // would replace that last segment and give /login.
        QTest::newRow("relative path") << "login"
                                       << "https://base.example/app/login";
        QTest::newRow("dot path and query") << "./a?b"
                                            << "https://base.example/app/a?b";
        QTest::newRow("empty") << ""
                               << "https://base.example/app/";
        // The text holds a single backslash. Browsers read a backslash in an http or https address
        // as a slash, which would make this //other.example/x; encoded as %5C it stays part of the
        // path.
        QTest::newRow("a backslash before the host") << "/\\other.example/x"
                                                     << "https://base.example/%5Cother.example/x";
        // Browsers drop tabs from an address, which would join the two slashes into a host prefix;
        // %09 keeps them apart.
        QTest::newRow("a tab between the slashes") << "/\t/other.example/x"
                                                   << "https://base.example/%09/other.example/x";
        QTest::newRow("an absolute address replaces the base") << "https://x.example/login"
                                                               << "https://x.example/login";
    }
    void pathsStayOnTheBaseHost() {
        QFETCH(QString, entryPath);
        QFETCH(QString, resolved);
        // Checked first, so a row the rule refuses fails here and is never resolved.
        QVERIFY(isPathOrWebAddress(entryPath));
        QCOMPARE(resolvedEntryAddress(QStringLiteral("https://base.example/app/"), entryPath),
                 resolved);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(WebAddressTest)
#include "web_address_test.moc"
