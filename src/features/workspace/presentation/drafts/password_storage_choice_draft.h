#pragma once

// The view model of the password store choice: which store is selected, whether the system
// store can be chosen, and the texts that depend on the request. The dialog shows it and closes
// with accept or cancel; the choice is read from here.

#include "features/workspace/domain/workspace_models.h"
#include "dialog_requests.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace vantrel {

class AppLocalizations;
class L10n;

class PasswordStorageChoiceDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(bool localSelected READ localSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool systemSelected READ systemSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool systemSelectable READ systemSelectable CONSTANT)
    Q_PROPERTY(bool showsUnavailableWarning READ showsUnavailableWarning CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY textsChanged)
    Q_PROPERTY(QVariantMap localOption READ localOption NOTIFY textsChanged)
    Q_PROPERTY(QVariantMap systemOption READ systemOption NOTIFY textsChanged)

public:
    PasswordStorageChoiceDraft(PasswordStorageChoiceRequest request, L10n *l10n,
                               QObject *parent = nullptr);

    PasswordStorageMode selection() const { return m_selection; }
    bool localSelected() const { return m_selection == PasswordStorageMode::local; }
    bool systemSelected() const { return m_selection == PasswordStorageMode::system; }
    bool systemSelectable() const { return m_request.keychainAvailable; }
    bool showsUnavailableWarning() const { return !m_request.keychainAvailable; }
    // "Set later" for the first-start question, "Cancel" for a change.
    QString cancelLabel() const;
    // The texts of one store's card: title, tag, description, note, icon, and whether the
    // note is a warning.
    QVariantMap localOption() const;
    QVariantMap systemOption() const;

    Q_INVOKABLE void selectLocal();
    // Does nothing while the system store is not available.
    Q_INVOKABLE void selectSystem();

signals:
    void selectionChanged();
    void textsChanged();

private:
    const AppLocalizations &l10n() const;

    PasswordStorageChoiceRequest m_request;
    L10n *m_l10n;
    PasswordStorageMode m_selection;
};

} // namespace vantrel
