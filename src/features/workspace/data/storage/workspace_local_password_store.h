#pragma once

#include "workspace_catalog_store.h"
#include "workspace_password_store.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vantrel {

inline constexpr const char *kLocalPasswordFileName = "workspace-local-passwords.json";

// The members of the local password file in file order: secretRef and password.
using WorkspaceLocalPasswords = std::vector<std::pair<QString, QString>>;

// Keeps account passwords as plain text, by the user's explicit choice, in
// "workspace-local-passwords.json" in the data directory: one JSON object mapping each
// secretRef to its password, members in the order of first insertion. The file is readable by
// its owner only and is replaced atomically.
//
// Every operation of every store value passes through one application-wide queue, in the order
// requested, so read-modify-write cycles never interleave. A failed operation does not stop the
// queue. Operations must be started on the thread that runs the application's event loop.
class WorkspaceLocalPasswordStore : public WorkspacePasswordStore {
public:
    using SupportDirectoryProvider = WorkspaceDataDirectory::SupportDirectoryProvider;

    WorkspaceLocalPasswordStore();
    explicit WorkspaceLocalPasswordStore(SupportDirectoryProvider supportDirectory);

    // None when the file or the member does not exist. Errors of reading or of a file that
    // cannot be repaired are raised.
    QCoro::Task<std::optional<QString>> read(QString secretRef) override;
    // Sets the member and writes the whole file; a file that cannot be read stays untouched.
    QCoro::Task<void> write(QString secretRef, QString password) override;
    // Writes the file back only when the member was there; a missing file or member is fine.
    QCoro::Task<void> remove(QString secretRef) override;

    // The file's path; creates the data directory. Raises when there is none.
    QString passwordFile() const;

    // Synchronous building blocks, used on a worker thread and by tests.
    // An absent file gives no members. A file holding a valid object followed by other text
    // reads as that object, whatever the other text holds. Raises
    // WorkspacePasswordStoreException otherwise, also for bytes inside the object that are not
    // UTF-8: a password is never read back changed.
    static WorkspaceLocalPasswords readAll(const QString &file);
    // Replaces the file atomically (mode 0600).
    static void writeAll(const QString &file, const WorkspaceLocalPasswords &members);
    static QByteArray serialize(const WorkspaceLocalPasswords &members);
    // The text of the first complete JSON object at the start of the text (after white space,
    // including a byte-order mark), or none.
    static std::optional<QString> firstJsonObject(const QString &text);

private:
    WorkspaceDataDirectory m_directories;
};

} // namespace vantrel
