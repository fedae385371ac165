// Writes the committed backup file of tests/data: the Chinese fixture payload encrypted with the
// fixture passphrase and the system's key-derivation parameters. Run it only when the format
// changes on purpose; the codec test opens the committed file so that drift shows up.

#include "features/workspace/data/workspace_backup.h"
#include "platform/atomic_file.h"
#include "support/backup_fixtures.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const vantrel::WorkspaceBackupCodec codec;
    const QByteArray bytes =
        codec.encryptNow(vantrel::test::chineseBackupPayload(),
                         QString::fromLatin1(vantrel::test::kBackupFixturePassphrase));
    vantrel::writeFileAtomically(QString::fromLocal8Bit(argv[1]), bytes);
    return 0;
}
