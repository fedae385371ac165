#pragma once

// The dialogs of the main screen, shown as QML components centred over the window.

#include "workspace_dialogs.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

class QQmlEngine;

namespace vantrel {

// Completes the awaiting operation when the QML dialog reports its result.
class DialogCompletion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    void complete(const QVariant &result) { emit done(result); }
signals:
    void done(const QVariant &result);
};

class QmlWorkspaceDialogs final : public WorkspaceDialogs {
public:
    QmlWorkspaceDialogs(QQmlEngine *engine, QQuickItem *host);

    // Shows the named dialog of the QML module (its root is a WorkspaceDialogFrame) modally,
    // centred over a dimmed backdrop; completes with the value it closes with, or none.
    QCoro::Task<std::optional<QVariant>> showCenteredWorkspaceDialog(QString component,
                                                                     QVariantMap properties);

    QCoro::Task<std::optional<PasswordStorageMode>>
    choosePasswordStorage(PasswordStorageChoiceRequest request) override;
    QCoro::Task<void> showAboutLegal() override;

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickItem> m_host;
};

} // namespace vantrel
