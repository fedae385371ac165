#pragma once

#include "features/workspace/domain/workspace_models.h"

#include <QString>

namespace vantrel::test {

// The project whose template files are committed as account_template_expected.json and
// scenario_template_expected.json: two accounts (one with Chinese text, one with a quote in its
// name and an alpha-free colour) and two scenarios.
WorkspaceProject templateProject();

// The whole content of a file in tests/data, as UTF-8 text.
QString testDataText(const QString &fileName);

} // namespace vantrel::test
