<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutLegalDialog</name>
    <message>
        <source>About &amp; legal</source>
        <translation>关于与版权</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>© 2024–2025 Orbelund. All rights reserved.</source>
        <translation>© 2024–2025 Orbelund。保留所有权利。</translation>
    </message>
    <message>
        <source>Designed and built by the Vantrel team at Orbelund.</source>
        <translation>由 Orbelund 的 Vantrel 团队设计与开发。</translation>
    </message>
    <message>
        <source>Free use</source>
        <translation>免费使用许可</translation>
    </message>
    <message>
        <source>You may use Vantrel free of charge for lawful personal, educational and internal business work, and keep backup copies for your own use.</source>
        <translation>你可以免费使用 Vantrel，用于合法的个人、教学和企业内部工作，并可为自己的使用保留备份副本。</translation>
    </message>
    <message>
        <source>All other rights in the software, its source code, visual design and documentation remain with the rights holder; nothing here grants them to you.</source>
        <translation>软件、源代码、界面设计和文档的其余一切权利均归权利人所有，未经明示授予的权利均予保留。</translation>
    </message>
    <message>
        <source>Restrictions</source>
        <translation>禁止事项</translation>
    </message>
    <message>
        <source>Do not copy Vantrel as your own work, redistribute it publicly, sell, resell, rent or sublicense it, or distribute it commercially in any other way without written permission.</source>
        <translation>未经书面许可，不得抄袭、公开再分发、出售、转售、出租、再许可或以其他方式商业分发 Vantrel。</translation>
    </message>
    <message>
        <source>Do not remove or alter the ownership and author notices, and do not rename or repackage Vantrel as your own product or anyone else&apos;s.</source>
        <translation>不得删除或更改所有权与作者声明，也不得将 Vantrel 改名或重新包装后作为自己或他人的产品发布。</translation>
    </message>
    <message>
        <source>Do not use Vantrel for unlawful or infringing activity, for access you are not authorised to have, or to disrupt other parties&apos; systems or data.</source>
        <translation>不得将 Vantrel 用于违法或侵权活动、未经授权的访问，或干扰他人的系统与数据。</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>免责声明</translation>
    </message>
    <message>
        <source>Vantrel is provided as is and as available, with no promise that it is available, correct or fit for any particular purpose.</source>
        <translation>Vantrel 按“现状”和“现有可用”提供，不对其可用性、正确性或对特定用途的适用性作任何承诺。</translation>
    </message>
    <message>
        <source>You are responsible for the authorisation of the accounts you use, for your runtime configuration and for the safety of your business data, and for the results of your use.</source>
        <translation>账号授权、运行配置和业务数据安全由你负责，使用所产生的结果也由你承担。</translation>
    </message>
    <message>
        <source>Keeping the roles&apos; browser sessions apart on this computer does not separate or reset any business data held by the systems behind them.</source>
        <translation>在本机将各角色的浏览器会话相互隔离，并不会隔离或重置后端系统中的业务数据。</translation>
    </message>
    <message>
        <source>To the extent the law allows, the rights holder is not liable for any indirect, incidental, special or consequential loss.</source>
        <translation>在法律允许的范围内，权利人不对任何间接、附带、特殊或后果性损失承担责任。</translation>
    </message>
    <message>
        <source>By continuing to use Vantrel, you acknowledge that you have read and understood this notice.</source>
        <translation>继续使用表示您已阅读并理解上述说明。</translation>
    </message>
</context>
<context>
    <name>AccountEditorDialog</name>
    <message>
        <source>Department</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>角色</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名字</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Entry path</source>
        <translation>入口路径</translation>
    </message>
    <message>
        <source>Allow concurrent use</source>
        <translation>允许并发使用</translation>
    </message>
    <message>
        <source>Off by default so two demos cannot occupy the same account.</source>
        <translation>默认关闭，避免同一账号同时被两套演示占用。</translation>
    </message>
</context>
<context>
    <name>AccountEditorDraft</name>
    <message>
        <source>Edit account</source>
        <translation>编辑账号</translation>
    </message>
    <message>
        <source>New account</source>
        <translation>新增账号</translation>
    </message>
    <message>
        <source>New password (leave blank to keep existing)</source>
        <translation>新密码（留空则保持原密码）</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>密码（可稍后配置）</translation>
    </message>
</context>
<context>
    <name>AccountPageTexts</name>
    <message>
        <source>Role accounts</source>
        <translation>角色账号</translation>
    </message>
    <message>
        <source>AI bulk import</source>
        <translation>AI 批量导入</translation>
    </message>
    <message>
        <source>New account</source>
        <translation>新增账号</translation>
    </message>
    <message>
        <source>Select all deletable accounts</source>
        <translation>选择全部可删除账号</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>角色</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名字</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>Entry path</source>
        <translation>入口路径</translation>
    </message>
    <message>
        <source>Credential status</source>
        <translation>凭据状态</translation>
    </message>
    <message>
        <source>Shared session</source>
        <translation>共享会话</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Edit account</source>
        <translation>编辑账号</translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation>删除账号</translation>
    </message>
    <message>
        <source>Account inspector</source>
        <translation>账号检查器</translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation>未配置</translation>
    </message>
    <message numerus="yes">
        <source>Delete selected (%n)</source>
        <translation>
            <numerusform>删除已选（%n）</numerusform>
        </translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>已配置</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Prohibited</source>
        <translation>禁止</translation>
    </message>
    <message>
        <source>Select account</source>
        <translation>选择账号</translation>
    </message>
    <message>
        <source>This account is still referenced by a demo template. Remove it from the template first.</source>
        <translation>该账号仍被演示模板引用，请先从模板中移除。</translation>
    </message>
    <message>
        <source>Local password storage</source>
        <translation>本地密码存储</translation>
    </message>
    <message>
        <source>OS credential store</source>
        <translation>操作系统凭据库</translation>
    </message>
    <message>
        <source>The password follows this project&apos;s setting and is stored as plain text in Vantrel&apos;s local app data. It is never uploaded.</source>
        <translation>密码将按当前项目设置，以明文保存在本机 Vantrel 应用数据目录中，不会上传。</translation>
    </message>
    <message>
        <source>The password is stored in the OS credential store. Project configuration keeps a reference only, and nothing is uploaded.</source>
        <translation>密码将保存到操作系统凭据库；项目配置只保存凭据引用，不会上传。</translation>
    </message>
</context>
<context>
    <name>AiTemplateImportDialog</name>
    <message>
        <source>Download JSON template</source>
        <translation>下载 JSON 模板</translation>
    </message>
    <message>
        <source>Copy prompt for an AI assistant</source>
        <translation>复制提示词给 AI 助手</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示词</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Copy prompt</source>
        <translation>复制提示词</translation>
    </message>
    <message>
        <source>Upload edited template</source>
        <translation>上传已编辑模板</translation>
    </message>
    <message>
        <source>Choose JSON file and import</source>
        <translation>选择 JSON 文件并导入</translation>
    </message>
</context>
<context>
    <name>AppLocalizations</name>
    <message>
        <source>The encrypted backup could not be created or saved.</source>
        <translation>无法创建或保存加密备份。</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Vantrel is already running with this workspace (process %1). Close it first.</source>
        <translation>Vantrel 已在使用此工作区运行（进程 %1），请先关闭它。</translation>
    </message>
</context>
<context>
    <name>BackupDialogDraft</name>
    <message>
        <source>Selected · %1</source>
        <translation>已选择 · %1</translation>
    </message>
    <message>
        <source>Choose another</source>
        <translation>重新选择</translation>
    </message>
    <message>
        <source>Choose .vntrel file</source>
        <translation>选择 .vntrel 文件</translation>
    </message>
    <message>
        <source>Importing…</source>
        <translation>正在导入…</translation>
    </message>
    <message>
        <source>Encrypting backup…</source>
        <translation>正在加密备份…</translation>
    </message>
    <message>
        <source>Unlocking archive…</source>
        <translation>正在解锁归档…</translation>
    </message>
    <message>
        <source>Export encrypted backup</source>
        <translation>导出加密备份</translation>
    </message>
    <message>
        <source>Unlock &amp; preview</source>
        <translation>解锁并预览</translation>
    </message>
    <message>
        <source>Import &amp; merge</source>
        <translation>导入并合并</translation>
    </message>
    <message>
        <source>Import &amp; initialize</source>
        <translation>导入并初始化</translation>
    </message>
    <message>
        <source>Archive integrity verified · Version compatible</source>
        <translation>归档完整性已验证 · 版本兼容</translation>
    </message>
