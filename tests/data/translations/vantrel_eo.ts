<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo" sourcelanguage="en">
<!-- A throwaway language for the test that adds a language through the build's list: a few
     texts of the shell, from QML and from C++, one of them a count; every other text falls back
     to English. -->
<context>
    <name>CompanyWorkspaceHeader</name>
    <message>
        <source>Team workspace</source>
        <translation>Teama laborspaco</translation>
    </message>
</context>
<context>
    <name>WorkspaceShellTexts</name>
    <message>
        <source>Demo Templates</source>
        <translation>Demaj ŝablonoj</translation>
    </message>
    <message numerus="yes">
        <source>%n scenarios</source>
        <translation>
            <numerusform>%n scenaro</numerusform>
            <numerusform>%n scenaroj</numerusform>
        </translation>
    </message>
</context>
</TS>
