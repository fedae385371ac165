#pragma once

#include "features/workspace/domain/workspace_models.h"

namespace vantrel::test {

// A catalog whose content is a function of the generation number, with enough projects and
// runs that writing it takes a while.
WorkspaceCatalogSnapshot generatedCatalog(int generation, int projects = 4, int runsPerProject = 40);

// The generation of a catalog made by generatedCatalog, or -1.
int generationOf(const WorkspaceCatalogSnapshot &catalog);

} // namespace vantrel::test