</context>
<context>
    <name>CatalogEditingController</name>
    <message>
        <source>This project still has an active demo. Stop the run first.</source>
        <translation>该项目仍有演示正在运行，请先关闭运行实例。</translation>
    </message>
    <message>
        <source>This account is still referenced by a demo template. Remove it from the template first.</source>
        <translation>该账号仍被演示模板引用，请先从模板中移除。</translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation>删除账号</translation>
    </message>
    <message numerus="yes">
        <source>%n selected accounts are still referenced by demo templates and cannot be deleted.</source>
        <translation>
            <numerusform>选中的账号中有 %n 个仍被演示模板引用，无法删除。</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete selected accounts</source>
        <translation>批量删除账号</translation>
    </message>
    <message numerus="yes">
        <source>%n role accounts selected</source>
        <translation>
            <numerusform>已选择 %n 个角色账号</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n role accounts.</source>
        <translation>
            <numerusform>已删除 %n 个角色账号。</numerusform>
        </translation>
    </message>
    <message>
        <source>Migration failed. Existing passwords and storage settings were preserved.</source>
        <translation>迁移失败，原密码和存储设置已保留。</translation>
    </message>
    <message>
        <source>Password storage has been updated.</source>
        <translation>密码存储方式已更新。</translation>
    </message>
    <message>
        <source>Password storage has been updated, but some old copies could not be removed. Vantrel will try again.</source>
        <translation>密码存储方式已更新，但部分旧副本未能删除，稍后将自动重试。</translation>
    </message>
    <message>
        <source>Choose a password storage method before saving account passwords.</source>
        <translation>请先选择密码存储方式，再保存账号密码。</translation>
    </message>
    <message>
        <source>The password could not be saved. Existing passwords and project settings were not changed.</source>
        <translation>无法保存密码。原有密码和项目设置均未更改。</translation>
    </message>
    <message>
        <source>This template is still running. Stop it before deletion.</source>
        <translation>该模板仍在运行，请先关闭运行实例。</translation>
    </message>
    <message>
        <source>Configure a run address and at least one account first.</source>
        <translation>请先在项目中配置运行地址和至少一个账号。</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>删除模板</translation>
    </message>
    <message>
        <source>Demo templates are still running. Stop their instances first.</source>
        <translation>当前仍有演示模板在运行，请先停止运行实例。</translation>
    </message>
    <message>
        <source>Delete selected templates</source>
        <translation>批量删除模板</translation>
    </message>
    <message numerus="yes">
        <source>%n demo templates selected</source>
        <translation>
            <numerusform>已选择 %n 个演示模板</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n demo templates.</source>
        <translation>
            <numerusform>已删除 %n 个演示模板。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompanyEditorDialog</name>
    <message>
        <source>Edit company name</source>
        <translation>编辑公司名称</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Company name</source>
        <translation>公司名称</translation>
    </message>
    <message>
        <source>For example, Orbelund</source>
        <translation>例如：Orbelund</translation>
    </message>
</context>
<context>
    <name>CompanyWorkspaceHeader</name>
    <message>
        <source>Double-click to edit workspace name</source>
        <translation>双击编辑工作区名称</translation>
    </message>
    <message>
        <source>Team workspace</source>
        <translation>团队工作区</translation>
    </message>
</context>
<context>
    <name>CrossProjectTemplateImportDialog</name>
    <message>
        <source>Import into this project</source>
        <translation>导入到当前项目</translation>
    </message>
</context>
<context>
    <name>DeleteConfirmationDialog</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>This cannot be undone in the app. Confirm that this item is no longer needed.</source>
        <translation>删除后无法在应用内撤销，请确认该内容已不再需要。</translation>
    </message>
</context>
<context>
    <name>DeleteProjectConfirmationDialog</name>
    <message>
        <source>Delete project</source>
        <translation>删除项目</translation>
    </message>
    <message>
        <source>Project credentials are removed too</source>
        <translation>同时清理项目凭据</translation>
    </message>
    <message>
        <source>Local passwords and OS credentials referenced by this project&apos;s accounts will be deleted without affecting other projects.</source>
        <translation>该项目账号引用的本地密码和系统凭据也会删除，不影响其他项目。</translation>
    </message>
</context>
<context>
    <name>DeleteProjectConfirmationDraft</name>
    <message>
        <source>Delete “%1”?</source>
        <translation>删除“%1”？</translation>
    </message>
    <message>
        <source>Delete %1 and %2</source>
        <comment>the numbers of demo templates and role accounts</comment>
        <translation>将删除 %1和 %2</translation>
    </message>
    <message numerus="yes">
        <source>%n demo templates</source>
        <translation>
            <numerusform>%n 个演示模板</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n role accounts</source>
        <translation>
            <numerusform>%n 个角色账号</numerusform>
        </translation>
    </message>
    <message>
        <source>This is the last project. After deletion, Vantrel returns to first-time setup and you can create another project at any time.</source>
        <translation>这是最后一个项目。删除后将回到首次使用页面，你仍可随时创建新项目。</translation>
    </message>
    <message>
        <source>this Mac</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>The project configuration will be removed from %1. This cannot be undone in the app.</source>
        <comment>%1 is this computer</comment>
        <translation>项目配置会从本机移除，此操作无法在应用内撤销。</translation>
    </message>
</context>
<context>
    <name>DialogFieldChecks</name>
    <message>
        <source>This field is required</source>
        <translation>此项不能为空</translation>
    </message>
    <message>
        <source>Enter a complete URL such as %1</source>
        <translation>请输入完整地址，例如 %1</translation>
    </message>
    <message>
        <source>Use a path such as /login, or an address that starts with http:// or https://.</source>
        <translation>请填写 /login 这样的路径，或以 http:// 或 https:// 开头的地址。</translation>
    </message>
</context>
<context>
    <name>EnvironmentKindField</name>
    <message>
        <source>Kind</source>
        <translation>类型</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Parent folder</source>
        <translation>上一级文件夹</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>位置：%1</translation>
    </message>
    <message>
        <source>Folder contents</source>
        <translation>文件夹内容</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>FileChooserDraft</name>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>This folder cannot be opened.</source>
        <translation>无法打开此文件夹。</translation>
    </message>
    <message>
        <source>This folder is empty.</source>
        <translation>此文件夹为空。</translation>
    </message>
    <message>
        <source>No folders or matching files here.</source>
        <translation>这里没有文件夹或匹配的文件。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Enter a file name.</source>
        <translation>请输入文件名。</translation>
    </message>
    <message>
        <source>There is no folder “%1”.</source>
        <translation>文件夹“%1”不存在。</translation>
    </message>
    <message>
        <source>“%1” already exists. Replace it?</source>
        <translation>“%1”已存在。要替换它吗？</translation>
    </message>
</context>
<context>
    <name>GlobalRail</name>
    <message>
        <source>Data backup &amp; restore</source>
        <translation>数据备份与恢复</translation>
    </message>
    <message>
        <source>About &amp; legal</source>
        <translation>关于与版权</translation>
    </message>
</context>
<context>
    <name>KitAccessibility</name>
    <message>
        <source>Required</source>
        <translation>必填</translation>
    </message>
</context>
<context>
    <name>LeftoverBrowserConfirmationDialog</name>
    <message>
        <source>Close windows from an earlier start?</source>
        <translation>关闭上次启动留下的窗口？</translation>
    </message>
    <message>
        <source>Close and launch</source>
        <translation>关闭并启动</translation>
    </message>
    <message>
        <source>Vantrel will close these windows, then launch the demo. Your other Chrome windows are not affected.</source>
        <translation>Vantrel 将先关闭这些窗口，再启动演示；不会影响你原本打开的其他 Chrome 窗口。</translation>
    </message>
</context>
<context>
    <name>JoinedTexts</name>
    <message>
        <source>%1</source>
        <comment>a name in the list</comment>
        <translation>「%1」</translation>
    </message>
    <message>
        <source> and </source>
        <comment>before the last name</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between two names</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>two sentences in a row</comment>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>LeftoverBrowserConfirmationDraft</name>
    <message numerus="yes">
        <source>The windows of %1 from an earlier start are still open.</source>
        <translation>
            <numerusform>上次启动的%1窗口仍未关闭。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleMenu</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>MissingCredentialDialog</name>
    <message>
        <source>Some accounts have no password</source>
        <translation>部分账号未配置密码</translation>
    </message>
    <message>
        <source>Launch anyway</source>
        <translation>仍然启动</translation>
    </message>
    <message>
        <source>Manual login required</source>
        <translation>需要手动登录</translation>
    </message>
    <message>
        <source>Configured credentials are filled into the login form without submitting it. Accounts without an available password still require manual sign-in.</source>
        <translation>已配置的账号会自动填写登录表单但不会自动提交；缺少可用密码的账号仍需手动登录。</translation>
    </message>
</context>
<context>
    <name>NoProjectPage</name>
    <message>
        <source>No projects yet</source>
        <translation>还没有项目</translation>
    </message>
    <message>
        <source>Create your first project to manage accounts, demo templates, and run instances.</source>
        <translation>创建第一个项目，用来维护账号、演示模板和运行实例。</translation>
    </message>
    <message>
        <source>Create first project</source>
        <translation>创建第一个项目</translation>
    </message>
    <message>
        <source>After creation, add or bulk-import role accounts first.</source>
        <translation>创建后，下一步先添加或批量导入角色账号。</translation>
    </message>
</context>
<context>
    <name>PassphraseField</name>
    <message>
        <source>Hide password</source>
        <translation>隐藏密码</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
