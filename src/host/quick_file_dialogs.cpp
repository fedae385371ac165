#include "quick_file_dialogs.h"

#include "app/in_window_file_chooser.h"
#include "file_dialog_outcome.h"

#include <QCoroSignal>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <memory>

namespace vantrel::host {

namespace {

// Values of FileDialog.fileMode.
constexpr int kOpenFileMode = 0;
constexpr int kSaveFileMode = 2;

// Learnt when the first dialog opens; the desktop does not change while Vantrel runs.
std::optional<bool> desktopChooser;

// Qt Quick Dialogs decides between the desktop's chooser and its own stand-in only when a
// FileDialog opens, and says nothing about the outcome through its public API. What it does is
// visible, though (Qt 6.4, QQuickAbstractDialog::create() and open()): it asks the platform
// theme for the desktop's dialog helper, which lives outside the dialog and draws in a window of
// its own; when the theme has none, it makes a QQuickPlatformFileDialog as a child of the dialog
// object, and that helper's show() moves the chooser it draws (a Quick Popup) into our window.
// Either trace is the stand-in: the helper by its class name, the chooser by being a Popup that
// opening the dialog added to the window. open() does all of this synchronously, so the
// stand-in is found and removed before the window draws another frame. Only QObject's public
// introspection is used; nothing here depends on Qt's private headers or ABI.
bool isStandInHelper(const QObject *object) {
    return qstrcmp(object->metaObject()->className(), "QQuickPlatformFileDialog") == 0 ||
           object->inherits("QQuickPopup");
}

// The objects that make up Qt's stand-in, when opening the dialog made one.
QList<QPointer<QObject>> standInsOf(QObject *dialog, const QObjectList &windowChildrenBefore,
                                    QObject *window) {
    QList<QPointer<QObject>> found;
    const QList<QObject *> descendants = dialog->findChildren<QObject *>();
    for (QObject *object : descendants) {
        if (isStandInHelper(object))
            found.append(object);
    }
    for (QObject *object : window->children()) {
        if (!windowChildrenBefore.contains(object) && object->inherits("QQuickPopup"))
            found.append(object);
    }
    return found;
}

} // namespace

QuickFileDialogs::QuickFileDialogs(QQuickView *window)
    : m_window(window) {}

std::optional<bool> QuickFileDialogs::desktopHasChooser() {
    return desktopChooser;
}

QStringList QuickFileDialogs::nameFilters(const QList<FileDialogFilter> &filters) {
    QStringList result;
    for (const FileDialogFilter &filter : filters) {
        QStringList globs;
        for (const QString &extension : filter.extensions)
            globs.append(QStringLiteral("*.") + extension);
        result.append(QStringLiteral("%1 (%2)").arg(filter.label, globs.join(QLatin1Char(' '))));
    }
    return result;
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::chooseFileToOpen(FileDialogRequest request) {
    return choose(std::move(request), false);
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::chooseFileToSave(FileDialogRequest request) {
    return choose(std::move(request), true);
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::choose(FileDialogRequest request, bool save) {
    QPointer<QQuickView> window = m_window;
    if (!window)
        co_return std::nullopt;
    if (desktopChooser == false)
        co_return co_await chooseFileInWindow(window, std::move(request), save);

    QQmlComponent component(window->engine());
    component.setData("import QtQuick.Dialogs\nFileDialog {}\n",
                      QUrl(QStringLiteral("qrc:/vantrel/host/FileDialog.qml")));
    QVariantMap properties{
        {QStringLiteral("title"), request.title},
        {QStringLiteral("fileMode"), save ? kSaveFileMode : kOpenFileMode},
        {QStringLiteral("nameFilters"), nameFilters(request.filters)},
        {QStringLiteral("parentWindow"), QVariant::fromValue<QWindow *>(window.data())},
    };
    const QString directory =
        request.directory.isEmpty() ? QDir::homePath() : QDir(request.directory).absolutePath();
    properties.insert(QStringLiteral("currentFolder"), QUrl::fromLocalFile(directory));
    if (!request.confirmLabel.isEmpty())
        properties.insert(QStringLiteral("acceptLabel"), request.confirmLabel);
    if (save && !request.filters.isEmpty() && !request.filters.first().extensions.isEmpty())
        properties.insert(QStringLiteral("defaultSuffix"),
                          request.filters.first().extensions.first());
    if (save && !request.suggestedName.isEmpty())
        properties.insert(QStringLiteral("selectedFile"),
                          QUrl::fromLocalFile(QDir(directory).filePath(request.suggestedName)));

    QObject *dialog = component.createWithInitialProperties(properties);
    if (!dialog) {
        qWarning("Could not create a file dialog: %s", qPrintable(component.errorString()));
        co_return co_await chooseFileInWindow(window, std::move(request), save);
    }
    dialog->setObjectName(QString::fromLatin1(kDialogKey));
    dialog->setParent(window);

    const QPointer<QQuickItem> opener = window->activeFocusItem();
    const QObjectList windowChildren = window->children();
    QMetaObject::invokeMethod(dialog, "open");
    const QList<QPointer<QObject>> standIns = standInsOf(dialog, windowChildren, window);
    if (!standIns.isEmpty() || !dialog->property("visible").toBool()) {
        // Qt's stand-in (or a desktop dialog that failed to show): closed and deleted before
        // it is ever drawn, focus back where it was, and our own chooser instead. A failure to
        // show may pass; only the stand-in settles the question.
        if (!standIns.isEmpty())
            desktopChooser = false;
        QMetaObject::invokeMethod(dialog, "close");
        delete dialog;
        // The stand-in's chooser belongs to the window by now, not to the dialog.
        for (const QPointer<QObject> &standIn : standIns)
            delete standIn.data();
        if (opener)
            opener->forceActiveFocus(Qt::OtherFocusReason);
        co_return co_await chooseFileInWindow(window, std::move(request), save);
    }
    desktopChooser = true;

    auto outcome = std::make_shared<FileDialogOutcome>();
    QObject::connect(dialog, SIGNAL(accepted()), outcome.get(), SLOT(accept()));
    QObject::connect(dialog, SIGNAL(rejected()), outcome.get(), SLOT(reject()));
    QObject::connect(dialog, &QObject::destroyed, outcome.get(), &FileDialogOutcome::reject);
    const QPointer<QObject> alive(dialog);
    if (!outcome->isFinished())
        co_await qCoro(outcome.get(), &FileDialogOutcome::finished);
    if (!alive)
        co_return std::nullopt;
    const QUrl chosen = dialog->property("selectedFile").toUrl();
    dialog->deleteLater();
    if (!outcome->isAccepted() || !chosen.isLocalFile())
        co_return std::nullopt;
    co_return chosen.toLocalFile();
}

} // namespace vantrel::host
