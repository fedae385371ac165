// The rules of Vantrel's own file chooser, without its window: where a typed name leads, where
// the chooser opens, what it lists and what its buttons do, on real folders.
#include "features/workspace/presentation/chooser/file_chooser_draft.h"
#include "features/workspace/presentation/chooser/file_chooser_paths.h"
#include "kit/l10n/l10n_scope.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

using Kind = TypedNameTarget::Kind;

// QVERIFY2 returns only from this helper, so a file that cannot be created marks the test as
// failed but the caller runs on. An existing file would be emptied, since WriteOnly truncates.
void touch(const QString &path) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// The single filter makes "vntrel" the suffix for typed names and "*.vntrel" the pattern of the
// listing. Tests that need another case change the returned copy.
FileDialogRequest backupRequest(const QString &directory) {
    FileDialogRequest request;
    request.directory = directory;
    request.suggestedName = QStringLiteral("vantrel-backup-20261216.vntrel");
    request.filters = {{QStringLiteral("Encrypted backup"), {QStringLiteral("vntrel")}}};
    return request;
}

// The slash tells a folder from a file of the same name. Names keep the order of the entries, so
// an index into this list serves as the row number for chooseRow() and activateRow().
QStringList namesOf(FileChooserDraft &draft) {
    QStringList names;
    for (const FileChooserEntries::Entry &entry : draft.entries()->entries())
        names.append(entry.folder ? entry.name + QLatin1Char('/') : entry.name);
    return names;
}

} // namespace

// Every test works on one folder tree, which initTestCase() builds once before the first test. The
// listing tests compare exact names and reuse row numbers, so a file added to the tree, or left
// behind by a test, changes what they expect. Confirming a draft here only yields a path and the
// tests write nothing there, so "existing.vntrel" and "inner.vntrel" stay as they were made.
class FileChooserTest : public QObject {
    Q_OBJECT

    // A folder with a backup, a folder, a folder whose name carries the suffix, a text file and
    // hidden entries.
    QTemporaryDir m_folder;
    // Stands in for the user's home: it is what "~" resolves to and where the documents folder is
    // looked for. It starts empty, so there is no documents folder until startFolder() makes one.
    QTemporaryDir m_home;
    QTemporaryDir m_config;

    // Only joins the path and does not look at the disk, so it also serves for names that must not
    // exist, such as "gone".
    QString at(const QString &name) const { return m_folder.filePath(name); }

private slots:
    void initTestCase() {
        // A failure here makes Qt Test skip all the test functions, so none of them runs on an
        // invalid folder.
        QVERIFY(m_folder.isValid() && m_home.isValid() && m_config.isValid());
        // A home of the test's own, whose documents folder it may create and remove.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // On Linux QStandardPaths reads the user's folder names from user-dirs.dirs in this
        // directory. With an empty one it falls back to "Documents" under HOME, which
        // startFolder() relies on.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        touch(at(QStringLiteral("existing.vntrel")));
        // The upper-case suffix checks that the filter "*.vntrel" matches whatever the case.
        touch(at(QStringLiteral("B.VNTREL")));
        touch(at(QStringLiteral("notes.txt")));
        touch(at(QStringLiteral(".hidden.vntrel")));
        for (const char *folder : {"sub", "Alpha", "dir.vntrel", ".config"})
            QVERIFY(QDir(m_folder.path()).mkdir(QString::fromLatin1(folder)));
        // Has to follow the loop that makes "sub", because opening a file for writing does not
        // create its parent folder.
        touch(at(QStringLiteral("sub/inner.vntrel")));
    }

    // Each row gives a typed name and the target it must resolve to. The rows rely on the tree
    // from initTestCase(): "existing", "sub" and "dir" differ from the others only by what is on
    // disk.
    void typedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suffix");
        // The enum travels as an int, and QFETCH in typedName() has to name the same type as the
        // column.
        QTest::addColumn<int>("kind");
        // Relative to the folder ("F/") or to home ("H/"); absolute paths are written out.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");

