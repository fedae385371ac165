// Writes the committed backup files of tests/data from the Chinese fixture payload: the payload's
// JSON, the encrypted file with the system's key-derivation parameters and one with the smallest
// parameters the format accepts (the fuzz seed). Run it only when the format changes on purpose;
// the tests open the committed files so that drift shows up.

#include "features/workspace/data/backup/workspace_backup.h"
#include "platform/atomic_file.h"
#include "support/backup_fixtures.h"

#include <cstdio>

int main(int argc, char **argv) {
    using namespace vantrel;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tests/data directory>\n", argv[0]);
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const WorkspaceBackupPayload payload = test::chineseBackupPayload();
    const QString passphrase = QString::fromLatin1(test::kBackupFixturePassphrase);

    writeFileAtomically(directory + QLatin1String(test::kBackupFixtureFileName),
                        WorkspaceBackupCodec().encryptNow(payload, passphrase), 0644);
    writeFileAtomically(directory + QLatin1String(test::kBackupFastFixtureFileName),
                        WorkspaceBackupCodec(1024, 1, 1).encryptNow(payload, passphrase), 0644);
    writeFileAtomically(directory + QLatin1String(test::kBackupPayloadFileName),
                        QByteArray::fromStdString(payload.toJson().dump(2)), 0644);
    return 0;
}
