#pragma once

// The view model of the demo template editor: name, description, estimated minutes and the
// ordered choice of accounts whose windows open together. The order of ticking is the order of
// the roles: a ticked account goes to the end, an unticked one leaves its place.

#include "dialog_requests.h"
#include "form_draft.h"

#include <QAbstractListModel>

namespace vantrel {

class ScenarioEditorDraft;

// The project's accounts in catalog order, each with whether it takes a role.
class ScenarioAccountChoices : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The choices belong to the template editor.")

public:
    enum Role { AccountIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, CheckedRole };

    ScenarioAccountChoices(const ScenarioEditorDraft &draft, QList<WorkspaceAccount> accounts,
                           QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Every row's tick may have changed.
    void refreshChecks();

private:
    const ScenarioEditorDraft &m_draft;
    QList<WorkspaceAccount> m_accounts;
};

class ScenarioEditorDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString name MEMBER m_name NOTIFY fieldsChanged)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY fieldsChanged)
    Q_PROPERTY(QString minutes MEMBER m_minutes NOTIFY fieldsChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(vantrel::ScenarioAccountChoices *accounts READ accounts CONSTANT)

public:
    ScenarioEditorDraft(ScenarioEditorRequest request, L10n *l10n, QObject *parent = nullptr);

    QString title() const;
    ScenarioAccountChoices *accounts() const { return m_accounts; }
    const QStringList &selectedAccountIds() const { return m_selected; }

    Q_INVOKABLE void setAccountChecked(const QString &accountId, bool checked);
    // Checks the name and minutes, then that an account is chosen (a notice otherwise); on
    // success the result is ready and true is returned.
    Q_INVOKABLE bool save();
    const std::optional<WorkspaceScenario> &result() const { return m_result; }

signals:
    void fieldsChanged();

private:
    ScenarioEditorRequest m_request;
    QString m_name;
    QString m_description;
    QString m_minutes;
    // An id of an account that no longer exists stays: no row shows it and a save keeps it.
    QStringList m_selected;
    ScenarioAccountChoices *m_accounts;
    std::optional<WorkspaceScenario> m_result;
};

} // namespace vantrel
