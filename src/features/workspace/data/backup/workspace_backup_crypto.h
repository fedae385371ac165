#pragma once

// The primitives behind the encrypted backup: Argon2id (RFC 9106, version 0x13), AES-256-GCM,
// the system's secure random source and strict Base64. Kept apart from the file format so that
// each can be checked against published known-answer vectors.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel::backup_crypto {

// A byte buffer that is wiped (OPENSSL_cleanse) when it is destroyed or reassigned. Keys and
// decrypted plaintext live only in such buffers. Move-only so that no copy is left behind.
class SecureBytes {
public:
    SecureBytes() = default;
    explicit SecureBytes(std::size_t size);
    SecureBytes(const char *data, std::size_t size);
    ~SecureBytes();
    SecureBytes(SecureBytes &&other) noexcept;
    SecureBytes &operator=(SecureBytes &&other) noexcept;
    SecureBytes(const SecureBytes &) = delete;
    SecureBytes &operator=(const SecureBytes &) = delete;

    unsigned char *data() { return m_data; }
    const unsigned char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::string_view view() const {
        return std::string_view(reinterpret_cast<const char *>(m_data), m_size);
    }
    // Shortens the buffer; the bytes past the new end are wiped.
    void truncate(std::size_t size);

private:
    void release() noexcept;

    unsigned char *m_data = nullptr;
    std::size_t m_size = 0;
};

// Wipes a buffer we own (a serialised plaintext, a copy of the passphrase) in place.
void wipe(void *data, std::size_t size);
void wipe(QByteArray &bytes);

struct Argon2idParameters {
    std::uint32_t memoryKiB = 0;
    std::uint32_t iterations = 0;
    std::uint32_t parallelism = 0;
};

// Argon2id version 0x13 with an optional secret value and associated data. Throws
// std::runtime_error when the library refuses the parameters or runs out of memory.
SecureBytes argon2id(std::string_view password, std::string_view salt,
                     const Argon2idParameters &parameters, std::size_t tagLength,
                     std::string_view secret = {}, std::string_view associatedData = {});

inline constexpr std::size_t kAesKeyLength = 32;
inline constexpr std::size_t kGcmNonceLength = 12;
inline constexpr std::size_t kGcmTagLength = 16;

struct GcmSealed {
    QByteArray cipherText; // exactly as long as the plaintext
    QByteArray tag;        // 16 bytes
};

// AES-256-GCM with a 12-byte nonce and a 16-byte tag. Throws std::runtime_error when OpenSSL
// fails, which only happens for wrong key or nonce lengths or an exhausted process.
GcmSealed aes256GcmSeal(const SecureBytes &key, std::string_view nonce,
                        std::string_view associatedData, std::string_view plainText);
// None when the tag does not authenticate the ciphertext and associated data under the key;
// no plaintext is handed out before the tag has been checked.
std::optional<SecureBytes> aes256GcmOpen(const SecureBytes &key, std::string_view nonce,
                                         std::string_view associatedData,
                                         std::string_view cipherText, std::string_view tag);

// Bytes from OpenSSL's cryptographically secure generator; throws std::runtime_error when it
// cannot supply them.
QByteArray randomBytes(std::size_t count);

// Where randomBytes draws from: RAND_bytes's signature and result (1 for success). Tests put a
// failing source in place to see how a failure travels; null gives OpenSSL's generator back.
using RandomSource = int (*)(unsigned char *buffer, int count);
void replaceRandomSourceForTesting(RandomSource source);

// RFC 4648 Base64, standard alphabet, "=" padding, no line breaks.
QByteArray base64Encode(std::string_view bytes);
// Accepts only the canonical encoding: a length that is a multiple of four, the standard
// alphabet, one or two "=" only at the end, and zero bits where the last group pads. Any other
// text gives none, so two different texts never decode to the same bytes.
std::optional<QByteArray> base64Decode(std::string_view text);

} // namespace vantrel::backup_crypto
