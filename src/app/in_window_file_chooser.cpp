#include "in_window_file_chooser.h"

#include "application.h"
#include "features/workspace/presentation/chooser/file_chooser_draft.h"
#include "features/workspace/presentation/screen/qml_workspace_dialogs.h"
#include "kit/l10n/l10n_scope.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

namespace vantrel {

QCoro::Task<std::optional<QString>> chooseFileInWindow(QQuickView *window,
                                                       FileDialogRequest request, bool saving) {
    QPointer<QQuickView> view = window;
    if (!view || !view->contentItem())
        co_return std::nullopt;
    QQmlEngine *engine = view->engine();
    engine->addImportPath(QString::fromLatin1(kQmlImportPath));
    const QPointer<QQuickItem> opener = view->activeFocusItem();

    // The draft lives as long as the dialog: still there when the result is read right after
    // the wait.
    QPointer<FileChooserDraft> draft =
        new FileChooserDraft(std::move(request), saving, L10n::forEngine(engine));
    QObject *dialog = createWorkspaceDialog(engine, view->contentItem(),
                                            QStringLiteral("FileChooserDialog"), draft);
    if (!dialog)
        co_return std::nullopt;

    // The wait ends when the chooser closes, and also when it goes with the window.
    auto completion = std::make_unique<DialogCompletion>();
    QObject::connect(dialog, SIGNAL(finished(bool)), completion.get(), SLOT(complete(bool)));
    QObject::connect(dialog, &QObject::destroyed, completion.get(),
                     [done = completion.get()] { done->complete(false); });
    const QPointer<QObject> alive(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    const bool accepted = co_await qCoro(completion.get(), &DialogCompletion::done);
    if (!alive)
        co_return std::nullopt;
    std::optional<QString> chosen;
    if (accepted && draft)
        chosen = draft->result();
    // Deleted only after the wait, so the awaited sender outlives the signal.
    dialog->deleteLater();
    if (view && opener && opener->isVisible())
        opener->forceActiveFocus(Qt::PopupFocusReason);
    co_return chosen;
}

} // namespace vantrel
