#include "atomic_file.h"

#include "platform/file_descriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

// The error number comes in as a value because encoding the path and building the text may change
// errno.
[[noreturn]] void raise(const char *operation, const QString &path, int error) {
    throw FileOperationException(std::string(operation) + " " +
                                 QFile::encodeName(path).toStdString() + ": " +
                                 std::strerror(error));
}

// A new name is stored in the parent directory, which needs its own flush: for "/a/b.txt" this
// opens and syncs "/a".
void syncDirectoryOf(const QString &path) {
    const QByteArray directory = QFile::encodeName(QFileInfo(path).absolutePath());
    FileDescriptor fd(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        raise("open directory", QFileInfo(path).absolutePath(), errno);
    // Some file systems refuse fsync on a directory; the rename itself has happened then.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        raise("sync directory", QFileInfo(path).absolutePath(), errno);
}

// The temporary file is always a new one: whatever is at its name is never opened, so a
// symbolic link planted there is not followed and a hard link to another file does not take
// the content. Such a name, or a file left by a crash, is removed (the link, not what it points
// at) and the file made anew; when something is at the name again, the write fails.
int createTemporaryFile(const QString &temporary, const QByteArray &name, int mode) {
    for (int attempt = 0;; ++attempt) {
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST || attempt > 0)
            raise("create", temporary, errno);
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            raise("remove", temporary, errno);
    }
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &bytes, int mode) {
    writeFileAtomically(
        path, [&bytes](const FileContentSink &sink) { sink(bytes.constData(), std::size_t(bytes.size())); },
        mode);
}

void writeFileAtomically(const QString &path,
                         const std::function<void(const FileContentSink &)> &produce, int mode) {
    const QString temporary = path + QStringLiteral(".tmp");
    const QByteArray temporaryName = QFile::encodeName(temporary);
    FileDescriptor fd(createTemporaryFile(temporary, temporaryName, mode));
    try {
        // The umask may have taken bits away; the new content gets exactly ours.
        if (::fchmod(fd.get(), mode_t(mode)) != 0)
            raise("chmod", temporary, errno);
        const FileContentSink sink = [&](const char *data, std::size_t remaining) {
            while (remaining > 0) {
                const ssize_t written = ::write(fd.get(), data, remaining);
                if (written < 0) {
                    if (errno == EINTR)
                        continue;
                    raise("write", temporary, errno);
                }
                data += written;
                remaining -= std::size_t(written);
            }
        };
        produce(sink);
#ifdef __APPLE__
        if (::fcntl(fd.get(), F_FULLFSYNC) != 0 && ::fsync(fd.get()) != 0)
            raise("sync", temporary, errno);
#else
        if (::fsync(fd.get()) != 0)
            raise("sync", temporary, errno);
#endif
        if (::close(fd.release()) != 0)
            raise("close", temporary, errno);
    } catch (...) {
        // A half-written temporary file is of no use to anyone.
        ::unlink(temporaryName.constData());
        throw;
    }
    if (::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0)
        raise("rename", temporary, errno);
    syncDirectoryOf(path);
}

void ensurePrivateDirectory(const QString &path, int mode) {
    if (!QDir().mkpath(path))
        raise("create directory", path, errno ? errno : EACCES);
    // Applies to an existing directory too; parents made by mkpath keep their default bits.
    if (::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        raise("chmod", path, errno);
}

void moveFileWithoutReplacing(const QString &from, const QString &to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // A hard link fails when the target exists, so an earlier file is never replaced.
    if (::link(source.constData(), target.constData()) == 0) {
        // Until this call the file has both names, so an interruption leaves two names rather than
        // none.
        if (::unlink(source.constData()) != 0)
            raise("unlink", from, errno);
        syncDirectoryOf(to);
        return;
    }
    const int linkError = errno;
    if (linkError == EEXIST)
        raise("move", to, linkError);
    // File systems without hard links: check, then rename.
    if (QFileInfo::exists(to))
        raise("move", to, EEXIST);
    // Link errors other than EEXIST lead here as well: a missing source fails again in rename(),
    // which then reports the cause.
    if (::rename(source.constData(), target.constData()) != 0)
        raise("rename", from, errno);
    syncDirectoryOf(to);
}

} // namespace vantrel