</context>
<context>
    <name>PasswordMigrationDraft</name>
    <message>
        <source>Local storage</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>OS credential store</source>
        <translation>系统凭据库</translation>
    </message>
    <message numerus="yes">
        <source>Move %n passwords for “%1” from “%2” to “%3”.</source>
        <translation>
            <numerusform>将“%1”的 %n 个密码从“%2”迁移到“%3”。</numerusform>
        </translation>
    </message>
    <message>
        <source>Move %1 in %2 that follow the global setting from “%3” to “%4”.</source>
        <comment>%1 is the number of passwords, %2 the number of projects</comment>
        <translation>将 %2、共 %1从“%3”迁移到“%4”。</translation>
    </message>
    <message numerus="yes">
        <source>%n passwords</source>
        <translation>
            <numerusform>%n 个密码</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n projects</source>
        <comment>projects that follow the global setting</comment>
        <translation>
            <numerusform>%n 个跟随全局设置的项目</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasswordStorageChoiceDialog</name>
    <message>
        <source>Choose password storage</source>
        <translation>选择密码存储方式</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Fully local · No uploads</source>
        <translation>完全本地 · 不上传数据</translation>
    </message>
    <message>
        <source>Vantrel is a fully local desktop app. Projects, accounts, and passwords are never uploaded, synced, or used for analytics.</source>
        <translation>Vantrel 是完全本地的桌面应用。项目、账号和密码不会上传、同步或用于分析。</translation>
    </message>
    <message>
        <source>This becomes the global default for new projects and projects without an override.</source>
        <translation>此设置将作为新项目和未单独配置项目的全局默认。</translation>
    </message>
    <message>
        <source>No supported OS credential service is available on this host. Choose local password storage.</source>
        <translation>当前主机没有可用的操作系统凭据服务。请选择本地密码存储。</translation>
    </message>
</context>
<context>
    <name>PasswordStorageChoiceDraft</name>
    <message>
        <source>Set later</source>
        <translation>稍后设置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Local password storage</source>
        <translation>本地密码存储</translation>
    </message>
    <message>
        <source>Fewer prompts</source>
        <translation>更少打扰</translation>
    </message>
    <message>
        <source>Passwords are stored as plain text in Vantrel&apos;s app data directory on this device. Launching demos normally requires no system credential permission.</source>
        <translation>密码以明文保存在当前设备的 Vantrel 应用数据目录中。启动演示时通常无需请求系统凭据权限。</translation>
    </message>
    <message>
        <source>Anyone who can access your OS account or app data directory may also read these passwords. Use this for test accounts and demo environments only.</source>
        <translation>能访问你的系统账户或应用数据目录的人，也可能读取这些密码。建议只用于测试账号和演示环境。</translation>
    </message>
    <message>
        <source>OS credential store</source>
        <translation>操作系统凭据库</translation>
    </message>
    <message>
        <source>Stronger protection</source>
        <translation>更强保护</translation>
    </message>
    <message>
        <source>Passwords are protected by the credential service provided by the current operating system. Vantrel project configuration stores references only.</source>
        <translation>密码由当前操作系统提供的安全凭据服务保存；Vantrel 的项目配置仅保留引用。</translation>
    </message>
    <message>
        <source>The OS may request permission, unlock, or identity confirmation when saving or reading for the first time. Prompts vary by operating system.</source>
        <translation>首次保存或读取时，系统可能要求授权、解锁或确认身份。不同操作系统的提示方式会不同。</translation>
    </message>
</context>
<context>
    <name>PasswordStorageMigrationDialog</name>
    <message>
        <source>Switch password storage</source>
        <translation>切换密码存储方式</translation>
    </message>
    <message>
        <source>Confirm and migrate</source>
        <translation>确认并迁移</translation>
    </message>
    <message>
        <source>Vantrel writes and verifies the target first. Old copies are removed only after every password succeeds. A failure preserves the source.</source>
        <translation>Vantrel 会先写入并校验目标存储；全部成功后才删除旧副本。失败时会保留原密码。</translation>
    </message>
    <message>
        <source>Anyone who can access your OS account or app data directory may also read these passwords. Use this for test accounts and demo environments only.</source>
        <translation>能访问你的系统账户或应用数据目录的人，也可能读取这些密码。建议只用于测试账号和演示环境。</translation>
    </message>
    <message>
        <source>I understand that anyone with access to my OS account or app data directory may read locally stored passwords.</source>
        <translation>我了解本地密码可被有权访问当前系统账户或应用数据目录的人读取。</translation>
    </message>
</context>
<context>
    <name>ProjectEditorDialog</name>
    <message>
        <source>Project name</source>
        <translation>项目名称</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>项目说明</translation>
    </message>
    <message>
        <source>Run address</source>
        <translation>运行地址</translation>
    </message>
    <message>
        <source>Maintain separate addresses for development, testing, and demos. Templates use the environment selected in the toolbar.</source>
        <translation>为不同开发、测试和演示环境维护独立地址。启动模板时使用工具栏当前选择的环境。</translation>
    </message>
    <message>
        <source>Add run address</source>
        <translation>添加运行地址</translation>
    </message>
    <message>
        <source>Delete project</source>
        <translation>删除项目</translation>
    </message>
</context>
<context>
    <name>ProjectEditorDraft</name>
    <message>
        <source>Address name</source>
        <translation>地址名称</translation>
    </message>
    <message>
        <source>Client demo</source>
        <translation>甲方演示环境</translation>
    </message>
    <message>
        <source>Create project</source>
        <translation>新增项目</translation>
    </message>
    <message>
        <source>Project settings</source>
        <translation>项目设置</translation>
    </message>
    <message>
        <source>this Mac</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>The project configuration will be removed from %1. This cannot be undone in the app.</source>
        <comment>%1 is this computer</comment>
        <translation>项目配置会从本机移除，此操作无法在应用内撤销。</translation>
    </message>
    <message>
        <source>A project must keep at least one run address.</source>
        <translation>项目至少需要保留一个运行地址。</translation>
    </message>
    <message>
        <source>Using global default: </source>
        <translation>正在使用全局默认：</translation>
    </message>
    <message>
        <source>Currently used: </source>
        <translation>当前实际使用：</translation>
    </message>
    <message>
        <source>Local storage avoids OS credential prompts, but passwords remain readable on this device.</source>
        <translation>本地存储不会触发系统凭据授权，但密码会以可读取形式保存在当前设备。</translation>
    </message>
    <message numerus="yes">
        <source>This project has %n saved passwords. Vantrel will migrate them before deleting the old copies.</source>
        <translation>
            <numerusform>当前项目已有 %n 个已保存密码。切换后会先完成迁移，再删除旧副本。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProjectEnvironmentEditorRow</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Set as default run environment</source>
        <translation>设为默认运行环境</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>收起</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>Address name</source>
        <translation>地址名称</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>基础地址</translation>
    </message>
    <message>
        <source>Login path</source>
        <translation>登录路径</translation>
    </message>
</context>
<context>
    <name>ProjectPasswordStorageSection</name>
    <message>
        <source>Password storage</source>
        <translation>密码存储</translation>
    </message>
    <message>
        <source>Fully local · No uploads</source>
        <translation>完全本地 · 不上传数据</translation>
    </message>
    <message>
        <source>Follow the global default or choose a different method for this project only.</source>
        <translation>可沿用全局默认，也可以仅为当前项目选择其他方式。</translation>
    </message>
    <message>
        <source>Follow global</source>
        <translation>跟随全局</translation>
    </message>
    <message>
        <source>Local storage</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>OS credential store</source>
        <translation>系统凭据库</translation>
    </message>
    <message>
        <source>Change global default</source>
        <translation>修改全局默认</translation>
    </message>
    <message>
        <source>No supported OS credential service is available on this host. Choose local password storage.</source>
        <translation>当前主机没有可用的操作系统凭据服务。请选择本地密码存储。</translation>
    </message>
</context>
<context>
    <name>ProjectSectionHeader</name>
    <message>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Add project</source>
        <translation>新增项目</translation>
    </message>
</context>
<context>
    <name>ProjectSidebar</name>
    <message>
        <source>Project: %1</source>
        <translation>项目：%1</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Project settings</source>
        <translation>项目设置</translation>
    </message>
