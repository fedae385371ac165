// Time from process start to the first frame: the real application with an empty catalog
// against two baselines started as child processes in the same run: a minimal Qt Quick window,
// and a minimal Qt Quick Controls window (Basic style, a label, a few buttons, a field, a combo
// box and a 20-row list), which pays the same price for loading the controls as the app.
//   bench_startup [runs]          prints medians and the ratios (goals: at most 1.5 against
//                                 the plain window, at most 1.2 against the controls window;
//                                 with the largest catalog a backup may hold, at most 1.05
//                                 against the empty catalog)
// The children run on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "app/application.h"
#include "features/workspace/data/backup/workspace_backup_payload.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/data/storage/workspace_data_directory.h"
#include "platform/platform_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The controls baseline: what any Qt Quick Controls window of this size shows at least.
constexpr const char *kControlsWindow = R"(import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
Rectangle {
    color: "#F5F6F8"
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        Label { text: "Projects" }
        RowLayout {
            Button { text: "Add" }
            Button { text: "Edit" }
            Button { text: "Delete" }
        }
        TextField { placeholderText: "Search" }
        ComboBox { model: ["Local", "Test", "Demo", "Production"] }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: 20
            delegate: ItemDelegate { required property int index; text: "Row " + index }
        }
    }
}
)";

enum class Child { plain, controls, app, fullApp };

// The largest catalog the backup limits allow: 100 projects, each with a hundredth of the
// environments, accounts, templates (three roles each) and runs.
QByteArray largestCatalog() {
    using namespace vantrel;
    const int projects = kBackupMaxProjects;
    WorkspaceCatalogSnapshot catalog;
    catalog.defaultPasswordStorage = PasswordStorageMode::local;
    for (int p = 0; p < projects; ++p) {
        const QString project = QStringLiteral("project-%1").arg(p);
        QList<WorkspaceEnvironment> environments;
        for (qsizetype e = 0; e < kBackupMaxEnvironments / projects; ++e)
            environments.append({QStringLiteral("environment-%1").arg(e),
                                 QStringLiteral("Environment %1").arg(e), EnvironmentKind::demo,
                                 QStringLiteral("https://demo-%1.example").arg(e),
                                 QStringLiteral("/login")});
        QList<WorkspaceAccount> accounts;
        for (qsizetype a = 0; a < kBackupMaxAccounts / projects; ++a) {
            WorkspaceAccount account;
            account.id = QStringLiteral("account-%1").arg(a);
            account.department = QStringLiteral("Department %1").arg(a % 7);
            account.role = QStringLiteral("Role %1").arg(a);
            account.displayName = QStringLiteral("Person %1").arg(a);
            account.username = QStringLiteral("user%1").arg(a);
            account.entryPath = QStringLiteral("/workbench");
            accounts.append(account);
        }
        QList<WorkspaceScenario> scenarios;
        for (qsizetype s = 0; s < kBackupMaxScenarios / projects; ++s) {
            WorkspaceScenario scenario;
            scenario.id = QStringLiteral("scenario-%1").arg(s);
            scenario.name = QStringLiteral("Template %1").arg(s);
            scenario.description = QStringLiteral("A walk through the review flow");
            for (qsizetype r = 0; r < 3; ++r)
                scenario.roles.append({accounts.at((s + r) % accounts.size()).id, true, std::nullopt});
            scenario.estimatedMinutes = 15;
            scenarios.append(scenario);
        }
        QList<WorkspaceRunInstance> runs;
        for (qsizetype r = 0; r < kBackupMaxRuns / projects; ++r) {
            WorkspaceRunInstance run;
            run.id = QStringLiteral("instance-%1").arg(1700000000000 + r);
            run.scenarioId = scenarios.at(r % scenarios.size()).id;
            run.environmentId = environments.first().id;
            run.accountIds = scenarios.at(r % scenarios.size()).accountIds();
            run.status = RunInstanceStatus::stopped;
            run.startedAt = WorkspaceDateTime(QDate(2026, 12, 1), 36000000000);
            run.notes = QStringLiteral("- Opening went well");
            runs.append(run);
        }
        catalog.projects.append(WorkspaceProject(project, QStringLiteral("Project %1").arg(p),
                                                 QString(), environments, accounts, scenarios,
                                                 environments.first().id,
                                                 ProjectPasswordStoragePreference::followGlobal,
                                                 runs));
    }
    return WorkspaceCatalogStore::serialize(catalog);
}

