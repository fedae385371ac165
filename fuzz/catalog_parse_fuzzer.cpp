// Reading a catalog file: a refused file raises a JSON or format error, never anything else; an
// accepted catalog keeps distinct account colours and reads back equal after writing.

#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/domain/json_tape.h"
#include "fuzz_support.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace vantrel;
    WorkspaceCatalogSnapshot catalog;
    try {
        catalog = WorkspaceCatalogStore::parse(fuzz::bytesOf(data, size));
    } catch (const JsonTapeException &) {
        return 0;
    } catch (const Json::exception &) {
        return 0;
    } catch (const WorkspaceFormatException &) {
        return 0;
    }
    for (const WorkspaceProject &project : catalog.projects) {
        QSet<std::uint32_t> colors;
        for (const WorkspaceAccount &account : project.accounts())
            colors.insert(rgbOf(account.color));
        fuzz::require(colors.size() == project.accounts().size(),
                      "no two accounts of a project share a colour");
    }
    const WorkspaceCatalogSnapshot again =
        WorkspaceCatalogStore::parse(WorkspaceCatalogStore::serialize(catalog));
    fuzz::require(again == catalog, "a catalog reads back equal after writing");
    return 0;
}