</context>
<context>
    <name>RunDisplayTexts</name>
    <message>
        <source>Run instances</source>
        <translation>运行实例</translation>
    </message>
    <message>
        <source>Clear finished</source>
        <translation>清除已结束</translation>
    </message>
    <message>
        <source>Instance</source>
        <translation>实例</translation>
    </message>
    <message>
        <source>Scenario</source>
        <translation>场景名称</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>环境</translation>
    </message>
    <message>
        <source>Role sessions</source>
        <translation>角色会话</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Launched</source>
        <translation>启动时间</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Open presentation notes</source>
        <translation>打开演示记事</translation>
    </message>
    <message>
        <source>Stop instance</source>
        <translation>停止实例</translation>
    </message>
    <message>
        <source>Delete instance</source>
        <translation>删除实例</translation>
    </message>
    <message>
        <source>Instance inspector</source>
        <translation>实例检查器</translation>
    </message>
    <message>
        <source>Instance information</source>
        <translation>实例信息</translation>
    </message>
    <message>
        <source>Presentation notes</source>
        <translation>演示记事</translation>
    </message>
    <message>
        <source>Insert bullet</source>
        <translation>插入项目符号</translation>
    </message>
    <message>
        <source>Insert time</source>
        <translation>插入时间</translation>
    </message>
    <message>
        <source>Record key points, questions, and follow-ups for this presentation…</source>
        <translation>记录本次演示的重点、问题和待跟进事项…</translation>
    </message>
    <message>
        <source>Process owner</source>
        <translation>进程归属</translation>
    </message>
    <message>
        <source>Process ID</source>
        <translation>进程 ID</translation>
    </message>
    <message>
        <source>Run duration</source>
        <translation>运行时长</translation>
    </message>
    <message>
        <source>Process ownership verified</source>
        <translation>进程归属已验证</translation>
    </message>
    <message>
        <source>This instance was started and is managed by this app. Existing browser sessions are never affected.</source>
        <translation>此实例由本应用启动并管理，不会影响现有浏览器会话。</translation>
    </message>
    <message>
        <source>Only instances started by this app can be stopped.</source>
        <translation>仅可停止本应用启动的实例。</translation>
    </message>
    <message>
        <source>Preparing roles…</source>
        <translation>正在准备角色…</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Start failed</source>
        <translation>启动失败</translation>
    </message>
    <message numerus="yes">
        <source>%n role sessions</source>
        <translation>
            <numerusform>%n 个角色会话</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n run instances</source>
        <translation>
            <numerusform>%n 个运行实例</numerusform>
        </translation>
    </message>
    <message>
        <source>Demo operator (local user)</source>
        <translation>演示管理员（本机用户）</translation>
    </message>
    <message>
        <source>Autosave failed</source>
        <translation>自动保存失败</translation>
    </message>
    <message>
        <source>Saving automatically…</source>
        <translation>正在自动保存…</translation>
    </message>
    <message>
        <source>Changes save automatically</source>
        <translation>更改会自动保存</translation>
    </message>
    <message>
        <source>Autosaved</source>
        <translation>已自动保存</translation>
    </message>
</context>
<context>
    <name>RunListModel</name>
    <message>
        <source>Local process</source>
        <translation>本地进程</translation>
    </message>
</context>
<context>
    <name>RunNotesDialog</name>
    <message>
        <source>Presentation notes</source>
        <translation>演示记事</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Use Markdown to capture presentation notes. Content stays on this device.</source>
        <translation>使用 Markdown 记录演示重点；内容只保存在本机。</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Bullet list</source>
        <translation>无序列表</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>任务列表</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>引用</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Inline code</source>
        <translation>行内代码</translation>
    </message>
    <message>
        <source>Code block</source>
        <translation>代码块</translation>
    </message>
    <message>
        <source>Insert time</source>
        <translation>插入时间</translation>
    </message>
    <message>
        <source>Record key points, questions, and follow-ups for this presentation…</source>
        <translation>记录本次演示的重点、问题和待跟进事项…</translation>
    </message>
</context>
<context>
    <name>RunNotesDialogDraft</name>
    <message>
        <source>Start writing to preview the formatted notes here.</source>
        <translation>开始记录后，可在这里查看排版效果。</translation>
    </message>
    <message>
        <source>Autosave failed</source>
        <translation>自动保存失败</translation>
    </message>
    <message>
        <source>Saving automatically…</source>
        <translation>正在自动保存…</translation>
    </message>
    <message>
        <source>Changes save automatically</source>
        <translation>更改会自动保存</translation>
    </message>
    <message>
        <source>Autosaved</source>
        <translation>已自动保存</translation>
    </message>
    <message>
        <source>链接文字</source>
        <comment>placeholder of a link&apos;s text</comment>
        <translation>链接文字</translation>
    </message>
    <message>
        <source>code</source>
        <comment>placeholder</comment>
        <translation>code</translation>
    </message>
    <message>
        <source>标题</source>
        <comment>placeholder</comment>
        <translation>标题</translation>
    </message>
    <message>
        <source>重要内容</source>
        <comment>placeholder</comment>
        <translation>重要内容</translation>
    </message>
    <message>
        <source>强调内容</source>
        <comment>placeholder</comment>
        <translation>强调内容</translation>
    </message>
    <message>
        <source>列表项</source>
        <comment>placeholder</comment>
        <translation>列表项</translation>
    </message>
    <message>
        <source>待办事项</source>
        <comment>placeholder</comment>
        <translation>待办事项</translation>
    </message>
    <message>
        <source>引用内容</source>
        <comment>placeholder</comment>
        <translation>引用内容</translation>
    </message>
</context>
<context>
    <name>RunsController</name>
    <message>
        <source>No Google Chrome or Chromium was found on this computer.</source>
        <translation>本机未找到 Google Chrome 或 Chromium。</translation>
    </message>
    <message>
        <source>The browser program could not be started.</source>
        <translation>无法启动浏览器程序。</translation>
    </message>
    <message>
        <source>A role window closed before it was ready.</source>
        <translation>有角色窗口在就绪前已关闭。</translation>
    </message>
    <message>
        <source>A role window did not get ready in time.</source>
        <translation>有角色窗口未能及时就绪。</translation>
    </message>
    <message>
        <source>A role window opened no page in time.</source>
        <translation>有角色窗口未能及时打开页面。</translation>
    </message>
    <message>
        <source>The connection to a role window failed.</source>
        <translation>与角色窗口的连接失败。</translation>
    </message>
    <message>
        <source>The run&apos;s working folder could not be prepared.</source>
        <translation>无法准备运行所需的工作目录。</translation>
    </message>
    <message>
        <source>A role window from an earlier start could not be closed.</source>
        <translation>上次启动留下的角色窗口未能关闭。</translation>
    </message>
    <message>
        <source>The launch was cancelled because Vantrel is closing.</source>
        <translation>Vantrel 正在关闭，启动已取消。</translation>
    </message>
    <message>
        <source>The entry path of %1 is not a web address.</source>
        <translation>%1 的入口路径不是网页地址。</translation>
    </message>
    <message>
        <source>An account in this template is already occupied by another run.</source>
        <translation>模板中的账号已被其他运行占用。</translation>
    </message>
    <message>
        <source>Chrome could not be launched. Install Google Chrome or Chromium first.</source>
        <translation>无法启动 Chrome，请确认本机已安装 Google Chrome 或 Chromium。</translation>
    </message>
    <message>
        <source>The role windows are open, but the run could not be saved.</source>
        <translation>角色窗口已打开，但运行记录未能保存。</translation>
    </message>
    <message>
        <source>Stop a running instance before deleting it.</source>
        <translation>运行中的实例需要先停止后才能删除。</translation>
    </message>
    <message>
        <source>Delete instance</source>
        <translation>删除实例</translation>
    </message>
    <message>
        <source>Clear finished</source>
        <translation>清除已结束</translation>
    </message>
    <message numerus="yes">
        <source>%n finished instances</source>
        <translation>
            <numerusform>%n 个已结束实例</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n finished instances.</source>
        <translation>
            <numerusform>已删除 %n 个已结束实例。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScenarioEditorDialog</name>
    <message>
        <source>Scenario</source>
        <translation>场景名称</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Estimated minutes</source>
        <translation>预计分钟</translation>
    </message>
    <message>
        <source>Templates use the run environment currently selected in the project toolbar.</source>
        <translation>启动时使用项目工具栏当前选择的运行环境。</translation>
    </message>
    <message>
        <source>Template accounts</source>
        <translation>模板账号</translation>
    </message>
    <message>
        <source>Select the accounts to open together. All role windows launch concurrently.</source>
        <translation>勾选需要同时打开的账号；启动时所有角色窗口会并发拉起。</translation>
    </message>
</context>
<context>
    <name>ScenarioEditorDraft</name>
    <message>
        <source>Edit template</source>
        <translation>编辑模板</translation>
    </message>
    <message>
        <source>New template</source>
        <translation>新增模板</translation>
    </message>
    <message>
        <source>Enter a number greater than zero</source>
        <translation>请输入大于 0 的分钟数</translation>
    </message>
    <message>
        <source>Select at least one account.</source>
        <translation>请至少选择一个账号。</translation>
    </message>
