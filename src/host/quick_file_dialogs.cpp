#include "quick_file_dialogs.h"

#include "file_dialog_outcome.h"

#include <QCoroSignal>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <memory>

namespace vantrel::host {

namespace {

// Values of FileDialog.fileMode.
constexpr int kOpenFileMode = 0;
constexpr int kSaveFileMode = 2;

} // namespace

QuickFileDialogs::QuickFileDialogs(QQuickView *window)
    : m_window(window) {}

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
        co_return std::nullopt;
    }
    dialog->setObjectName(QString::fromLatin1(kDialogKey));
    dialog->setParent(window);

    auto outcome = std::make_shared<FileDialogOutcome>();
    QObject::connect(dialog, SIGNAL(accepted()), outcome.get(), SLOT(accept()));
    QObject::connect(dialog, SIGNAL(rejected()), outcome.get(), SLOT(reject()));
    QObject::connect(dialog, &QObject::destroyed, outcome.get(), &FileDialogOutcome::reject);
    const QPointer<QObject> alive(dialog);
    QMetaObject::invokeMethod(dialog, "open");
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
