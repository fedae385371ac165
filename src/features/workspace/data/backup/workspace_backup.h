#pragma once

// The encrypted backup file: an 8-byte header ("VNTREL", 0x01, 0x00) followed by a compact JSON
// envelope that carries the key-derivation and cipher parameters in the clear and the payload as
// AES-256-GCM ciphertext under a key derived from the passphrase with Argon2id.

#include "features/workspace/data/backup/workspace_backup_crypto.h"
#include "features/workspace/data/backup/workspace_backup_error.h"
#include "features/workspace/data/backup/workspace_backup_payload.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace vantrel {

inline constexpr qsizetype kBackupMaxFileSize = 67108864; // 64 MiB
inline constexpr qsizetype kBackupHeaderSize = 8;
inline constexpr char kBackupHeader[kBackupHeaderSize] = {'V', 'N', 'T', 'R', 'E', 'L', 0x01, 0x00};
inline constexpr const char *kBackupFormatName = "vantrel-encrypted-backup";
inline constexpr int kBackupFormatVersion = 1;
inline constexpr qsizetype kBackupMinPassphraseLength = 8;

// What inspect reads from an envelope without the passphrase.
struct WorkspaceBackupEnvelopeInfo {
    WorkspaceDateTime createdAt;
    QString appVersion;

    bool operator==(const WorkspaceBackupEnvelopeInfo &) const = default;
};

// A backup file chosen by the user: its name without the folder, and its whole content.
struct WorkspaceBackupDocument {
    QString fileName;
    QByteArray bytes;
};

// Writes, inspects and opens backup files. Works on bytes only and keeps no state besides its
// key-derivation parameters; every call is independent.
class WorkspaceBackupCodec {
public:
    static constexpr int kDefaultMemoryKiB = 19456;
    static constexpr int kDefaultIterations = 2;
    static constexpr int kDefaultParallelism = 1;

    // Bounds accepted when reading a file, so that opening any file costs at most 64 MiB of
    // Argon2id memory, four passes and four lanes.
    static constexpr qint64 kMinMemoryKiB = 1024;
    static constexpr qint64 kMaxMemoryKiB = 65536;
    static constexpr qint64 kMaxIterations = 4;
    static constexpr qint64 kMaxParallelism = 4;

    explicit WorkspaceBackupCodec(int memoryKiB = kDefaultMemoryKiB,
                                  int iterations = kDefaultIterations,
                                  int parallelism = kDefaultParallelism);

    int memoryKiB() const { return m_memoryKiB; }
    int iterations() const { return m_iterations; }
    int parallelism() const { return m_parallelism; }

    // The file bytes for the payload. Key derivation and encryption run on a worker thread.
    // Every failure is a WorkspaceBackupException: a passphrase shorter than 8 UTF-16 code
    // units raises invalidPasswordOrTampered; a payload that a restore would refuse raises
    // WorkspaceBackupExportRefused (workspace_backup_payload.h), which names the failing record,
    // before anything is encrypted; a failure of the random source, the key derivation or the
    // cipher raises operationFailed.
    QCoro::Task<QByteArray> encrypt(WorkspaceBackupPayload payload, QString passphrase) const;
    // The envelope's creation time and application version, without the passphrase.
    WorkspaceBackupEnvelopeInfo inspect(const QByteArray &bytes) const;
    // The payload, read and validated. Key derivation, decryption and reading run on a worker
    // thread. Every failure is a WorkspaceBackupException.
    QCoro::Task<WorkspaceBackupPayload> decrypt(QByteArray bytes, QString passphrase) const;

    // The synchronous work behind encrypt and decrypt.
    QByteArray encryptNow(const WorkspaceBackupPayload &payload, const QString &passphrase) const;
    static WorkspaceBackupPayload decryptNow(const QByteArray &bytes, const QString &passphrase);

    // Argon2id v0x13 over the passphrase's UTF-8 bytes as typed, 32 bytes, no secret value and
    // no associated data. Throws std::runtime_error when the library refuses.
    static backup_crypto::SecureBytes deriveKey(const QString &passphrase, const QByteArray &salt,
                                                int memoryKiB = kDefaultMemoryKiB,
                                                int iterations = kDefaultIterations,
                                                int parallelism = kDefaultParallelism);
    // The GCM associated data: ties the ciphertext to the format version, the algorithms and the
    // key-derivation parameters written in the envelope.
    static QByteArray associatedData(qint64 memoryKiB, qint64 iterations, qint64 parallelism);
    // Checks size and header, and returns the envelope object after the format and version
    // checks.
    static Json decodeEnvelope(const QByteArray &bytes);

private:
    int m_memoryKiB;
    int m_iterations;
    int m_parallelism;
};

} // namespace vantrel
