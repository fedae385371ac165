// The services the host registers for the library, and the file dialogs as a user meets them
// here: the test's display has no desktop chooser, so Vantrel's own chooser is drawn in the
// window, and nothing of Qt's stand-in for a desktop chooser is shown or left behind.

#include "platform/file_dialogs.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"
#include "platform_registration.h"
#include "quick_file_dialogs.h"

#include "support/test_support.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace vantrel;
using host::QuickFileDialogs;

namespace {

FileDialogRequest backupRequest(const QString &directory) {
    FileDialogRequest request;
    request.title = QStringLiteral("Import backup");
    request.directory = directory;
    request.filters = {{QStringLiteral("Encrypted backup"), {QStringLiteral("vntrel")}}};
    request.confirmLabel = QStringLiteral("Import");
    return request;
}

// The first visible item under the window's content item (the dialog drawn inside the window
// lives in its overlay) for which the predicate holds.
QQuickItem *findItem(QQuickItem *item, const std::function<bool(QQuickItem *)> &predicate) {
    if (!item || !item->isVisible())
        return nullptr;
    if (predicate(item))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, predicate))
            return found;
    }
    return nullptr;
}

void clickItem(QQuickWindow *window, QQuickItem *item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

QQuickItem *itemWithKey(QQuickItem *root, const QString &key) {
    return findItem(root, [&key](QQuickItem *item) { return item->objectName() == key; });
}

QQuickItem *textItem(QQuickItem *root, const QString &text) {
    return findItem(root, [&text](QQuickItem *item) {
        return item->inherits("QQuickText") && item->property("text").toString() == text;
    });
}

QStringList textsUnder(QQuickItem *item) {
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    if (item->inherits("QQuickText"))
        texts.append(item->property("text").toString());
    for (QQuickItem *child : item->childItems())
        texts += textsUnder(child);
    return texts;
}

bool isInside(QQuickItem *item, QQuickItem *ancestor) {
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

} // namespace

class HostPlatformServicesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickView> m_window;
    std::optional<QTemporaryDir> m_folder;

    QQuickItem *find(const QString &key) const { return itemWithKey(m_window->contentItem(), key); }

    // The chooser once it is open and has the focus.
    QQuickItem *openChooser() {
        QQuickItem *chooser = nullptr;
        const bool open = QTest::qWaitFor([&] {
            chooser = find(QStringLiteral("file-chooser"));
            QQuickItem *modal = find(QStringLiteral("workspace-modal"));
            return chooser && modal && isInside(m_window->activeFocusItem(), modal);
        });
        return open ? chooser : nullptr;
    }

    // Nothing of Qt's stand-in chooser anywhere: no dialog object, no popup of its own among
    // the window's objects.
    void verifyNoStandIn() {
        QCOMPARE(QuickFileDialogs::desktopHasChooser(), std::optional(false));
        QVERIFY(m_window->findChild<QObject *>(QString::fromLatin1(QuickFileDialogs::kDialogKey)) ==
                nullptr);
        const QList<QObject *> objects = m_window->findChildren<QObject *>();
        for (QObject *object : objects) {
            const QByteArray type = object->metaObject()->className();
            QVERIFY2(!type.startsWith("QQuickFileDialogImpl") &&
                         type != "QQuickPlatformFileDialog",
                     type.constData());
        }
    }

private slots:
    void init() {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!.*(This plugin does not support)).*")));
        m_window = std::make_unique<QQuickView>();
        m_window->resize(1000, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_folder.emplace();
        QVERIFY(m_folder->isValid());
    }
    void cleanup() {
        m_window.reset();
        PlatformServices::setFileDialogs({});
        PlatformServices::setSecureStore({});
        PlatformServices::setApplicationSupportDirectoryProvider({});
    }

    void registersEveryService() {
        PlatformServices::setApplicationSupportDirectoryProvider(
            [] { return QStringLiteral("/nowhere"); });
        host::registerPlatformServices(m_window.get());
        QVERIFY(PlatformServices::fileDialogs() != nullptr);
        QVERIFY(PlatformServices::secureStore() != nullptr);
        QCOMPARE(PlatformServices::applicationSupportDirectory(),
                 QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
        // The private HOME of the test: the data never lands in the developer's own folder.
        QVERIFY(PlatformServices::applicationSupportDirectory().startsWith(QDir::homePath()) ||
                PlatformServices::applicationSupportDirectory().startsWith(
                    qEnvironmentVariable("XDG_DATA_HOME")));
    }

    void nameFilters_data() {
        QTest::addColumn<QList<FileDialogFilter>>("filters");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QList<FileDialogFilter>() << QStringList();
        QTest::newRow("one") << QList<FileDialogFilter>{{QStringLiteral("Backup"),
                                                         {QStringLiteral("vntrel")}}}
                             << QStringList{QStringLiteral("Backup (*.vntrel)")};
        QTest::newRow("two extensions, two filters")
            << QList<FileDialogFilter>{{QStringLiteral("模板"),
                                        {QStringLiteral("json"), QStringLiteral("txt")}},
                                       {QStringLiteral("All"), {QStringLiteral("*")}}}
            << QStringList{QStringLiteral("模板 (*.json *.txt)"), QStringLiteral("All (*.*)")};
    }
    void nameFilters() {
        QFETCH(QList<FileDialogFilter>, filters);
        QFETCH(QStringList, expected);
        QCOMPARE(QuickFileDialogs::nameFilters(filters), expected);
    }

    // The first dialog of the session: Qt is asked, finds no desktop chooser, and its stand-in
    // is replaced by ours.
    void openDialogGivesTheChosenFile() {
        const QString file = m_folder->filePath(QStringLiteral("team.vntrel"));
        for (const QString &name : {QStringLiteral("team.vntrel"), QStringLiteral("notes.txt"),
                                    QStringLiteral(".hidden.vntrel")})
            QFile(m_folder->filePath(name)).open(QIODevice::WriteOnly);
        QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("archive/deeper")));
        QuickFileDialogs dialogs(m_window.get());
        QCoro::Task<std::optional<QString>> choice =
            dialogs.chooseFileToOpen(backupRequest(m_folder->path()));

        QQuickItem *chooser = openChooser();
        QVERIFY(chooser != nullptr);
        verifyNoStandIn();
        QCOMPARE(find(QStringLiteral("modal-title"))->property("text").toString(),
                 QStringLiteral("Import backup"));
        QCOMPARE(find(QStringLiteral("file-chooser-folder"))->property("text").toString(),
                 m_folder->path());
        QVERIFY(find(QStringLiteral("file-chooser-name")) == nullptr);
        // Folders and the files of the filter, nothing hidden.
        QQuickItem *list = find(QStringLiteral("file-chooser-list"));
        QTRY_COMPARE(textsUnder(list),
                     (QStringList{QStringLiteral("archive"), QStringLiteral("team.vntrel")}));
        // Focus on the first row of the listing once the chooser has opened.
        QTRY_VERIFY(isInside(m_window->activeFocusItem(), list));
        QVERIFY(!choice.isReady());

        // A double click on a folder enters it once: the second click, which lands on the
        // first row of the folder just opened, enters nothing further.
        const auto shownFolder = [&] {
            return find(QStringLiteral("file-chooser-folder"))->property("text").toString();
        };
        QQuickItem *archive = textItem(list, QStringLiteral("archive"));
        const QPointF archiveCentre =
            archive->mapToScene(QPointF(archive->width() / 2, archive->height() / 2));
        QTest::mouseDClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, archiveCentre.toPoint());
        QTRY_COMPARE(textsUnder(list), QStringList{QStringLiteral("deeper")});
        QCOMPARE(shownFolder(), m_folder->filePath(QStringLiteral("archive")));
        clickItem(m_window.get(), find(QStringLiteral("file-chooser-up")));
        QTRY_COMPARE(shownFolder(), m_folder->path());

        // As a user: pick the file in the list, then press the confirming button, which carries
        // the label asked for.
        clickItem(m_window.get(), textItem(list, QStringLiteral("team.vntrel")));
        QQuickItem *confirm = find(QStringLiteral("save-modal"));
        QCOMPARE(confirm->property("text").toString(), QStringLiteral("Import"));
        clickItem(m_window.get(), confirm);
        QCOMPARE(test::await(std::move(choice)), std::optional(file));
        QTRY_VERIFY(find(QStringLiteral("file-chooser")) == nullptr);
        verifyNoStandIn();
    }

    void saveDialogOffersTheSuggestedName() {
        QuickFileDialogs dialogs(m_window.get());
        FileDialogRequest request = backupRequest(m_folder->path());
        request.confirmLabel.clear();
        request.suggestedName = QStringLiteral("vantrel-backup-20261216.vntrel");
        QCoro::Task<std::optional<QString>> choice = dialogs.chooseFileToSave(request);

        QVERIFY(openChooser() != nullptr);
        QQuickItem *field = find(QStringLiteral("file-chooser-name"));
        QVERIFY(field != nullptr);
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), request.suggestedName);
        QCOMPARE(field->property("selectedText").toString(),
                 QStringLiteral("vantrel-backup-20261216"));
        QCOMPARE(find(QStringLiteral("save-modal"))->property("text").toString(),
                 QStringLiteral("Save"));
        // Assistive technology reads the field by its label inside a dialog named by its title.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("File name"));
        while (node && node->role() != QAccessible::Dialog)
            node = node->parent();
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), request.title);

        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(test::await(std::move(choice)),
                 std::optional(m_folder->filePath(request.suggestedName)));
    }

    // From the keyboard alone: Tab from the name field to the parent-folder button, the
    // listing (one stop, the highlighted row) and the buttons; arrows between rows, Enter into a
    // folder, Backspace back out with the folder left highlighted; Enter on a file asks before
    // replacing it, and Enter again saves there.
    void theKeyboardReachesEveryPart() {
        QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("sub")));
        QFile(m_folder->filePath(QStringLiteral("sub/inner.vntrel"))).open(QIODevice::WriteOnly);
        QFile(m_folder->filePath(QStringLiteral("team.vntrel"))).open(QIODevice::WriteOnly);
        QuickFileDialogs dialogs(m_window.get());
        FileDialogRequest request = backupRequest(m_folder->path());
        request.suggestedName = QStringLiteral("new.vntrel");
        QCoro::Task<std::optional<QString>> choice = dialogs.chooseFileToSave(request);
        QVERIFY(openChooser() != nullptr);
        QQuickWindow *window = m_window.get();
        const auto focused = [window] { return window->activeFocusItem(); };
        const auto focusedRow = [&] { return focused()->property("name").toString(); };
        QTRY_COMPARE(focused(), find(QStringLiteral("file-chooser-name")));

        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focused(), find(QStringLiteral("file-chooser-up")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedRow(), QStringLiteral("sub"));
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(focusedRow(), QStringLiteral("team.vntrel"));
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(focusedRow(), QStringLiteral("sub"));
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(find(QStringLiteral("file-chooser-folder"))->property("text").toString(),
                 m_folder->filePath(QStringLiteral("sub")));
        QCOMPARE(focusedRow(), QStringLiteral("inner.vntrel"));
        QTest::keyClick(window, Qt::Key_Backspace);
        QCOMPARE(find(QStringLiteral("file-chooser-folder"))->property("text").toString(),
                 m_folder->path());
        QCOMPARE(focusedRow(), QStringLiteral("sub"));

        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focused(), find(QStringLiteral("cancel-modal")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focused(), find(QStringLiteral("save-modal")));
        QTest::keyClick(window, Qt::Key_Backtab);
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(focusedRow(), QStringLiteral("sub"));

        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(find(QStringLiteral("file-chooser-name"))->property("text").toString(),
                 QStringLiteral("team.vntrel"));
        QVERIFY(find(QStringLiteral("file-chooser-replace")) != nullptr);
        QVERIFY(!choice.isReady());
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(test::await(std::move(choice)),
                 std::optional(m_folder->filePath(QStringLiteral("team.vntrel"))));
    }

    // Escape cancels, and focus goes back to the item that had it.
    void cancelGivesNothing() {
        QQuickItem opener(m_window->contentItem());
        opener.setActiveFocusOnTab(true);
        opener.forceActiveFocus();
        QVERIFY(opener.hasActiveFocus());
        QuickFileDialogs dialogs(m_window.get());
        QCoro::Task<std::optional<QString>> choice =
            dialogs.chooseFileToOpen(backupRequest(m_folder->path()));
        QVERIFY(openChooser() != nullptr);
        QVERIFY(!opener.hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QCOMPARE(test::await(std::move(choice)), std::nullopt);
        QVERIFY(opener.hasActiveFocus());
    }

    void closingTheWindowEndsTheWait() {
        QuickFileDialogs dialogs(m_window.get());
        QCoro::Task<std::optional<QString>> choice =
            dialogs.chooseFileToOpen(backupRequest(m_folder->path()));
        QVERIFY(openChooser() != nullptr);
        m_window.reset();
        QCOMPARE(test::await(std::move(choice)), std::nullopt);
        // Without a window there is nothing to show a dialog over.
        QCOMPARE(test::await(dialogs.chooseFileToOpen(backupRequest(m_folder->path()))),
                 std::nullopt);
    }
};

QTEST_MAIN(HostPlatformServicesTest)
#include "host_platform_services_test.moc"
