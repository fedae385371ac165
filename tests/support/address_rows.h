#pragma once

// The addresses every place that takes one is tried with: the columns "text", "baseUrl" (passes
// as a base URL) and "path" (passes as a login URL and as an entry path).

#include <QString>
#include <QTest>

namespace vantrel::test {

inline void addAddressRows() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("baseUrl");
    QTest::addColumn<bool>("path");
    QTest::newRow("/login") << "/login" << false << true;
    QTest::newRow("login") << "login" << false << true;
    QTest::newRow("./a?b") << "./a?b" << false << true;
    QTest::newRow("https with a path") << "https://x.example/login" << true << true;
    QTest::newRow("http with a port") << "http://127.0.0.1:8080" << true << true;
    QTest::newRow("empty") << "" << false << true;
    QTest::newRow("a local file") << "file:///etc/hostname" << false << false;
    QTest::newRow("a script") << "javascript:alert(1)" << false << false;
    QTest::newRow("inline data") << "data:text/html,x" << false << false;
    QTest::newRow("another host without a scheme") << "//other.example/x" << false << false;
    QTest::newRow("ftp") << "ftp://x.example/" << false << false;
    QTest::newRow("https without a host") << "https://" << false << false;
}

} // namespace vantrel::test
