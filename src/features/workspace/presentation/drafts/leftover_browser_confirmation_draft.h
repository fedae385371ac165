#pragma once

// The view model of the question before a launch that role windows left open by an earlier
// start of the app would block: which roles' windows are still open, said in the current
// language.

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace vantrel {

class L10n;

class LeftoverBrowserConfirmationDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString windowsText READ windowsText NOTIFY textsChanged)

public:
    LeftoverBrowserConfirmationDraft(QStringList roleNames, L10n *l10n, QObject *parent = nullptr);

    // "The window of Approver from an earlier start is still open.", naming every role.
    QString windowsText() const;

signals:
    void textsChanged();

private:
    QStringList m_roleNames;
    QPointer<L10n> m_l10n;
};

} // namespace vantrel
