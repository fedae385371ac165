#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace vantrel {

// A file-system operation failed; the message names the operation, the path and the cause.
class FileOperationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file with the bytes so that a crash at any moment leaves either the old or the
// new content on disk, never neither: the bytes go to path + ".tmp", which is flushed to the
// disk and renamed over the target in one step; then the directory entry is flushed too.
// The temporary file is created new, never through a link: what is at its name (a file left
// by a crash, a symbolic or hard link) is removed first, and when it cannot be the write fails.
// The file gets the given permission bits (also when it replaces an existing file).
void writeFileAtomically(const QString &path, const QByteArray &bytes, int mode = 0600);

// Takes the content piece by piece, in order.
using FileContentSink = std::function<void(const char *bytes, std::size_t size)>;

// The same, for content produced piece by piece: produce hands every piece to the sink it is
// given. When produce or a write throws, the temporary file is removed, the target is left as
// it was and the exception goes on to the caller.
void writeFileAtomically(const QString &path,
                         const std::function<void(const FileContentSink &)> &produce,
                         int mode = 0600);

// Creates the directory with its missing parents and gives it the permission bits.
// Throws FileOperationException on failure.
void ensurePrivateDirectory(const QString &path, int mode = 0700);

// Moves the file to a new name that does not exist yet, never replacing another file.
// Throws FileOperationException on failure.
void moveFileWithoutReplacing(const QString &from, const QString &to);

} // namespace vantrel