</context>
<context>
    <name>ScenarioPageTexts</name>
    <message>
        <source>Demo templates</source>
        <translation>演示模板</translation>
    </message>
    <message>
        <source>AI template import</source>
        <translation>AI 模板导入</translation>
    </message>
    <message>
        <source>New template</source>
        <translation>新增模板</translation>
    </message>
    <message>
        <source>Select all deletable templates</source>
        <translation>选择全部可删除模板</translation>
    </message>
    <message>
        <source>Scenario</source>
        <translation>场景名称</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>环境</translation>
    </message>
    <message>
        <source>Roles</source>
        <translation>角色数量</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Edit template</source>
        <translation>编辑模板</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>删除模板</translation>
    </message>
    <message>
        <source>Start demo scenario</source>
        <translation>启动演示场景</translation>
    </message>
    <message>
        <source>View all participating roles</source>
        <translation>查看全部参与角色</translation>
    </message>
    <message>
        <source>Scenario inspector</source>
        <translation>运行检查器</translation>
    </message>
    <message>
        <source>Select a business scenario</source>
        <translation>选择一个业务场景</translation>
    </message>
    <message>
        <source>Scenario information</source>
        <translation>场景信息</translation>
    </message>
    <message>
        <source>Accounts launched together</source>
        <translation>同时启动的账号</translation>
    </message>
    <message>
        <source>Run environment</source>
        <translation>运行环境</translation>
    </message>
    <message>
        <source>Estimated duration</source>
        <translation>预计时长</translation>
    </message>
    <message numerus="yes">
        <source>Delete selected (%n)</source>
        <translation>
            <numerusform>删除已选（%n）</numerusform>
        </translation>
    </message>
    <message>
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>可运行</translation>
    </message>
    <message>
        <source>Select template</source>
        <translation>选择模板</translation>
    </message>
    <message>
        <source>This template is still running. Stop it before deletion.</source>
        <translation>该模板仍在运行，请先关闭运行实例。</translation>
    </message>
    <message>
        <source>Participating roles (%1)</source>
        <translation>参与角色（%1）</translation>
    </message>
    <message>
        <source>No environment configured</source>
        <translation>尚未配置环境</translation>
    </message>
    <message>
        <source>%1 min</source>
        <comment>estimated minutes</comment>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>Stop run</source>
        <translation>结束运行</translation>
    </message>
    <message>
        <source>Preparing roles…</source>
        <translation>正在准备角色…</translation>
    </message>
    <message>
        <source>Create role accounts first</source>
        <translation>先创建角色账号</translation>
    </message>
    <message>
        <source>Demo templates reference role accounts. Add or bulk-import accounts on the Role Accounts page, then return to select the accounts to launch together.</source>
        <translation>演示模板需要引用角色账号。请先到角色账号页新增或批量导入账号，再回来选择需要同时启动的账号。</translation>
    </message>
    <message>
        <source>Create role accounts</source>
        <translation>去创建角色账号</translation>
    </message>
    <message>
        <source>AI bulk import</source>
        <translation>AI 批量导入</translation>
    </message>
    <message>
        <source>No demo templates yet</source>
        <translation>还没有演示模板</translation>
    </message>
    <message>
        <source>Create or import a template and select the role accounts to open together.</source>
        <translation>新建或导入一套模板，选择需要同时打开的角色账号。</translation>
    </message>
</context>
<context>
    <name>StopRunConfirmationDialog</name>
    <message>
        <source>Stop this run instance?</source>
        <translation>停止这个运行实例？</translation>
    </message>
    <message>
        <source>Stop instance</source>
        <translation>停止实例</translation>
    </message>
    <message>
        <source>Vantrel will close the Chrome windows started by this run and release its account leases. Your other Chrome windows are not affected.</source>
        <translation>Vantrel 将关闭本次运行启动的 Chrome 窗口并释放账号占用；不会影响你原本打开的其他 Chrome 窗口。</translation>
    </message>
</context>
<context>
    <name>StopRunConfirmationDraft</name>
    <message numerus="yes">
        <source>Close %n role windows</source>
        <translation>
            <numerusform>将关闭 %n 个角色窗口</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TemplateImportPrompts</name>
    <message>
        <source>Edit the attached vantrel-accounts.json and write account data directly into the accounts array. Support either or both source modes:</source>
        <translation>请编辑随附的 vantrel-accounts.json，把账号资料直接写入 accounts 数组。支持以下两种来源，可单独使用或组合使用：</translation>
    </message>
    <message>
        <source>- Direct-data mode: parse Excel/CSV, pasted spreadsheet cells, plain text, or chat messages supplied by the user. Complete the task even when no repository, project configuration, database, department, or role data is available.</source>
        <translation>- 直接资料模式：解析用户提供的 Excel/CSV、复制粘贴的表格、普通文字或聊天记录；即使没有代码仓库、项目配置、数据库、部门或角色信息也必须能够完成。</translation>
    </message>
    <message>
        <source>- Technical-discovery mode: when access is available or the user requests it, actively inspect the current repository, project configuration, environment examples, test fixtures, seed data, API/model definitions, or development and test databases to verify test accounts and complete or quickly generate account objects. Do not modify code or databases unless explicitly authorized, and never query a production database.</source>
        <translation>- 技术资料模式：当用户提供访问条件或明确要求时，主动检查当前代码仓库、项目配置、环境变量示例、测试夹具、种子数据、接口/模型定义或开发与测试数据库，核对可用测试账号，并据此补全或快速生成账号对象。除非用户明确授权，不要修改代码或数据库；不要查询生产数据库。</translation>
    </message>
    <message>
        <source>1. Identify the available sources first. Explicit user data overrides inferences from technical materials; preserve explicit values and report any conflict. Do not block direct-data mode on missing technical access, and do not ignore technical materials when they are available.</source>
        <translation>1. 先识别当前可用来源。用户明确提供的数据优先于技术资料中的推断；两者冲突时保留用户明确值，并在最终回复中指出冲突。直接资料已经足够时，不得因缺少技术资料而中断；技术资料可用时，也不得忽略它而只处理粘贴内容。</translation>
    </message>
    <message>
        <source>2. If the user says the list is complete or requests replacement, rebuild accounts from the verified list; otherwise update matching accounts and add the rest. Do not merely describe the conversion: edit the original JSON file.</source>
        <translation>2. 当用户说明清单完整或要求覆盖时，用确认后的清单重建 accounts；否则更新匹配账号并新增其余账号。不要只返回转换说明，直接修改原 JSON 文件。</translation>
    </message>
    <message>
        <source>3. Keep schemaVersion and project unchanged. Match an existing account by id first. When id is absent, reuse an existing id only if username has one unique match. Overwrite matched fields with explicitly supplied or reliably verified values. Generate a unique, stable, readable id for an unmatched account.</source>
        <translation>3. 保持 schemaVersion 和 project 不变。优先按 id 匹配现有账号；没有 id 时，仅在 username 唯一匹配时复用现有 id。匹配成功后，用来源中明确提供或可靠核对的值覆盖对应字段；无法匹配时生成唯一、稳定且可读的 id。</translation>
    </message>
    <message>
        <source>4. Every account must contain department, role, displayName, username, password, and entryPath. For missing non-password fields, prefer reliable values from code models, test data, or a matched account; otherwise use Unassigned for department, General account for role, username for displayName, / for entryPath, false for allowSharedLease, and #5AB8FF when no valid color exists.</source>
        <translation>4. 每个账号都必须具有 department、role、displayName、username、password 和 entryPath。缺少非密码字段时，优先采用代码模型、测试数据或匹配账号中的可靠值；仍缺少时使用：department 为“未分组”、role 为“通用账号”、displayName 为 username、entryPath 为“/”、allowSharedLease 为 false。保留有效 color；没有时使用“#5AB8FF”。</translation>
    </message>
    <message>
        <source>5. Copy only passwords explicitly supplied by the user or clearly verified as test credentials. Never rewrite, infer, or generate passwords. Hashes, cookies, tokens, and storage state are not passwords. If a password is missing or unverifiable, retain that account&apos;s existing &lt;FILL_PASSWORD&gt;; never copy another account&apos;s password.</source>
        <translation>5. 密码必须逐字采用用户明确提供或能够明确验证的测试凭据，不要改写、推断或生成。哈希、Cookie、token 和 storage state 不能当作密码。未提供或无法验证时保留该账号原有的 &lt;FILL_PASSWORD&gt;，不要复制其他账号的密码。</translation>
    </message>
    <message>
        <source>6. Combine information that clearly belongs to the same account across rows or sources, but do not merge different usernames merely because their role or display name matches. Every id must be unique. No &lt;FILL_...&gt; placeholder may remain except in password.</source>
        <translation>6. 合并同一账号的跨行或跨来源信息，但不要因为角色或显示名称相同而合并不同 username；所有 id 必须唯一。除 password 外，最终不得保留任何 &lt;FILL_...&gt; 占位符。</translation>
    </message>
    <message>
        <source>7. Keep the JSON valid, modify only accounts, and save directly to the original filename. In the final response, report the source modes used, account count, and conflict handling; never echo passwords.</source>
        <translation>7. 保持 JSON 合法，只修改 accounts，直接保存到原文件且不要改名。最终回复说明使用了哪些来源、账号数量和冲突处理，不要回显密码。</translation>
    </message>
    <message>
        <source>Edit the attached vantrel-scenarios.json and write demo requirements directly into the scenarios array. Support either or both source modes:</source>
        <translation>请编辑随附的 vantrel-scenarios.json，把演示需求直接写入 scenarios 数组。支持以下两种来源，可单独使用或组合使用：</translation>
    </message>
    <message>
        <source>- Direct-data mode: parse Excel/CSV, pasted spreadsheet cells, plain text, chat messages, or business documents supplied by the user. Complete the task even when no repository, project configuration, or technical fields are available.</source>
        <translation>- 直接资料模式：解析用户提供的 Excel/CSV、复制粘贴的表格、普通文字、聊天记录或业务文档；即使没有代码仓库、项目配置或技术字段也必须能够完成。</translation>
    </message>
    <message>
        <source>- Technical-discovery mode: when access is available or the user requests it, actively inspect the current repository, routes and permissions, API/model definitions, tests, scenario configuration, seed data, or development and test databases to identify real workflows, demonstrable features, and role combinations. Do not modify code or databases unless explicitly authorized, and never query a production database.</source>
        <translation>- 技术资料模式：当用户提供访问条件或明确要求时，主动检查当前代码仓库、路由与权限配置、接口/模型定义、测试用例、场景配置、种子数据或开发与测试数据库，识别真实业务流程、可演示功能和角色组合。除非用户明确授权，不要修改代码或数据库；不要查询生产数据库。</translation>
    </message>
    <message>
        <source>1. Identify the available sources first. Explicit business requirements override inferences from technical materials; preserve explicit values and report any conflict. Do not block direct-data mode on missing technical access, and use technical materials to verify scenarios and roles when available.</source>
        <translation>1. 先识别当前可用来源。用户明确描述的业务需求优先于技术资料中的推断；两者冲突时保留用户明确值，并在最终回复中指出冲突。直接资料已经足够时，不得因缺少技术资料而中断；技术资料可用时，也应利用它核对场景和角色，而不是只处理粘贴内容。</translation>
    </message>
    <message>
        <source>2. Normally, each row, spreadsheet record, or independent requirement paragraph becomes one scenario; one unstructured requirement becomes one scenario. If the user says the list is complete or requests replacement, rebuild scenarios from the verified list; otherwise update matching scenarios and add the rest. Do not merely describe the conversion: edit the original JSON file.</source>
        <translation>2. 通常每行、每个表格记录或每段独立需求对应一个场景；只有一段未结构化需求时生成一个场景。当用户说明清单完整或要求覆盖时，用确认后的清单重建 scenarios；否则更新匹配场景并新增其余场景。不要只返回转换说明，直接修改原 JSON 文件。</translation>
    </message>
    <message>
        <source>3. Keep schemaVersion, project, launchMode, and availableAccounts unchanged. Match an existing scenario by id first. When id is absent, reuse an existing id only if name has one unique match. Generate a unique, stable, readable id for every new scenario.</source>
        <translation>3. 保持 schemaVersion、project、launchMode 和 availableAccounts 不变。优先按 id 匹配已有场景；没有 id 时，仅在 name 唯一匹配时复用现有 id。新增场景生成唯一、稳定且可读的 id。</translation>
    </message>
    <message>
        <source>4. Map account ids, display names, roles, departments, permissions, or business responsibilities found in direct or technical sources to availableAccounts, and write only the corresponding ids to accountIds. Include all matching accounts, deduplicate ids, ignore array order, and do not add environmentId, order, sequence, or step.</source>
        <translation>4. 从直接需求或技术资料中的账号 id、显示名称、角色、部门、权限或业务职责映射到 availableAccounts，并只把对应 id 写入 accountIds。匹配多个账号时全部纳入；去重且不要依赖数组顺序，不要添加 environmentId、order、sequence 或 step。</translation>
    </message>
    <message>
        <source>5. Normalize inconsistent abbreviations, column names, and formatting from context. If name is missing, create a short name from the content; use an empty string for a missing description and 15 for missing estimatedMinutes. If no source contains any account clue, select the only available account, or select all availableAccounts when there are multiple, then disclose this default in the final response.</source>
        <translation>5. 缩写、列名或格式不统一时结合上下文归一化。缺少 name 时按内容生成简短名称；缺少 description 时使用空字符串；缺少 estimatedMinutes 时使用 15。若所有来源都没有账号线索：availableAccounts 只有一个时选该账号，否则将全部 availableAccounts 作为默认账号集合，并在最终回复中说明采用了此默认规则。</translation>
    </message>
    <message>
        <source>6. Every scenario must have a non-empty id and name, at least one valid non-duplicated accountId, and a positive integer estimatedMinutes. Never reference an account outside availableAccounts or leave any &lt;FILL_...&gt; placeholder.</source>
        <translation>6. 每个场景必须具有非空 id 和 name、至少一个有效且不重复的 accountId，以及大于 0 的整数 estimatedMinutes。禁止引用 availableAccounts 之外的账号，也不得保留任何 &lt;FILL_...&gt; 占位符。</translation>
    </message>
    <message>
        <source>7. Keep the JSON valid, modify only scenarios, and save directly to the original filename. In the final response, report the source modes used, scenario count, defaults, and conflict handling.</source>
        <translation>7. 保持 JSON 合法，只修改 scenarios，直接保存到原文件且不要改名。最终回复说明使用了哪些来源、场景数量、默认值和冲突处理。</translation>
    </message>
