/*
 * Supplies the wording for moving data in and out: encrypted backups, template files for accounts
 * and demo templates, and the prompts a user passes to an AI tool. Notices and dialog texts come
 * back as an English and Chinese pair, so the caller decides which one to show. The import prompts
 * work the other way round: the caller names the language and gets one finished text, joined from
 * an array of lines. The functions keep no state and may be called in any order.
 */
#include "transfer_texts.h"

#include <QStringList>

namespace vantrel {

namespace {

// The digits do not depend on the locale and carry no group separators, so 12000 stays "12000".
// Having counts as strings also lets several of them go into one multi-argument arg call, which
// takes strings only.
QString number(qint64 value) {
    return QString::number(value);
}

// One decimal, always with a point, whatever the system's locale.
QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// Each element becomes one line of the prompt: an introduction, two source modes and seven
// numbered steps. The numbers are part of the text, so inserting a step means renumbering the
// rest. The file name, the JSON field names and the <FILL_...> markers must match what the
// downloaded template contains, because the AI tool edits that file by following these words. Step
// 5 keeps <FILL_PASSWORD> in place where no password is known, which is why step 6 exempts
// password from the ban on placeholders.
const char16_t *const kEnglishAccountsPrompt[] = {
    u"Edit the attached vantrel-accounts.json and write account data directly into the accounts array. Support either or both source modes:",
    u"- Direct-data mode: parse Excel/CSV, pasted spreadsheet cells, plain text, or chat messages supplied by the user. Complete the task even when no repository, project configuration, database, department, or role data is available.",
    u"- Technical-discovery mode: when access is available or the user requests it, actively inspect the current repository, project configuration, environment examples, test fixtures, seed data, API/model definitions, or development and test databases to verify test accounts and complete or quickly generate account objects. Do not modify code or databases unless explicitly authorized, and never query a production database.",
    u"1. Identify the available sources first. Explicit user data overrides inferences from technical materials; preserve explicit values and report any conflict. Do not block direct-data mode on missing technical access, and do not ignore technical materials when they are available.",
    u"2. If the user says the list is complete or requests replacement, rebuild accounts from the verified list; otherwise update matching accounts and add the rest. Do not merely describe the conversion: edit the original JSON file.",
    u"3. Keep schemaVersion and project unchanged. Match an existing account by id first. When id is absent, reuse an existing id only if username has one unique match. Overwrite matched fields with explicitly supplied or reliably verified values. Generate a unique, stable, readable id for an unmatched account.",
    u"4. Every account must contain department, role, displayName, username, password, and entryPath. For missing non-password fields, prefer reliable values from code models, test data, or a matched account; otherwise use Unassigned for department, General account for role, username for displayName, / for entryPath, false for allowSharedLease, and #5AB8FF when no valid color exists.",
    u"5. Copy only passwords explicitly supplied by the user or clearly verified as test credentials. Never rewrite, infer, or generate passwords. Hashes, cookies, tokens, and storage state are not passwords. If a password is missing or unverifiable, retain that account's existing <FILL_PASSWORD>; never copy another account's password.",
    u"6. Combine information that clearly belongs to the same account across rows or sources, but do not merge different usernames merely because their role or display name matches. Every id must be unique. No <FILL_...> placeholder may remain except in password.",
    u"7. Keep the JSON valid, modify only accounts, and save directly to the original filename. In the final response, report the source modes used, account count, and conflict handling; never echo passwords.",
};

// Follows the English prompt line by line, so a rule changed in one has to be changed in the
// other. The fallbacks for department and role differ by language: 未分组 and 通用账号 here, Unassigned
// and General account there. The prompt's language can therefore show up in the imported accounts.
// Field names, the fallback colour and the placeholder are the same in both because they are
// values of the JSON and not prose.
const char16_t *const kChineseAccountsPrompt[] = {
    u"请编辑随附的 vantrel-accounts.json，把账号资料直接写入 accounts 数组。支持以下两种来源，可单独使用或组合使用：",
    u"- 直接资料模式：解析用户提供的 Excel/CSV、复制粘贴的表格、普通文字或聊天记录；即使没有代码仓库、项目配置、数据库、部门或角色信息也必须能够完成。",
    u"- 技术资料模式：当用户提供访问条件或明确要求时，主动检查当前代码仓库、项目配置、环境变量示例、测试夹具、种子数据、接口/模型定义或开发与测试数据库，核对可用测试账号，并据此补全或快速生成账号对象。除非用户明确授权，不要修改代码或数据库；不要查询生产数据库。",
    u"1. 先识别当前可用来源。用户明确提供的数据优先于技术资料中的推断；两者冲突时保留用户明确值，并在最终回复中指出冲突。直接资料已经足够时，不得因缺少技术资料而中断；技术资料可用时，也不得忽略它而只处理粘贴内容。",
    u"2. 当用户说明清单完整或要求覆盖时，用确认后的清单重建 accounts；否则更新匹配账号并新增其余账号。不要只返回转换说明，直接修改原 JSON 文件。",
    u"3. 保持 schemaVersion 和 project 不变。优先按 id 匹配现有账号；没有 id 时，仅在 username 唯一匹配时复用现有 id。匹配成功后，用来源中明确提供或可靠核对的值覆盖对应字段；无法匹配时生成唯一、稳定且可读的 id。",
    u"4. 每个账号都必须具有 department、role、displayName、username、password 和 entryPath。缺少非密码字段时，优先采用代码模型、测试数据或匹配账号中的可靠值；仍缺少时使用：department 为“未分组”、role 为“通用账号”、displayName 为 username、entryPath 为“/”、allowSharedLease 为 false。保留有效 color；没有时使用“#5AB8FF”。",
    u"5. 密码必须逐字采用用户明确提供或能够明确验证的测试凭据，不要改写、推断或生成。哈希、Cookie、token 和 storage state 不能当作密码。未提供或无法验证时保留该账号原有的 <FILL_PASSWORD>，不要复制其他账号的密码。",
    u"6. 合并同一账号的跨行或跨来源信息，但不要因为角色或显示名称相同而合并不同 username；所有 id 必须唯一。除 password 外，最终不得保留任何 <FILL_...> 占位符。",
    u"7. 保持 JSON 合法，只修改 accounts，直接保存到原文件且不要改名。最终回复说明使用了哪些来源、账号数量和冲突处理，不要回显密码。",
};

// Has the same layout as the accounts prompt, but stricter limits on what may be edited:
// availableAccounts and launchMode must stay as they are, and accountIds may only hold ids from
// availableAccounts. No <FILL_...> marker may remain at all, since there is no password field to
// exempt. Unknown accounts, repeated accounts and leftover placeholders, which steps 4 and 6 rule
// out, are also the faults that scenarioTemplateErrorText has messages for, so keep the two in
// line.
const char16_t *const kEnglishScenariosPrompt[] = {
    u"Edit the attached vantrel-scenarios.json and write demo requirements directly into the scenarios array. Support either or both source modes:",
    u"- Direct-data mode: parse Excel/CSV, pasted spreadsheet cells, plain text, chat messages, or business documents supplied by the user. Complete the task even when no repository, project configuration, or technical fields are available.",
    u"- Technical-discovery mode: when access is available or the user requests it, actively inspect the current repository, routes and permissions, API/model definitions, tests, scenario configuration, seed data, or development and test databases to identify real workflows, demonstrable features, and role combinations. Do not modify code or databases unless explicitly authorized, and never query a production database.",
    u"1. Identify the available sources first. Explicit business requirements override inferences from technical materials; preserve explicit values and report any conflict. Do not block direct-data mode on missing technical access, and use technical materials to verify scenarios and roles when available.",
    u"2. Normally, each row, spreadsheet record, or independent requirement paragraph becomes one scenario; one unstructured requirement becomes one scenario. If the user says the list is complete or requests replacement, rebuild scenarios from the verified list; otherwise update matching scenarios and add the rest. Do not merely describe the conversion: edit the original JSON file.",
    u"3. Keep schemaVersion, project, launchMode, and availableAccounts unchanged. Match an existing scenario by id first. When id is absent, reuse an existing id only if name has one unique match. Generate a unique, stable, readable id for every new scenario.",
    u"4. Map account ids, display names, roles, departments, permissions, or business responsibilities found in direct or technical sources to availableAccounts, and write only the corresponding ids to accountIds. Include all matching accounts, deduplicate ids, ignore array order, and do not add environmentId, order, sequence, or step.",
    u"5. Normalize inconsistent abbreviations, column names, and formatting from context. If name is missing, create a short name from the content; use an empty string for a missing description and 15 for missing estimatedMinutes. If no source contains any account clue, select the only available account, or select all availableAccounts when there are multiple, then disclose this default in the final response.",
    u"6. Every scenario must have a non-empty id and name, at least one valid non-duplicated accountId, and a positive integer estimatedMinutes. Never reference an account outside availableAccounts or leave any <FILL_...> placeholder.",
    u"7. Keep the JSON valid, modify only scenarios, and save directly to the original filename. In the final response, report the source modes used, scenario count, defaults, and conflict handling.",
};

// The Chinese counterpart of the prompt above, with the same lines in the same order. The
// fallbacks agree too: an empty description, 15 minutes, and the available accounts when the
// sources give no clue about accounts.
const char16_t *const kChineseScenariosPrompt[] = {
    u"请编辑随附的 vantrel-scenarios.json，把演示需求直接写入 scenarios 数组。支持以下两种来源，可单独使用或组合使用：",
    u"- 直接资料模式：解析用户提供的 Excel/CSV、复制粘贴的表格、普通文字、聊天记录或业务文档；即使没有代码仓库、项目配置或技术字段也必须能够完成。",
    u"- 技术资料模式：当用户提供访问条件或明确要求时，主动检查当前代码仓库、路由与权限配置、接口/模型定义、测试用例、场景配置、种子数据或开发与测试数据库，识别真实业务流程、可演示功能和角色组合。除非用户明确授权，不要修改代码或数据库；不要查询生产数据库。",
    u"1. 先识别当前可用来源。用户明确描述的业务需求优先于技术资料中的推断；两者冲突时保留用户明确值，并在最终回复中指出冲突。直接资料已经足够时，不得因缺少技术资料而中断；技术资料可用时，也应利用它核对场景和角色，而不是只处理粘贴内容。",
    u"2. 通常每行、每个表格记录或每段独立需求对应一个场景；只有一段未结构化需求时生成一个场景。当用户说明清单完整或要求覆盖时，用确认后的清单重建 scenarios；否则更新匹配场景并新增其余场景。不要只返回转换说明，直接修改原 JSON 文件。",
    u"3. 保持 schemaVersion、project、launchMode 和 availableAccounts 不变。优先按 id 匹配已有场景；没有 id 时，仅在 name 唯一匹配时复用现有 id。新增场景生成唯一、稳定且可读的 id。",
    u"4. 从直接需求或技术资料中的账号 id、显示名称、角色、部门、权限或业务职责映射到 availableAccounts，并只把对应 id 写入 accountIds。匹配多个账号时全部纳入；去重且不要依赖数组顺序，不要添加 environmentId、order、sequence 或 step。",
    u"5. 缩写、列名或格式不统一时结合上下文归一化。缺少 name 时按内容生成简短名称；缺少 description 时使用空字符串；缺少 estimatedMinutes 时使用 15。若所有来源都没有账号线索：availableAccounts 只有一个时选该账号，否则将全部 availableAccounts 作为默认账号集合，并在最终回复中说明采用了此默认规则。",
    u"6. 每个场景必须具有非空 id 和 name、至少一个有效且不重复的 accountId，以及大于 0 的整数 estimatedMinutes。禁止引用 availableAccounts 之外的账号，也不得保留任何 <FILL_...> 占位符。",
    u"7. 保持 JSON 合法，只修改 scenarios，直接保存到原文件且不要改名。最终回复说明使用了哪些来源、场景数量、默认值和冲突处理。",
};

// The length comes as a separate argument because an array passed this way is reduced to a pointer
// and no longer knows its size.
QString joinLines(const char16_t *const *lines, std::size_t count) {
    QStringList joined;
    for (std::size_t i = 0; i < count; ++i)
        joined.append(QString::fromUtf16(lines[i]));
    // The newline goes between lines only: ten lines give nine newlines, and the copied text does
    // not end in an empty line.
    return joined.join(QLatin1Char('\n'));
}

} // namespace

QString formatFileSize(qint64 bytes) {
    // Units step by 1024, and whole bytes are shown without a decimal: 1023 gives "1023 B", 1536
    // gives "1.5 KB".
    if (bytes < 1024)
        return number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return oneDecimal(double(bytes) / 1024.0) + QStringLiteral(" KB");
    // 1048576 is 1024 times 1024, so 1572864 bytes give "1.5 MB". This is the largest unit: 2 GB
    // is shown as "2048.0 MB".
    return oneDecimal(double(bytes) / 1048576.0) + QStringLiteral(" MB");
}

// A team backup is named Vantrel-Team-yyyy-MM-dd.vntrel, and a backup for another purpose leaves
// out the Team part. With the year first and zero-padded months and days, names of the same
// purpose sort by date. An invalid date formats as an empty string, so the caller should pass a
// valid one.
QString suggestedBackupName(WorkspaceBackupPurpose purpose, const QDate &date) {
    return QStringLiteral("Vantrel") +
           (purpose == WorkspaceBackupPurpose::team ? QStringLiteral("-Team") : QString()) +
           QLatin1Char('-') + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".vntrel");
}

