// Time from process start to the first frame: the real application with an empty catalog
// against two baselines started as child processes in the same run: a minimal Qt Quick window,
// and a minimal Qt Quick Controls window (Basic style, a label, a few buttons, a field, a combo
// box and a 20-row list), which pays the same price for loading the controls as the app.
//   bench_startup [runs]          prints medians and the ratios (goals: at most 1.5 against
//                                 the plain window, at most 1.2 against the controls window)
// The children run on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "app/application.h"
#include "platform/platform_services.h"

#include <QCoreApplication>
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

enum class Child { plain, controls, app };

int runChild(int argc, char *argv[], Child kind) {
    QGuiApplication application(argc, argv);
    QTemporaryDir data;
    vantrel::PlatformServices::setApplicationSupportDirectoryProvider(
        [&data] { return data.path(); });
    QQuickView view;
    view.resize(1360, 840);
    if (kind == Child::app) {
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
                           : qstrcmp(argv[2], "controls") == 0 ? Child::controls
                                                               : Child::plain;
        return runChild(argc, argv, kind);
    }

    QCoreApplication application(argc, argv);
    const int runs = argc >= 2 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> baseline, controls, app;
    for (int run = 0; run < runs; ++run) {
        baseline.push_back(timeChild(self, QStringLiteral("baseline")));
        controls.push_back(timeChild(self, QStringLiteral("controls")));
        app.push_back(timeChild(self, QStringLiteral("app")));
    }
    const double baselineMs = median(baseline), controlsMs = median(controls), appMs = median(app);
    std::printf("minimal Qt Quick window:          %.1f ms (median of %d)\n", baselineMs, runs);
    std::printf("minimal Quick Controls window:    %.1f ms (median of %d)\n", controlsMs, runs);
    std::printf("Vantrel, empty catalog:           %.1f ms (median of %d)\n", appMs, runs);
    std::printf("ratio to the plain window:        %.2f (goal: at most 1.5)\n", appMs / baselineMs);
    std::printf("ratio to the controls window:     %.2f (goal: at most 1.2)\n", appMs / controlsMs);
    return 0;
}
