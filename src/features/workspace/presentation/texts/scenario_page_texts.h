#pragma once

// The texts of the demo templates page, its role popover and the scenario detail panel, in the
// current language. Each takes the localisation object first and keeps nothing.

#include "kit/l10n/app_localizations.h"
#include "workspace_shell_texts.h"

#include <QString>
#include <QVariantMap>

namespace vantrel {

// The fixed labels of the page and the detail panel, by name: title, importLabel, newLabel,
// selectAllTip, the column headers (scenarioHeader, environmentHeader, rolesHeader,
// statusHeader, actionsHeader), editLabel, deleteLabel, startLabel, rolesTip, detailTitle,
// noScenario, informationTitle, accountsTitle, and the fact labels (environmentFact, rolesFact,
// durationFact).
QVariantMap scenarioPageLabels(const AppLocalizations &l10n);

// "Delete selected (n)"; the Chinese label has full-width parentheses.
QString deleteSelectedScenariosLabel(const AppLocalizations &l10n, qsizetype count);
// "n scenarios · m roles", both counts over the whole project.
QString scenarioPageSubtitle(const AppLocalizations &l10n, qsizetype scenarioCount,
                             qsizetype accountCount);
// "Running" for a template with a run under way (or starting), else "Ready".
QString scenarioStatusText(const AppLocalizations &l10n, bool active);
// Green for a running template, blue for one ready to start.
StatusColors scenarioStatusColors(bool active);
// The tooltip of a row's checkbox: why it is disabled while the template runs.
QString scenarioSelectionTip(const AppLocalizations &l10n, bool active);
// The heading of the role popover: "Participating roles (n)".
QString participatingRolesTitle(const AppLocalizations &l10n, qsizetype count);
QString noEnvironmentText(const AppLocalizations &l10n);
// "n min".
QString estimatedMinutesText(const AppLocalizations &l10n, qint64 minutes);

// The launch button of the detail panel by the template's launch state.
QString stopRunLabel(const AppLocalizations &l10n);
QString preparingRolesLabel(const AppLocalizations &l10n);
QString startScenarioLabel(const AppLocalizations &l10n);

// The empty page, by whether the project has accounts to put in a template.
struct ScenarioEmptyTexts {
    QString title;
    QString message;
    QString primaryLabel;
    QString secondaryLabel;
};
ScenarioEmptyTexts scenarioEmptyTexts(const AppLocalizations &l10n, bool hasAccounts);

} // namespace vantrel
