#pragma once

#include "features/workspace/domain/workspace_models.h"

namespace vantrel::test {

// A catalog whose content is a function of the generation number. The padding goes into the
// notes of the first run, so that writing the file takes longer than building its text.
WorkspaceCatalogSnapshot generatedCatalog(int generation, int projects = 4, int runsPerProject = 40,
                                          int padding = 0);

// The generation of a catalog made by generatedCatalog, or -1.
int generationOf(const WorkspaceCatalogSnapshot &catalog);

} // namespace vantrel::test