</context>
<context>
    <name>TopBarEnvironmentSelector</name>
    <message>
        <source>Switch run environment: %1</source>
        <translation>切换运行环境：%1</translation>
    </message>
    <message>
        <source>Switch run environment</source>
        <translation>切换运行环境</translation>
    </message>
    <message>
        <source>Manage run addresses…</source>
        <translation>管理运行地址…</translation>
    </message>
</context>
<context>
    <name>TransferErrorTexts</name>
    <message>
        <source>This is not a valid Vantrel encrypted backup.</source>
        <translation>该文件不是有效的 Vantrel 加密备份。</translation>
    </message>
    <message>
        <source>This backup version or encryption format is not supported.</source>
        <translation>该备份版本或加密格式不受支持。</translation>
    </message>
    <message>
        <source>The password is incorrect, or the backup has been modified or damaged.</source>
        <translation>解锁密码错误，或备份文件已被修改、损坏。</translation>
    </message>
    <message>
        <source>The backup contains invalid or unsafe data and cannot be imported.</source>
        <translation>备份包含无效或不安全的数据，无法导入。</translation>
    </message>
    <message>
        <source>The backup file is too large.</source>
        <translation>备份文件过大。</translation>
    </message>
    <message>
        <source>The encrypted backup could not be created or saved.</source>
        <translation>无法创建或保存加密备份。</translation>
    </message>
    <message>
        <source>the workspace</source>
        <translation>工作区</translation>
    </message>
    <message>
        <source>project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>environment</source>
        <translation>环境</translation>
    </message>
    <message>
        <source>account</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>demo template</source>
        <translation>演示模板</translation>
    </message>
    <message>
        <source>run</source>
        <translation>运行实例</translation>
    </message>
    <message>
        <source>%1 “%2”</source>
        <comment>a record and its name</comment>
        <translation>%1“%2”</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a record and its id</comment>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>a record in its project</comment>
        <translation>%2中的%1</translation>
    </message>
    <message>
        <source>unsupported interface language</source>
        <translation>界面语言不受支持</translation>
    </message>
    <message>
        <source>more than %1 projects</source>
        <translation>项目超过 %1 个</translation>
    </message>
    <message>
        <source>more than %1 environments</source>
        <translation>环境超过 %1 个</translation>
    </message>
    <message>
        <source>more than %1 accounts</source>
        <translation>账号超过 %1 个</translation>
    </message>
    <message>
        <source>more than %1 demo templates</source>
        <translation>演示模板超过 %1 个</translation>
    </message>
    <message>
        <source>more than %1 runs</source>
        <translation>运行实例超过 %1 个</translation>
    </message>
    <message>
        <source>blank id</source>
        <translation>ID 为空</translation>
    </message>
    <message>
        <source>blank name</source>
        <translation>名称为空</translation>
    </message>
    <message>
        <source>duplicate id</source>
        <translation>ID 重复</translation>
    </message>
    <message>
        <source>invalid base URL</source>
        <translation>基础地址无效</translation>
    </message>
    <message>
        <source>invalid login URL</source>
        <translation>登录地址无效</translation>
    </message>
    <message>
        <source>stored password reference</source>
        <translation>带有已保存的密码引用</translation>
    </message>
    <message>
        <source>no roles</source>
        <translation>没有角色</translation>
    </message>
    <message>
        <source>role without an account</source>
        <translation>角色未指定账号</translation>
    </message>
    <message>
        <source>account used by two roles</source>
        <translation>同一账号用于多个角色</translation>
    </message>
    <message>
        <source>still tied to a browser</source>
        <translation>仍关联浏览器进程</translation>
    </message>
    <message>
        <source>The backup cannot be created: %1 is not valid (%2).</source>
        <translation>无法创建备份：%1无效（%2）。</translation>
    </message>
    <message>
        <source>The backup cannot be created: %1 is not valid.</source>
        <translation>无法创建备份：%1无效。</translation>
    </message>
    <message>
        <source>This is not a valid Vantrel JSON template.</source>
        <translation>该文件不是有效的 Vantrel JSON 模板。</translation>
    </message>
    <message>
        <source>This template version is not supported. Download a new template and try again.</source>
        <translation>该模板版本不受支持，请重新下载模板。</translation>
    </message>
    <message>
        <source>This template belongs to another project. Switch projects or download a new template.</source>
        <translation>该模板属于其他项目，请切换项目或重新下载。</translation>
    </message>
    <message>
        <source>An account is incomplete or still contains required-field placeholders.</source>
        <translation>存在账号信息不完整，或必填字段仍保留占位符。</translation>
    </message>
    <message>
        <source>The template contains duplicate account IDs.</source>
        <translation>模板中存在重复的账号 ID。</translation>
    </message>
    <message>
        <source>This is not a valid Vantrel demo template JSON file.</source>
        <translation>该文件不是有效的 Vantrel 演示模板 JSON。</translation>
    </message>
    <message>
        <source>This demo template version is not supported. Download a new template and try again.</source>
        <translation>该演示模板版本不受支持，请重新下载模板。</translation>
    </message>
    <message>
        <source>This demo template belongs to another project. Switch projects or download a new template.</source>
        <translation>该演示模板属于其他项目，请切换项目或重新下载。</translation>
    </message>
    <message>
        <source>A demo template is incomplete, repeats an account, or still contains required-field placeholders.</source>
        <translation>存在演示模板信息不完整、账号重复或必填字段仍保留占位符。</translation>
    </message>
    <message>
        <source>The file contains duplicate demo template IDs.</source>
        <translation>文件中存在重复的演示模板 ID。</translation>
    </message>
    <message>
        <source>A demo template references an account that is not in the current project&apos;s account library.</source>
        <translation>演示模板引用了当前项目账号库中不存在的账号。</translation>
    </message>
    <message>
        <source>An entry path in the file is neither a path nor a web address (http or https).</source>
        <translation>文件中的入口路径既不是路径，也不是网页地址（http 或 https）。</translation>
    </message>
    <message>
        <source>An account&apos;s entry path or an environment&apos;s address is not a web address (http or https).</source>
        <translation>账号的入口路径或环境地址不是网页地址（http 或 https）。</translation>
    </message>
    <message>
        <source>The template file is larger than 64 MB.</source>
        <translation>模板文件超过 64 MB。</translation>
    </message>
