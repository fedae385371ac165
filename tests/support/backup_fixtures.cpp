/*
 * Builds one fixed project by hand, from the inside out: environments and accounts first, then a
 * scenario that names the accounts, then a stopped run that refers to all of them. The payload
 * function wraps this catalog with a constant creation time, so repeated calls give equal content.
 * The records are linked only by id strings, so an id changed in one place has to change in the
 * others too.
 */
#include "support/backup_fixtures.h"

namespace vantrel::test {

// The committed backup files hold these exact values. After an edit here they no longer match
// until they are written again.
WorkspaceCatalogSnapshot chineseBackupCatalog() {
    const QList<WorkspaceEnvironment> environments = {
        {QStringLiteral("environment-1"), QStringLiteral("测试环境"), EnvironmentKind::test,
         QStringLiteral("https://test.example.cn"), QStringLiteral("/login")},
        {QStringLiteral("environment-2"), QStringLiteral("演示环境"), EnvironmentKind::demo,
         QStringLiteral("https://demo.example.cn/app/"), QStringLiteral("")},
    };
    WorkspaceAccount finance;
    finance.id = QStringLiteral("account-1");
    finance.department = QStringLiteral("财务部");
    finance.role = QStringLiteral("财务主管");
    finance.displayName = QStringLiteral("王小明");
    finance.color = 0xFF2783F3;
    finance.entryPath = QStringLiteral("/finance/审批");
    finance.username = QStringLiteral("wang.xiaoming");
    WorkspaceAccount hiring;
    hiring.id = QStringLiteral("account-2");
    hiring.department = QStringLiteral("人事部");
    hiring.role = QStringLiteral("招聘专员");
    hiring.displayName = QStringLiteral("李华");
    hiring.color = 0xFFE05252;
    hiring.entryPath = QStringLiteral("/hr");
    hiring.username = QStringLiteral("li.hua");
    hiring.allowSharedLease = true;

    WorkspaceScenario purchase;
    purchase.id = QStringLiteral("scenario-1");
    purchase.name = QStringLiteral("采购审批流程");
    purchase.description = QStringLiteral("从申请到付款的完整演示。");
    // One role leaves the optional last value unset and the other fills it with a path containing
    // Chinese characters, so both states occur in the payload.
    purchase.roles = {{QStringLiteral("account-1"), true, std::nullopt},
                      {QStringLiteral("account-2"), false, QStringLiteral("/hr/入职")}};
    purchase.estimatedMinutes = 25;

    WorkspaceRunInstance run;
    run.id = QStringLiteral("instance-1700000000000");
    // Copied from the scenario, so the run cannot drift from it; the scenario has to be filled in
    // first.
    run.scenarioId = purchase.id;
    run.scenarioName = purchase.name;
    run.environmentId = QStringLiteral("environment-1");
    run.accountIds = {QStringLiteral("account-1"), QStringLiteral("account-2")};
    run.status = RunInstanceStatus::stopped;
    // The parse result is dereferenced directly, so the literal must stay a valid date and time.
    run.startedAt = *WorkspaceDateTime::parse(QStringLiteral("2026-03-01T14:30:00.250"));
    // 754,000,000 microseconds are 754 seconds, or 12 minutes 34 seconds.
    run.duration = Microseconds(754000000);
    run.processId = 0;
    run.ownedByApp = false;
    // Line breaks, Chinese text and an emoji put both escaping and multi-byte characters into the
    // payload.
    run.notes = QStringLiteral("## 演示笔记\n- 第一步：提交申请\n- 第二步：审批 ✅");

    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = QStringLiteral("奥博伦德科技");
    catalog.defaultPasswordStorage = PasswordStorageMode::local;
    catalog.projects = {WorkspaceProject(
        QStringLiteral("project-1"), QStringLiteral("智慧园区演示"),
        QStringLiteral("面向客户的园区管理系统演示"), environments, {finance, hiring}, {purchase},
        QStringLiteral("environment-2"), ProjectPasswordStoragePreference::local, {run})};
    return catalog;
}

// Takes the time from the header's constant rather than the clock, so that it can be compared with
// the committed files.
WorkspaceBackupPayload chineseBackupPayload() {
    return WorkspaceBackupPayload{
        .createdAt = *WorkspaceDateTime::parse(QString::fromLatin1(kBackupFixtureCreatedAt)),
        .purpose = WorkspaceBackupPurpose::personal,
        .locale = QStringLiteral("zh"),
        .catalog = chineseBackupCatalog(),
    };
}

} // namespace vantrel::test
