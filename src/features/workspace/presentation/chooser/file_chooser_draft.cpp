/*
 * Turns row clicks, typed names and confirmations into a folder listing and, in the end, one
 * result path. Moving to another folder goes through enterFolder, which drops any message or
 * pending replacement before list rebuilds the rows. Confirming either stores the result and
 * returns true, or changes folder, message or question and returns false so that the chooser stays
 * open. Replacing a file takes two confirmations of the same resolved path, remembered in between.
 */
#include "file_chooser_draft.h"

#include "kit/l10n/l10n_scope.h"
#include "file_chooser_paths.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

int FileChooserEntries::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FileChooserEntries::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return entry.name;
    case IsFolderRole:
        return entry.folder;
    default:
        return {};
    }
}

QHash<int, QByteArray> FileChooserEntries::roleNames() const {
    return {{NameRole, "name"}, {IsFolderRole, "isFolder"}};
}

// The begin and end calls must enclose the swap, so that views drop indexes into the old rows.
void FileChooserEntries::reset(QList<Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

// The request is moved into its member first; the patterns and suffix must therefore read
// m_request, not the emptied parameter.
FileChooserDraft::FileChooserDraft(FileDialogRequest request, bool saving, L10n *l10n,
                                   QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_saving(saving)
    , m_l10n(l10n)
    , m_patterns(chooserNamePatterns(m_request.filters))
    , m_defaultSuffix(chooserDefaultSuffix(m_request.filters))
    , m_entries(this) {
    // Title, labels and messages are translated when read, so a language change only has to
    // announce new state.
    if (m_l10n)
        connect(m_l10n, &L10n::languageChanged, this, &FileChooserDraft::stateChanged);
    m_folder = chooserStartFolder(m_request.directory);
    if (m_saving)
        m_fileName = m_request.suggestedName;
    list();
}

AppLanguage FileChooserDraft::language() const {
    return l10n().language();
}

const AppLocalizations &FileChooserDraft::l10n() const {
    return L10n::localizationsOf(m_l10n);
}

QString FileChooserDraft::title() const {
    if (!m_request.title.isEmpty())
        return m_request.title;
    return m_saving ? l10n().translate("FileChooserDraft", "Save file")
                    : l10n().translate("FileChooserDraft", "Open file");
}

bool FileChooserDraft::canGoUp() const {
    return !QDir(m_folder).isRoot();
}

QString FileChooserDraft::emptyText() const {
    if (m_entries.rowCount() > 0)
        return {};
    if (!m_readable)
        return l10n().translate("FileChooserDraft", "This folder cannot be opened.");
    return m_saving ? l10n().translate("FileChooserDraft", "This folder is empty.")
                    : l10n().translate("FileChooserDraft", "No folders or matching files here.");
}

// An out-of-range row becomes −1 before the comparison, so with three rows, asking for row 3
// clears the highlight.
void FileChooserDraft::setCurrentRow(int row) {
    if (row < -1 || row >= m_entries.rowCount())
        row = -1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged();
    // An open confirms the highlighted row.
    if (!m_saving)
        emit stateChanged();
}

// An unchanged name returns early and keeps a pending replacement; a different one withdraws it,
// because the question was about the old name.
void FileChooserDraft::setFileName(const QString &name) {
    if (name == m_fileName)
        return;
    m_fileName = name;
    emit fileNameChanged();
    setMessage(std::nullopt);
    clearReplace();
    emit stateChanged();
}

int FileChooserDraft::baseNameLength() const {
    // The qualification reaches the free function, which this method's own name would otherwise
    // hide.
    return vantrel::baseNameLength(m_fileName);
}

QString FileChooserDraft::confirmLabel() const {
    if (replacing())
        return l10n().translate("FileChooserDraft", "Replace");
    if (!m_request.confirmLabel.isEmpty())
        return m_request.confirmLabel;
    return m_saving ? l10n().translate("FileChooserDraft", "Save")
                    : l10n().translate("FileChooserDraft", "Open");
}

bool FileChooserDraft::canConfirm() const {
    if (m_saving)
        return !m_fileName.trimmed().isEmpty();
    return m_currentRow >= 0;
}

QString FileChooserDraft::message() const {
    if (!m_message)
        return {};
    return m_message->in(language());
}

void FileChooserDraft::enterFolder(const QString &path) {
    // A relative path is taken from the current folder and an absolute one as it is: ".." in
    // "/home/a/docs" becomes "/home/a".
    const QString folder = QDir::cleanPath(QDir(m_folder).absoluteFilePath(path));
    m_folder = folder;
    setMessage(std::nullopt);
    clearReplace();
    list();
}

void FileChooserDraft::goUp() {
    if (!canGoUp())
        return;
    // The name must be read before enterFolder overwrites m_folder, and the highlight set after
    // it, because list clears the row. A folder missing from the new listing leaves nothing
    // highlighted.
    const QString left = QFileInfo(m_folder).fileName();
    enterFolder(QStringLiteral(".."));
    const QList<FileChooserEntries::Entry> &rows = m_entries.entries();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.at(row).folder && rows.at(row).name == left) {
            setCurrentRow(int(row));
            break;
        }
    }
}