int runChild(int argc, char *argv[], Child kind) {
    QGuiApplication application(argc, argv);
    QTemporaryDir data;
    // The largest catalog's data folder was written by the parent before any timing, so that
    // the child spends nothing on it before the app starts.
    const QString support =
        kind == Child::fullApp ? qEnvironmentVariable("VANTREL_BENCH_SUPPORT") : data.path();
    vantrel::PlatformServices::setApplicationSupportDirectoryProvider(
        [support] { return support; });
    QQuickView view;
    view.resize(1360, 840);
    if (kind == Child::app || kind == Child::fullApp) {
        vantrel::startApplication(&view);
    } else {
        auto *component = new QQmlComponent(view.engine(), &view);
        component->setData(kind == Child::plain
                               ? QByteArray("import QtQuick\nRectangle { color: \"#F5F6F8\" }")
                               : QByteArray(kControlsWindow),
                           QUrl());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setContent(QUrl(), component, component->create());
    }
    // The frame counts when it is swapped, not when the event loop next gets round to it, so
    // work queued behind the first frame (the first-start question) is not part of it.
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &application,
        [] {
            std::fputs("frame\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    view.show();
    return QGuiApplication::exec();
}

double timeChild(const QString &self, const QString &mode) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QStringLiteral("--child"), mode});
    while (child.waitForReadyRead(30000)) {
        if (child.readAll().contains("frame"))
            break;
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(10000);
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        const Child kind = qstrcmp(argv[2], "app") == 0        ? Child::app
                           : qstrcmp(argv[2], "full") == 0     ? Child::fullApp
                           : qstrcmp(argv[2], "controls") == 0 ? Child::controls
                                                               : Child::plain;
        return runChild(argc, argv, kind);
    }

    QCoreApplication application(argc, argv);
    const int runs = argc >= 2 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const QString self = QCoreApplication::applicationFilePath();
    // The application-support folder of the largest catalog's runs, with the catalog where the
    // app looks for it; each run leaves it as it found it (loading writes nothing).
    QTemporaryDir support;
    const QString folder = vantrel::WorkspaceDataDirectory::pathUnder(support.path());
    QDir().mkpath(folder);
    const QString catalog =
        folder + QLatin1Char('/') + QString::fromLatin1(vantrel::kCatalogFileName);
    const QByteArray largest = largestCatalog();
    {
        QFile file(catalog);
        if (!file.open(QIODevice::WriteOnly) || file.write(largest) < 0)
            return 1;
    }
    qputenv("VANTREL_BENCH_SUPPORT", support.path().toLocal8Bit());
    std::vector<double> baseline, controls, app, full;
    for (int run = 0; run < runs; ++run) {
        baseline.push_back(timeChild(self, QStringLiteral("baseline")));
        controls.push_back(timeChild(self, QStringLiteral("controls")));
        app.push_back(timeChild(self, QStringLiteral("app")));
        full.push_back(timeChild(self, QStringLiteral("full")));
    }
    QFile after(catalog);
    if (!after.open(QIODevice::ReadOnly) || after.readAll() != largest) {
        std::fputs("The largest catalog was changed by a run: its rows measure something else.\n",
                   stderr);
        return 1;
    }
    const double baselineMs = median(baseline), controlsMs = median(controls), appMs = median(app);
    const double fullMs = median(full);
    std::printf("minimal Qt Quick window:          %.1f ms (median of %d)\n", baselineMs, runs);
    std::printf("minimal Quick Controls window:    %.1f ms (median of %d)\n", controlsMs, runs);
    std::printf("Vantrel, empty catalog:           %.1f ms (median of %d)\n", appMs, runs);
    std::printf("ratio to the plain window:        %.2f (goal: at most 1.5)\n", appMs / baselineMs);
    std::printf("ratio to the controls window:     %.2f (goal: at most 1.2)\n", appMs / controlsMs);
    std::printf("Vantrel, largest catalog:         %.1f ms (median of %d; %.1f MB)\n", fullMs, runs,
                double(QFileInfo(catalog).size()) / 1048576.0);
    std::printf("largest to empty catalog:         %.2f (goal: at most 1.05)\n", fullMs / appMs);
    return 0;
}
