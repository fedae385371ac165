// A second start in the same desktop session brings the running window forward: the real
// executable on a real X server (no window manager, so activation is the input focus) and a
// private session bus. The second start maps no window, exits 0 and leaves the workspace's files
// exactly as they were.

#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/data/storage/workspace_data_lock.h"
#include "support/catalog_fixtures.h"
#include "support/test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRasterWindow>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace vantrel;

namespace {

constexpr const char *kApplicationId = "org.orbelund.Vantrel";


xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// The process that owns the top-level window holding the X input focus (its _NET_WM_PID,
// looked up from the focused window through its parents); 0 when none.
qint64 focusedProcess(xcb_connection_t *connection) {
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!focus)
        return 0;
    xcb_window_t window = focus->focus;
    std::free(focus);
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    while (window != XCB_WINDOW_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT) {
        xcb_get_property_reply_t *property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        if (property && xcb_get_property_value_length(property) == 4) {
            const qint64 pid = *static_cast<const uint32_t *>(xcb_get_property_value(property));
            std::free(property);
            return pid;
        }
        std::free(property);
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree || tree->parent == tree->root) {
            std::free(tree);
            return 0;
        }
        window = tree->parent;
        std::free(tree);
    }
    return 0;
}

// Watches the root window on a connection of its own for windows being mapped.
class MapWatch {
public:
    MapWatch() {
        m_connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    // Top-level windows mapped since the watch began.
    int mapped() {
        roundTrip();
        int count = 0;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                ++count;
            std::free(event);
        }
        return count;
    }

private:
    // A round trip, so that every event the server sent before it has arrived.
    void roundTrip() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection = nullptr;
};

} // namespace

class AppSecondStartTest : public QObject {
    Q_OBJECT

    QString m_dataDirectory;

    QString path(const char *name) const {
        return m_dataDirectory + QLatin1Char('/') + QLatin1String(name);
    }

    std::unique_ptr<QProcess> start(const QProcessEnvironment &extra = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &key : extra.keys())
            environment.insert(key, extra.value(key));
        process->setProcessEnvironment(environment);
        process->setProgram(QStringLiteral(VANTREL_EXECUTABLE));
        process->start();
        return process;
    }

private slots:
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a session bus");
        QVERIFY(qGuiApp->nativeInterface<QNativeInterface::QX11Application>());
        m_dataDirectory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/orbelund/vantrel/Vantrel");
        QVERIFY(QDir().mkpath(m_dataDirectory));
        QFile catalog(path("workspace-catalog.json"));
        QVERIFY(catalog.open(QIODevice::WriteOnly));
        catalog.write(WorkspaceCatalogStore::serialize(test::generatedCatalog(1, 2, 3)));
    }

    void aSecondStartBringsTheFirstForward() {
        xcb_connection_t *x11 =
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const std::unique_ptr<QProcess> first = start();
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return bus->isServiceRegistered(QString::fromLatin1(kApplicationId))
                             .value();
                     },
                     20000),
                 "the first start never took its name on the bus");
        QCOMPARE(qint64(bus->servicePid(QString::fromLatin1(kApplicationId)).value()),
                 first->processId());
        // The first copy shows its window and settles (it may save once after loading) before
        // the files are taken.
        QTest::qWait(1500);

        // Another window takes the focus.
        QRasterWindow other;
        other.resize(300, 200);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(focusedProcess(x11), QCoreApplication::applicationPid());

        const test::FileState catalog = test::fileStateOf(path("workspace-catalog.json"));
        QVERIFY(!catalog.bytes.isEmpty());
        MapWatch watch;
        QProcessEnvironment launch;
        launch.insert(QStringLiteral("DESKTOP_STARTUP_ID"),
                      QStringLiteral("vantrel-test-launch_TIME%1").arg(QDateTime::currentSecsSinceEpoch()));
        const std::unique_ptr<QProcess> second = start(launch);
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(second->readAllStandardError().indexOf("already running") < 0,
                 "the second start was refused instead of handing over");

        QVERIFY(QTest::qWaitFor([&] { return focusedProcess(x11) == first->processId(); }, 10000));
        QTRY_VERIFY(!other.isActive());
        QCOMPARE(watch.mapped(), 0);
        QVERIFY(test::fileStateOf(path("workspace-catalog.json")) == catalog);
        QCOMPARE(first->state(), QProcess::Running);

        first->terminate();
        QVERIFY(first->waitForFinished(15000));
        QCOMPARE(first->exitCode(), 0);
    }
};

QTEST_MAIN(AppSecondStartTest)
#include "app_second_start_test.moc"
