#pragma once

// What the accounts page and the account inspector show besides the rows: the labels, the
// header's count and danger button, and the current account with the callout about where its
// password lives. The screen state gives it the project's side; the list model the selection.

#include "features/workspace/domain/workspace_models.h"
#include "kit/l10n/app_localizations.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace vantrel {

class AccountListModel;

class AccountPageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The accounts page view belongs to the screen state.")
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString dangerLabel READ dangerLabel NOTIFY changed)
    Q_PROPERTY(bool dangerEnabled READ dangerEnabled NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(QVariantMap account READ accountItem NOTIFY changed)
    Q_PROPERTY(QString passwordStorage READ passwordStorageName NOTIFY changed)
    Q_PROPERTY(QString calloutTitle READ calloutTitle NOTIFY changed)
    Q_PROPERTY(QString calloutText READ calloutText NOTIFY changed)
    Q_PROPERTY(QString calloutIcon READ calloutIcon NOTIFY changed)

public:
    explicit AccountPageView(AccountListModel *list, QObject *parent = nullptr);
    ~AccountPageView() override;

    void setLanguage(const AppLanguage &language);
    // The number of the project's accounts (not only the shown ones), the current account,
    // if any, and the store in force for the project's passwords.
    void setProjectState(qsizetype accountCount, const std::optional<WorkspaceAccount> &current,
                         PasswordStorageMode passwordStorage);

    QVariantMap labels() const { return m_labels; }
    QString subtitle() const;
    // Counts the valid selection, whether or not the query shows the ticked rows.
    QString dangerLabel() const;
    bool dangerEnabled() const;
    bool hasAccount() const { return m_current.has_value(); }
    // id, role, department, glyph, color, entryPath, credentialConfigured, credentialText,
    // credentialColor (green or orange), sharedText; empty without a current account.
    QVariantMap accountItem() const;
    PasswordStorageMode passwordStorage() const { return m_passwordStorage; }
    QString passwordStorageName() const { return toName(m_passwordStorage); }
    QString calloutTitle() const;
    QString calloutText() const;
    // A lock for the local password file, a shield for the system store.
    QString calloutIcon() const;

signals:
    void changed();
    void textsChanged();

private:
    AccountListModel *m_list;
    AppLanguage m_language;
    const AppLocalizations *m_l10n;
    QVariantMap m_labels;
    qsizetype m_accountCount = 0;
    std::optional<WorkspaceAccount> m_current;
    PasswordStorageMode m_passwordStorage = PasswordStorageMode::system;
};

} // namespace vantrel
