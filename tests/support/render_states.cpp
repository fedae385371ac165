// Renders named states of the real window to PNG files for a developer to look at:
//   vantrel_render_states <output directory> [state…]
// Without states named, every state of the table (support/render_state_table.h) is drawn.
// Run it under `xvfb-run -a` with QT_QPA_PLATFORM=xcb when effects matter; offscreen works
// for everything else.

#include "support/render_state_table.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using vantrel::test::RenderState;
using vantrel::test::UiDriver;

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("VANTREL_TEST_DATA"))
        qputenv("VANTREL_TEST_DATA", VANTREL_DEFAULT_TEST_DATA);
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s <output directory> [state…]\n",
                     qPrintable(arguments.first()));
        return 2;
    }
    const QString output = arguments.at(1);
    QDir().mkpath(output);
    const std::map<QString, RenderState> &states = vantrel::test::renderStates();
    QStringList wanted = arguments.mid(2);
    if (wanted.isEmpty()) {
        for (const auto &entry : states)
            wanted.append(entry.first);
    }
    int failures = 0;
    for (const QString &name : wanted) {
        const auto state = states.find(name);
        if (state == states.end()) {
            std::fprintf(stderr, "unknown state %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        const std::unique_ptr<UiDriver> driver =
            vantrel::test::startInRenderState(state->second, /*failOnWarnings=*/false);
        const QString file = output + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!driver->grab().save(file)) {
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return failures == 0 ? 0 : 1;
}
