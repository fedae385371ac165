#include "account_page_texts.h"

#include <QTextBoundaryFinder>

namespace vantrel {

QVariantMap accountPageLabels(const AppLocalizations &l10n) {
    const auto pick = [&l10n](const char *english, const char *chinese) {
        return QVariant(l10n.pick(QString::fromUtf8(english), QString::fromUtf8(chinese)));
    };
    return {
        {QStringLiteral("title"), pick("Role accounts", "角色账号")},
        {QStringLiteral("importLabel"), pick("AI bulk import", "AI 批量导入")},
        {QStringLiteral("newLabel"), pick("New account", "新增账号")},
        {QStringLiteral("selectAllTip"), pick("Select all deletable accounts", "选择全部可删除账号")},
        {QStringLiteral("roleHeader"), pick("Role", "角色")},
        {QStringLiteral("nameHeader"), pick("Name", "名字")},
        {QStringLiteral("departmentHeader"), pick("Department", "部门")},
        {QStringLiteral("entryPathHeader"), pick("Entry path", "入口路径")},
        {QStringLiteral("credentialHeader"), pick("Credential status", "凭据状态")},
        {QStringLiteral("sharedHeader"), pick("Shared session", "共享会话")},
        {QStringLiteral("actionsHeader"), pick("Actions", "操作")},
        {QStringLiteral("editLabel"), pick("Edit account", "编辑账号")},
        {QStringLiteral("deleteLabel"), pick("Delete account", "删除账号")},
        {QStringLiteral("inspectorTitle"), pick("Account inspector", "账号检查器")},
        {QStringLiteral("noAccount"), pick("Not configured", "未配置")},
        {QStringLiteral("departmentFact"), pick("Department", "部门")},
        {QStringLiteral("entryPathFact"), pick("Entry path", "入口路径")},
        {QStringLiteral("credentialFact"), pick("Credential status", "凭据状态")},
        {QStringLiteral("sharedFact"), pick("Shared session", "共享会话")},
    };
}

QString deleteSelectedAccountsLabel(const AppLocalizations &l10n, qsizetype count) {
    return l10n.pick(QStringLiteral("Delete selected (%1)").arg(count),
                     QStringLiteral("删除已选（%1）").arg(count));
}

QString credentialStatusText(const AppLocalizations &l10n, bool configured) {
    return configured ? l10n.pick(QStringLiteral("Configured"), QStringLiteral("已配置"))
                      : l10n.pick(QStringLiteral("Not configured"), QStringLiteral("未配置"));
}

StatusColors credentialStatusColors(bool configured) {
    return statusColors(configured ? StatusTone::success : StatusTone::warning);
}

QString sharedSessionText(const AppLocalizations &l10n, bool allowed) {
    return allowed ? l10n.pick(QStringLiteral("Allowed"), QStringLiteral("允许"))
                   : l10n.pick(QStringLiteral("Prohibited"), QStringLiteral("禁止"));
}

QString accountSelectionTip(const AppLocalizations &l10n, bool referenced) {
    if (!referenced)
        return l10n.pick(QStringLiteral("Select account"), QStringLiteral("选择账号"));
    return l10n.pick(QStringLiteral("This account is still referenced by a demo template. Remove "
                                    "it from the template first."),
                     QStringLiteral("该账号仍被演示模板引用，请先从模板中移除。"));
}

LocalizedText passwordStorageCalloutTitle(PasswordStorageMode mode) {
    if (mode == PasswordStorageMode::local)
        return {QStringLiteral("Local password storage"), QStringLiteral("本地密码存储")};
    return {QStringLiteral("OS credential store"), QStringLiteral("操作系统凭据库")};
}

LocalizedText passwordStorageCalloutText(PasswordStorageMode mode) {
    if (mode == PasswordStorageMode::local)
        return {QStringLiteral("The password follows this project's setting and is stored as "
                               "plain text in Vantrel's local app data. It is never uploaded."),
                QStringLiteral("密码将按当前项目设置，以明文保存在本机 Vantrel "
                               "应用数据目录中，不会上传。")};
    return {QStringLiteral("The password is stored in the OS credential store. Project "
                           "configuration keeps a reference only, and nothing is uploaded."),
            QStringLiteral("密码将保存到操作系统凭据库；项目配置只保存凭据引用，不会上传。")};
}

PasswordStorageCallout passwordStorageCallout(const AppLocalizations &l10n,
                                              PasswordStorageMode mode) {
    const LocalizedText title = passwordStorageCalloutTitle(mode);
    const LocalizedText text = passwordStorageCalloutText(mode);
    return {l10n.pick(title.english, title.chinese), l10n.pick(text.english, text.chinese)};
}

QString firstGrapheme(const QString &text) {
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

} // namespace vantrel
