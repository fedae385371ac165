#pragma once

// The small text functions of the shell and the pages: section titles and summaries, search
// hints, the query matcher and the display texts of the sample records. Each takes the
// localisation object first and keeps nothing.

#include "features/workspace/domain/workspace_models.h"
#include "kit/l10n/app_localizations.h"

#include <QColor>
#include <QStringList>

#include <optional>

namespace vantrel {

QString sectionTitle(const AppLocalizations &l10n, WorkspaceSection section);
QString sectionContextSummary(const AppLocalizations &l10n, const WorkspaceProject &project,
                              WorkspaceSection section, qsizetype runCount);
QString searchHint(const AppLocalizations &l10n, WorkspaceSection section);
QString scenarioCountText(const AppLocalizations &l10n, qsizetype count);
QString roleCountText(const AppLocalizations &l10n, qsizetype count);

// The query trimmed and lower-cased; empty matches everything, otherwise a field must contain
// it (lower-cased substring). No tokenising, no accent folding.
bool containsQuery(const QString &query, const QStringList &fields);
// The same rule in two steps, for lists that lower-case their fields once and test many
// queries: the query as the matcher compares it, and the test of fields already lower-cased.
QString normalizedQuery(const QString &query);
bool matchesNormalizedQuery(const QString &normalized, const QStringList &loweredFields);

QString projectDescription(const AppLocalizations &l10n, const WorkspaceProject &project);
QString environmentName(const AppLocalizations &l10n, const WorkspaceEnvironment &environment);
QString accountRole(const AppLocalizations &l10n, const WorkspaceAccount &account);
QString accountDepartment(const AppLocalizations &l10n, const WorkspaceAccount &account);
QString scenarioName(const AppLocalizations &l10n, const WorkspaceScenario &scenario);
// The fixed name of a sample template by its id alone, whatever its record says; none for
// another id.
std::optional<QString> sampleScenarioName(const AppLocalizations &l10n, const QString &id);
QString scenarioDescription(const AppLocalizations &l10n, const WorkspaceScenario &scenario);

// "Local", "Test", "Demo", "Production" in every language.
QString environmentKindLabel(EnvironmentKind kind);
QColor environmentKindColor(EnvironmentKind kind);

// The first user-perceived character of the name (a grapheme cluster), in upper case.
QString projectGlyph(const QString &name);

// What a status badge says by its colour: ready or starting (blue), running or configured
// (green), needing attention (orange), over (grey), failed (red).
enum class StatusTone { accent, success, warning, neutral, danger };
// The foreground (text, dot, border) and background of a status badge in a tone, the theme's
// colour and tint of that role.
struct StatusColors {
    QColor foreground;
    QColor background;
    bool operator==(const StatusColors &) const = default;
};
StatusColors statusColors(StatusTone tone);

} // namespace vantrel
