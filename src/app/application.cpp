#include "application.h"

#include "after_frame.h"
#include "kit/theme/app_theme.h"
#include "features/workspace/presentation/screen/qml_workspace_dialogs.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"
#include "features/workspace/data/storage/workspace_data_directory.h"
#include "features/workspace/data/storage/workspace_data_lock.h"
#include "quit_signals.h"
#include "tibrana_app_state.h"
#include "window_close_guard.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QRect>
#include <QScreen>
#include <QSessionManager>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include <cstdio>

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

// How long after the start the catalog is read when the window has not drawn by then.
constexpr int kCatalogReadLatestMs = 1000;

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

// The fonts of the first frame's texts are found and opened while the engine's loader thread
// reads the interface's types, instead of one after the other as the texts are laid out, where
// they were about a ninth of this thread's work before the first frame. The fonts are kept for
// this thread.
void loadFirstFrameFonts() {
    for (const FirstFrameTextStyle &style : firstFrameTextStyles()) {
        QFont font = QGuiApplication::font();
        font.setPixelSize(style.pixelSize);
        font.setWeight(style.weight);
        QTextLayout layout(QStringLiteral("Projects"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }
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

// Whether windows can be shown to the user.
bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The data directory's lock, held for as long as the window lives.
class HeldDataLock : public QObject {
public:
    HeldDataLock(std::unique_ptr<WorkspaceDataLock> lock, QObject *parent)
        : QObject(parent)
        , m_lock(std::move(lock)) {}

private:
    std::unique_ptr<WorkspaceDataLock> m_lock;
};

enum class Claim { Owned, Refused, HandedOver };

// Takes the lock; on refusal offers the start to the owner, and failing that says why on stderr
// and, with a display, in the window.
Claim claimDataDirectory(QQuickView *window, const HandOverToOwner &handOverToOwner) {
    const std::optional<QString> directory = WorkspaceDataDirectory().path();
    // Without a data directory there is nothing to protect; loading reports that itself.
    if (!directory)
        return Claim::Owned;
    WorkspaceDataLock::Outcome outcome = WorkspaceDataLock::acquire(*directory);
    if (outcome.lock) {
        new HeldDataLock(std::move(outcome.lock), window);
        return Claim::Owned;
    }
    if (!outcome.error.isEmpty()) {
        // A lock that cannot be written at all (a read-only folder) must not keep the user out;
        // saving reports the folder's trouble itself.
        qWarning("The data folder's lock could not be taken: %s", qPrintable(outcome.error));
        return Claim::Owned;
    }
    if (handOverToOwner && outcome.holderProcessId > 0 && handOverToOwner(outcome.holderProcessId))
        return Claim::HandedOver;
    const QLocale locale = QLocale::system();
    const QString message = alreadyRunningMessage(locale, outcome.holderProcessId);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (hasDisplay()) {
        const AppLocalizations &l10n = AppLocalizations::of(supportedLanguageFor(locale));
        window->engine()->addImportPath(QString::fromLatin1(kQmlImportPath));
        window->setInitialProperties(
            {{QStringLiteral("message"), message},
             {QStringLiteral("closeLabel"), l10n.translate("Application", "Close")}});
        window->setResizeMode(QQuickView::SizeViewToRootObject);
        window->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vantrel/AlreadyRunning.qml")));
        window->setTitle(QStringLiteral("Vantrel"));
        if (QQuickItem *root = window->rootObject()) {
            QObject::connect(root, SIGNAL(dismissed()), window, SLOT(close()));
        }
    }
    return Claim::Refused;
}

} // namespace

QList<FirstFrameTextStyle> firstFrameTextStyles() {
    // The rail, the sidebar and the page of a workspace without projects, and the top bar.
    return {{12, QFont::Normal},   {12, QFont::DemiBold}, {13, QFont::Normal},
            {13, QFont::Medium},   {14, QFont::DemiBold}, {16, QFont::DemiBold},
            {17, QFont::DemiBold}, {18, QFont::DemiBold}};
}

QString alreadyRunningMessage(const QLocale &locale, qint64 processId) {
    return AppLocalizations::of(supportedLanguageFor(locale))
        .translate("Application",
                   "Vantrel is already running with this workspace (process %1). Close it first.")
        .arg(processId);
}

ApplicationRoot startApplication(QQuickView *window, std::shared_ptr<BrowserRunner> browserRunner,
                                 const HandOverToOwner &handOverToOwner) {
    // Signals are caught before the lock is taken: whoever sees the lock may signal at once.
    // They are read from the event loop, by which time the guard below listens.
    QuitSignals *quitSignals = QuitSignals::instance();
    // Before anything is read: the data directory has one owner.
    switch (claimDataDirectory(window, handOverToOwner)) {
    case Claim::Owned:
        break;
    case Claim::HandedOver:
        return {.refused = true, .handedOver = true};
    case Claim::Refused:
        QObject::connect(quitSignals, &QuitSignals::received, window,
                         [] { QCoreApplication::exit(1); });
        return {.refused = true};
    }

    // A second window in the same process (tests, benchmarks) finds the style already in force.
    if (QQuickStyle::name() != QLatin1String("Basic"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlEngine *engine = window->engine();
    engine->addImportPath(QString::fromLatin1(kQmlImportPath));
    // The interface's types are read on the engine's loader thread while this thread reads the
    // fonts and builds the state; the window's own load below then finds them read, or waits
    // only for what is left.
    const QUrl mainUrl(QString::fromLatin1(kMainQmlUrl));
    auto *typesAhead = new QQmlComponent(engine, mainUrl, QQmlComponent::Asynchronous, window);
    installFonts();
    loadFirstFrameFonts();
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
    window->setSource(mainUrl);
    typesAhead->deleteLater();
    appState->attachToWindow(window);
    auto *guard = new WindowCloseGuard(window, screenState);
    // A signal or the end of the desktop session leaves as closing the window does, without
    // asking about notes that cannot be written.
    QObject::connect(quitSignals, &QuitSignals::received, guard, [guard](int number) {
        qInfo("Signal %d received: leaving.", number);
        guard->quitWithoutAsking();
    });

    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(application, &QGuiApplication::commitDataRequest, guard,
                         [guard](QSessionManager &) { guard->quitWithoutAsking(); });
    }
    // The catalog is read once the window has shown its first frame, so the window appears at
    // once whatever the size of the workspace: reading a large one meanwhile slows building the
    // window even on another core (the two share the processor's cache and memory). A window
    // that never draws reads it after a moment all the same.
    auto loadOnce = [state = QPointer<WorkspaceScreenState>(screenState),
                     started = std::make_shared<bool>(false)] {
        if (std::exchange(*started, true))
            return;
        loadInBackground(state);
    };
    runAfterNextFrame(window, screenState, loadOnce);
    QTimer::singleShot(kCatalogReadLatestMs, screenState, loadOnce);
    return {appState, screenState};
}

} // namespace vantrel
