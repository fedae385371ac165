#include "qml_workspace_dialogs.h"

#include <QCoroSignal>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace vantrel {

QmlWorkspaceDialogs::QmlWorkspaceDialogs(QQmlEngine *engine, QQuickItem *host)
    : m_engine(engine)
    , m_host(host) {}

QCoro::Task<std::optional<QVariant>>
QmlWorkspaceDialogs::showCenteredWorkspaceDialog(QString component, QVariantMap properties) {
    if (!m_engine || !m_host)
        co_return std::nullopt;
    QQmlComponent factory(m_engine,
                          QUrl(QStringLiteral("qrc:/qt/qml/Vantrel/Workspace/%1.qml").arg(component)));
    QObject *dialog = factory.beginCreate(m_engine->rootContext());
    if (!dialog) {
        qWarning("Could not create the dialog %s: %s", qPrintable(component),
                 qPrintable(factory.errorString()));
        co_return std::nullopt;
    }
    dialog->setParent(m_host);
    dialog->setProperty("parent", QVariant::fromValue<QQuickItem *>(m_host));
    factory.setInitialProperties(dialog, properties);
    factory.completeCreate();

    // The completion lives with the dialog: if the window goes first, nothing resumes.
    auto *completion = new DialogCompletion(dialog);
    QObject::connect(dialog, SIGNAL(finished(QVariant)), completion, SLOT(complete(QVariant)));
    QMetaObject::invokeMethod(dialog, "open");
    const QVariant result = co_await qCoro(completion, &DialogCompletion::done);
    // Deleted only after the wait, so the awaited sender outlives the signal.
    dialog->deleteLater();
    if (!result.isValid() || result.isNull())
        co_return std::nullopt;
    co_return result;
}

QCoro::Task<std::optional<PasswordStorageMode>>
QmlWorkspaceDialogs::choosePasswordStorage(PasswordStorageChoiceRequest request) {
    const QVariantMap properties{
        {QStringLiteral("keychainAvailable"), request.keychainAvailable},
        {QStringLiteral("firstChoice"), request.firstChoice},
        {QStringLiteral("selectedStore"), toName(initialPasswordStorageSelection(request))},
    };
    const std::optional<QVariant> result = co_await showCenteredWorkspaceDialog(
        QStringLiteral("PasswordStorageChoiceDialog"), properties);
    if (!result)
        co_return std::nullopt;
    co_return passwordStorageModeFromName(result->toString());
}

QCoro::Task<void> QmlWorkspaceDialogs::showAboutLegal() {
    co_await showCenteredWorkspaceDialog(QStringLiteral("AboutLegalDialog"), {});
}

} // namespace vantrel