QList<BackupPreviewRow> backupPreviewRows(const WorkspaceBackupPreview &preview) {
    const QString projects = number(preview.projectCount);
    const QString environments = number(preview.environmentCount);
    const QString accounts = number(preview.accountCount);
    const QString scenarios = number(preview.scenarioCount);
    // The rows appear in this order, each with a title pair and an optional detail pair.
    // Preferences and settings have no count to report, so the last row carries std::nullopt, and
    // code that shows the rows has to check for a detail before reading it.
    return {
        {{QStringLiteral("Projects & environments"), QStringLiteral("项目与环境")},
         LocalizedText{QStringLiteral("%1 projects · %2 environments").arg(projects, environments),
                       QStringLiteral("%1 个项目 · %2 个环境").arg(projects, environments)}},
        {{QStringLiteral("Role account configuration"), QStringLiteral("角色账号配置")},
         LocalizedText{QStringLiteral("%1 accounts").arg(accounts),
                       QStringLiteral("%1 个账号").arg(accounts)}},
        {{QStringLiteral("Business scenario plans"), QStringLiteral("业务场景方案")},
         LocalizedText{QStringLiteral("%1 plans").arg(scenarios),
                       QStringLiteral("%1 个方案").arg(scenarios)}},
        {{QStringLiteral("App preferences & workspace settings"),
          QStringLiteral("应用偏好与工作区设置")},
         std::nullopt},
    };
}

