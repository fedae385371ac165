// Envelope inspection of arbitrary bytes: only backup errors may come out, never a crash or
// another exception.

#include "features/workspace/data/backup/workspace_backup.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes = vantrel::fuzz::bytesOf(data, size);
    try {
        const vantrel::WorkspaceBackupEnvelopeInfo info =
            vantrel::WorkspaceBackupCodec().inspect(bytes);
        vantrel::fuzz::require(info.createdAt.isValid(), "inspect gives a valid creation time");
    } catch (const vantrel::WorkspaceBackupException &) {
    }
    return 0;
}