bool FileChooserDraft::chooseRow(int row) {
    if (row < 0 || row >= m_entries.rowCount())
        return false;
    // Copied, not referenced, since entering a folder replaces the list this row comes from.
    const FileChooserEntries::Entry entry = m_entries.entries().at(row);
    if (entry.folder) {
        enterFolder(entry.name);
        return true;
    }
    setCurrentRow(row);
    // Choosing the name already in the field leaves a pending replacement alone, so activating the
    // same existing file twice asks first and then confirms.
    if (m_saving && entry.name != m_fileName) {
        setFileName(entry.name);
        emit fileNameOffered();
    }
    return false;
}

bool FileChooserDraft::activateRow(int row) {
    if (row < 0 || row >= m_entries.rowCount())
        return false;
    // True here means a folder was entered, which must not close the chooser.
    if (chooseRow(row))
        return false;
    return confirm();
}

bool FileChooserDraft::confirm() {
    if (!m_saving) {
        if (m_currentRow < 0)
            return false;
        const FileChooserEntries::Entry entry = m_entries.entries().at(m_currentRow);
        const QString path = QDir(m_folder).filePath(entry.name);
        if (entry.folder) {
            enterFolder(entry.name);
            return false;
        }
        m_result = path;
        return true;
    }

    const TypedNameTarget target =
        resolveTypedName(m_folder, m_fileName, m_defaultSuffix, QDir::homePath());
    switch (target.kind) {
    case TypedNameTarget::Kind::nothing:
        setMessage(TranslatableText::translate("FileChooserDraft", "Enter a file name."));
        return false;
    case TypedNameTarget::Kind::missingFolder:
        setMessage(TranslatableText::translate("FileChooserDraft", "There is no folder “%1”.")
                       .arg(target.path));
        return false;
    case TypedNameTarget::Kind::folder:
        // The typed text has been used up as a folder, so the suggested name takes its place for
        // the next confirmation.
        enterFolder(target.path);
        offerFileName(m_request.suggestedName);
        return false;
    case TypedNameTarget::Kind::file:
        break;
    }
    // The question holds for one path only. The first confirmation stores the path and stops; the
    // second finds it equal and falls through to the result. A different existing target asks
    // again.
    if (target.exists && m_replaceTarget != target.path) {
        m_replaceTarget = target.path;
        const QString shown = shownPath(target.path);
        // Set directly so that a single stateChanged covers both the message and the replacing
        // flag.
        m_message =
            TranslatableText::translate("FileChooserDraft", "“%1” already exists. Replace it?")
                .arg(shown);
        emit stateChanged();
        return false;
    }
    m_result = target.path;
    return true;
}

void FileChooserDraft::list() {
    const QDir dir(m_folder);
    // Kept apart from the listing, because an unreadable folder also yields no rows and emptyText
    // has to tell the two cases apart.
    m_readable = dir.exists() && dir.isReadable();
    // Folders are listed whatever their name; files only when they match. Hidden entries are
    // left out since QDir::Hidden is not asked for.
    const QFileInfoList found = dir.entryInfoList(
        m_patterns, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
        QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    QList<FileChooserEntries::Entry> rows;
    rows.reserve(found.size());
    for (const QFileInfo &info : found)
        rows.append({info.fileName(), info.isDir()});
    m_entries.reset(std::move(rows));
    // Cleared without setCurrentRow, which would send no signal if the row were already −1. The
    // signals follow once folder, rows and highlight agree.
    m_currentRow = -1;
    emit currentRowChanged();
    emit folderChanged();
    emit stateChanged();
}

// The offer is signalled even when the name is unchanged, so the field can select its base again.
// Message and pending replacement are left to the caller.
void FileChooserDraft::offerFileName(const QString &name) {
    if (name != m_fileName) {
        m_fileName = name;
        emit fileNameChanged();
    }
    emit stateChanged();
    emit fileNameOffered();
}

void FileChooserDraft::setMessage(std::optional<TranslatableText> message) {
    if (message == m_message)
        return;
    m_message = std::move(message);
    emit stateChanged();
}

// The question is itself the message, so both go together; with no replacement pending, another
// message stays.
void FileChooserDraft::clearReplace() {
    if (!m_replaceTarget)
        return;
    m_replaceTarget.reset();
    m_message.reset();
    emit stateChanged();
}

// A file directly in the shown folder appears by name; with "/home/a" shown, "/home/a/sub/x.txt"
// appears in full.
QString FileChooserDraft::shownPath(const QString &path) const {
    const QFileInfo info(path);
    return info.absolutePath() == m_folder ? info.fileName() : path;
}

} // namespace vantrel