// The creation time is inserted as given into both languages, so the caller has to format it in a
// way that suits either one.
LocalizedText backupRecognizedText(const QString &appVersion, const QString &created) {
    return {QStringLiteral("Vantrel encrypted archive recognized · Version %1 · Created %2")
                .arg(appVersion, created),
            QStringLiteral("已识别 Vantrel 加密归档 · 版本 %1 · 创建于 %2").arg(appVersion, created)};
}

// The path is the only argument and is inserted last, so percent signs in a folder name are kept
// as they are.
LocalizedText backupSavedNotice(const QString &path) {
    return {QStringLiteral("Encrypted backup saved to %1").arg(path),
            QStringLiteral("加密备份已保存到 %1").arg(path)};
}

// The figures are those of the preview, not a tally made by the import itself, so the notice is
// true only once the whole backup has been taken over. The environment count, which
// backupPreviewRows does show, is left out here.
LocalizedText backupImportCompleteNotice(const WorkspaceBackupPreview &preview) {
    const QString projects = number(preview.projectCount);
    const QString accounts = number(preview.accountCount);
    const QString scenarios = number(preview.scenarioCount);
    return {QStringLiteral("Import complete: %1 projects, %2 account configurations, and %3 "
                           "scenario plans.")
                .arg(projects, accounts, scenarios),
            QStringLiteral("导入完成：%1 个项目、%2 个账号配置、%3 个业务场景。")
                .arg(projects, accounts, scenarios)};
}

