// The notes editor in the real window, as a presenter uses it: the toolbar on the typed text, a
// table typed by hand, the preview, and Done, which keeps the editor open while saving fails.
// The preview of notes that point at images on a local server loads nothing from it.
#include "features/workspace/presentation/models/local_markdown_renderer.h"
#include "features/workspace/presentation/screen/qml_workspace_dialogs.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"
#include "kit/theme/app_theme.h"
#include "support/local_http_server.h"
#include "support/ui_driver.h"

#include <QFontInfo>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <stdexcept>

using namespace vantrel;
using vantrel::test::UiDriver;

namespace {

// Keeps only the texts of saves that succeeded; a failing one leaves no trace here.
struct SaveRecorder {
    QStringList saved;
    // Read at the start of every save, so a test can switch it while the editor is open.
    bool failing = false;
};

// The co_return makes this a coroutine, so the exception above it ends up in the task and does not
// leave the call itself.
QCoro::Task<void> recordedSave(SaveRecorder *recorder, QString text) {
    if (recorder->failing)
        throw std::runtime_error("the notes could not be saved");
    recorder->saved.append(text);
    co_return;
}

// The sample catalog, loaded, with its first project current.
bool loaded(UiDriver &driver) {
    return driver.waitUntil([&] { return driver.root().screenState->projectOrNull().has_value(); });
}

// Wide and high enough to show the whole editor. A test that needs another size changes its own
// copy.
UiDriver::Options withCatalog() {
    UiDriver::Options options;
    options.size = QSize(1360, 840);
    options.catalogFixture = QStringLiteral("sample_catalog.json");
    return options;
}

// The notes editor of a run of the current project's first template.
struct NotesEditor {
    // Uses the engine, the content item and the language of the driver's window, so the driver has
    // to be declared first and outlive this object.
    explicit NotesEditor(UiDriver &driver)
        : dialogs(driver.window()->engine(), driver.window()->contentItem(),
                  L10n::forEngine(driver.window()->engine())) {}

    // Needs the catalog to be loaded, as the current project is dereferenced without a check; the
    // tests verify loaded() first. The save callback keeps this object's address, so the object
    // must stay in place until the dialog has closed.
    RunNotesRequest request(UiDriver &driver, const QString &notes) {
        const WorkspaceProject project = *driver.root().screenState->projectOrNull();
        WorkspaceRunInstance run;
        run.id = QStringLiteral("run-1");
        // Takes the first template, so the project must have at least one.
        run.scenarioId = project.scenarios().first().id;
        run.notes = notes;
        return {project, run, [this](QString text) { return recordedSave(&recorder, text); }};
    }

    QmlWorkspaceDialogs dialogs;
    SaveRecorder recorder;
};

// Types into the item with the focus, line feeds as the Return key.
void type(UiDriver &driver, const QString &text) {
    // One key event per character, so the editor sees a change for each, as with real typing.
    for (const QChar character : text) {
        // Other characters are sent as text with an unknown key, so "#" and "|" depend on no
        // keyboard layout.
        if (character == QLatin1Char('\n'))
            QTest::keyClick(driver.window(), Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::KeyAction::Click, driver.window(), Qt::Key_unknown,
                                character, Qt::NoModifier);
    }
}

// Gives null when the preview's text item or its document is missing; the callers check that
// before they use it.
QTextDocument *previewDocument(UiDriver &driver) {
    QQuickItem *text = driver.require(QStringLiteral("local-markdown-text"));
    auto *document = text ? text->property("textDocument").value<QQuickTextDocument *>() : nullptr;
    return document ? document->textDocument() : nullptr;
}

// Selects from the first to the last position inside the cell. In an empty cell both are the same
// and the text is empty.
QString cellText(QTextTable *table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// A table is a kind of frame in Qt's documents, and childFrames() gives only the direct children,
// so the search goes down into each of them, tables included.
void collectTables(QTextFrame *frame, QList<QTextTable *> &tables) {
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        collectTables(child, tables);
    }
}

// A table whose first row reads as given.
QTextTable *tableHeaded(QTextDocument *document, const QStringList &header) {
    QList<QTextTable *> tables;
    collectTables(document->rootFrame(), tables);
    for (QTextTable *table : tables) {
        // Skipping tables of another width also keeps header.at() below within its range.
        if (table->columns() != header.size())
            continue;
        bool matches = true;
        for (int column = 0; column < table->columns(); ++column)
            matches = matches && cellText(table, 0, column) == header.at(column);
        if (matches)
            return table;
    }
    return nullptr;
}

// An image in a text document is a character whose format names the picture. The walk therefore
// goes through the fragments of every block and compares the names.
int imagesNamed(QTextDocument *document, const QUrl &name) {
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && format.toImageFormat().name() == name.toString())
                ++count;
        }
    }
    return count;
}

} // namespace

class RunNotesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void notesWrittenWithTheToolbarAndSavedAtDone() {
        UiDriver driver(withCatalog());
        QVERIFY(loaded(driver));
        NotesEditor editor(driver);
        // Every save fails until the end: whatever the autosave did, Done has to save.
        editor.recorder.failing = true;
        const RunNotesRequest request = editor.request(driver, QString());
        // The task ends when the dialog is closed. Awaiting it here would block the test, so it is
        // kept and its readiness checked later.
        QCoro::Task<void> editing = editor.dialogs.editRunNotes(request);

        QQuickItem *field = driver.require(QStringLiteral("run-notes-markdown-field"));
        QVERIFY(field);
        // type() sends its keys to the window, which passes them to the item with the focus, so
        // that has to be the field first.
        QTRY_VERIFY(field->hasActiveFocus());
        // Markdown is written in the system's fixed-width face.
        const QFont font = field->property("font").value<QFont>();
        QCOMPARE(font.family(), AppTheme::fixedFont().family());
        QVERIFY(QFontInfo(font).fixedPitch());
        QCOMPARE(driver.textOf(QStringLiteral("run-notes-template-name")),
                 scenarioName(AppLocalizations::of(AppLanguage::english()),
                              request.project.scenarios().first()));

        type(driver, QStringLiteral("Agenda"));
        QMetaObject::invokeMethod(field, "selectAll");
        driver.click(QStringLiteral("markdown-heading-button"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("## Agenda"));
        // The click on the toolbar must leave the focus in the field; the next type() relies on
        // it.
        QVERIFY(field->hasActiveFocus());

        type(driver, QStringLiteral("\na\nb"));
        // "## Agenda" has 9 characters and a line feed follows, so "a" is at 10 and the range 10
        // to 13 covers both lines.
        QMetaObject::invokeMethod(field, "select", Q_ARG(int, 10), Q_ARG(int, 13));
        driver.click(QStringLiteral("markdown-task-list-button"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("## Agenda\n- [ ] a\n- [ ] b"));
        QVERIFY(field->hasActiveFocus());

        // The tool left the caret at the end of the text, so the typing goes on there. The last
        // table row is one cell short on purpose.
        type(driver, QStringLiteral("\n\n| Who | Note |\n|---|---|\n| Lena |"));
        const QString notes =
            QStringLiteral("## Agenda\n- [ ] a\n- [ ] b\n\n| Who | Note |\n|---|---|\n| Lena |");
        QCOMPARE(field->property("text").toString(), notes);

        driver.click(QStringLiteral("run-notes-preview-tab"));
        QVERIFY(driver.waitForGone(QStringLiteral("run-notes-markdown-field")));
        // The toolbar belongs to the writing tab and goes away together with the field.
        QVERIFY(!driver.find(QStringLiteral("markdown-heading-button")));
        QTextDocument *document = previewDocument(driver);
        QVERIFY(document);
        QTRY_VERIFY(document->toPlainText().contains(QStringLiteral("Agenda")));
        // One box for each of the two tasks.
        QCOMPARE(imagesNamed(document, LocalMarkdownRenderer::kUncheckedBox), 2);
        // The table's header and its row with the missing cell filled.
        QVERIFY(tableHeaded(document, {QStringLiteral("Who"), QStringLiteral("Note")}));
        QVERIFY(tableHeaded(document, {QStringLiteral("Lena"), QString()}));

        // Done while the save fails: the editor stays and says so.
        driver.click(QStringLiteral("account-template-cancel"));
        QTRY_COMPARE(driver.textOf(QStringLiteral("run-notes-modal-save-status")),
                     QStringLiteral("Autosave failed"));
        // The status alone could come from a failed autosave. That the dialog is still there and
        // its task not ready shows that Done did not close it.
        QVERIFY(driver.find(QStringLiteral("workspace-modal")));
        QVERIFY(!editing.isReady());

        // Closing again once saving works.
        editor.recorder.failing = false;
        // This is the other way out, the dialog's close button, and it has to save in the same way
        // as Done.
        driver.click(QStringLiteral("close-modal"));
        QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));
        QTRY_VERIFY(editing.isReady());
        // value() gives an empty string when nothing was saved, so the comparison fails without
        // reading outside the list.
        QCOMPARE(editor.recorder.saved.value(editor.recorder.saved.size() - 1), notes);
    }

    // In a window too short for it the body keeps its least height, and the dialog scrolls it
    // so that the status line under the editor stays within reach.
    void aShortWindowScrollsTheBody() {
        UiDriver::Options options = withCatalog();
        // 560 less the 190 that the dialog keeps for the rest is 370, below the least body height
        // of 420.
        options.size = QSize(1200, 560);
        UiDriver driver(options);
        QVERIFY(loaded(driver));
        NotesEditor editor(driver);
        QCoro::Task<void> editing = editor.dialogs.editRunNotes(editor.request(driver, QString()));
        QQuickItem *body = driver.require(QStringLiteral("run-notes-body"));
        QVERIFY(body);
        QTRY_COMPARE(body->height(), 420.0);
        // The scrolling item is looked for upwards from the body and recognised by its class name,
        // as it has no name known to the test.
        QQuickItem *scroller = body->parentItem();
        while (scroller && !scroller->inherits("QQuickFlickable"))
            scroller = scroller->parentItem();
        QVERIFY(scroller);
        QVERIFY(scroller->property("interactive").toBool());
        // Content higher than the view is what makes the status line reachable by scrolling.
        QVERIFY(scroller->property("contentHeight").toReal() > scroller->height());
        QTest::keyClick(driver.window(), Qt::Key_Escape);
        QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));
        QTRY_VERIFY(editing.isReady());
    }

    void previewLoadsNothing() {
        // Declared before the driver and so destroyed after it: the server listens for as long as
        // the window exists.
        test::LocalHttpServer server;
        server.setPage(QStringLiteral("/x.png"), QByteArray("not a picture"));
        server.setPage(QStringLiteral("/y.png"), QByteArray("not a picture"));
        UiDriver driver(withCatalog());
        QVERIFY(loaded(driver));
        NotesEditor editor(driver);
        // An image can be written as Markdown or as raw HTML. The notes contain both, each with
        // its own page on the server.
        const QString rawImage = QStringLiteral("<img src=\"%1\">").arg(server.url(QStringLiteral("/y.png")));
        // arg() with two arguments fills both places in one pass, so nothing inside the inserted
        // address can be taken for a place marker.
        const QString notes = QStringLiteral("![x](%1)\n\n%2\n").arg(server.url(QStringLiteral("/x.png")),
                                                                    rawImage);
        QCoro::Task<void> editing = editor.dialogs.editRunNotes(editor.request(driver, notes));

        driver.click(QStringLiteral("run-notes-preview-tab"));
        QTextDocument *document = previewDocument(driver);
        QVERIFY(document);
        // Raw HTML is shown as the text that was typed and does not become an image.
        QTRY_VERIFY(document->toPlainText().contains(rawImage));
        // The Markdown image leaves its description, x, next to the placeholder picture.
        QVERIFY(document->toPlainText().contains(QStringLiteral(" x ")));
        QCOMPARE(imagesNamed(document, LocalMarkdownRenderer::kImagePlaceholder), 1);
        // Time for anything that would load to do so.
        QTest::qWait(1000);
        // Counts connections, so even one that asked for neither page would show.
        QCOMPARE(server.connectionCount(), 0);

        // Escape closes it; nothing changed, so nothing is saved.
        QTest::keyClick(driver.window(), Qt::Key_Escape);
        QVERIFY(driver.waitForGone(QStringLiteral("workspace-modal")));
        QTRY_VERIFY(editing.isReady());
        QVERIFY(editor.recorder.saved.isEmpty());
    }
};

QTEST_MAIN(RunNotesWindowTest)
#include "run_notes_window_test.moc"
