// What the views read from the screen state: plain maps and lists built on each read, with the
// display texts already chosen in the current language.

#include "workspace_screen_state.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"

namespace vantrel {

QVariantList WorkspaceScreenState::projectItems() const {
    QVariantList items;
    for (const WorkspaceProject &project : m_projects) {
        items.append(QVariantMap{{QStringLiteral("id"), project.id()},
                                 {QStringLiteral("name"), project.name()},
                                 {QStringLiteral("glyph"), projectGlyph(project.name())}});
    }
    return items;
}

QVariantMap WorkspaceScreenState::currentProjectItem() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project)
        return {};
    return {{QStringLiteral("id"), project->id()},
            {QStringLiteral("name"), project->name()},
            {QStringLiteral("glyph"), projectGlyph(project->name())},
            {QStringLiteral("description"), projectDescription(*m_localizations, *project)},
            {QStringLiteral("scenarioCount"), int(project->scenarios().size())},
            {QStringLiteral("accountCount"), int(project->accounts().size())}};
}

QVariantMap WorkspaceScreenState::environmentItem(const WorkspaceEnvironment &environment,
                                                  bool current) const {
    return {{QStringLiteral("id"), environment.id},
            {QStringLiteral("name"), environmentName(*m_localizations, environment)},
            {QStringLiteral("kind"), toName(environment.kind)},
            {QStringLiteral("kindLabel"), environmentKindLabel(environment.kind)},
            {QStringLiteral("color"), environmentKindColor(environment.kind)},
            {QStringLiteral("baseUrl"), environment.baseUrl},
            {QStringLiteral("current"), current}};
}

QVariantList WorkspaceScreenState::environmentItems() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    if (!project)
        return {};
    const std::optional<WorkspaceEnvironment> current = environment();
    QVariantList items;
    for (const WorkspaceEnvironment &candidate : project->environments())
        items.append(environmentItem(candidate, current && current->id == candidate.id));
    return items;
}

QVariantMap WorkspaceScreenState::currentEnvironmentItem() const {
    const std::optional<WorkspaceEnvironment> current = environment();
    return current ? environmentItem(*current, true) : QVariantMap();
}

int WorkspaceScreenState::runCount() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return project ? int(m_runsByProject.value(project->id()).size()) : 0;
}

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
    return 0;
}

QString WorkspaceScreenState::sectionTitleText() const {
    return sectionTitle(*m_localizations, m_section);
}

QString WorkspaceScreenState::sectionSummaryText() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return project ? sectionContextSummary(*m_localizations, *project, m_section, runCount())
                   : QString();
}

QString WorkspaceScreenState::searchHintText() const {
    return searchHint(*m_localizations, m_section);
}

QString WorkspaceScreenState::scenarioCountLabel() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return scenarioCountText(*m_localizations, project ? project->scenarios().size() : 0);
}

QString WorkspaceScreenState::roleCountLabel() const {
    const std::optional<WorkspaceProject> project = projectOrNull();
    return roleCountText(*m_localizations, project ? project->accounts().size() : 0);
}

QString WorkspaceScreenState::globalPasswordStorageName() const {
    return m_globalPasswordStorage ? toName(*m_globalPasswordStorage) : QString();
}

} // namespace vantrel
