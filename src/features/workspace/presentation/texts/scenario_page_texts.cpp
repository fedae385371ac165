#include "scenario_page_texts.h"

#include "workspace_shell_texts.h"

namespace vantrel {

QVariantMap scenarioPageLabels(const AppLocalizations &l10n) {
    return {
        {QStringLiteral("title"), l10n.translate("ScenarioPageTexts", "Demo templates")},
        {QStringLiteral("importLabel"), l10n.translate("ScenarioPageTexts", "AI template import")},
        {QStringLiteral("newLabel"), l10n.translate("ScenarioPageTexts", "New template")},
        {QStringLiteral("selectAllTip"),
         l10n.translate("ScenarioPageTexts", "Select all deletable templates")},
        {QStringLiteral("scenarioHeader"), l10n.translate("ScenarioPageTexts", "Scenario")},
        {QStringLiteral("environmentHeader"), l10n.translate("ScenarioPageTexts", "Environment")},
        {QStringLiteral("rolesHeader"), l10n.translate("ScenarioPageTexts", "Roles")},
        {QStringLiteral("statusHeader"), l10n.translate("ScenarioPageTexts", "Status")},
        {QStringLiteral("actionsHeader"), l10n.translate("ScenarioPageTexts", "Actions")},
        {QStringLiteral("editLabel"), l10n.translate("ScenarioPageTexts", "Edit template")},
        {QStringLiteral("deleteLabel"), l10n.translate("ScenarioPageTexts", "Delete template")},
        {QStringLiteral("startLabel"), l10n.translate("ScenarioPageTexts", "Start demo scenario")},
        {QStringLiteral("rolesTip"),
         l10n.translate("ScenarioPageTexts", "View all participating roles")},
        {QStringLiteral("detailTitle"), l10n.translate("ScenarioPageTexts", "Scenario inspector")},
        {QStringLiteral("noScenario"),
         l10n.translate("ScenarioPageTexts", "Select a business scenario")},
        {QStringLiteral("informationTitle"),
         l10n.translate("ScenarioPageTexts", "Scenario information")},
        {QStringLiteral("accountsTitle"),
         l10n.translate("ScenarioPageTexts", "Accounts launched together")},
        {QStringLiteral("environmentFact"), l10n.translate("ScenarioPageTexts", "Run environment")},
        {QStringLiteral("rolesFact"), l10n.translate("ScenarioPageTexts", "Roles")},
        {QStringLiteral("durationFact"), l10n.translate("ScenarioPageTexts", "Estimated duration")},
    };
}

QString deleteSelectedScenariosLabel(const AppLocalizations &l10n, qsizetype count) {
    return l10n.translate("ScenarioPageTexts", "Delete selected (%n)", nullptr, int(count));
}

QString scenarioPageSubtitle(const AppLocalizations &l10n, qsizetype scenarioCount,
                             qsizetype accountCount) {
    // The same l10n goes to both halves, which keeps them in one language; the separator is shared
    // by both languages.
    return scenarioCountText(l10n, scenarioCount) + QStringLiteral(" · ") +
           roleCountText(l10n, accountCount);
}

QString scenarioStatusText(const AppLocalizations &l10n, bool active) {
    return active ? l10n.translate("ScenarioPageTexts", "Running")
                  : l10n.translate("ScenarioPageTexts", "Ready");
}

StatusColors scenarioStatusColors(bool active) {
    return statusColors(active ? StatusTone::success : StatusTone::accent);
}

QString scenarioSelectionTip(const AppLocalizations &l10n, bool active) {
    if (!active)
        return l10n.translate("ScenarioPageTexts", "Select template");
    return l10n.translate("ScenarioPageTexts",
                          "This template is still running. Stop it before deletion.");
}

QString participatingRolesTitle(const AppLocalizations &l10n, qsizetype count) {
    return l10n.translate("ScenarioPageTexts", "Participating roles (%1)").arg(count);
}

QString noEnvironmentText(const AppLocalizations &l10n) {
    return l10n.translate("ScenarioPageTexts", "No environment configured");
}

QString estimatedMinutesText(const AppLocalizations &l10n, qint64 minutes) {
    return l10n.translate("ScenarioPageTexts", "%1 min", "estimated minutes").arg(minutes);
}

QString stopRunLabel(const AppLocalizations &l10n) {
    return l10n.translate("ScenarioPageTexts", "Stop run");
}

QString preparingRolesLabel(const AppLocalizations &l10n) {
    return l10n.translate("ScenarioPageTexts", "Preparing roles…");
}

QString startScenarioLabel(const AppLocalizations &l10n) {
    return l10n.translate("ScenarioPageTexts", "Start demo scenario");
}

ScenarioEmptyTexts scenarioEmptyTexts(const AppLocalizations &l10n, bool hasAccounts) {
    if (!hasAccounts)
        return {l10n.translate("ScenarioPageTexts", "Create role accounts first"),
                l10n.translate("ScenarioPageTexts",
                               "Demo templates reference role accounts. Add or "
                               "bulk-import accounts on the Role Accounts page, then "
                               "return to select the accounts to launch together."),
                l10n.translate("ScenarioPageTexts", "Create role accounts"),
                l10n.translate("ScenarioPageTexts", "AI bulk import")};
    return {l10n.translate("ScenarioPageTexts", "No demo templates yet"),
            l10n.translate("ScenarioPageTexts",
                           "Create or import a template and select the role accounts "
                           "to open together."),
            l10n.translate("ScenarioPageTexts", "New template"),
            l10n.translate("ScenarioPageTexts", "AI template import")};
}

} // namespace vantrel
