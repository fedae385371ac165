#pragma once

// The view model of the file chooser Vantrel draws in its own window where the desktop has no
// chooser: the folder shown and its listing, the file name typed for a save, and what the
// confirming button does. A save goes wherever the typed name leads (see file_chooser_paths.h)
// and asks before it replaces a file; an open takes the file picked in the list.

#include "kit/l10n/app_localizations.h"
#include "platform/file_dialogs.h"

#include <QAbstractListModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace vantrel {

class L10n;

// The rows of one folder: its folders (not hidden) first, then the files (not hidden) that
// match the request's filters, each group by name.
class FileChooserEntries : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows belong to a file chooser.")

public:
    enum Role { NameRole = Qt::UserRole + 1, IsFolderRole };
    struct Entry {
        QString name;
        bool folder = false;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Entry> &entries() const { return m_entries; }
    void reset(QList<Entry> entries);

private:
    QList<Entry> m_entries;
};

class FileChooserDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the host's file dialogs.")
    Q_PROPERTY(bool saving READ saving CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(QAbstractItemModel *entries READ entries CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY stateChanged)
    Q_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow NOTIFY currentRowChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(int baseNameLength READ baseNameLength NOTIFY fileNameChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY stateChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool replacing READ replacing NOTIFY stateChanged)

public:
    // Opens in the request's folder (or the documents folder, or home); a save offers the
    // request's suggested name.
    FileChooserDraft(FileDialogRequest request, bool saving, L10n *l10n,
                     QObject *parent = nullptr);

    bool saving() const { return m_saving; }
    QString title() const;
    const QString &folder() const { return m_folder; }
    bool canGoUp() const;
    FileChooserEntries *entries() { return &m_entries; }
    QString emptyText() const;
    int currentRow() const { return m_currentRow; }
    // Moves the highlight (−1 for none).
    void setCurrentRow(int row);
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    int baseNameLength() const;
    QString confirmLabel() const;
    bool canConfirm() const;
    QString message() const;
    bool replacing() const { return m_replaceTarget.has_value(); }

    // Shows the folder (made absolute and clean).
    Q_INVOKABLE void enterFolder(const QString &path);
    // Shows the parent folder, with the folder just left highlighted.
    Q_INVOKABLE void goUp();
    // A click on a row: a folder is entered (true); a file is highlighted and, for a save, its
    // name goes into the name field.
    Q_INVOKABLE bool chooseRow(int row);
    // Enter or a double click on a row: a folder is entered; a file is chosen as by a click and
    // then confirmed. True when the chooser may close with result().
    Q_INVOKABLE bool activateRow(int row);
    // The confirming button or Return in the name field. For a save: a name that leads to a
    // folder enters it; a file that exists is replaced only when confirmed a second time. For
    // an open: the highlighted file is chosen, a highlighted folder entered. True when the
    // chooser may close with result().
    Q_INVOKABLE bool confirm();

    // The chosen path; none until confirm() (or activateRow()) passed.
    const std::optional<QString> &result() const { return m_result; }

signals:
    void stateChanged();
    void folderChanged();
    void currentRowChanged();
    void fileNameChanged();
    // The draft put a name into the field (not the user typing): its base is to be selected.
    void fileNameOffered();

private:
    AppLanguage language() const;
    const AppLocalizations &l10n() const;
    void list();
    void offerFileName(const QString &name);
    void setMessage(std::optional<TranslatableText> message);
    void clearReplace();
    QString shownPath(const QString &path) const;

    FileDialogRequest m_request;
    bool m_saving;
    L10n *m_l10n;
    QStringList m_patterns;
    QString m_defaultSuffix;
    QString m_folder;
    FileChooserEntries m_entries;
    bool m_readable = true;
    int m_currentRow = -1;
    QString m_fileName;
    std::optional<TranslatableText> m_message;
    // The file a second confirmation replaces.
    std::optional<QString> m_replaceTarget;
    std::optional<QString> m_result;
};

} // namespace vantrel
