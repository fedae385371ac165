#include "workspace_local_password_store.h"

#include "platform/atomic_file.h"
#include "platform/off_thread.h"
#include "platform/serial_queue.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace vantrel {

namespace {

// The one queue of the local password file, for every store value of the application.
const std::shared_ptr<SerialQueue> &passwordFileQueue() {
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

Json parseMembersText(const QString &text, const QByteArray &bytes) {
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::parse_error &error) {
        const auto object = WorkspaceLocalPasswordStore::firstJsonObject(text);
        if (!object)
            raiseDamaged(error.what());
        const QByteArray objectBytes = object->toUtf8();
        try {
            return Json::parse(objectBytes.constBegin(), objectBytes.constEnd());
        } catch (const Json::parse_error &inner) {
            raiseDamaged(inner.what());
        }
    }
}

WorkspaceLocalPasswords::iterator findMember(WorkspaceLocalPasswords &members, const QString &key) {
    return std::find_if(members.begin(), members.end(),
                        [&key](const auto &member) { return member.first == key; });
}

} // namespace

WorkspaceLocalPasswordStore::WorkspaceLocalPasswordStore() = default;

WorkspaceLocalPasswordStore::WorkspaceLocalPasswordStore(SupportDirectoryProvider supportDirectory)
    : m_directories(std::move(supportDirectory)) {}

namespace {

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
    if (start == text.size() || text.at(start) != QLatin1Char('{'))
        return std::nullopt;
    bool inString = false;
    bool escapePending = false;
    int depth = 0;
    for (qsizetype index = start; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (inString) {
            if (escapePending)
                escapePending = false;
            else if (character == QLatin1Char('\\'))
                escapePending = true;
            else if (character == QLatin1Char('"'))
                inString = false;
        } else if (character == QLatin1Char('"')) {
            inString = true;
        } else if (character == QLatin1Char('{')) {
            ++depth;
        } else if (character == QLatin1Char('}')) {
            if (depth == 1)
                return text.mid(start, index - start + 1);
            --depth;
        }
    }
    return std::nullopt;
}

WorkspaceLocalPasswords WorkspaceLocalPasswordStore::readAll(const QString &path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::fileSystem,
                                              "cannot open the local password file: " +
                                                  file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw WorkspacePasswordStoreException(WorkspacePasswordStoreError::fileSystem,
                                              "cannot read the local password file: " +
                                                  file.errorString().toStdString());

    const Json json = parseMembersText(QString::fromUtf8(bytes), bytes);
    if (!json.is_object())
        raiseDamaged("the content is not a JSON object");
    WorkspaceLocalPasswords members;
    members.reserve(json.size());
    for (const auto &[key, value] : json.items()) {
        if (!value.is_string())
            raiseDamaged("a member is not a string");
        members.emplace_back(fromUtf8(key), fromUtf8(value.get<std::string>()));
    }
    return members;
}

QByteArray WorkspaceLocalPasswordStore::serialize(const WorkspaceLocalPasswords &members) {
    Json json = Json::object();
    for (const auto &[key, value] : members)
        json[toUtf8(key)] = toUtf8(value);
    const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

void WorkspaceLocalPasswordStore::writeAll(const QString &file,
                                           const WorkspaceLocalPasswords &members) {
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
    const SerialQueue::Release release(passwordFileQueue());
    auto work = [directories = m_directories, secretRef]() -> std::optional<QString> {
        WorkspaceLocalPasswords members = readAll(passwordFileIn(directories));
        const auto member = findMember(members, secretRef);
        if (member == members.end())
            return std::nullopt;
        return member->second;
    };
    std::optional<QString> password = co_await runOffThread(std::move(work));
    co_return password;
}

QCoro::Task<void> WorkspaceLocalPasswordStore::write(QString secretRef, QString password) {
    co_await SerialQueue::turn(passwordFileQueue());
    const SerialQueue::Release release(passwordFileQueue());
    auto work = [directories = m_directories, secretRef, password] {
        const QString file = passwordFileIn(directories);
        WorkspaceLocalPasswords members = readAll(file);
        const auto member = findMember(members, secretRef);
        if (member == members.end())
            members.emplace_back(secretRef, password);
        else
            member->second = password;
        writeAll(file, members);
    };
    co_await runOffThread(std::move(work));
}

QCoro::Task<void> WorkspaceLocalPasswordStore::remove(QString secretRef) {
    co_await SerialQueue::turn(passwordFileQueue());
    const SerialQueue::Release release(passwordFileQueue());
    auto work = [directories = m_directories, secretRef] {
        const QString file = passwordFileIn(directories);
        if (!QFile::exists(file))
            return;
        WorkspaceLocalPasswords members = readAll(file);
        const auto member = findMember(members, secretRef);
        if (member == members.end())
            return;
        members.erase(member);
        writeAll(file, members);
    };
    co_await runOffThread(std::move(work));
}

} // namespace vantrel
