/*
 * Wraps libargon2 and OpenSSL for the backup codec and adds a self-wiping buffer, random bytes and
 * a strict Base64 coder. Keys and decrypted text travel in SecureBytes, which clears its memory
 * when released; salts, nonces, tags and ciphertext are plain byte arrays. Library failures
 * surface as std::runtime_error, while data that does not check out, such as a wrong tag or
 * malformed Base64, gives an empty optional.
 */
#include "workspace_backup_crypto.h"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace vantrel::backup_crypto {

// ---------------------------------------------------------------------------------------------
// SecureBytes

SecureBytes::SecureBytes(std::size_t size)
    : m_data(size ? new unsigned char[size]() : nullptr)
    , m_size(size) {}

// With size zero nothing is allocated or copied, so data may then be null.
SecureBytes::SecureBytes(const char *data, std::size_t size)
    : SecureBytes(size) {
    if (size)
        std::memcpy(m_data, data, size);
}

SecureBytes::~SecureBytes() {
    release();
}

// The source is left null and empty, so its destructor neither wipes nor frees the memory that
// moved here.
SecureBytes::SecureBytes(SecureBytes &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0)) {}

SecureBytes &SecureBytes::operator=(SecureBytes &&other) noexcept {
    // Without this check a self-move would free the buffer and lose its content. Otherwise the old
    // content is wiped before the new one is taken over.
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

// Only ever shrinks, and keeps the allocation. The cut-off tail must be wiped here, because
// release clears no more than m_size bytes.
void SecureBytes::truncate(std::size_t size) {
    if (size >= m_size)
        return;
    OPENSSL_cleanse(m_data + size, m_size - size);
    m_size = size;
}

// OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is about to be
// freed. The object ends up empty, so a second call does nothing.
void SecureBytes::release() noexcept {
    if (m_data) {
        // The capacity may be larger than the size after truncate; the tail is already wiped.
        OPENSSL_cleanse(m_data, m_size);
        delete[] m_data;
    }
    m_data = nullptr;
    m_size = 0;
}

void wipe(void *data, std::size_t size) {
    if (data && size)
        OPENSSL_cleanse(data, size);
}

// If the buffer is shared, detaching makes a private copy and the other holder keeps its bytes. To
// clear the original memory the caller must hold the only reference, as deriveKey does with its
// fresh UTF-8 copy.
void wipe(QByteArray &bytes) {
    // Only a buffer that is not shared with another QByteArray may be written to.
    if (!bytes.isEmpty() && !bytes.isDetached())
        bytes.detach();
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

// ---------------------------------------------------------------------------------------------
// Argon2id

namespace {

// Argon2 takes 32-bit lengths; a silent cast of a longer input would hash only a part of it.
std::uint32_t lengthOf(std::string_view bytes, const char *what) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error(std::string("argon2id: ") + what + " too long");
    return std::uint32_t(bytes.size());
}

// libargon2 takes non-const pointers but never writes through them without the clear flags.
std::uint8_t *mutableBytes(std::string_view bytes) {
    return reinterpret_cast<std::uint8_t *>(const_cast<char *>(bytes.data()));
}

} // namespace

SecureBytes argon2id(std::string_view password, std::string_view salt,
                     const Argon2idParameters &parameters, std::size_t tagLength,
                     std::string_view secret, std::string_view associatedData) {
    if (tagLength == 0 || tagLength > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("argon2id: unsupported tag length");
    // The library writes straight into this self-wiping buffer, so a throw further down leaves no
    // key material behind.
    SecureBytes tag(tagLength);
    argon2_context context{};
    context.out = tag.data();
    context.outlen = std::uint32_t(tagLength);
    context.pwd = mutableBytes(password);
    context.pwdlen = lengthOf(password, "password");
    context.salt = mutableBytes(salt);
    context.saltlen = lengthOf(salt, "salt");
    // An empty optional input goes in as null with length zero, which the library takes as absent.
    context.secret = secret.empty() ? nullptr : mutableBytes(secret);
    context.secretlen = lengthOf(secret, "secret");
    context.ad = associatedData.empty() ? nullptr : mutableBytes(associatedData);
    context.adlen = lengthOf(associatedData, "associated data");
    context.t_cost = parameters.iterations;
    context.m_cost = parameters.memoryKiB;
    // The number of lanes is part of the result, so another value gives another key; the number of
    // threads only affects how the work is spread.
    context.lanes = parameters.parallelism;
    context.threads = parameters.parallelism;
    // The version enters the hash too: changing it would derive different keys for existing files.
    context.version = ARGON2_VERSION_13;
    // With null callbacks the library allocates its working memory itself.
    context.allocate_cbk = nullptr;
    context.free_cbk = nullptr;
    // The default flags leave the password and the secret untouched, which the const views passed
    // in depend on; clearing them is up to the caller.
    context.flags = ARGON2_DEFAULT_FLAGS;
    const int result = argon2_ctx(&context, Argon2_id);
    if (result != ARGON2_OK)
        throw std::runtime_error(std::string("argon2id: ") + argon2_error_message(result));
    return tag;
}

// ---------------------------------------------------------------------------------------------
// AES-256-GCM

namespace {

// Frees the context on every way out, including the throws between its creation and its last use.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

[[noreturn]] void opensslFailure(const char *step) {
    throw std::runtime_error(std::string("AES-256-GCM: ") + step + " failed");
}

const unsigned char *bytesOf(std::string_view bytes) {
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

// OpenSSL takes lengths as int, and a larger size would wrap in the cast.
int intLength(std::string_view bytes) {
    if (bytes.size() > std::size_t(INT_MAX))
        throw std::runtime_error("AES-256-GCM: input too long");
    return int(bytes.size());
}

CipherContext newContext(const SecureBytes &key, std::string_view nonce, bool encrypt) {
    // OpenSSL gets bare pointers for key and nonce and reads a fixed number of bytes, so a shorter
    // one would be read past its end.
    if (key.size() != kAesKeyLength || nonce.size() != kGcmNonceLength)
        throw std::runtime_error("AES-256-GCM: wrong key or nonce length");
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        opensslFailure("context");
    // Set up in two rounds: first the cipher alone, then the nonce length, then key and nonce. The
    // nonce length has to be known before the nonce is handed over.
    const int ok =
        encrypt ? EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr)
                : EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    if (ok != 1 || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(kGcmNonceLength),
                                       nullptr) != 1)
        opensslFailure("init");
    // A null cipher here keeps the one chosen in the first round.
    const int keyed =
        encrypt ? EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), bytesOf(nonce))
                : EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), bytesOf(nonce));
    if (keyed != 1)
        opensslFailure("key");
    return context;
}

} // namespace

