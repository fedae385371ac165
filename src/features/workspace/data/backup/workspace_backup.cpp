/*
 * Turns a workspace payload into encrypted file bytes and back. Writing checks the passphrase and
 * the payload, then derives a key from a fresh salt, seals the payload's JSON and puts the result
 * in a JSON envelope behind the fixed header. Reading goes the other way: decodeEnvelope checks
 * the outer layers for both inspect and decryptNow, and decryptNow then takes the key-derivation
 * parameters from the file, not from the codec. encrypt and decrypt only move the synchronous work
 * to another thread.
 */
#include "workspace_backup.h"

#include "platform/off_thread.h"

#include <cstring>
#include <utility>

namespace vantrel {

using backup_crypto::SecureBytes;

namespace {

// Names the backup format in the associated data; writing and reading use the same text.
constexpr const char *kAssociatedDataTag = "vantrel-encrypted-backup:";
// Both names are written to the envelope and compared on reading. associatedData spells them again
// in its own literal, so a change here has to be made there too.
constexpr const char *kKdfName = "Argon2id";
constexpr const char *kCipherName = "AES-256-GCM";
// decryptNow accepts exactly this length, so another value would also refuse the files already
// written.
constexpr std::size_t kSaltLength = 16;

[[noreturn]] void raise(WorkspaceBackupError error) {
    throw WorkspaceBackupException(error);
}

// The JSON library compares integers and floats by value, so 1.0 passes like 1, while the string
// "1" does not.
bool isNumberOne(const Json &value) {
    return value.is_number() && value == 1;
}

// The casts matter where char is signed: there the byte 0xEF reads as -17 and would not equal
// 0xEF.
bool startsWithByteOrderMark(std::string_view text) {
    return text.size() >= 3 && std::uint8_t(text[0]) == 0xEF && std::uint8_t(text[1]) == 0xBB &&
           std::uint8_t(text[2]) == 0xBF;
}

// Everything decrypt reads after the envelope checks; any failure inside the reading that is
// not a WorkspaceBackupException counts as a damaged or tampered file.
struct TamperedFile {};

// The result refers into the given object, which must outlive it.
const Json &objectMember(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object())
        throw TamperedFile{};
    return *it;
}

// Accepts JSON integers only: a string, or a number written as 2.0, counts as tampering. The range
// is left to the caller.
qint64 integerMember(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end())
        throw TamperedFile{};
    // Asked first because is_number_integer is also true for unsigned values, and reading a huge
    // one as signed would turn it negative.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        // Far beyond every bound; kept representable so that the bound check refuses it.
        return value > std::uint64_t(INT64_MAX) ? INT64_MAX : qint64(value);
    }
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    throw TamperedFile{};
}

// Text that is not strict Base64 counts as tampering. An empty string decodes to no bytes and
// passes, so the caller checks the lengths it needs.
QByteArray base64Member(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw TamperedFile{};
    auto bytes = backup_crypto::base64Decode(it->get_ref<const std::string &>());
    if (!bytes)
        throw TamperedFile{};
    return std::move(*bytes);
}