// Supplies the words only; finding out whether an instance is running or preparing is up to the
// caller. One text serves both export and import, so it names both.
LocalizedText activeRunsTransferRefusal() {
    return {QStringLiteral(
                "Stop all running or preparing instances before exporting or importing data."),
            QStringLiteral("导出或导入前，请先关闭全部运行中或准备中的实例。")};
}

// Only accounts is tested, so another kind would silently get the demo template text. The
// functions below that choose by kind use the same test and would need the same attention if a
// kind were added. LocalizedText is written out in both branches because the conditional operator
// does not accept bare braces.
LocalizedText templateDialogTitle(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? LocalizedText{QStringLiteral("AI bulk account import"),
                               QStringLiteral("AI 批量导入账号")}
               : LocalizedText{QStringLiteral("AI bulk demo template import"),
                               QStringLiteral("AI 批量导入演示模板")};
}

LocalizedText templateDialogBanner(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? LocalizedText{QStringLiteral("Download template → Edit with AI → Upload to "
                                              "create or update accounts"),
                               QStringLiteral("下载模板 → 交给 AI 编辑 → 上传后自动创建或更新账号")}
               : LocalizedText{QStringLiteral("Download template → Edit with AI → Upload to "
                                              "create or update demo templates"),
                               QStringLiteral(
                                   "下载模板 → 交给 AI 编辑 → 上传后自动创建或更新演示模板")};
}

