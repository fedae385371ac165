#include "scenario_page_texts.h"

#include "workspace_shell_texts.h"

namespace vantrel {

QVariantMap scenarioPageLabels(const AppLocalizations &l10n) {
    const auto pick = [&l10n](const char *english, const char *chinese) {
        return QVariant(l10n.pick(QString::fromUtf8(english), QString::fromUtf8(chinese)));
    };
    return {
        {QStringLiteral("title"), pick("Demo templates", "演示模板")},
        {QStringLiteral("importLabel"), pick("AI template import", "AI 模板导入")},
        {QStringLiteral("newLabel"), pick("New template", "新增模板")},
        {QStringLiteral("selectAllTip"), pick("Select all deletable templates", "选择全部可删除模板")},
        {QStringLiteral("scenarioHeader"), pick("Scenario", "场景名称")},
        {QStringLiteral("environmentHeader"), pick("Environment", "环境")},
        {QStringLiteral("rolesHeader"), pick("Roles", "角色数量")},
        {QStringLiteral("statusHeader"), pick("Status", "状态")},
        {QStringLiteral("actionsHeader"), pick("Actions", "操作")},
        {QStringLiteral("editLabel"), pick("Edit template", "编辑模板")},
        {QStringLiteral("deleteLabel"), pick("Delete template", "删除模板")},
        {QStringLiteral("startLabel"), pick("Start demo scenario", "启动演示场景")},
        {QStringLiteral("rolesTip"), pick("View all participating roles", "查看全部参与角色")},
        {QStringLiteral("detailTitle"), pick("Scenario inspector", "运行检查器")},
        {QStringLiteral("noScenario"), pick("Select a business scenario", "选择一个业务场景")},
        {QStringLiteral("informationTitle"), pick("Scenario information", "场景信息")},
        {QStringLiteral("accountsTitle"), pick("Accounts launched together", "同时启动的账号")},
        {QStringLiteral("environmentFact"), pick("Run environment", "运行环境")},
        {QStringLiteral("rolesFact"), pick("Roles", "角色数量")},
        {QStringLiteral("durationFact"), pick("Estimated duration", "预计时长")},
    };
}

QString deleteSelectedScenariosLabel(const AppLocalizations &l10n, qsizetype count) {
    return l10n.pick(QStringLiteral("Delete selected (%1)").arg(count),
                     QStringLiteral("删除已选（%1）").arg(count));
}

QString scenarioPageSubtitle(const AppLocalizations &l10n, qsizetype scenarioCount,
                             qsizetype accountCount) {
    return scenarioCountText(l10n, scenarioCount) + QStringLiteral(" · ") +
           roleCountText(l10n, accountCount);
}

QString scenarioStatusText(const AppLocalizations &l10n, bool active) {
    return active ? l10n.pick(QStringLiteral("Running"), QStringLiteral("运行中"))
                  : l10n.pick(QStringLiteral("Ready"), QStringLiteral("可运行"));
}

StatusColors scenarioStatusColors(bool active) {
    return statusColors(active ? StatusTone::success : StatusTone::accent);
}

QString scenarioSelectionTip(const AppLocalizations &l10n, bool active) {
    if (!active)
        return l10n.pick(QStringLiteral("Select template"), QStringLiteral("选择模板"));
    return l10n.pick(QStringLiteral("This template is still running. Stop it before deletion."),
                     QStringLiteral("该模板仍在运行，请先关闭运行实例。"));
}

QString participatingRolesTitle(const AppLocalizations &l10n, qsizetype count) {
    return l10n.pick(QStringLiteral("Participating roles (%1)").arg(count),
                     QStringLiteral("参与角色（%1）").arg(count));
}

QString noEnvironmentText(const AppLocalizations &l10n) {
    return l10n.pick(QStringLiteral("No environment configured"), QStringLiteral("尚未配置环境"));
}

QString estimatedMinutesText(const AppLocalizations &l10n, qint64 minutes) {
    return QString::number(minutes) + l10n.pick(QStringLiteral(" min"), QStringLiteral(" 分钟"));
}

QString stopRunLabel(const AppLocalizations &l10n) {
    return l10n.pick(QStringLiteral("Stop run"), QStringLiteral("结束运行"));
}

QString preparingRolesLabel(const AppLocalizations &l10n) {
    return l10n.pick(QStringLiteral("Preparing roles…"), QStringLiteral("正在准备角色…"));
}

QString startScenarioLabel(const AppLocalizations &l10n) {
    return l10n.pick(QStringLiteral("Start demo scenario"), QStringLiteral("启动演示场景"));
}

ScenarioEmptyTexts scenarioEmptyTexts(const AppLocalizations &l10n, bool hasAccounts) {
    if (!hasAccounts)
        return {l10n.pick(QStringLiteral("Create role accounts first"),
                          QStringLiteral("先创建角色账号")),
                l10n.pick(QStringLiteral("Demo templates reference role accounts. Add or "
                                         "bulk-import accounts on the Role Accounts page, then "
                                         "return to select the accounts to launch together."),
                          QStringLiteral("演示模板需要引用角色账号。请先到角色账号页新增或批量导"
                                         "入账号，再回来选择需要同时启动的账号。")),
                l10n.pick(QStringLiteral("Create role accounts"), QStringLiteral("去创建角色账号")),
                l10n.pick(QStringLiteral("AI bulk import"), QStringLiteral("AI 批量导入"))};
    return {l10n.pick(QStringLiteral("No demo templates yet"), QStringLiteral("还没有演示模板")),
            l10n.pick(QStringLiteral("Create or import a template and select the role accounts "
                                     "to open together."),
                      QStringLiteral("新建或导入一套模板，选择需要同时打开的角色账号。")),
            l10n.pick(QStringLiteral("New template"), QStringLiteral("新增模板")),
            l10n.pick(QStringLiteral("AI template import"), QStringLiteral("AI 模板导入"))};
}

} // namespace vantrel
