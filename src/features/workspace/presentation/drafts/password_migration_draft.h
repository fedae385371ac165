#pragma once

// The view model of the confirmation before passwords move between stores: the sentence that
// says what moves where, and, for a move to the local file, the risk statement that must be
// ticked before the move can be confirmed.

#include "dialog_requests.h"
#include "form_draft.h"

namespace vantrel {

class PasswordMigrationDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString sentence READ sentence NOTIFY textsChanged)
    Q_PROPERTY(bool toLocal READ toLocal CONSTANT)
    Q_PROPERTY(bool riskAccepted MEMBER m_riskAccepted NOTIFY riskAcceptedChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY riskAcceptedChanged)

public:
    PasswordMigrationDraft(PasswordMigrationRequest request, L10n *l10n,
                           QObject *parent = nullptr);

    QString sentence() const;
    bool toLocal() const { return m_request.to == PasswordStorageMode::local; }
    bool canConfirm() const { return !toLocal() || m_riskAccepted; }

signals:
    void riskAcceptedChanged();

private:
    PasswordMigrationRequest m_request;
    bool m_riskAccepted = false;
};

// The short name of a store, as buttons, status lines and the migration sentence give it.
TranslatableText passwordStoreShortName(PasswordStorageMode mode);

} // namespace vantrel
