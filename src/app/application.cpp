#include "application.h"

#include "after_frame.h"
#include "core/theme/app_theme.h"
#include "features/workspace/presentation/screen/qml_workspace_dialogs.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "l10n/l10n_scope.h"
#include "tibrana_app_state.h"
#include "window_close_guard.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QRect>
#include <QScreen>
#include <QUrl>

namespace vantrel {

namespace {

QCoro::Task<void> loadInBackground(QPointer<WorkspaceScreenState> state) {
    if (!state)
        co_return;
    try {
        co_await state->loadCatalog();
    } catch (const std::exception &error) {
        qWarning("Loading the workspace failed: %s", error.what());
    }
}

void installFonts() {
    // The platform's interface font first, then those fallbacks of the theme that this system
    // has: each missing family costs a font-configuration match for every text style drawn.
    // (Asking for each family by name would resolve aliases through font configuration, which
    // costs as much as the miss; the list of installed families is read once.)
    QFont font = QGuiApplication::font();
    QStringList families{font.family()};
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : AppTheme::light().fontFamilies) {
        if (!families.contains(family) && installed.contains(family))
            families.append(family);
    }
    font.setFamilies(families);
    QGuiApplication::setFont(font);
}

// The available area of the screen the window is on, where other windows can be placed: not
// under Wayland (a client cannot place its windows there) nor without a display.
std::optional<QRect> browserWindowArea(const QWindow *window) {
    const QString platform = QGuiApplication::platformName();
    if (!window || platform.startsWith(QLatin1String("wayland")) ||
        platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return std::nullopt;
    const QScreen *screen = window->screen();
    if (!screen || screen->availableGeometry().isEmpty())
        return std::nullopt;
    return screen->availableGeometry();
}

} // namespace

ApplicationRoot startApplication(QQuickView *window, std::shared_ptr<BrowserRunner> browserRunner) {
    // A second window in the same process (tests, benchmarks) finds the style already in force.
    if (QQuickStyle::name() != QLatin1String("Basic"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    installFonts();
    QQmlEngine *engine = window->engine();
    engine->addImportPath(QString::fromLatin1(kQmlImportPath));
    window->setColor(AppTheme::light().windowBackground);

    // The engine's language holder is the one every view and the screen state read.
    L10n *l10n = L10n::forEngine(engine);
    auto *appState = new TibranaAppState(QLocale::system(), l10n, window);
    Theme::forEngine(engine);

    QQuickItem *host = window->contentItem();
    WorkspaceScreenState::Collaborators collaborators;
    auto dialogs = std::make_shared<QmlWorkspaceDialogs>(engine, host, l10n);
    collaborators.dialogs = dialogs;
    collaborators.l10n = l10n;
    collaborators.browserRunner = std::move(browserRunner);
    collaborators.browserWindowArea = [window = QPointer<QQuickView>(window)] {
        return browserWindowArea(window);
    };
    auto *screenState = new WorkspaceScreenState(std::move(collaborators), window);
    dialogs->setNoticeSink([state = QPointer<WorkspaceScreenState>(screenState)](
                               const QString &text) {
        if (state)
            state->showMessage(text);
    });
    screenState->setAfterNextFrame([window, screenState](std::function<void()> callback) {
        runAfterNextFrame(window, screenState, std::move(callback));
    });

    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->setInitialProperties(
        {{QStringLiteral("appState"), QVariant::fromValue(appState)},
         {QStringLiteral("screenState"), QVariant::fromValue(screenState)}});
    window->setSource(QUrl(QString::fromLatin1(kMainQmlUrl)));
    appState->attachToWindow(window);
    new WindowCloseGuard(window, screenState);
    loadInBackground(screenState);
    return {appState, screenState};
}

} // namespace vantrel
