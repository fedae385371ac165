#pragma once

#include "features/workspace/data/backup/workspace_backup_payload.h"

namespace vantrel::test {

// The committed files in tests/data, written by backup_fixture_writer from chineseBackupPayload():
// encrypted with this passphrase and the system's key-derivation parameters, encrypted with the
// smallest parameters the format accepts (1024 KiB, one pass, one lane), and the plain payload.
inline constexpr const char *kBackupFixtureFileName = "backup_fixture.vntrel";
inline constexpr const char *kBackupFastFixtureFileName = "backup_fixture_fast_kdf.vntrel";
inline constexpr const char *kBackupPayloadFileName = "backup_payload.json";
inline constexpr const char *kBackupFixturePassphrase = "correct horse battery staple";
inline constexpr const char *kBackupFixtureCreatedAt = "2026-03-04T09:15:02.120417Z";

// A small catalog with Chinese names, already in the form a restored backup has (no secret
// references, no credential flags, stopped runs without processes or sessions).
WorkspaceCatalogSnapshot chineseBackupCatalog();
WorkspaceBackupPayload chineseBackupPayload();

} // namespace vantrel::test
