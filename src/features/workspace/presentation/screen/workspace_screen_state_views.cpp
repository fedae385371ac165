// What the views read from the screen state: plain maps and lists built on each read, with the
// display texts already chosen in the current language.

#include "workspace_screen_state.h"
#include "features/workspace/presentation/texts/shell_rules.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"

namespace vantrel {

// Without a current project the map is empty, so a reader finds no "id" key at all rather than an
// empty one. The sizes are cast so that the map holds plain ints instead of qsizetype.
QVariantMap WorkspaceScreenState::currentProjectItem() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project)
        return {};
    return {{QStringLiteral("id"), project->id()},
            {QStringLiteral("name"), project->name()},
            {QStringLiteral("glyph"), projectGlyph(project->name())},
            {QStringLiteral("description"), projectDescription(localizations(), *project)},
            {QStringLiteral("scenarioCount"), int(project->scenarios().size())},
            {QStringLiteral("accountCount"), int(project->accounts().size())}};
}

// Empty when no environment is current, like the project's map. The kind goes out in three forms:
// its name from toName, a label and a colour.
QVariantMap WorkspaceScreenState::currentEnvironmentItem() const {
    const std::optional<WorkspaceEnvironment> current = environment();
    if (!current)
        return {};
    return {{QStringLiteral("id"), current->id},
            {QStringLiteral("name"), environmentName(localizations(), *current)},
            {QStringLiteral("kind"), toName(current->kind)},
            {QStringLiteral("kindLabel"), environmentKindLabel(current->kind)},
            {QStringLiteral("color"), environmentKindColor(current->kind)},
            {QStringLiteral("baseUrl"), current->baseUrl}};
}

// The items come out in the order of the list in the loop. Without projects m_section still has a
// value, so "selected" tests hasProjects as well; otherwise a disabled item would be shown as
// selected.
QVariantList WorkspaceScreenState::sectionItems() const {
    QVariantList items;
    for (const WorkspaceSection section :
         {WorkspaceSection::scenarios, WorkspaceSection::accounts, WorkspaceSection::runs}) {
        items.append(QVariantMap{
            {QStringLiteral("section"), int(section)},
            {QStringLiteral("name"), toName(section)},
            {QStringLiteral("icon"), sectionIconName(section)},
            {QStringLiteral("label"), sectionTitle(localizations(), section)},
            // Without projects there is nothing to show in any section.
            {QStringLiteral("enabled"), hasProjects()},
            {QStringLiteral("selected"), hasProjects() && section == m_section},
        });
    }
    return items;
}

// Uses the same test as topBarIcon, so title and icon switch together between the section and the
// "Projects" fallback.
QString WorkspaceScreenState::topBarTitle() const {
    return hasProjects() ? sectionTitleText()
                         : localizations().translate("WorkspaceScreenStateViews", "Projects");
}

QString WorkspaceScreenState::topBarIcon() const {
    return hasProjects() ? sectionIconName(m_section) : QStringLiteral("folder");
}

int WorkspaceScreenState::runCount() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    // Runs are kept per project id. Looking up a project without an entry yields an empty list, so
    // the count is 0 and no entry is added.
    return project ? int(m_runsByProject.value(project->id()).size()) : 0;
}

// Counts what the current section lists for the current project; 0 without one. Runs go through
// runCount because they are held by the screen state and not by the project.
int WorkspaceScreenState::sectionListCount() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project)
        return 0;
    switch (m_section) {
    case WorkspaceSection::scenarios:
        return int(project->scenarios().size());
    case WorkspaceSection::accounts:
        return int(project->accounts().size());
    case WorkspaceSection::runs:
        return runCount();
    }
    // Reached only when m_section is none of the cases above.
    return 0;
}

QString WorkspaceScreenState::sectionTitleText() const {
    return sectionTitle(localizations(), m_section);
}

QString WorkspaceScreenState::sectionSummaryText() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    // The run count is passed separately because the project object does not carry its runs.
    // Without a project the summary is an empty string, not a summary with zeros.
    return project ? sectionContextSummary(localizations(), *project, m_section, runCount())
                   : QString();
}

QString WorkspaceScreenState::searchHintText() const {
    return searchHint(localizations(), m_section);
}

// Unlike the summary, this label still reads as a count without a project, namely that of 0.
QString WorkspaceScreenState::scenarioCountLabel() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return scenarioCountText(localizations(), project ? project->scenarios().size() : 0);
}

// The number of roles is the number of the project's accounts; no separate list of roles is
// consulted.
QString WorkspaceScreenState::roleCountLabel() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return roleCountText(localizations(), project ? project->accounts().size() : 0);
}

} // namespace vantrel
