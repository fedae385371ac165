// Decryption of arbitrary bytes with a fixed passphrase. The format carries the key-derivation
// parameters, and its lower bounds (1024 KiB, one pass, one lane) are cheap enough to run for
// every input, so the seed files use them. Inputs that ask for more within the bounds are
// skipped: they would only repeat the same code paths at a hundred times the cost. Parameters
// outside the bounds still reach decrypt, which refuses them before any derivation.

#include "features/workspace/data/backup/workspace_backup.h"
#include "fuzz_support.h"

namespace {

const QString kPassphrase = QStringLiteral("correct horse battery staple");

bool isCostlyDerivation(const QByteArray &bytes) {
    using vantrel::WorkspaceBackupCodec;
    vantrel::Json envelope;
    try {
        envelope = WorkspaceBackupCodec::decodeEnvelope(bytes);
    } catch (const vantrel::WorkspaceBackupException &) {
        return false;
    }
    const auto kdf = envelope.find("kdf");
    if (kdf == envelope.end() || !kdf->is_object())
        return false;
    const auto value = [&kdf](const char *key) -> long long {
        const auto it = kdf->find(key);
        return it != kdf->end() && it->is_number_integer() ? it->get<long long>() : 0;
    };
    const long long memory = value("memoryKiB");
    const long long iterations = value("iterations");
    const long long lanes = value("parallelism");
    const bool inBounds = memory >= WorkspaceBackupCodec::kMinMemoryKiB &&
                          memory <= WorkspaceBackupCodec::kMaxMemoryKiB && iterations >= 1 &&
                          iterations <= WorkspaceBackupCodec::kMaxIterations && lanes >= 1 &&
                          lanes <= WorkspaceBackupCodec::kMaxParallelism;
    return inBounds &&
           (memory > WorkspaceBackupCodec::kMinMemoryKiB || iterations > 1 || lanes > 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes = vantrel::fuzz::bytesOf(data, size);
    if (isCostlyDerivation(bytes))
        return -1; // not added to the corpus
    try {
        const vantrel::WorkspaceBackupPayload payload =
            vantrel::WorkspaceBackupCodec::decryptNow(bytes, kPassphrase);
        // Whatever opens has passed validation.
        vantrel::validatePayload(payload);
    } catch (const vantrel::WorkspaceBackupException &) {
    }
    return 0;
}
