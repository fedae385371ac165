// Saving a backup through the host's real file dialogs on a display without a desktop chooser:
// Vantrel's own chooser opens over the backup dialog, and the backup goes where the name typed
// into it says, from the keyboard alone. A name that cannot be written is reported by the
// backup dialog.

#include "kit/l10n/l10n_scope.h"
#include "features/workspace/data/backup/workspace_backup.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "features/workspace/presentation/texts/transfer_texts.h"
#include "platform/platform_services.h"
#include "quick_file_dialogs.h"
#include "support/scenario_catalog.h"
#include "support/ui_driver.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

const QString kPassphrase = QStringLiteral("correct horse");

// Key presses to whatever has the window's focus, as a keyboard would send them.
void typeKeys(QWindow *window, const QString &text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, window, Qt::Key_unknown, character,
                            Qt::NoModifier);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class WorkspaceFileChooserTest : public QObject {
    Q_OBJECT

    std::optional<UiDriver> m_driver;

    UiDriver &d() { return *m_driver; }

    // Opens the backup dialog, types the passphrase twice and asks to export: the chooser opens
    // over the dialog with the focus in its name field. Returns that field.
    QQuickItem *askToExport() {
        d().click(QStringLiteral("data-backup-button"));
        d().typeText(QStringLiteral("backup-export-passphrase"), kPassphrase);
        d().typeText(QStringLiteral("backup-export-repeat"), kPassphrase);
        d().click(QStringLiteral("save-modal"));
        QQuickItem *field = d().require(QStringLiteral("file-chooser-name"));
        if (field && !d().waitUntil([&] { return field->hasActiveFocus(); }))
            return nullptr;
        return field;
    }

    bool noticeIs(const QString &text) {
        return d().waitUntil([&] { return d().root().screenState->message() == text; }, 20000);
    }

private slots:
    void init() {
        UiDriver::Options options;
        // No run under way: an export is refused while one is.
        options.catalogBytes = test::scenarioCatalogBytes();
        m_driver.emplace(options);
        QVERIFY(d().waitUntil([&] { return d().root().screenState->loaded(); }));
        PlatformServices::setFileDialogs(std::make_shared<host::QuickFileDialogs>(d().window()));
    }
    void cleanup() {
        m_driver.reset();
        PlatformServices::setFileDialogs({});
    }

    void aBackupIsSavedUnderTheTypedName() {
        // A new user's documents folder, where the chooser opens when nothing else is asked.
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        QQuickItem *field = askToExport();
        QVERIFY(field);
        QCOMPARE(d().textOf(QStringLiteral("file-chooser-folder")), documents);
        const QString suggested =
            suggestedBackupName(WorkspaceBackupPurpose::personal, QDate::currentDate());
        QCOMPARE(field->property("text").toString(), suggested);
        QCOMPARE(field->property("selectedText").toString(), QFileInfo(suggested).completeBaseName());
        QCOMPARE(d().findAll(QStringLiteral("save-modal")).last()->property("text").toString(),
                 QStringLiteral("Save"));

        // The typed name replaces the selected base; the suffix stays.
        typeKeys(d().window(), QStringLiteral("quarterly"));
        QTest::keyClick(d().window(), Qt::Key_Return);
        const QString saved = documents + QStringLiteral("/quarterly.vntrel");
        QVERIFY(noticeIs(QStringLiteral("Encrypted backup saved to ") + saved));
        QVERIFY(d().waitForGone(QStringLiteral("backup-export-tab")));
        const WorkspaceBackupPayload payload =
            WorkspaceBackupCodec::decryptNow(readFile(saved), kPassphrase);
        QCOMPARE(payload.catalog.projects.size(),
                 d().root().screenState->currentCatalogSnapshot().projects.size());
        QVERIFY(!QFile::exists(documents + QLatin1Char('/') + suggested));

        // The same name again, all typed over and without the suffix: the chooser asks before
        // replacing the file, and Return again replaces it.
        const QByteArray first = readFile(saved);
        QVERIFY(askToExport());
        QTest::keyClick(d().window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(d().window(), QStringLiteral("quarterly"));
        QTest::keyClick(d().window(), Qt::Key_Return);
        QQuickItem *question = d().require(QStringLiteral("file-chooser-replace"));
        QVERIFY(question);
        QVERIFY(d().visibleTexts().contains(
            QStringLiteral("“quarterly.vntrel” already exists. Replace it?")));
        QCOMPARE(d().findAll(QStringLiteral("save-modal")).last()->property("text").toString(),
                 QStringLiteral("Replace"));
        QCOMPARE(readFile(saved), first);
        QTest::keyClick(d().window(), Qt::Key_Return);
        QVERIFY(d().waitForGone(QStringLiteral("backup-export-tab"), 20000));
        // A new encryption, with a new salt and nonce, of the same workspace.
        QVERIFY(readFile(saved) != first);
        QCOMPARE(WorkspaceBackupCodec::decryptNow(readFile(saved), kPassphrase).catalog.projects,
                 payload.catalog.projects);
    }

    // The typed name's folder cannot take the file: the backup dialog stays open with its
    // save error. The folder is a regular file rather than a folder without write permission,
    // since the tests also run as root, for whom permission bits do not stop a write.
    void aNameThatCannotBeWrittenShowsTheSaveError() {
        QTemporaryDir folder;
        const QString blocker = folder.filePath(QStringLiteral("blocker"));
        QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
        QVERIFY(askToExport());
        QTest::keyClick(d().window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(d().window(), blocker + QStringLiteral("/backup"));
        QTest::keyClick(d().window(), Qt::Key_Return);

        QVERIFY(d().waitForGone(QStringLiteral("file-chooser")));
        QQuickItem *error = d().require(QStringLiteral("backup-error"), 20000);
        QVERIFY(error);
        QCOMPARE(d().textOf(QStringLiteral("backup-error")),
                 workspaceBackupErrorText(WorkspaceBackupError::operationFailed)
                     .in(AppLanguage::english()));
        QVERIFY(d().root().screenState->backupDialogOpen());
        QVERIFY(d().find(QStringLiteral("backup-export-tab")));
        QVERIFY(QFileInfo(blocker).isFile());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("blocker")});
    }
};

QTEST_MAIN(WorkspaceFileChooserTest)
#include "workspace_file_chooser_test.moc"