LocalizedText templateDownloadStepTitle(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? LocalizedText{QStringLiteral("Download account template"),
                               QStringLiteral("下载账号模板")}
               : LocalizedText{QStringLiteral("Download demo template"),
                               QStringLiteral("下载演示模板")};
}

// The two files differ in what they say about passwords: the accounts file has password fields
// filled with placeholders, the demo template file has none. The second text also sends the user
// to the toolbar for the environment, in line with the prompt, which tells the AI tool not to add
// an environmentId.
LocalizedText templateDownloadStepText(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? LocalizedText{QStringLiteral("The template contains the current project's "
                                              "account structure. Password fields use "
                                              "placeholders only."),
                               QStringLiteral("模板包含当前项目的账号结构，密码字段仅使用占位符。")}
               : LocalizedText{
                     QStringLiteral("The file contains this project's available accounts and "
                                    "existing demo templates. It contains no passwords. Choose "
                                    "the run environment in the Vantrel project toolbar."),
                     QStringLiteral("模板包含当前项目的可用账号和已有演示模板，不包含密码。运行环境"
                                    "在 Vantrel 项目工具栏中选择。")};
}

// Whatever is not merge is labelled as a full replacement, the mode that removes data.
LocalizedText templateModeLabel(TemplateImportMode mode) {
    return mode == TemplateImportMode::merge
               ? LocalizedText{QStringLiteral("Incremental import"), QStringLiteral("增量导入")}
               : LocalizedText{QStringLiteral("Full replacement"), QStringLiteral("全量覆盖")};
}

// Two choices lead to four texts: the mode is decided first, then the kind. The sentences are
// promises about what the import keeps, updates and removes, so they have to be revised together
// with the import's behaviour.
LocalizedText templateModeDescription(TemplateImportMode mode, TemplateImportKind kind) {
    const bool accounts = kind == TemplateImportKind::accounts;
    if (mode == TemplateImportMode::merge) {
        return accounts
                   ? LocalizedText{QStringLiteral("Add new accounts and update matching IDs. "
                                                  "Accounts outside the file are kept. Filled "
                                                  "passwords follow the current project setting."),
                                   QStringLiteral("新增账号并更新相同 ID，保留模板文件外的现有账号；"
                                                  "填写的密码会按当前项目设置保存。")}
                   : LocalizedText{QStringLiteral("Add new demo templates and update matching "
                                                  "IDs. Existing templates outside the file are "
                                                  "kept."),
                                   QStringLiteral("新增演示模板并更新相同 ID，保留文件外的现有模板。")};
    }
    // Replacing accounts has an exception that replacing demo templates lacks: an account missing
    // from the file stays if a template still refers to it. The user has to be told, because the
    // library may then hold more accounts than the file.
    return accounts
               ? LocalizedText{QStringLiteral("Use the file as the complete account library. "
                                              "Accounts outside it are removed unless still "
                                              "referenced by a template."),
                               QStringLiteral("以文件作为完整账号库，删除文件外且未被演示模板引用的"
                                              "账号。")}
               : LocalizedText{QStringLiteral("Use the file as the complete demo template library "
                                              "and remove existing templates outside it."),
                               QStringLiteral("以文件作为完整演示模板库，删除文件外的现有模板。")};
}

LocalizedText templateSavedNotice(const QString &path) {
    return {QStringLiteral("Template saved to %1").arg(path),
            QStringLiteral("模板已保存到 %1").arg(path)};
}

// The advice works only where the prompt is on display as text that can be selected.
LocalizedText promptCopyFailedNotice() {
    return {QStringLiteral("The prompt could not be copied. Select the text and copy it manually."),
            QStringLiteral("无法复制提示词，请选中文本后手动复制。")};
}

