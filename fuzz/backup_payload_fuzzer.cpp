// Reading and validating a decrypted payload: only backup errors may come out, and a payload
// that is accepted carries no credential and reads back equal after writing.

#include "features/workspace/data/backup/workspace_backup_payload.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace vantrel;
    Json json;
    try {
        json = Json::parse(data, data + size);
    } catch (const Json::exception &) {
        return -1;
    }
    try {
        const WorkspaceBackupPayload payload = WorkspaceBackupPayload::fromJson(json);
        for (const WorkspaceProject &project : payload.catalog.projects) {
            for (const WorkspaceAccount &account : project.accounts())
                fuzz::require(!account.secretRef && !account.credentialConfigured,
                              "an accepted payload carries no credential");
            for (const WorkspaceRunInstance &run : project.runs())
                fuzz::require(run.processId == 0 && run.sessions.isEmpty() && !run.ownedByApp,
                              "an accepted payload carries no process or session");
        }
        fuzz::require(WorkspaceBackupPayload::fromJson(payload.toJson()) == payload,
                      "an accepted payload reads back equal");
    } catch (const WorkspaceBackupException &) {
    }
    return 0;
}
