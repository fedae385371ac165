<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AccountPageTexts</name>
    <message numerus="yes">
        <source>Delete selected (%n)</source>
        <translation>
            <numerusform>Delete selected (%n)</numerusform>
            <numerusform>Delete selected (%n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CatalogEditingController</name>
    <message numerus="yes">
        <source>%n selected accounts are still referenced by demo templates and cannot be deleted.</source>
        <translation>
            <numerusform>%n selected account is still referenced by demo templates and cannot be deleted.</numerusform>
            <numerusform>%n selected accounts are still referenced by demo templates and cannot be deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n role accounts selected</source>
        <translation>
            <numerusform>%n role account selected</numerusform>
            <numerusform>%n role accounts selected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n role accounts.</source>
        <translation>
            <numerusform>Deleted %n role account.</numerusform>
            <numerusform>Deleted %n role accounts.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n demo templates selected</source>
        <translation>
            <numerusform>%n demo template selected</numerusform>
            <numerusform>%n demo templates selected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n demo templates.</source>
        <translation>
            <numerusform>Deleted %n demo template.</numerusform>
            <numerusform>Deleted %n demo templates.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeleteProjectConfirmationDraft</name>
    <message numerus="yes">
        <source>%n demo templates</source>
        <translation>
            <numerusform>%n demo template</numerusform>
            <numerusform>%n demo templates</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n role accounts</source>
        <translation>
            <numerusform>%n role account</numerusform>
            <numerusform>%n role accounts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LeftoverBrowserConfirmationDraft</name>
    <message numerus="yes">
        <source>The windows of %1 from an earlier start are still open.</source>
        <translation>
            <numerusform>The window of %1 from an earlier start is still open.</numerusform>
            <numerusform>The windows of %1 from an earlier start are still open.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasswordMigrationDraft</name>
    <message numerus="yes">
        <source>Move %n passwords for “%1” from “%2” to “%3”.</source>
        <translation>
            <numerusform>Move %n password for “%1” from “%2” to “%3”.</numerusform>
            <numerusform>Move %n passwords for “%1” from “%2” to “%3”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n passwords</source>
        <translation>
            <numerusform>%n password</numerusform>
            <numerusform>%n passwords</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n projects</source>
        <comment>projects that follow the global setting</comment>
        <translation>
            <numerusform>%n project</numerusform>
            <numerusform>%n projects</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProjectEditorDraft</name>
    <message numerus="yes">
        <source>This project has %n saved passwords. Vantrel will migrate them before deleting the old copies.</source>
        <translation>
            <numerusform>This project has %n saved password. Vantrel will migrate it before deleting the old copy.</numerusform>
            <numerusform>This project has %n saved passwords. Vantrel will migrate them before deleting the old copies.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunDisplayTexts</name>
    <message numerus="yes">
        <source>%n role sessions</source>
        <translation>
            <numerusform>%n role session</numerusform>
            <numerusform>%n role sessions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n run instances</source>
        <translation>
            <numerusform>%n run instance</numerusform>
            <numerusform>%n run instances</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunsController</name>
    <message numerus="yes">
        <source>%n finished instances</source>
        <translation>
            <numerusform>%n finished instance</numerusform>
            <numerusform>%n finished instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n finished instances.</source>
        <translation>
            <numerusform>Deleted %n finished instance.</numerusform>
            <numerusform>Deleted %n finished instances.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScenarioPageTexts</name>
    <message numerus="yes">
        <source>Delete selected (%n)</source>
        <translation>
            <numerusform>Delete selected (%n)</numerusform>
            <numerusform>Delete selected (%n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StopRunConfirmationDraft</name>
    <message numerus="yes">
        <source>Close %n role windows</source>
        <translation>
            <numerusform>Close %n role window</numerusform>
            <numerusform>Close %n role windows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TransferTexts</name>
    <message numerus="yes">
        <source>%n projects</source>
        <translation>
            <numerusform>%n project</numerusform>
            <numerusform>%n projects</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n environments</source>
        <translation>
            <numerusform>%n environment</numerusform>
            <numerusform>%n environments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n accounts</source>
        <translation>
            <numerusform>%n account</numerusform>
            <numerusform>%n accounts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n plans</source>
        <translation>
            <numerusform>%n plan</numerusform>
            <numerusform>%n plans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n account configurations</source>
        <translation>
            <numerusform>%n account configuration</numerusform>
            <numerusform>%n account configurations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scenario plans</source>
        <translation>
            <numerusform>%n scenario plan</numerusform>
            <numerusform>%n scenario plans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n passwords saved</source>
        <translation>
            <numerusform>%n password saved</numerusform>
            <numerusform>%n passwords saved</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported: %n demo templates added, %1 updated, and %2 removed.</source>
        <translation>
            <numerusform>Imported: %n demo template added, %1 updated, and %2 removed.</numerusform>
            <numerusform>Imported: %n demo templates added, %1 updated, and %2 removed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) now sign in on another site; their saved passwords were removed: %1</source>
        <translation>
            <numerusform>1 account now signs in on another site; its saved password was removed: %1</numerusform>
            <numerusform>%n accounts now sign in on another site; their saved passwords were removed: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkspaceScreenState</name>
    <message numerus="yes">
        <source>Opening %n role windows. Please wait…</source>
        <translation>
            <numerusform>Opening %n role window. Please wait…</numerusform>
            <numerusform>Opening %n role windows. Please wait…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkspaceShellTexts</name>
    <message numerus="yes">
        <source>%n scenarios</source>
        <translation>
            <numerusform>%n scenario</numerusform>
            <numerusform>%n scenarios</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n roles</source>
        <translation>
            <numerusform>%n role</numerusform>
            <numerusform>%n roles</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Run instances</source>
        <translation>
            <numerusform>%n Run instance</numerusform>
            <numerusform>%n Run instances</numerusform>
        </translation>
    </message>
</context>
</TS>
