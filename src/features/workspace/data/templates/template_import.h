#pragma once

// The two kinds of template file, the two ways of applying one, and what an import changed.

#include <QStringList>
#include <QtGlobal>

#include <variant>

namespace vantrel {

enum class TemplateImportKind { accounts, scenarios };
// merge adds and updates by id and keeps the rest; replaceAll makes the file the whole list.
enum class TemplateImportMode { merge, replaceAll };

struct AccountImportSummary {
    qsizetype added = 0;
    qsizetype updated = 0;
    qsizetype passwordsSaved = 0;
    qsizetype removed = 0;
    // The display names of the accounts that now sign in on another site and whose saved
    // passwords were removed, in file order.
    QStringList movedToAnotherSite = {};
    bool operator==(const AccountImportSummary &) const = default;
};

struct ScenarioImportSummary {
    qsizetype added = 0;
    qsizetype updated = 0;
    qsizetype removed = 0;
    bool operator==(const ScenarioImportSummary &) const = default;
};

using TemplateImportSummary = std::variant<AccountImportSummary, ScenarioImportSummary>;

} // namespace vantrel