LocalizedText templateImportSummaryNotice(const TemplateImportSummary &summary) {
    // get_if returns null when the summary holds another type, which sends a demo template import
    // on to the second half of the function.
    if (const auto *accounts = std::get_if<AccountImportSummary>(&summary)) {
        const QString added = number(accounts->added);
        const QString updated = number(accounts->updated);
        const QString removed = number(accounts->removed);
        const QString saved = number(accounts->passwordsSaved);
        // The order of the arguments has to match the markers in both languages. With 3 added, 1
        // updated, 0 removed and 2 passwords, the text reads "Imported: 3 added, 1 updated, 0
        // removed, 2 passwords saved." Zeros are shown, not dropped.
        return {QStringLiteral("Imported: %1 added, %2 updated, %3 removed, %4 passwords saved.")
                    .arg(added, updated, removed, saved),
                QStringLiteral("导入完成：新增 %1 个，更新 %2 个，删除 %3 个，写入 %4 个密码。")
                    .arg(added, updated, removed, saved)};
    }
    // std::get throws std::bad_variant_access if the summary holds a different type, so a further
    // kind of summary would need its own branch before this line.
    const auto &scenarios = std::get<ScenarioImportSummary>(summary);
    const QString added = number(scenarios.added);
    const QString updated = number(scenarios.updated);
    const QString removed = number(scenarios.removed);
    return {QStringLiteral("Imported: %1 demo templates added, %2 updated, and %3 removed.")
                .arg(added, updated, removed),
            QStringLiteral("导入完成：新增 %1 个，更新 %2 个，删除 %3 个演示模板。")
                .arg(added, updated, removed)};
}

// Covers failures in reading or writing the file itself, and one text serves both directions.
// Faults in the content have their own messages in accountTemplateErrorText and
// scenarioTemplateErrorText.
LocalizedText templateFileErrorText(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? LocalizedText{QStringLiteral("The template file could not be read or saved."),
                               QStringLiteral("无法读取或保存模板文件。")}
               : LocalizedText{QStringLiteral("The demo template file could not be read or saved."),
                               QStringLiteral("无法读取或保存演示模板文件。")};
}

LocalizedText crossProjectImportTitle(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? LocalizedText{QStringLiteral("Import accounts into this project?"),
                               QStringLiteral("将账号导入当前项目？")}
               : LocalizedText{QStringLiteral("Import demo templates into this project?"),
                               QStringLiteral("将演示模板导入当前项目？")};
}

// The source project comes first and the destination second. Both are strings, so swapping them
// would compile and tell the user the opposite of what will happen. Passing them in one arg call
// also keeps a project name that contains %2 intact.
LocalizedText crossProjectImportHeading(const QString &fileProject, const QString &currentProject) {
    return {QStringLiteral("Copy from “%1” to “%2”").arg(fileProject, currentProject),
            QStringLiteral("从“%1”复制到“%2”").arg(fileProject, currentProject)};
}

// The details follow what each file holds. The accounts text explains where passwords go; the demo
// template text explains that accounts are checked by id and that the environment comes from the
// current project. Both assure the user that the source project stays as it is.
LocalizedText crossProjectImportText(TemplateImportKind kind) {
    return kind == TemplateImportKind::accounts
               ? LocalizedText{QStringLiteral(
                                   "The accounts in this file will be applied to the current "
                                   "project using the selected import mode. Passwords follow the "
                                   "current project's storage setting. The source project and its "
                                   "configuration will not be changed."),
                               QStringLiteral("继续后，文件中的账号会按所选导入模式写入当前项目，密码"
                                              "会按当前项目的存储设置保存。原项目及其配置不会被修改。")}
               : LocalizedText{
                     QStringLiteral("The demo templates in this file will be applied to the "
                                    "current project using the selected import mode. "
                                    "Participating accounts are still validated by account ID, "
                                    "and launches use the environment selected in the current "
                                    "project. The source project will not be changed."),
                     QStringLiteral("继续后，文件中的演示模板会按所选导入模式写入当前项目，参与账号"
                                    "仍按账号 ID 校验。启动时使用当前项目选中的运行环境，原项目不会"
                                    "被修改。")};
}

QString templateImportPrompt(TemplateImportKind kind, AppLanguage language) {
    // Only Chinese is tested for, so another language falls back to the English prompt.
    const bool chinese = language == AppLanguage::chinese;
    // std::size has to be applied here, where the arrays still have their full type. Pass each
    // array with its own size: a larger one would make joinLines read past the end, and a smaller
    // one would drop the last steps of the prompt.
    if (kind == TemplateImportKind::accounts)
        return chinese ? joinLines(kChineseAccountsPrompt, std::size(kChineseAccountsPrompt))
                       : joinLines(kEnglishAccountsPrompt, std::size(kEnglishAccountsPrompt));
    return chinese ? joinLines(kChineseScenariosPrompt, std::size(kChineseScenariosPrompt))
                   : joinLines(kEnglishScenariosPrompt, std::size(kEnglishScenariosPrompt));
}

} // namespace vantrel
