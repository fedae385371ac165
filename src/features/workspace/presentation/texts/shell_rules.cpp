/*
 * Passes the measurements and visibility rules of the layout namespace on to the views, so a
 * number or threshold is changed there and not here. It also maps a workspace section to the name
 * of its icon.
 */
#include "shell_rules.h"

#include "workspace_layout_rules.h"
#include "workspace_shell_texts.h"

namespace vantrel {

QString sectionIconName(WorkspaceSection section) {
    switch (section) {
    case WorkspaceSection::scenarios:
        return QStringLiteral("templates");
    case WorkspaceSection::accounts:
        return QStringLiteral("accounts");
    case WorkspaceSection::runs:
        return QStringLiteral("runs");
    }
    // Reached only by a value outside the cases above, which then gets an empty name.
    return {};
}

// This and the next three getters back CONSTANT properties, which have no change signal, so their
// values must stay the same while the program runs.
int ShellRules::railWidth() const {
    return layout::kRailWidth;
}
int ShellRules::sidebarWidth() const {
    return layout::kSidebarWidth;
}
int ShellRules::inspectorWidth() const {
    return layout::kInspectorWidth;
}
int ShellRules::topBarHeight() const {
    return layout::kTopBarHeight;
}

bool ShellRules::showsSidebar(double contentWidth) const {
    return layout::showsSidebar(contentWidth);
}

bool ShellRules::showsInspector(double contentWidth, bool hasProjects, int sectionListCount) const {
    return layout::showsInspector(contentWidth, hasProjects, sectionListCount);
}

bool ShellRules::showsSearchField(double topBarWidth, bool hasProjects) const {
    return layout::showsSearchField(topBarWidth, hasProjects);
}

int ShellRules::searchFieldWidth(double topBarWidth) const {
    return layout::searchFieldWidth(topBarWidth);
}

QString ShellRules::projectGlyph(const QString &name) const {
    // The qualifier selects the free function. Without it the name would resolve to this member,
    // which would call itself without end.
    return vantrel::projectGlyph(name);
}

} // namespace vantrel
