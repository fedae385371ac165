/*
 * Reads and rewrites the local password file as a whole. Each operation waits for its turn in one
 * shared queue, holds it while a worker thread does the file work, and passes it on at the end.
 * Reading first tries the content as plain JSON and falls back to the first complete object at its
 * start. Changes are made to an in-memory member list, which is then written back in full.
 */
#include "workspace_local_password_store.h"

#include "platform/atomic_file.h"
#include "platform/off_thread.h"
#include "platform/serial_queue.h"
#include "platform/step_trace.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace vantrel {

namespace {

// The one queue of the local password file, for every store value of the application.
const std::shared_ptr<SerialQueue> &passwordFileQueue() {
    // Created on the first call and shared from then on, because separate store objects may work
    // on the same file.
    static const std::shared_ptr<SerialQueue> queue = SerialQueue::create();
    return queue;
}

[[noreturn]] void raiseDamaged(const std::string &message) {
    throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::damagedFile,
                                          "local password file: " + message);
}

bool isTrimmedSpace(QChar character) {
    // Trimming counts the byte-order mark (U+FEFF) as white space too.
    return character.isSpace() || character.unicode() == 0xFEFF;
}

// The offset and length of the first complete JSON object in the text, after white space; the
// text is scanned by code unit for the four characters that decide where the object ends, so
// that a QString and the UTF-8 bytes it came from give the same object.
template <typename Text, typename Unit>
std::optional<std::pair<qsizetype, qsizetype>> firstObjectExtent(const Text &text, qsizetype start,
                                                                 Unit unitAt) {
    // The object must begin exactly at start; an array or plain text there gives none.
    if (start >= text.size() || unitAt(start) != u'{')
        return std::nullopt;
    bool inString = false;
    bool escapePending = false;
    int depth = 0;
    for (qsizetype index = start; index < text.size(); ++index) {
        const char16_t unit = unitAt(index);
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and braces after it still count as text.
            if (escapePending)
                escapePending = false;
            else if (unit == u'\\')
                escapePending = true;
            else if (unit == u'"')
                inString = false;
        } else if (unit == u'"') {
            inString = true;
        } else if (unit == u'{') {
            ++depth;
        } else if (unit == u'}') {
            // At depth 1 this brace closes the outermost object. For {"a":"}"}x the brace at index
            // 6 lies in a string and is passed over, the one at index 8 ends the object, and the
            // extent is offset 0, length 9.
            if (depth == 1)
                return std::pair(start, index - start + 1);
            --depth;
        }
    }
    // The text ended inside the object, as in a file that was cut short.
    return std::nullopt;
}

// The byte length of the white space at the start of the bytes, by the rule of
// firstJsonObject: what QChar::isSpace counts, and the byte-order mark.
qsizetype leadingSpaceLength(const QByteArray &bytes) {
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Converted to unsigned because char may be signed, and a byte from 0x80 up would then
        // compare as less than 0x80.
        const auto lead = std::uint8_t(bytes.at(at));
        // The lead byte gives the length of the UTF-8 sequence: 0x20 takes 1 byte, 0xC2 takes 2,
        // 0xE2 takes 3 and 0xF0 takes 4.
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const QByteArray sequence = bytes.mid(at, length);
        const QString character = QString::fromUtf8(sequence);
        // The byte-order mark is compared as bytes because fromUtf8 drops it at the start of its
        // input. Any other sequence must turn back into the same bytes, so a malformed one does
        // not count as white space.
        const bool space = sequence == "\xEF\xBB\xBF" ||
                           (character.size() == 1 && isTrimmedSpace(character.at(0)) &&
                            character.toUtf8() == sequence);
        if (!space)
            break;
        at += length;
    }
    return at;
}

// The whole text as JSON, else the first object at its start with whatever follows it ignored
// (the tail of an older, longer content). The object is read from the file's own bytes, so a
// byte that is not UTF-8 inside it makes the file unreadable instead of being replaced.
Json parseMembers(const QByteArray &bytes) {
    try {
        // A file that is valid as a whole is used as it is; the search for a first object begins
        // after a syntax error.
        return parseJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const Json::parse_error &error) {
        const auto extent =
            firstObjectExtent(bytes, leadingSpaceLength(bytes), [&bytes](qsizetype index) {
                // Bytes can be scanned one at a time: in UTF-8 the bytes of a multi-byte character
                // are all 0x80 or above, so none looks like a quote, backslash or brace. Going
                // through uint8_t avoids sign extension.
                return char16_t(std::uint8_t(bytes.at(index)));
            });
        // Without a complete object the error of the first attempt is the one reported.
        if (!extent)
            raiseDamaged(error.what());
        try {
            return parseJsonText(
                std::string_view(bytes.constData() + extent->first, std::size_t(extent->second)));
        } catch (const Json::parse_error &inner) {
            raiseDamaged(inner.what());
        }
    }
}

WorkspaceLocalPasswords::iterator findMember(WorkspaceLocalPasswords &members, const QString &key) {
    // Gives the first match or end(). The list is not const because write and remove change it
    // through this iterator.
    return std::find_if(members.begin(), members.end(),
                        [&key](const auto &member) { return member.first == key; });
}

} // namespace

WorkspaceLocalPasswordStore::WorkspaceLocalPasswordStore() = default;

WorkspaceLocalPasswordStore::WorkspaceLocalPasswordStore(SupportDirectoryProvider supportDirectory)
    : m_directories(std::move(supportDirectory)) {}