// The view owns nothing: the array must stay alive and unchanged while it is used.
std::string_view viewOf(const QByteArray &bytes) {
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

// The values should stay inside the bounds that decryptNow checks, or files written with them
// cannot be opened again.
WorkspaceBackupCodec::WorkspaceBackupCodec(int memoryKiB, int iterations, int parallelism)
    : m_memoryKiB(memoryKiB)
    , m_iterations(iterations)
    , m_parallelism(parallelism) {}

// ---------------------------------------------------------------------------------------------
// Building blocks

SecureBytes WorkspaceBackupCodec::deriveKey(const QString &passphrase, const QByteArray &salt,
                                            int memoryKiB, int iterations, int parallelism) {
    // This UTF-8 copy is wiped on success and on failure alike; the derived key needs no such
    // step, because SecureBytes wipes itself.
    QByteArray password = passphrase.toUtf8();
    try {
        SecureBytes key = backup_crypto::argon2id(
            viewOf(password), viewOf(salt),
            {std::uint32_t(memoryKiB), std::uint32_t(iterations), std::uint32_t(parallelism)},
            backup_crypto::kAesKeyLength);
        backup_crypto::wipe(password);
        return key;
    } catch (...) {
        backup_crypto::wipe(password);
        throw;
    }
}

QByteArray WorkspaceBackupCodec::associatedData(qint64 memoryKiB, qint64 iterations,
                                                qint64 parallelism) {
    // With the default parameters the text is
    // "vantrel-encrypted-backup:1:AES-256-GCM:Argon2id:19456:2:1". Reading rebuilds it from the
    // envelope's numbers, so a changed parameter or a changed spelling here makes the tag check
    // fail.
    QByteArray text(kAssociatedDataTag);
    text += QByteArray::number(kBackupFormatVersion);
    text += ":AES-256-GCM:Argon2id:";
    text += QByteArray::number(memoryKiB);
    text += ':';
    text += QByteArray::number(iterations);
    text += ':';
    text += QByteArray::number(parallelism);
    return text;
}

Json WorkspaceBackupCodec::decodeEnvelope(const QByteArray &bytes) {
    // Has to precede the memcmp below, which reads eight bytes. A file of exactly eight bytes is
    // refused as well, since no envelope follows the header.
    if (bytes.size() <= kBackupHeaderSize)
        raise(WorkspaceBackupError::invalidFormat);
    if (bytes.size() > kBackupMaxFileSize)
        raise(WorkspaceBackupError::fileTooLarge);
    if (std::memcmp(bytes.constData(), kBackupHeader, std::size_t(kBackupHeaderSize)) != 0)
        raise(WorkspaceBackupError::invalidFormat);

    // The view starts at byte 8 and shares the memory of bytes, so nothing is copied before
    // parsing.
    const std::string_view text = viewOf(bytes).substr(std::size_t(kBackupHeaderSize));
    // The parser would skip a byte-order mark; the format has none.
    if (startsWithByteOrderMark(text))
        raise(WorkspaceBackupError::invalidFormat);
    Json envelope;
    try {
        // Refuses ill-formed UTF-8 inside strings and any other byte outside them, a NUL byte
        // and whatever follows it included.
        envelope = parseJsonText(text);
    } catch (const Json::exception &) {
        raise(WorkspaceBackupError::invalidFormat);
    }
    if (!envelope.is_object())
        raise(WorkspaceBackupError::invalidFormat);
    // The format name is judged before the version, so a foreign JSON file reports invalidFormat
    // and only a file of this format with another version number reports unsupportedVersion.
    const auto format = envelope.find("format");
    if (format == envelope.end() || !format->is_string() ||
        format->get_ref<const std::string &>() != kBackupFormatName)
        raise(WorkspaceBackupError::invalidFormat);
    const auto version = envelope.find("formatVersion");
    if (version == envelope.end() || !isNumberOne(*version))
        raise(WorkspaceBackupError::unsupportedVersion);
    return envelope;
}

// ---------------------------------------------------------------------------------------------
// Inspect

WorkspaceBackupEnvelopeInfo WorkspaceBackupCodec::inspect(const QByteArray &bytes) const {
    // No key is derived here, so this is quick, but success says nothing about the passphrase or
    // the ciphertext.
    const Json envelope = decodeEnvelope(bytes);
    const auto createdAt = envelope.find("createdAt");
    const auto appVersion = envelope.find("appVersion");
    if (createdAt == envelope.end() || !createdAt->is_string() || appVersion == envelope.end() ||
        !appVersion->is_string())
        raise(WorkspaceBackupError::invalidFormat);
    const auto when = WorkspaceDateTime::parse(fromUtf8(createdAt->get_ref<const std::string &>()));
    if (!when)
        raise(WorkspaceBackupError::invalidFormat);
    return {*when, fromUtf8(appVersion->get_ref<const std::string &>())};
}

// ---------------------------------------------------------------------------------------------
// Encrypt

namespace {

// Draws salt and nonce, derives the key and seals the payload's JSON into the file bytes.
QByteArray sealPayload(const WorkspaceBackupPayload &payload, const QString &passphrase,
                       int memoryKiB, int iterations, int parallelism) {
    // Both are drawn anew for every file. The salt gives the same passphrase a different key each
    // time, and GCM loses its protection when one key is used twice with the same nonce.
    const QByteArray salt = backup_crypto::randomBytes(kSaltLength);
    const QByteArray nonce = backup_crypto::randomBytes(backup_crypto::kGcmNonceLength);
    const SecureBytes key =
        WorkspaceBackupCodec::deriveKey(passphrase, salt, memoryKiB, iterations, parallelism);
    const QByteArray aad = WorkspaceBackupCodec::associatedData(memoryKiB, iterations, parallelism);

    // Compact output with non-ASCII text kept as UTF-8. The replace handler writes U+FFFD for
    // ill-formed UTF-8 where the default one would throw.
    std::string plainText = payload.toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
    backup_crypto::GcmSealed sealed;
    // The plaintext sits in an ordinary string, which does not clear its memory, so it is wiped by
    // hand on both ways out.
    try {
        sealed = backup_crypto::aes256GcmSeal(key, viewOf(nonce), viewOf(aad), plainText);
    } catch (...) {
        backup_crypto::wipe(plainText.data(), plainText.size());
        throw;
    }
    backup_crypto::wipe(plainText.data(), plainText.size());

    // These values stay readable because decryptNow needs them to derive the key before it can
    // decrypt anything.
    Json kdf = Json::object();
    kdf["name"] = kKdfName;
    kdf["memoryKiB"] = memoryKiB;
    kdf["iterations"] = iterations;
    kdf["parallelism"] = parallelism;
    kdf["salt"] = backup_crypto::base64Encode(viewOf(salt)).toStdString();
    Json cipher = Json::object();
    cipher["name"] = kCipherName;
    cipher["nonce"] = backup_crypto::base64Encode(viewOf(nonce)).toStdString();
    cipher["mac"] = backup_crypto::base64Encode(viewOf(sealed.tag)).toStdString();

    Json envelope = Json::object();
    envelope["format"] = kBackupFormatName;
    envelope["formatVersion"] = kBackupFormatVersion;
    envelope["appVersion"] = kBackupAppVersion;
    envelope["createdAt"] = toUtf8(toUtcIsoString(payload.createdAt));
    envelope["kdf"] = std::move(kdf);
    envelope["cipher"] = std::move(cipher);
    // The cipher text, by far the largest member, is the last one and Base64 needs no escaping:
    // it goes straight into the file after the rest of the envelope, the same bytes the JSON
    // writer would give without a pass over tens of megabytes and two copies of them.
    const std::string head = envelope.dump();
    const QByteArray cipherText = backup_crypto::base64Encode(viewOf(sealed.cipherText));
    static constexpr char kCipherTextMember[] = ",\"cipherText\":\"";
    QByteArray file;
    // Two bytes more than needed: the closing brace of head and the terminating NUL of the literal
    // are counted but not appended.
    file.reserve(kBackupHeaderSize + qsizetype(head.size()) + qsizetype(sizeof kCipherTextMember) +
                 cipherText.size() + 2);
    // The length is passed explicitly because the header ends in a zero byte and has no
    // terminator.
    file.append(kBackupHeader, kBackupHeaderSize);
    // For example, {"a":1} goes in as {"a":1 and is continued by the comma of the next member;
    // this relies on the envelope having at least one member.
    file.append(head.data(), qsizetype(head.size()) - 1); // all but the closing brace
    file.append(kCipherTextMember, qsizetype(sizeof kCipherTextMember) - 1);
    file.append(cipherText);
    file.append("\"}", 2);
    return file;
}

} // namespace

QByteArray WorkspaceBackupCodec::encryptNow(const WorkspaceBackupPayload &payload,
                                            const QString &passphrase) const {
    // The size counts UTF-16 units, so four characters outside the basic plane already make eight.
    if (passphrase.size() < kBackupMinPassphraseLength)
        raise(WorkspaceBackupError::invalidPasswordOrTampered);
    // A file that its own restore would refuse is never written.
    if (auto fault = findPayloadFault(payload))
        throw WorkspaceBackupExportRefused(std::move(*fault));
    // The two refusals above stay outside this try, because the catch-all would turn them into
    // operationFailed.
    try {
        return sealPayload(payload, passphrase, m_memoryKiB, m_iterations, m_parallelism);
    } catch (...) {
        // The random source, the key derivation or the cipher failed, or memory ran out.
        raise(WorkspaceBackupError::operationFailed);
    }
}

// Both arguments are taken by value and moved into the work, so the caller's objects need not
// outlive the call.
QCoro::Task<QByteArray> WorkspaceBackupCodec::encrypt(WorkspaceBackupPayload payload,
                                                      QString passphrase) const {
    // The worker gets its own copy of the parameters and never touches this codec.
    auto work = [codec = *this, payload = std::move(payload), passphrase = std::move(passphrase)] {
        return codec.encryptNow(payload, passphrase);
    };
    QByteArray bytes = co_await runOffThread(std::move(work));
    co_return bytes;
}

// ---------------------------------------------------------------------------------------------
// Decrypt

WorkspaceBackupPayload WorkspaceBackupCodec::decryptNow(const QByteArray &bytes,
                                                        const QString &passphrase) {
    // Works from the outside in: envelope, algorithm names, parameters, lengths, tag, and last the
    // JSON inside. Each step relies on the ones before it.
    const Json envelope = decodeEnvelope(bytes);
    try {
        const Json &kdf = objectMember(envelope, "kdf");
        const Json &cipher = objectMember(envelope, "cipher");
        // Names come before parameters, so a file made with another algorithm is reported as
        // unsupported and not as malformed. A missing name gets the same answer.
        const auto kdfName = kdf.find("name");
        const auto cipherName = cipher.find("name");
        if (kdfName == kdf.end() || *kdfName != kKdfName || cipherName == cipher.end() ||
            *cipherName != kCipherName)
            raise(WorkspaceBackupError::unsupportedVersion);

        const qint64 memoryKiB = integerMember(kdf, "memoryKiB");
        const qint64 iterations = integerMember(kdf, "iterations");
        const qint64 parallelism = integerMember(kdf, "parallelism");
        // Checked before any key derivation, so the file cannot ask for more work than the bounds
        // allow, and the later casts to int lose nothing. A memoryKiB of 19456 passes; 65537 is
        // refused.
        if (memoryKiB < kMinMemoryKiB || memoryKiB > kMaxMemoryKiB || iterations < 1 ||
            iterations > kMaxIterations || parallelism < 1 || parallelism > kMaxParallelism)
            raise(WorkspaceBackupError::invalidFormat);

        const QByteArray salt = base64Member(kdf, "salt");
        const QByteArray nonce = base64Member(cipher, "nonce");
        const QByteArray tag = base64Member(cipher, "mac");
        const QByteArray cipherText = base64Member(envelope, "cipherText");
        // The ciphertext has no length check: it may even be empty, and the tag decides whether it
        // is genuine.
        if (std::size_t(salt.size()) != kSaltLength ||
            std::size_t(nonce.size()) != backup_crypto::kGcmNonceLength ||
            std::size_t(tag.size()) != backup_crypto::kGcmTagLength)
            raise(WorkspaceBackupError::invalidFormat);

        std::optional<SecureBytes> plainText;
        {
            // The inner block limits the key's life: it is wiped as soon as the ciphertext is
            // opened, before any JSON is read.
            const SecureBytes key =
                deriveKey(passphrase, salt, int(memoryKiB), int(iterations), int(parallelism));
            const QByteArray aad = associatedData(memoryKiB, iterations, parallelism);
            plainText = backup_crypto::aes256GcmOpen(key, viewOf(nonce), viewOf(aad),
                                                     viewOf(cipherText), viewOf(tag));
        }
        // A wrong passphrase and an altered file both end in a failed tag and cannot be told
        // apart, hence the one shared error.
        if (!plainText)
            throw TamperedFile{};
        const std::string_view text = plainText->view();
        if (startsWithByteOrderMark(text))
            throw TamperedFile{};
        Json object = parseJsonText(text);
        // Wipes the decrypted text once the parsed object holds its own copy; the view in text
        // must not be used after this.
        plainText.reset();
        if (!object.is_object())
            throw TamperedFile{};
        return WorkspaceBackupPayload::fromJson(object);
    } catch (const WorkspaceBackupException &) {
        // Errors raised above with their own code, such as unsupportedVersion, reach the caller
        // unchanged.
        throw;
    } catch (const TamperedFile &) {
        // TamperedFile has no base class, so the std::exception handler below would not catch it.
        raise(WorkspaceBackupError::invalidPasswordOrTampered);
    } catch (const std::exception &) {
        // The key derivation refused, or the plaintext is not UTF-8 JSON.
        raise(WorkspaceBackupError::invalidPasswordOrTampered);
    }
}

QCoro::Task<WorkspaceBackupPayload> WorkspaceBackupCodec::decrypt(QByteArray bytes,
                                                                  QString passphrase) const {
    // decryptNow is static and reads its parameters from the file, so the worker needs only the
    // bytes and the passphrase.
    auto work = [bytes = std::move(bytes), passphrase = std::move(passphrase)] {
        return decryptNow(bytes, passphrase);
    };
    WorkspaceBackupPayload payload = co_await runOffThread(std::move(work));
    co_return payload;
}

} // namespace vantrel
