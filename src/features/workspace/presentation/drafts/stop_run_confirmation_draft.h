#pragma once

// The view model of the question before runs are stopped: how many role windows will close,
// said in the current language.

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

namespace vantrel {

class L10n;

class StopRunConfirmationDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString windowsTitle READ windowsTitle NOTIFY textsChanged)

public:
    StopRunConfirmationDraft(qsizetype roleWindowCount, L10n *l10n, QObject *parent = nullptr);

    // "Close n role windows", whatever n is.
    QString windowsTitle() const;

signals:
    void textsChanged();

private:
    qsizetype m_count;
    QPointer<L10n> m_l10n;
};

} // namespace vantrel