GcmSealed aes256GcmSeal(const SecureBytes &key, std::string_view nonce,
                        std::string_view associatedData, std::string_view plainText) {
    CipherContext context = newContext(key, nonce, true);
    int written = 0;
    // A null output marks the input as associated data: it is authenticated but not encrypted, and
    // GCM needs it before any text.
    if (!associatedData.empty() &&
        EVP_EncryptUpdate(context.get(), nullptr, &written, bytesOf(associatedData),
                          intLength(associatedData)) != 1)
        opensslFailure("associated data");
    GcmSealed sealed;
    // GCM adds no padding, so the ciphertext is exactly as long as the plaintext.
    sealed.cipherText.resize(qsizetype(plainText.size()));
    auto *out = reinterpret_cast<unsigned char *>(sealed.cipherText.data());
    // Counts text only; written may still hold the length of the associated data at this point.
    int total = 0;
    if (!plainText.empty()) {
        if (EVP_EncryptUpdate(context.get(), out, &written, bytesOf(plainText),
                              intLength(plainText)) != 1)
            opensslFailure("encrypt");
        total = written;
    }
    // Adds no bytes in GCM but completes the tag, which can be fetched only afterwards.
    if (EVP_EncryptFinal_ex(context.get(), out + total, &written) != 1)
        opensslFailure("final");
    total += written;
    if (std::size_t(total) != plainText.size())
        opensslFailure("length");
    sealed.tag.resize(qsizetype(kGcmTagLength));
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, int(kGcmTagLength),
                            sealed.tag.data()) != 1)
        opensslFailure("tag");
    return sealed;
}

