#pragma once

// The view model of the project editor: name and description, the password storage preference
// with the texts of its status box, and the run addresses as editable drafts (one expanded at a
// time, one the default). Nothing reaches the catalog before Save; Save checks the visible
// fields, then every address, and builds the project.

#include "dialog_requests.h"
#include "form_draft.h"

#include <QAbstractListModel>
#include <QPointer>

namespace vantrel {

// The editable copy of one run environment; the id is fixed.
struct ProjectEnvironmentDraft {
    QString id;
    EnvironmentKind kind = EnvironmentKind::demo;
    QString name;
    QString baseUrl;
    QString loginPath;

    static ProjectEnvironmentDraft fromEnvironment(const WorkspaceEnvironment &environment);
    // A new address: kind Demo, no name, the local machine on port 3000, "/login".
    static ProjectEnvironmentDraft makeDefault();
    // Name, base URL and login path trimmed.
    WorkspaceEnvironment toEnvironment() const;
};

class ProjectEditorDraft;

// The run address drafts in order, with what each row of the editor shows.
class ProjectEnvironmentDrafts : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The address drafts belong to the project editor.")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        KindRole,
        KindLabelRole,
        KindColorRole,
        BaseUrlRole,
        LoginPathRole,
        IsDefaultRole,
        ExpandedRole,
        NameErrorRole,
        BaseUrlErrorRole,
        LoginPathErrorRole,
        // The name on the address's summary line, and whether it is the hint for a nameless one.
        SummaryNameRole,
        SummaryNameIsHintRole,
    };

    explicit ProjectEnvironmentDrafts(const ProjectEditorDraft &editor, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    friend class ProjectEditorDraft;
    void refresh(int row);
    void refreshAll();

    const ProjectEditorDraft &m_editor;
};

class ProjectEditorDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString name MEMBER m_name NOTIFY fieldsChanged)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY fieldsChanged)
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString dangerText READ dangerText NOTIFY textsChanged)
    Q_PROPERTY(vantrel::ProjectEnvironmentDrafts *environments READ environments CONSTANT)
    Q_PROPERTY(QString expandedEnvironmentId READ expandedEnvironmentId NOTIFY environmentsChanged)
    // The password storage section.
    Q_PROPERTY(QString preference READ preferenceName NOTIFY storageChanged)
    Q_PROPERTY(bool keychainAvailable READ keychainAvailable CONSTANT)
    Q_PROPERTY(bool effectiveLocal READ effectiveLocal NOTIFY storageChanged)
    Q_PROPERTY(QString storageStatus READ storageStatus NOTIFY storageChanged)
    Q_PROPERTY(QString storageWarning READ storageWarning NOTIFY storageChanged)
    Q_PROPERTY(QString storageMigrationNote READ storageMigrationNote NOTIFY storageChanged)
    Q_PROPERTY(bool changingGlobal READ changingGlobal NOTIFY storageChanged)

public:
    ProjectEditorDraft(ProjectEditorRequest request, L10n *l10n, QObject *parent = nullptr);

    bool isNew() const { return !m_request.project; }
    QString title() const;
    // What deleting the project does, under the danger zone's heading.
    QString dangerText() const;
    ProjectEnvironmentDrafts *environments() const { return m_environmentModel; }
    const QList<ProjectEnvironmentDraft> &environmentDrafts() const { return m_drafts; }
    const QString &defaultEnvironmentId() const { return m_defaultId; }
    const QString &expandedEnvironmentId() const { return m_expandedId; }
    // What the summary line of an address shows as its name: the name trimmed, or, while it has
    // none, the hint "Address name".
    QString summaryName(const ProjectEnvironmentDraft &draft) const;

    ProjectPasswordStoragePreference preference() const { return m_preference; }
    QString preferenceName() const { return toName(m_preference); }
    PasswordStorageMode globalStorage() const { return m_globalStorage; }
    bool keychainAvailable() const { return m_request.keychainAvailable; }
    PasswordStorageMode effectiveStorage() const;
    bool effectiveLocal() const { return effectiveStorage() == PasswordStorageMode::local; }
    // "Using global default: …" or "Currently used: …".
    QString storageStatus() const;
    // Only while the passwords would stay in the local file.
    QString storageWarning() const;
    // Only when the project has saved passwords.
    QString storageMigrationNote() const;
    bool changingGlobal() const { return m_changingGlobal; }

    Q_INVOKABLE void setEnvironmentName(const QString &id, const QString &text);
    Q_INVOKABLE void setEnvironmentBaseUrl(const QString &id, const QString &text);
    Q_INVOKABLE void setEnvironmentLoginPath(const QString &id, const QString &text);
    // "local", "test", "demo" or "production".
    Q_INVOKABLE void setEnvironmentKind(const QString &id, const QString &kind);
    // Collapses the row when it is expanded, else expands it (and collapses the open one).
    Q_INVOKABLE void toggleEnvironment(const QString &id);
    Q_INVOKABLE void expandEnvironment(const QString &id);
    Q_INVOKABLE void setDefaultEnvironment(const QString &id);
    Q_INVOKABLE void addEnvironment();
    // The only address stays, with a notice.
    Q_INVOKABLE void removeEnvironment(const QString &id);
    // "followGlobal", "local" or "system"; the system store only while it is available.
    Q_INVOKABLE void choosePreference(const QString &preference);
    // Runs the screen's change of the global store and shows the store in force afterwards.
    Q_INVOKABLE void changeGlobalDefault();

    // Checks the form and every address; on success the result is ready and true is returned.
    Q_INVOKABLE bool save();
    // Closes with the request to delete the project instead; nothing typed is kept.
    Q_INVOKABLE void requestDelete();
    const std::optional<ProjectEditorResult> &result() const { return m_result; }

    // The messages under the fields of one address, when its check failed.
    QString environmentError(const QString &id, const char *field) const;

signals:
    void fieldsChanged();
    void environmentsChanged();
    void storageChanged();

private:
    int rowOf(const QString &id) const;
    // Checks the name and the fields of the expanded address.
    bool validateForm();
    bool validateEnvironmentDrafts();
    void changeEnvironment(const QString &id,
                           const std::function<void(ProjectEnvironmentDraft &)> &edit);

    ProjectEditorRequest m_request;
    QString m_name;
    QString m_description;
    QList<ProjectEnvironmentDraft> m_drafts;
    QString m_defaultId;
    QString m_expandedId;
    ProjectPasswordStoragePreference m_preference = ProjectPasswordStoragePreference::followGlobal;
    PasswordStorageMode m_globalStorage;
    qsizetype m_savedPasswords = 0;
    bool m_changingGlobal = false;
    ProjectEnvironmentDrafts *m_environmentModel;
    std::optional<ProjectEditorResult> m_result;
};

} // namespace vantrel
