#pragma once

// The view models of the two delete confirmations: the plain one shows what its caller says is
// deleted; the project one says what goes with the project, in the current language.

#include "features/workspace/domain/workspace_models.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace vantrel {

class AppLocalizations;
class L10n;

class DeleteConfirmationDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)

public:
    DeleteConfirmationDraft(QString title, QString description, QObject *parent = nullptr)
        : QObject(parent)
        , m_title(std::move(title))
        , m_description(std::move(description)) {}

    const QString &title() const { return m_title; }
    const QString &description() const { return m_description; }

private:
    QString m_title;
    QString m_description;
};

class DeleteProjectConfirmationDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY textsChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY textsChanged)

public:
    DeleteProjectConfirmationDraft(WorkspaceProject project, bool onlyProject, L10n *l10n,
                                   QObject *parent = nullptr);

    // "Delete “name”?" with typographic quotation marks.
    QString title() const;
    // The counts of the project as stored, never of a filter.
    QString summaryTitle() const;
    // The last project returns the app to its first start; any other leaves this computer.
    QString summaryText() const;

signals:
    void textsChanged();

private:
    const AppLocalizations &l10n() const;

    WorkspaceProject m_project;
    bool m_onlyProject;
    L10n *m_l10n;
};

} // namespace vantrel