std::optional<SecureBytes> aes256GcmOpen(const SecureBytes &key, std::string_view nonce,
                                         std::string_view associatedData,
                                         std::string_view cipherText, std::string_view tag) {
    // Checked up front because OpenSSL later reads kGcmTagLength bytes from the tag's pointer.
    if (tag.size() != kGcmTagLength)
        return std::nullopt;
    CipherContext context = newContext(key, nonce, false);
    int written = 0;
    if (!associatedData.empty() &&
        EVP_DecryptUpdate(context.get(), nullptr, &written, bytesOf(associatedData),
                          intLength(associatedData)) != 1)
        opensslFailure("associated data");
    // One byte more than needed, so that the output pointer is valid even for an empty text.
    SecureBytes plain(cipherText.size() + 1);
    int total = 0;
    // What this step produces is not yet verified and must not be used before the final call below
    // succeeds.
    if (!cipherText.empty()) {
        if (EVP_DecryptUpdate(context.get(), plain.data(), &written, bytesOf(cipherText),
                              intLength(cipherText)) != 1)
            opensslFailure("decrypt");
        total = written;
    }
    // OpenSSL copies the expected tag; the cast only satisfies the older prototype.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, int(kGcmTagLength),
                            const_cast<char *>(tag.data())) != 1)
        opensslFailure("tag");
    // This call compares the tag, so the expected one must have been set before it. A mismatch is
    // an ordinary outcome and not an exception.
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + total, &written) != 1)
        return std::nullopt; // the plaintext buffer is wiped as it goes out of scope
    total += written;
    // Cuts off the spare byte: 100 bytes of ciphertext use a buffer of 101, total is 100, and the
    // result has 100.
    plain.truncate(std::size_t(total));
    return plain;
}

// ---------------------------------------------------------------------------------------------
// Random bytes

namespace {

// Null stands for RAND_bytes. Atomic because random bytes may be drawn on a worker thread while
// another thread sets it.
std::atomic<RandomSource> g_randomSource{nullptr};

} // namespace

void replaceRandomSourceForTesting(RandomSource source) {
    // Stays in force for the whole process until it is replaced; storing null brings RAND_bytes
    // back.
    g_randomSource.store(source);
}

QByteArray randomBytes(std::size_t count) {
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    const RandomSource replaced = g_randomSource.load();
    const RandomSource source = replaced ? replaced : &RAND_bytes;
    // The count is tested first, so the cast to int is never reached with a value too large for
    // it. Any result but 1 throws, so the uninitialized buffer does not reach the caller.
    if (count > std::size_t(INT_MAX) ||
        source(reinterpret_cast<unsigned char *>(bytes.data()), int(count)) != 1)
        throw std::runtime_error("the secure random source failed");
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Base64

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet. Everything else gives -1, including white space and '=', so padding in
// a wrong place is refused by the decoder.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

QByteArray base64Encode(std::string_view bytes) {
    QByteArray text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve(qsizetype((bytes.size() + 2) / 3 * 4));
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four indices of six. "Man" is 0x4D616E, giving 19,
        // 22, 5 and 46, so "TWFu". The casts to std::uint8_t keep bytes from 0x80 up from being
        // sign-extended.
        const std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16 |
                                    std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                                    std::uint8_t(bytes[i + 2]);
        text.append(kAlphabet[group >> 18 & 63]);
        text.append(kAlphabet[group >> 12 & 63]);
        text.append(kAlphabet[group >> 6 & 63]);
        text.append(kAlphabet[group & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero: "M" becomes "TQ==" and "Ma" becomes "TWE=".
        std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2)
            group |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        text.append(kAlphabet[group >> 18 & 63]);
        text.append(kAlphabet[group >> 12 & 63]);
        text.append(rest == 2 ? kAlphabet[group >> 6 & 63] : '=');
        text.append('=');
    }
    return text;
}

std::optional<QByteArray> base64Decode(std::string_view text) {
    // Empty text passes this check and decodes to no bytes.
    if (text.size() % 4 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(text.size() / 4 * 3));
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        if (last) {
            // Padding counts only at the end of the last group. In "TQ=A" the last character is
            // not '=', so padding stays 0 and the '=' before it is refused as a digit.
            if (text[i + 3] == '=')
                padding = text[i + 2] == '=' ? 2 : 1;
        }
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            int value = 0;
            if (j >= 4 - std::size_t(padding)) {
                value = 0; // a padding position, checked above
            } else {
                value = sextet(text[i + j]);
                if (value < 0)
                    return std::nullopt;
            }
            group = group << 6 | std::uint32_t(value);
        }
        // "TQ==" gives the group 0x4D0000 and the single byte "M". "TR==" gives 0x4D1000, whose
        // low 16 bits are not zero, so it is refused and each byte sequence has just one accepted
        // spelling.
        bytes.append(char(group >> 16 & 0xFF));
        if (padding < 2)
            bytes.append(char(group >> 8 & 0xFF));
        if (padding < 1)
            bytes.append(char(group & 0xFF));
        // Canonical form: the bits that padding covers must be zero.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
    }
    return bytes;
}

} // namespace vantrel::backup_crypto
