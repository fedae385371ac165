// Saves generated catalogs to <directory>/workspace-catalog.json in an endless loop, printing
// each generation number once its save has completed. The crash test kills it at random.
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "support/catalog_fixtures.h"

#include <cstdio>
#include <cstdlib>

#include "catalog_crash_test_parameters.h"

int main(int argc, char **argv) {
    if (argc != 3)
        return 2;
    const QString file =
        QString::fromLocal8Bit(argv[1]) + QStringLiteral("/workspace-catalog.json");
    // Start-up (long under the sanitizers) is over: the kills land while saves are under way.
    std::printf("ready\n");
    std::fflush(stdout);
    for (int generation = std::atoi(argv[2]);; ++generation) {
        vantrel::WorkspaceCatalogStore::writeSnapshot(
            file, vantrel::test::generatedCatalog(generation, 2, 10, kPadding));
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}