        // The values must be streamed in the order of the columns above, which this helper fixes
        // in one place for all rows.
        const auto row = [](const char *name, const QString &typed, const char *suffix, Kind kind,
                            const QString &path, bool exists) {
            QTest::newRow(name) << typed << QString::fromLatin1(suffix) << int(kind) << path
                                << exists;
        };
        row("blank", QStringLiteral("   "), "vntrel", Kind::nothing, {}, false);
        row("empty", {}, "vntrel", Kind::nothing, {}, false);
        row("a bare name gets the suffix", QStringLiteral("quarterly"), "vntrel", Kind::file,
            QStringLiteral("F/quarterly.vntrel"), false);
        row("a name with the suffix keeps it", QStringLiteral("q.vntrel"), "vntrel", Kind::file,
            QStringLiteral("F/q.vntrel"), false);
        row("another suffix is kept", QStringLiteral("q.bak"), "vntrel", Kind::file,
            QStringLiteral("F/q.bak"), false);
        // The dot is not doubled: "q." becomes "q.vntrel", not "q..vntrel".
        row("a trailing dot takes the suffix", QStringLiteral("q."), "vntrel", Kind::file,
            QStringLiteral("F/q.vntrel"), false);
        // Were the leading dot taken as the start of a suffix, ".q" would count as already having
        // one and stay ".q".
        row("a leading dot is no suffix", QStringLiteral(".q"), "vntrel", Kind::file,
            QStringLiteral("F/.q.vntrel"), false);
        row("no suffix without a filter", QStringLiteral("quarterly"), "", Kind::file,
            QStringLiteral("F/quarterly"), false);
        row("spaces belong to the name", QStringLiteral("my backup"), "vntrel", Kind::file,
            QStringLiteral("F/my backup.vntrel"), false);
        row("into a subfolder", QStringLiteral("sub/q"), "vntrel", Kind::file,
            QStringLiteral("F/sub/q.vntrel"), false);
        row("dots are resolved", QStringLiteral("sub/../q"), "vntrel", Kind::file,
            QStringLiteral("F/q.vntrel"), false);
        // The folder "/nowhere" is not expected to exist, yet the kind is still file: a missing
        // parent is not reported at this stage.
        row("an absolute path", QStringLiteral("/nowhere/q"), "vntrel", Kind::file,
            QStringLiteral("/nowhere/q.vntrel"), false);
        // "H/" alone stands for the home folder itself, and the result carries no trailing slash.
        row("home", QStringLiteral("~"), "vntrel", Kind::folder, QStringLiteral("H/"), true);
        row("under home", QStringLiteral("~/q"), "vntrel", Kind::file,
            QStringLiteral("H/q.vntrel"), false);
        // A tilde means home only as the first part of the typed path, so "a~" remains an ordinary
        // folder name.
        row("a tilde inside a name is a name", QStringLiteral("a~/q"), "vntrel", Kind::file,
            QStringLiteral("F/a~/q.vntrel"), false);
        // Existence is judged after the suffix is added: there is no "existing" on disk, but
        // "existing.vntrel" is there.
        row("an existing file", QStringLiteral("existing"), "vntrel", Kind::file,
            QStringLiteral("F/existing.vntrel"), true);
        row("an existing file typed in full", QStringLiteral("existing.vntrel"), "vntrel",
            Kind::file, QStringLiteral("F/existing.vntrel"), true);
        // The name as typed is matched against folders too, otherwise "sub" would become a new
        // file "sub.vntrel" and could not be used to enter the folder.
        row("a folder", QStringLiteral("sub"), "vntrel", Kind::folder, QStringLiteral("F/sub"),
            true);
        row("a folder with a slash", QStringLiteral("sub/"), "vntrel", Kind::folder,
            QStringLiteral("F/sub"), true);
        // There is no "dir", but with the suffix added the name hits the folder "dir.vntrel". It
        // has to count as a folder, or saving would aim a file at a directory.
        row("a folder once suffixed", QStringLiteral("dir"), "vntrel", Kind::folder,
            QStringLiteral("F/dir.vntrel"), true);
        // The trailing slash asks for a folder, so no suffix is added and the name is not turned
        // into a new file "gone.vntrel".
        row("a missing folder", QStringLiteral("gone/"), "vntrel", Kind::missingFolder,
            QStringLiteral("F/gone"), false);
        // The writer reports what cannot be written; the chooser does not guess.
        row("under a file", QStringLiteral("notes.txt/q"), "vntrel", Kind::file,
            QStringLiteral("F/notes.txt/q.vntrel"), false);
    }
    void typedName() {
        QFETCH(QString, typed);
        QFETCH(QString, suffix);
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(bool, exists);
        // The temporary folders get their names at run time, so the rows hold prefixes that are
        // replaced here. mid(2) drops the prefix: "F/sub/q.vntrel" becomes "sub/q.vntrel" under
        // the test folder. Paths without a prefix, such as "/nowhere/q.vntrel", and empty ones
        // pass unchanged.
        if (path.startsWith(QLatin1String("F/")))
            path = m_folder.filePath(path.mid(2));
        else if (path == QLatin1String("H/"))
            path = m_home.path();
        else if (path.startsWith(QLatin1String("H/")))
            path = m_home.filePath(path.mid(2));
        const TypedNameTarget target = resolveTypedName(m_folder.path(), typed, suffix, m_home.path());
        QCOMPARE(int(target.kind), kind);
        QCOMPARE(target.path, path);
        QCOMPARE(target.exists, exists);
    }

    void patternsAndSuffix_data() {
        QTest::addColumn<QList<FileDialogFilter>>("filters");
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("none") << QList<FileDialogFilter>() << QStringList() << QString();
        QTest::newRow("one") << QList<FileDialogFilter>{{QStringLiteral("Backup"), {QStringLiteral("vntrel")}}}
                             << QStringList{QStringLiteral("*.vntrel")} << QStringLiteral("vntrel");
        // "txt" occurs in both filters but gives only one pattern, and the order of first
        // appearance is kept. The suffix is the first extension of the first filter, here "json".
        QTest::newRow("two, the first decides the suffix")
            << QList<FileDialogFilter>{{QStringLiteral("Template"), {QStringLiteral("json"), QStringLiteral("txt")}},
                                       {QStringLiteral("Text"), {QStringLiteral("txt")}}}
            << QStringList{QStringLiteral("*.json"), QStringLiteral("*.txt")} << QStringLiteral("json");
        // A "*" anywhere lifts the restriction altogether: the "vntrel" of the second filter adds
        // neither a pattern nor a suffix.
        QTest::newRow("every file")
            << QList<FileDialogFilter>{{QStringLiteral("All"), {QStringLiteral("*")}},
                                       {QStringLiteral("Backup"), {QStringLiteral("vntrel")}}}
            << QStringList() << QString();
    }
    void patternsAndSuffix() {
        QFETCH(QList<FileDialogFilter>, filters);
        QFETCH(QStringList, patterns);
        QFETCH(QString, suffix);
        QCOMPARE(chooserNamePatterns(filters), patterns);
        QCOMPARE(chooserDefaultSuffix(filters), suffix);
    }

    // The length is the part of a name before its last suffix, which a save dialog can preselect
    // so that typing leaves the suffix alone.
    void baseName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::newRow("suffix") << QStringLiteral("vantrel-backup.vntrel") << 14;
        // Only the last dot counts, so the base is "a.tar" with 5 characters.
        QTest::newRow("two dots") << QStringLiteral("a.tar.gz") << 5;
        QTest::newRow("none") << QStringLiteral("notes") << 5;
        // A leading dot starts no suffix, so all 6 characters belong to the base, in line with the
        // ".q" row of typedName_data().
        QTest::newRow("hidden") << QStringLiteral(".notes") << 6;
        QTest::newRow("empty") << QString() << 0;
    }
    void baseName() {
        QFETCH(QString, name);
        QFETCH(int, length);
        QCOMPARE(baseNameLength(name), length);
    }

    // The requested folder, else the documents folder, else home (the test's private one).
    void startFolder() {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Confirms that the private HOME took effect before anything is created or removed.
        // Otherwise the removal at the end could hit a real documents folder.
        QCOMPARE(documents, m_home.filePath(QStringLiteral("Documents")));
        QCOMPARE(QDir::homePath(), m_home.path());
        // The trailing slash is dropped, so the folder compares equal to the plain path.
        QCOMPARE(chooserStartFolder(m_folder.path() + QStringLiteral("/sub/")), at(QStringLiteral("sub")));
        // The documents folder does not exist yet, so these checks reach the last fallback. They
        // must run before mkpath() below.
        QCOMPARE(chooserStartFolder(QString()), QDir::homePath());
        QCOMPARE(chooserStartFolder(at(QStringLiteral("gone"))), QDir::homePath());
        // A file is no folder to open in.
        QCOMPARE(chooserStartFolder(at(QStringLiteral("notes.txt"))), QDir::homePath());
        QVERIFY(QDir().mkpath(documents));
        QCOMPARE(chooserStartFolder(QString()), QDir::cleanPath(documents));
        QCOMPARE(chooserStartFolder(at(QStringLiteral("gone"))), QDir::cleanPath(documents));
        // Leaves the home empty again, as the first half of this test needs it.
        QVERIFY(QDir(documents).removeRecursively());
    }

    // Folders first, then matching files, each group by name whatever the case; nothing hidden.
    void listsFoldersThenMatchingFiles() {
        // The second argument selects saving (true) or opening (false). Without an L10n the texts
        // come out in English, which the message checks of the other tests rely on.
        FileChooserDraft draft(backupRequest(m_folder.path()), true, nullptr);
        QCOMPARE(draft.folder(), m_folder.path());
        // The filter applies to files only: "Alpha" and "sub" stay although they do not match, and
        // "dir.vntrel" stands among the folders in spite of its suffix. "notes.txt" is left out.
        QCOMPARE(namesOf(draft), (QStringList{QStringLiteral("Alpha/"), QStringLiteral("dir.vntrel/"),
                                              QStringLiteral("sub/"), QStringLiteral("B.VNTREL"),
                                              QStringLiteral("existing.vntrel")}));
        // Without filters every visible file is listed, but hidden entries stay out, so hiding
        // does not depend on the patterns.
        FileDialogRequest everything = backupRequest(m_folder.path());
        everything.filters = {};
        FileChooserDraft all(everything, false, nullptr);
        QVERIFY(namesOf(all).contains(QStringLiteral("notes.txt")));
        QVERIFY(!namesOf(all).contains(QStringLiteral(".hidden.vntrel")));
        QVERIFY(!namesOf(all).contains(QStringLiteral(".config/")));
    }

    void movesBetweenFolders() {
        FileChooserDraft draft(backupRequest(m_folder.path()), false, nullptr);
        // With the listing Alpha/, dir.vntrel/, sub/ this is row 2. It stays valid after going up,
        // since the folder is listed again with the same content.
        const qsizetype sub = namesOf(draft).indexOf(QStringLiteral("sub/"));
        // chooseRow() returns true when it entered a folder and false when it only highlighted a
        // file.
        QVERIFY(draft.chooseRow(int(sub)));
        QCOMPARE(draft.folder(), at(QStringLiteral("sub")));
        QCOMPARE(namesOf(draft), QStringList{QStringLiteral("inner.vntrel")});
        // -1 means that no row is highlighted. The old row number must not carry over, since it
        // would point at an unrelated entry of the new folder.
        QCOMPARE(draft.currentRow(), -1);
        // Back up, with the folder just left highlighted for the keyboard.
        draft.goUp();
        QCOMPARE(draft.folder(), m_folder.path());
        QCOMPARE(draft.currentRow(), int(sub));
        // Enter on a folder enters it and chooses nothing.
        QVERIFY(!draft.activateRow(int(sub)));
        QCOMPARE(draft.folder(), at(QStringLiteral("sub")));
        QVERIFY(!draft.result());
        // The root has no parent, so goUp() must leave the folder as it is even when called while
        // canGoUp() is false.
        draft.enterFolder(QStringLiteral("/"));
        QVERIFY(!draft.canGoUp());
        draft.goUp();
        QCOMPARE(draft.folder(), QStringLiteral("/"));
        // A folder that cannot be listed says so instead of looking empty.
        draft.enterFolder(at(QStringLiteral("gone")));
        QCOMPARE(draft.entries()->rowCount(), 0);
        QCOMPARE(draft.emptyText(), QStringLiteral("This folder cannot be opened."));
    }

    void opensTheHighlightedFile() {
        FileChooserDraft draft(backupRequest(m_folder.path()), false, nullptr);
        // When opening, the highlighted row is the only source of a result, so nothing can be
        // confirmed before a row is chosen.
        QVERIFY(!draft.canConfirm());
        QVERIFY(!draft.confirm());
        const int file = int(namesOf(draft).indexOf(QStringLiteral("existing.vntrel")));
        QVERIFY(!draft.chooseRow(file));
        QCOMPARE(draft.currentRow(), file);
        QVERIFY(draft.canConfirm());
        QVERIFY(draft.confirm());
        QCOMPARE(draft.result(), std::optional(at(QStringLiteral("existing.vntrel"))));

        FileChooserDraft twice(backupRequest(m_folder.path()), false, nullptr);
        // activateRow() returns true only once there is a result. For a file to open, one call is
        // enough, as there is nothing to replace. The row number from the first draft holds
        // because both list the same folder with the same filter.
        QVERIFY(twice.activateRow(file));
        QCOMPARE(twice.result(), std::optional(at(QStringLiteral("existing.vntrel"))));
    }

    void savesWhereTheTypedNameLeads() {
        FileChooserDraft draft(backupRequest(m_folder.path()), true, nullptr);
        // Attached after the draft is built, so it counts only the names offered from here on, not
        // the initial one.
        QSignalSpy offered(&draft, &FileChooserDraft::fileNameOffered);
        QCOMPARE(draft.fileName(), QStringLiteral("vantrel-backup-20261216.vntrel"));
        // "vantrel-backup-20261216" has 23 characters; the suffix is not counted.
        QCOMPARE(draft.baseNameLength(), 23);
        QVERIFY(draft.canConfirm());

        draft.setFileName(QStringLiteral(" "));
        QVERIFY(!draft.canConfirm());
        QVERIFY(!draft.confirm());
        QCOMPARE(draft.message(), QStringLiteral("Enter a file name."));

        // A folder's name enters it and offers the suggested name again.
        draft.setFileName(QStringLiteral("sub"));
        QCOMPARE(draft.message(), QString());
        // confirm() returns true only when a result is set. Entering a folder is progress but no
        // result, so the dialog must stay open.
        QVERIFY(!draft.confirm());
        QCOMPARE(draft.folder(), at(QStringLiteral("sub")));
        QCOMPARE(draft.fileName(), QStringLiteral("vantrel-backup-20261216.vntrel"));
        // Exactly one offer, from entering the folder. The setFileName() calls above must not emit
        // it, since they carry what the user typed.
        QCOMPARE(offered.size(), 1);

        draft.setFileName(QStringLiteral("gone/"));
        QVERIFY(!draft.confirm());
        // The draft is now in "sub", so the typed "gone/" is resolved against that folder, and the
        // message shows the full path without the slash.
        QCOMPARE(draft.message(), QStringLiteral("There is no folder “%1”.").arg(at(QStringLiteral("sub/gone"))));

        // An existing file is replaced only on a second confirmation of the same name.
        draft.setFileName(QStringLiteral("inner"));
        QCOMPARE(draft.confirmLabel(), QStringLiteral("Save"));
        QVERIFY(!draft.confirm());
        QVERIFY(draft.replacing());
        QCOMPARE(draft.message(), QStringLiteral("“inner.vntrel” already exists. Replace it?"));
        QCOMPARE(draft.confirmLabel(), QStringLiteral("Replace"));
        // Any change of the text withdraws the question, even though "inner" and "inner.vntrel"
        // lead to the same file. The next confirm() therefore asks again, and only the one after
        // it saves.
        draft.setFileName(QStringLiteral("inner.vntrel"));
        QVERIFY(!draft.replacing());
        QVERIFY(!draft.confirm());
        QVERIFY(draft.confirm());
        QCOMPARE(draft.result(), std::optional(at(QStringLiteral("sub/inner.vntrel"))));

        // A click on a file takes its name; a double click saves over it after the question.
        FileChooserDraft picked(backupRequest(m_folder.path()), true, nullptr);
        const int file = int(namesOf(picked).indexOf(QStringLiteral("B.VNTREL")));
        QVERIFY(!picked.chooseRow(file));
        // The name is taken exactly as it is on disk. "B.VNTREL" already has a suffix, so none is
        // added when it is resolved.
        QCOMPARE(picked.fileName(), QStringLiteral("B.VNTREL"));
        // The first activation only raises the question and returns false; the second one answers
        // it and gives the result.
        QVERIFY(!picked.activateRow(file));
        QVERIFY(picked.replacing());
        QVERIFY(picked.activateRow(file));
        QCOMPARE(picked.result(), std::optional(at(QStringLiteral("B.VNTREL"))));
    }

    void texts_data() {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("requestedLabel");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("confirm");
        const auto row = [](const char *name, bool saving, const char *label, bool chinese,
                            const char *title, const char *confirm) {
            // The labels are decoded as UTF-8 because some of them are Chinese; fromLatin1() would
            // garble them.
            QTest::newRow(name) << saving << QString::fromUtf8(label) << chinese
                                << QString::fromUtf8(title) << QString::fromUtf8(confirm);
        };
        row("save", true, "", false, "Save file", "Save");
        row("save zh", true, "", true, "保存文件", "保存");
        row("open", false, "", false, "Open file", "Open");
        row("open zh", false, "", true, "打开文件", "打开");
        // A requested label wins over the translated one, while the title, which was not
        // requested, still follows the language.
        row("asked for", false, "Import", true, "打开文件", "Import");
    }
    void texts() {
        QFETCH(bool, saving);
        QFETCH(QString, requestedLabel);
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QString, confirm);
        // Declared before the draft that holds a pointer to it, so it is destroyed after the
        // draft.
        L10n l10n(nullptr);
        FileDialogRequest request = backupRequest(m_folder.path());
        request.confirmLabel = requestedLabel;
        FileChooserDraft draft(request, saving, &l10n);
        QSignalSpy changed(&draft, &FileChooserDraft::stateChanged);
        // The language changes after the draft exists, so the texts must follow a live switch and
        // not be fixed at construction.
        l10n.setLanguage(chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english());
        // Switching to Chinese must announce a change, while setting English, already in effect,
        // must stay silent.
        QCOMPARE(changed.isEmpty(), !chinese);
        QCOMPARE(draft.title(), title);
        QCOMPARE(draft.confirmLabel(), confirm);
        // A title asked for is kept as it is.
        request.title = QStringLiteral("Import backup");
        QCOMPARE(FileChooserDraft(request, saving, &l10n).title(), QStringLiteral("Import backup"));
    }
};

QTEST_MAIN(FileChooserTest)
#include "file_chooser_test.moc"