namespace {

// A free function on a given directory object, so that the worker lambdas can call it with their
// own copy instead of reaching back to the store.
QString passwordFileIn(const WorkspaceDataDirectory &directories) {
    const auto directory = directories.path();
    if (!directory)
        throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::noDataDirectory,
                                              "the data directory cannot be had");
    return *directory + QLatin1Char('/') + QLatin1String(kLocalPasswordFileName);
}

} // namespace

QString WorkspaceLocalPasswordStore::passwordFile() const {
    return passwordFileIn(m_directories);
}

std::optional<QString> WorkspaceLocalPasswordStore::firstJsonObject(const QString &text) {
    qsizetype start = 0;
    while (start < text.size() && isTrimmedSpace(text.at(start)))
        ++start;
    const auto extent = firstObjectExtent(
        text, start, [&text](qsizetype index) { return text.at(index).unicode(); });
    if (!extent)
        return std::nullopt;
    return text.mid(extent->first, extent->second);
}

WorkspaceLocalPasswords WorkspaceLocalPasswordStore::readAll(const QString &path) {
    QFile file(path);
    // An empty list lets the first write start from nothing and create the file.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::fileSystem,
                                              "cannot open the local password file: " +
                                                  file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // readAll returns what it got without reporting a failure, so the error state has to be asked
    // for; a partial content must not be taken for the file.
    if (file.error() != QFileDevice::NoError)
        throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::fileSystem,
                                              "cannot read the local password file: " +
                                                  file.errorString().toStdString());

    const Json json = parseMembers(bytes);
    // Other valid JSON, such as [], gets through parseMembers and is stopped here.
    if (!json.is_object())
        raiseDamaged("the content is not a JSON object");
    WorkspaceLocalPasswords members;
    members.reserve(json.size());
    for (const auto &[key, value] : json.items()) {
        // Raised rather than skipped: write and remove put back the list read here, so a skipped
        // member would vanish from the file.
        if (!value.is_string())
            raiseDamaged("a member is not a string");
        members.emplace_back(fromUtf8(key), fromUtf8(value.get<std::string>()));
    }
    return members;
}

QByteArray WorkspaceLocalPasswordStore::serialize(const WorkspaceLocalPasswords &members) {
    Json json = Json::object();
    // If a key occurs twice in the list, the later value wins.
    for (const auto &[key, value] : members)
        json[toUtf8(key)] = toUtf8(value);
    // Indented by two spaces, with non-ASCII characters kept as UTF-8. With the replace handler,
    // invalid UTF-8 does not make dump throw.
    const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

void WorkspaceLocalPasswordStore::writeAll(const QString &file,
                                           const WorkspaceLocalPasswords &members) {
    // Turns a file error into the exception type that callers of a password store handle.
    try {
        // The passwords are plain text: the file is for its owner only, also when an older
        // file with wider rights is replaced.
        writeFileAtomically(file, serialize(members), 0600);
    } catch (const FileOperationException &error) {
        throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::fileSystem,
                                              error.what());
    }
}

QCoro::Task<std::optional<QString>> WorkspaceLocalPasswordStore::read(QString secretRef) {
    co_await SerialQueue::turn(passwordFileQueue());
    // Constructed only after the turn has come and kept to the end of the coroutine, so the queue
    // stays held during the off-thread work and is also passed on when that work throws.
    const SerialQueue::Release release(passwordFileQueue());
    // The lambda owns copies of the directory object and the reference, so the worker thread does
    // not use this store object.
    auto work = [directories = m_directories, secretRef]() -> std::optional<QString> {
        WorkspaceLocalPasswords members = readAll(passwordFileIn(directories));
        const auto member = findMember(members, secretRef);
        if (member == members.end())
            return std::nullopt;
        return member->second;
    };
    StepTrace::note("before read local", secretRef);
    std::optional<QString> password = co_await runOffThread(std::move(work));
    StepTrace::note("after read local", secretRef);
    co_return password;
}

QCoro::Task<void> WorkspaceLocalPasswordStore::write(QString secretRef, QString password) {
    co_await SerialQueue::turn(passwordFileQueue());
    const SerialQueue::Release release(passwordFileQueue());
    // Reading, changing and writing happen in one job under one turn; split over two turns,
    // another operation could write in between and its change would be lost.
    auto work = [directories = m_directories, secretRef, password] {
        const QString file = passwordFileIn(directories);
        WorkspaceLocalPasswords members = readAll(file);
        const auto member = findMember(members, secretRef);
        // A new reference goes to the end and a known one keeps its place: with members a, b,
        // writing a leaves the order a, b, and writing c gives a, b, c.
        if (member == members.end())
            members.emplace_back(secretRef, password);
        else
            member->second = password;
        writeAll(file, members);
    };
    StepTrace::note("before write local", secretRef);
    co_await runOffThread(std::move(work));
    StepTrace::note("after write local", secretRef);
}

QCoro::Task<void> WorkspaceLocalPasswordStore::remove(QString secretRef) {
    co_await SerialQueue::turn(passwordFileQueue());
    const SerialQueue::Release release(passwordFileQueue());
    auto work = [directories = m_directories, secretRef] {
        const QString file = passwordFileIn(directories);
        // Leaves before any reading, so removing from a file that does not exist does not create
        // one.
        if (!QFile::exists(file))
            return;
        WorkspaceLocalPasswords members = readAll(file);
        const auto member = findMember(members, secretRef);
        if (member == members.end())
            return;
        members.erase(member);
        writeAll(file, members);
    };
    StepTrace::note("before remove local", secretRef);
    co_await runOffThread(std::move(work));
    StepTrace::note("after remove local", secretRef);
}

} // namespace vantrel
