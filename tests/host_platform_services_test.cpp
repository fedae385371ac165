// The services the host registers for the library, and the file dialogs as a user meets them
// here: Qt's dialog drawn inside the window (no platform dialog on this desktop).

#include "platform/file_dialogs.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"
#include "platform_registration.h"
#include "quick_file_dialogs.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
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

} // namespace

class HostPlatformServicesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickView> m_window;
    std::optional<QTemporaryDir> m_folder;

    QObject *openDialog() {
        QObject *dialog = nullptr;
        const bool found = QTest::qWaitFor([&] {
            dialog =
                m_window->findChild<QObject *>(QString::fromLatin1(QuickFileDialogs::kDialogKey));
            return dialog != nullptr && dialog->property("visible").toBool();
        });
        return found ? dialog : nullptr;
    }

private slots:
    void init() {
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

    void openDialogGivesTheChosenFile() {
        const QString file = m_folder->filePath(QStringLiteral("team.vntrel"));
        QFile(file).open(QIODevice::WriteOnly);
        QuickFileDialogs dialogs(m_window.get());
        QCoro::Task<std::optional<QString>> choice =
            dialogs.chooseFileToOpen(backupRequest(m_folder->path()));

        QObject *dialog = openDialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Import backup"));
        QCOMPARE(dialog->property("fileMode").toInt(), 0);
        QCOMPARE(dialog->property("nameFilters").toStringList(),
                 QStringList{QStringLiteral("Encrypted backup (*.vntrel)")});
        QCOMPARE(dialog->property("acceptLabel").toString(), QStringLiteral("Import"));
        QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(m_folder->path()));
        QVERIFY(!choice.isReady());

        // As a user: pick the file in the list, then press the confirming button, which carries
        // the label asked for.
        QQuickItem *root = m_window->contentItem();
        QQuickItem *row = nullptr;
        QTRY_VERIFY(
            (row = findItem(root, [](QQuickItem *item) {
                 return item->objectName().startsWith(QLatin1String("fileDialogDelegate")) &&
                        item->property("fileName").toString() == QLatin1String("team.vntrel");
             })) != nullptr);
        clickItem(m_window.get(), row);
        QQuickItem *confirm = findItem(root, [](QQuickItem *item) {
            return item->inherits("QQuickAbstractButton") &&
                   item->property("text").toString() == QLatin1String("Import");
        });
        QVERIFY(confirm != nullptr);
        clickItem(m_window.get(), confirm);
        QCOMPARE(test::await(std::move(choice)), std::optional(file));
        QTRY_VERIFY(m_window->findChild<QObject *>(
                        QString::fromLatin1(QuickFileDialogs::kDialogKey)) == nullptr);
    }

    void saveDialogOffersTheSuggestedName() {
        QuickFileDialogs dialogs(m_window.get());
        FileDialogRequest request = backupRequest(m_folder->path());
        request.suggestedName = QStringLiteral("vantrel-backup-20261216.vntrel");
        QCoro::Task<std::optional<QString>> choice = dialogs.chooseFileToSave(request);

        QObject *dialog = openDialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->property("fileMode").toInt(), 2);
        QCOMPARE(dialog->property("defaultSuffix").toString(), QStringLiteral("vntrel"));
        const QString offered = m_folder->filePath(request.suggestedName);
        QCOMPARE(dialog->property("selectedFile").toUrl(), QUrl::fromLocalFile(offered));

        QMetaObject::invokeMethod(dialog, "accept");
        QCOMPARE(test::await(std::move(choice)), std::optional(offered));
    }

    void cancelGivesNothing() {
        QuickFileDialogs dialogs(m_window.get());
        QCoro::Task<std::optional<QString>> choice =
            dialogs.chooseFileToOpen(backupRequest(m_folder->path()));
        QObject *dialog = openDialog();
        QVERIFY(dialog != nullptr);
        QMetaObject::invokeMethod(dialog, "reject");
        QCOMPARE(test::await(std::move(choice)), std::nullopt);
    }

    void closingTheWindowEndsTheWait() {
        QuickFileDialogs dialogs(m_window.get());
        QCoro::Task<std::optional<QString>> choice =
            dialogs.chooseFileToOpen(backupRequest(m_folder->path()));
        QVERIFY(openDialog() != nullptr);
        m_window.reset();
        QCOMPARE(test::await(std::move(choice)), std::nullopt);
        // Without a window there is nothing to show a dialog over.
        QCOMPARE(test::await(dialogs.chooseFileToOpen(backupRequest(m_folder->path()))),
                 std::nullopt);
    }
};

QTEST_MAIN(HostPlatformServicesTest)
#include "host_platform_services_test.moc"
