#include "scenario_page_texts.h"

#include "workspace_shell_texts.h"

namespace vantrel {

QVariantMap scenarioPageLabels(const AppLocalizations &l10n) {
    // Each label's source is marked where it is listed, in this file's context.
    const auto label = [&l10n](const char *source) {
        return QVariant(l10n.translate("ScenarioPageTexts", source));
    };
    return {
        {QStringLiteral("title"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Demo templates"))},
        {QStringLiteral("importLabel"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "AI template import"))},
        {QStringLiteral("newLabel"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "New template"))},
        {QStringLiteral("selectAllTip"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Select all deletable templates"))},
        {QStringLiteral("scenarioHeader"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Scenario"))},
        {QStringLiteral("environmentHeader"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Environment"))},
        {QStringLiteral("rolesHeader"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Roles"))},
        {QStringLiteral("statusHeader"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Status"))},
        {QStringLiteral("actionsHeader"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Actions"))},
        {QStringLiteral("editLabel"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Edit template"))},
        {QStringLiteral("deleteLabel"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Delete template"))},
        {QStringLiteral("startLabel"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Start demo scenario"))},
        {QStringLiteral("rolesTip"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "View all participating roles"))},
        {QStringLiteral("detailTitle"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Scenario inspector"))},
        {QStringLiteral("noScenario"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Select a business scenario"))},
        {QStringLiteral("informationTitle"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Scenario information"))},
        {QStringLiteral("accountsTitle"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Accounts launched together"))},
        {QStringLiteral("environmentFact"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Run environment"))},
        {QStringLiteral("rolesFact"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Roles"))},
        {QStringLiteral("durationFact"), label(QT_TRANSLATE_NOOP("ScenarioPageTexts", "Estimated duration"))},
    };
}

QString deleteSelectedScenariosLabel(const AppLocalizations &l10n, qsizetype count) {
    return l10n.translate("ScenarioPageTexts", "Delete selected (%n)", nullptr, int(count));
}

QString scenarioPageSubtitle(const AppLocalizations &l10n, qsizetype scenarioCount,
                             qsizetype accountCount) {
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
    return l10n.translate("ScenarioPageTexts", "This template is still running. Stop it before deletion.");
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
                l10n.translate("ScenarioPageTexts", "Demo templates reference role accounts. Add or "
                                         "bulk-import accounts on the Role Accounts page, then "
                                         "return to select the accounts to launch together."),
                l10n.translate("ScenarioPageTexts", "Create role accounts"),
                l10n.translate("ScenarioPageTexts", "AI bulk import")};
    return {l10n.translate("ScenarioPageTexts", "No demo templates yet"),
            l10n.translate("ScenarioPageTexts", "Create or import a template and select the role accounts "
                                     "to open together."),
            l10n.translate("ScenarioPageTexts", "New template"),
            l10n.translate("ScenarioPageTexts", "AI template import")};
}

} // namespace vantrel
