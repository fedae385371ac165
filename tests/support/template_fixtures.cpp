/*
 * Builds one fixed project in code and reads committed text files for comparison. templateProject
 * gives the same accounts, scenarios and environment on each call, so output made from it can be
 * compared with a file that testDataText returns. Neither function keeps state, but testDataText
 * depends on the directory that testDataDirectory reports.
 */
#include "support/template_fixtures.h"

#include "support/test_support.h"

#include <QFile>

namespace vantrel::test {

WorkspaceProject templateProject() {
    WorkspaceAccount finance;
    finance.id = QStringLiteral("a1");
    finance.department = QStringLiteral("财务部");
    finance.role = QStringLiteral("财务主管");
    finance.displayName = QStringLiteral("王小明");
    finance.color = 0xFF2783F3;
    finance.entryPath = QStringLiteral("/finance");
    finance.username = QStringLiteral("wang");
    finance.secretRef = QStringLiteral("vantrel/project-1/a1");
    finance.credentialConfigured = true;
    WorkspaceAccount sales;
    sales.id = QStringLiteral("a2");
    sales.department = QStringLiteral("Sales");
    sales.role = QStringLiteral("Lead");
    sales.displayName = QStringLiteral("Li \"Quote\"");
    // The top byte is zero here and FF in the first account's colour, so both forms of the value
    // are covered.
    sales.color = 0x0000ABCD;
    sales.entryPath = QStringLiteral("/");
    sales.username = QStringLiteral("li");
    sales.allowSharedLease = true;

    WorkspaceScenario purchase;
    purchase.id = QStringLiteral("s1");
    purchase.name = QStringLiteral("采购审批");
    purchase.description = QStringLiteral("从申请到付款");
    // The ids must match those of the accounts above. One role carries a path and the other none,
    // which covers both states of the optional.
    purchase.roles = {{QStringLiteral("a1"), false, QStringLiteral("/override")},
                      {QStringLiteral("a2"), true, std::nullopt}};
    purchase.estimatedMinutes = 25;
    purchase.environmentId = QStringLiteral("e1");
    WorkspaceScenario quick;
    quick.id = QStringLiteral("s2");
    quick.name = QStringLiteral("Quick look");
    quick.roles = {{QStringLiteral("a2"), true, std::nullopt}};
    quick.estimatedMinutes = 5;

    const WorkspaceEnvironment environment{
        QStringLiteral("e1"), QStringLiteral("Test"), EnvironmentKind::test,
        QStringLiteral("https://test.example"), QStringLiteral("/login")};
    return WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("智慧园区"), QString(),
                            {environment}, {finance, sales}, {purchase, quick});
}

QString testDataText(const QString &fileName) {
    QFile file(testDataDirectory() + QLatin1Char('/') + fileName);
    // qFatal ends the whole test process, so an unreadable file cannot pass for empty text.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data file %s", qPrintable(fileName));
    return QString::fromUtf8(file.readAll());
}

} // namespace vantrel::test