</context>
<context>
    <name>TransferTexts</name>
    <message>
        <source>Projects &amp; environments</source>
        <translation>项目与环境</translation>
    </message>
    <message numerus="yes">
        <source>%n projects</source>
        <translation>
            <numerusform>%n 个项目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n environments</source>
        <translation>
            <numerusform>%n 个环境</numerusform>
        </translation>
    </message>
    <message>
        <source>Role account configuration</source>
        <translation>角色账号配置</translation>
    </message>
    <message numerus="yes">
        <source>%n accounts</source>
        <translation>
            <numerusform>%n 个账号</numerusform>
        </translation>
    </message>
    <message>
        <source>Business scenario plans</source>
        <translation>业务场景方案</translation>
    </message>
    <message numerus="yes">
        <source>%n plans</source>
        <translation>
            <numerusform>%n 个方案</numerusform>
        </translation>
    </message>
    <message>
        <source>App preferences &amp; workspace settings</source>
        <translation>应用偏好与工作区设置</translation>
    </message>
    <message>
        <source>Vantrel encrypted archive recognized · Version %1 · Created %2</source>
        <translation>已识别 Vantrel 加密归档 · 版本 %1 · 创建于 %2</translation>
    </message>
    <message>
        <source>Encrypted backup saved to %1</source>
        <translation>加密备份已保存到 %1</translation>
    </message>
    <message>
        <source>Import complete: %1, %2, and %3.</source>
        <comment>counts of projects, account configurations and plans</comment>
        <translation>导入完成：%1、%2、%3。</translation>
    </message>
    <message numerus="yes">
        <source>%n account configurations</source>
        <translation>
            <numerusform>%n 个账号配置</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scenario plans</source>
        <translation>
            <numerusform>%n 个业务场景</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop all running or preparing instances before exporting or importing data.</source>
        <translation>导出或导入前，请先关闭全部运行中或准备中的实例。</translation>
    </message>
    <message>
        <source>AI bulk account import</source>
        <translation>AI 批量导入账号</translation>
    </message>
    <message>
        <source>AI bulk demo template import</source>
        <translation>AI 批量导入演示模板</translation>
    </message>
    <message>
        <source>Download template → Edit with AI → Upload to create or update accounts</source>
        <translation>下载模板 → 交给 AI 编辑 → 上传后自动创建或更新账号</translation>
    </message>
    <message>
        <source>Download template → Edit with AI → Upload to create or update demo templates</source>
        <translation>下载模板 → 交给 AI 编辑 → 上传后自动创建或更新演示模板</translation>
    </message>
    <message>
        <source>Download account template</source>
        <translation>下载账号模板</translation>
    </message>
    <message>
        <source>Download demo template</source>
        <translation>下载演示模板</translation>
    </message>
    <message>
        <source>The template contains the current project&apos;s account structure. Password fields use placeholders only.</source>
        <translation>模板包含当前项目的账号结构，密码字段仅使用占位符。</translation>
    </message>
    <message>
        <source>The file contains this project&apos;s available accounts and existing demo templates. It contains no passwords. Choose the run environment in the Vantrel project toolbar.</source>
        <translation>模板包含当前项目的可用账号和已有演示模板，不包含密码。运行环境在 Vantrel 项目工具栏中选择。</translation>
    </message>
    <message>
        <source>Incremental import</source>
        <translation>增量导入</translation>
    </message>
    <message>
        <source>Full replacement</source>
        <translation>全量覆盖</translation>
    </message>
    <message>
        <source>Add new accounts and update matching IDs. Accounts outside the file are kept. Filled passwords follow the current project setting.</source>
        <translation>新增账号并更新相同 ID，保留模板文件外的现有账号；填写的密码会按当前项目设置保存。</translation>
    </message>
    <message>
        <source>Add new demo templates and update matching IDs. Existing templates outside the file are kept.</source>
        <translation>新增演示模板并更新相同 ID，保留文件外的现有模板。</translation>
    </message>
    <message>
        <source>Use the file as the complete account library. Accounts outside it are removed unless still referenced by a template.</source>
        <translation>以文件作为完整账号库，删除文件外且未被演示模板引用的账号。</translation>
    </message>
    <message>
        <source>Use the file as the complete demo template library and remove existing templates outside it.</source>
        <translation>以文件作为完整演示模板库，删除文件外的现有模板。</translation>
    </message>
    <message>
        <source>Template saved to %1</source>
        <translation>模板已保存到 %1</translation>
    </message>
    <message>
        <source>The prompt could not be copied. Select the text and copy it manually.</source>
        <translation>无法复制提示词，请选中文本后手动复制。</translation>
    </message>
    <message>
        <source>Imported: %1 added, %2 updated, %3 removed, %4.</source>
        <translation>导入完成：新增 %1 个，更新 %2 个，删除 %3 个，写入 %4。</translation>
    </message>
    <message numerus="yes">
        <source>%n passwords saved</source>
        <translation>
            <numerusform>%n 个密码</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported: %n demo templates added, %1 updated, and %2 removed.</source>
        <translation>
            <numerusform>导入完成：新增 %n 个，更新 %1 个，删除 %2 个演示模板。</numerusform>
        </translation>
    </message>
    <message>
        <source>The template file could not be read or saved.</source>
        <translation>无法读取或保存模板文件。</translation>
    </message>
    <message>
        <source>The demo template file could not be read or saved.</source>
        <translation>无法读取或保存演示模板文件。</translation>
    </message>
    <message>
        <source>Import accounts into this project?</source>
        <translation>将账号导入当前项目？</translation>
    </message>
    <message>
        <source>Import demo templates into this project?</source>
        <translation>将演示模板导入当前项目？</translation>
    </message>
    <message>
        <source>Copy from “%1” to “%2”</source>
        <translation>从“%1”复制到“%2”</translation>
    </message>
    <message>
        <source>The accounts in this file will be applied to the current project using the selected import mode. Passwords follow the current project&apos;s storage setting. The source project and its configuration will not be changed.</source>
        <translation>继续后，文件中的账号会按所选导入模式写入当前项目，密码会按当前项目的存储设置保存。原项目及其配置不会被修改。</translation>
    </message>
    <message>
        <source>The demo templates in this file will be applied to the current project using the selected import mode. Participating accounts are still validated by account ID, and launches use the environment selected in the current project. The source project will not be changed.</source>
        <translation>继续后，文件中的演示模板会按所选导入模式写入当前项目，参与账号仍按账号 ID 校验。启动时使用当前项目选中的运行环境，原项目不会被修改。</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) now sign in on another site; their saved passwords were removed: %1</source>
        <translation>
            <numerusform>%n 个账号的登录站点已变更，已移除其保存的密码：%1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TransfersController</name>
    <message>
        <source>The password could not be saved using this project&apos;s setting. Check local storage or OS permissions.</source>
        <translation>无法按当前项目设置保存密码，请检查本机存储或系统权限。</translation>
    </message>
    <message>
        <source>Full replacement is unavailable while this project has a running instance.</source>
        <translation>当前项目仍有运行实例，无法执行全量覆盖。</translation>
    </message>
    <message>
        <source>The file omits accounts still referenced by demo templates. Include them or remove those references first.</source>
        <translation>文件缺少仍被演示模板引用的账号，请先补全账号或移除对应引用。</translation>
    </message>
    <message>
        <source>Stop this project&apos;s running instances before importing demo templates.</source>
        <translation>当前项目仍有运行实例，请先关闭后再导入演示模板。</translation>
    </message>
    <message>
        <source>Choose a password storage method before saving account passwords.</source>
        <translation>请先选择密码存储方式，再保存账号密码。</translation>
    </message>
