#pragma once

// The view model of the account editor: the six fields and the shared-use switch, the texts
// that depend on a new or an existing account and on the project's password store, and the
// checks run when Save is pressed. It never reads or stores a password: the typed one goes to
// the controller with the result.

#include "dialog_requests.h"
#include "form_draft.h"

namespace vantrel {

class AccountEditorDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString department MEMBER m_department NOTIFY fieldsChanged)
    Q_PROPERTY(QString role MEMBER m_role NOTIFY fieldsChanged)
    Q_PROPERTY(QString displayName MEMBER m_displayName NOTIFY fieldsChanged)
    Q_PROPERTY(QString username MEMBER m_username NOTIFY fieldsChanged)
    Q_PROPERTY(QString entryPath MEMBER m_entryPath NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY fieldsChanged)
    Q_PROPERTY(bool allowSharedLease MEMBER m_allowSharedLease NOTIFY fieldsChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString passwordLabel READ passwordLabel NOTIFY textsChanged)
    Q_PROPERTY(bool localStorage READ localStorage CONSTANT)
    Q_PROPERTY(QString storageTitle READ storageTitle NOTIFY textsChanged)
    Q_PROPERTY(QString storageText READ storageText NOTIFY textsChanged)

public:
    AccountEditorDraft(AccountEditorRequest request, L10n *l10n, QObject *parent = nullptr);

    QString title() const;
    QString passwordLabel() const;
    bool localStorage() const { return m_request.storage == PasswordStorageMode::local; }
    QString storageTitle() const;
    QString storageText() const;

    // Checks the five required fields; on success the result is ready and true is returned.
    Q_INVOKABLE bool save();
    const std::optional<AccountEditorResult> &result() const { return m_result; }

signals:
    void fieldsChanged();

private:
    AccountEditorRequest m_request;
    QString m_department;
    QString m_role;
    QString m_displayName;
    QString m_username;
    QString m_entryPath;
    QString m_password;
    bool m_allowSharedLease = false;
    std::optional<AccountEditorResult> m_result;
};

} // namespace vantrel