</context>
<context>
    <name>WorkspaceBackupDialog</name>
    <message>
        <source>Data backup &amp; restore</source>
        <translation>数据备份与恢复</translation>
    </message>
    <message>
        <source>Export backup</source>
        <translation>导出备份</translation>
    </message>
    <message>
        <source>Import &amp; restore</source>
        <translation>导入恢复</translation>
    </message>
    <message>
        <source>Backup purpose</source>
        <translation>备份用途</translation>
    </message>
    <message>
        <source>Personal full backup</source>
        <translation>个人完整备份</translation>
    </message>
    <message>
        <source>For reinstalling, moving devices, or long-term archiving. Includes safe run history.</source>
        <translation>用于重装、换机或长期留档，包含安全处理后的运行历史。</translation>
    </message>
    <message>
        <source>Team initialization package</source>
        <translation>团队初始化包</translation>
    </message>
    <message>
        <source>Share project configuration with a colleague. Excludes run history and device preferences.</source>
        <translation>交给同事初始化项目配置，不包含运行历史和设备偏好。</translation>
    </message>
    <message>
        <source>Included data</source>
        <translation>包含内容</translation>
    </message>
    <message>
        <source>Always excludes passwords, Cookie, Token, browser sessions, caches, and browser profiles.</source>
        <translation>始终排除密码、Cookie、Token、浏览器会话、缓存和浏览器 Profile。</translation>
    </message>
    <message>
        <source>Archive protection</source>
        <translation>归档保护</translation>
    </message>
    <message>
        <source>Unlock password</source>
        <translation>解锁密码</translation>
    </message>
    <message>
        <source>Show unlock password</source>
        <translation>显示解锁密码</translation>
    </message>
    <message>
        <source>Hide unlock password</source>
        <translation>隐藏解锁密码</translation>
    </message>
    <message>
        <source>Repeat password</source>
        <translation>再次输入</translation>
    </message>
    <message>
        <source>Show repeated password</source>
        <translation>显示再次输入的密码</translation>
    </message>
    <message>
        <source>Hide repeated password</source>
        <translation>隐藏再次输入的密码</translation>
    </message>
    <message>
        <source>Use at least 8 characters. Share the password through a separate secure channel. The encrypted file is saved locally and is never uploaded.</source>
        <translation>至少 8 个字符；请通过其他安全渠道发送解锁密码。 加密文件仅保存在本机，不会上传。</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>Import method</source>
        <translation>导入方式</translation>
    </message>
    <message>
        <source>Initialize this app</source>
        <translation>初始化此软件</translation>
    </message>
    <message>
        <source>Replace the current workspace with the archive.</source>
        <translation>使用归档替换当前工作区。</translation>
    </message>
    <message>
        <source>Merge into existing data</source>
        <translation>合并到现有数据</translation>
    </message>
    <message>
        <source>Keep local data, update matching IDs, and preserve existing local credentials.</source>
        <translation>保留本机数据，更新相同 ID，并保留已有本地凭据。</translation>
    </message>
    <message>
        <source>Initialization saves a local recovery snapshot before replacing configuration.</source>
        <translation>初始化会在替换配置前，先保存一份本机恢复快照。</translation>
    </message>
    <message>
        <source>Import preview</source>
        <translation>导入预览</translation>
    </message>
    <message>
        <source>The archive contains no passwords, Cookie, Token, or browser sessions. Reconfigure credentials after import.</source>
        <translation>归档不含密码、Cookie、Token 和浏览器会话；导入后需重新配置凭据。</translation>
    </message>
    <message>
        <source>Unlock archive</source>
        <translation>解锁归档</translation>
    </message>
    <message>
        <source>I understand initialization will replace the current configuration.</source>
        <translation>我了解初始化将替换当前配置。</translation>
    </message>
    <message>
        <source>Stop all running or preparing instances before exporting or importing data.</source>
        <translation>导出或导入前，请先关闭全部运行中或准备中的实例。</translation>
    </message>
</context>
<context>
    <name>WorkspaceDialogFrame</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>WorkspaceScreenState</name>
    <message>
        <source>Starting browser</source>
        <translation>正在启动浏览器</translation>
    </message>
    <message numerus="yes">
        <source>Opening %n role windows. Please wait…</source>
        <translation>
            <numerusform>正在打开 %n 个角色窗口，请稍候…</numerusform>
        </translation>
    </message>
    <message>
        <source>The workspace data could not be read. It was kept as %1 and an empty workspace was started.</source>
        <translation>无法读取工作区数据，原文件已保留为 %1，已使用空白工作区启动。</translation>
    </message>
    <message>
        <source>The notes could not be saved. Close the window again to quit without them.</source>
        <translation>笔记未能保存。再次关闭窗口将不保存笔记直接退出。</translation>
    </message>
</context>
<context>
    <name>WorkspaceScreenStateViews</name>
    <message>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
</context>
<context>
    <name>WorkspaceShellTexts</name>
    <message>
        <source>Demo Templates</source>
        <translation>演示模板</translation>
    </message>
    <message>
        <source>Role Accounts</source>
        <translation>角色账号</translation>
    </message>
    <message>
        <source>Run instances</source>
        <translation>运行实例</translation>
    </message>
    <message numerus="yes">
        <source>%n scenarios</source>
        <translation>
            <numerusform>%n 个场景</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n roles</source>
        <translation>
            <numerusform>%n 个角色</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Run instances</source>
        <translation>
            <numerusform>%n 运行实例</numerusform>
        </translation>
    </message>
    <message>
        <source>Search scenarios, roles, or environments</source>
        <translation>搜索场景、角色或环境</translation>
    </message>
    <message>
        <source>Search roles, names, or departments</source>
        <translation>搜索角色、名字或部门</translation>
    </message>
    <message>
        <source>Search scenarios, environments, or instances</source>
        <translation>搜索场景、环境或实例</translation>
    </message>
    <message>
        <source>Multi-department member service demo</source>
        <translation>多部门会员服务协作演示</translation>
    </message>
    <message>
        <source>Client demo</source>
        <translation>甲方演示环境</translation>
    </message>
    <message>
        <source>Local development</source>
        <translation>本地开发环境</translation>
    </message>
    <message>
        <source>Onboarding reviewer</source>
        <translation>入会审核员</translation>
    </message>
    <message>
        <source>Member center director</source>
        <translation>会员中心总监</translation>
    </message>
    <message>
        <source>Day concierge</source>
        <translation>白班管家</translation>
    </message>
    <message>
        <source>Booking specialist</source>
        <translation>预订专员</translation>
    </message>
    <message>
        <source>Settlement finance</source>
        <translation>结算财务</translation>
    </message>
    <message>
        <source>System administrator</source>
        <translation>系统管理员</translation>
    </message>
    <message>
        <source>Member center</source>
        <translation>会员中心</translation>
    </message>
    <message>
        <source>Member service center</source>
        <translation>会员服务中心</translation>
    </message>
    <message>
        <source>System administration</source>
        <translation>系统管理</translation>
    </message>
    <message>
        <source>New member onboarding review</source>
        <translation>新会员入会审核</translation>
    </message>
    <message>
        <source>Merchant booking fulfillment</source>
        <translation>商户预订履约</translation>
    </message>
    <message>
        <source>Cross-department demo</source>
        <translation>跨部门综合演示</translation>
    </message>
    <message>
        <source>Submit records, review, director confirmation, and member creation.</source>
        <translation>资料提交、审核、总监确认与会员建档。</translation>
    </message>
    <message>
        <source>Coordinate concierge intake, booking, and financial settlement.</source>
        <translation>从管家受理到预订协同与财务结算。</translation>
    </message>
    <message>
        <source>Connect member and service-center flows in presentation order.</source>
        <translation>按甲方汇报顺序串联会员中心与会员服务中心。</translation>
    </message>
</context>
<context>
    <name>ZeroProjectSidebar</name>
    <message>
        <source>No projects yet</source>
        <translation>还没有项目</translation>
    </message>
    <message>
        <source>Projects you create will appear here</source>
        <translation>创建项目后会显示在这里</translation>
    </message>
</context>
</TS>
