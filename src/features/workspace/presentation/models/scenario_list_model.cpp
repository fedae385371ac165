/*
 * Turns the demo templates of a project into list rows and resolves the accounts each one opens.
 * The setters store new input and have the rows rebuilt; buildRows works from the stored
 * templates, accounts and environment plus the base's locked ids, which here are the active
 * templates. After a rebuild updateSelectionState must run, because the ticks and the header box
 * are worked out from the rows as they now stand. The page view counts roles through
 * scenarioAccounts, so its figure agrees with the rows'.
 */
#include "scenario_list_model.h"

#include "features/workspace/presentation/texts/account_page_texts.h"
#include "features/workspace/presentation/texts/scenario_page_texts.h"

#include <QColor>
#include <QHash>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// The rows' own values, in this order; the id comes first.
const QList<QByteArray> kRowRoles{"id",
                                  "name",
                                  "description",
                                  "environment",
                                  "environmentText",
                                  "roleCount",
                                  "estimatedMinutes",
                                  "active",
                                  "checkable",
                                  "canStart",
                                  "statusText",
                                  "statusColor",
                                  "statusTint",
                                  "selectionTip",
                                  "stackAccounts",
                                  "roleAccounts",
                                  "popoverTitle",
                                  "popoverHeight",
                                  "popoverScrolls"};

// The row's avatars show the first two accounts.
constexpr qsizetype kStackedAccounts = 2;

// Department and the trimmed user name joined by " · "; an empty part is left out with its
// separator.
QString departmentAndUser(const QString &department, const QString &username) {
    QStringList parts;
    if (!department.isEmpty())
        parts.append(department);
    // Trimmed before the test, so a user name of blanks adds no part: "Sales" with "  " gives
    // "Sales", and two empty parts give an empty string.
    const QString user = username.trimmed();
    if (!user.isEmpty())
        parts.append(user);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

// Indexes the accounts by id once and then walks the roles, so the result follows the roles'
// order. Roles b, x, a against accounts a and b give b, a; two roles naming one account give it
// twice.
QList<WorkspaceAccount> scenarioAccounts(const WorkspaceScenario &scenario,
                                         const QList<WorkspaceAccount> &accounts) {
    // The first account with an id wins, as in lookups.
    QHash<QString, qsizetype> placeOf;
    placeOf.reserve(accounts.size());
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        if (!placeOf.contains(accounts[i].id))
            placeOf.insert(accounts[i].id, i);
    }
    QList<WorkspaceAccount> resolved;
    resolved.reserve(scenario.roles.size());
    for (const WorkspaceScenarioRole &role : scenario.roles) {
        const auto found = placeOf.constFind(role.accountId);
        if (found != placeOf.constEnd())
            resolved.append(accounts[*found]);
    }
    return resolved;
}

int rolePopoverHeight(qsizetype accountCount) {
    // One account gives 62 + 52 = 114, raised to 142; three give 218; seven give 426, cut to 404.
    // The clamp runs on qsizetype, so the cast to int sees at most 404.
    return int(std::clamp<qsizetype>(62 + 52 * accountCount, 142, 404));
}

ScenarioListModel::ScenarioListModel(QObject *parent)
    : TickableListModel(kRowRoles, parent) {}

// Takes all three inputs together, so one rebuild covers them and no row mixes new templates with
// old accounts. The locked ids are left alone: an active id stays active across a change of
// templates.
void ScenarioListModel::setScenarios(const QList<WorkspaceScenario> &scenarios,
                                     const QList<WorkspaceAccount> &accounts,
                                     const std::optional<WorkspaceEnvironment> &environment) {
    m_scenarios = scenarios;
    m_accounts = accounts;
    m_environment = environment;
    QSet<QString> ids;
    for (const WorkspaceScenario &scenario : scenarios)
        ids.insert(scenario.id);
    // Must be in place before updateSelectionState, which counts a ticked id as valid when it is
    // in this set. An id that vanished loses its tick, though the base still remembers it and
    // ticks it again if the record returns.
    setRecordIds(std::move(ids));
    recordsChanged();
    updateSelectionState();
}

void ScenarioListModel::setActiveScenarios(const QSet<QString> &ids) {
    // Sets compare without regard to order, so the same ids given again cause no rebuild and no
    // signal.
    if (ids == lockedIds())
        return;
    setLockedIds(ids);
    // A template that starts running leaves the selection; the rows show it.
    recordsChanged();
    updateSelectionState();
}

void ScenarioListModel::setLanguage(const AppLanguage &language) {
    if (language == this->language())
        return;
    TickableListModel::setLanguage(language);
    // Sent last, since the page view answers by asking this list for language() and must get the
    // new one.
    emit languageChanged();
}

// Gives one row per template, in stored order: its id, its values and the texts to search. The
// values are matched by place, so a role added to kRowRoles needs its value at the same position
// here.
QList<RecordListModel::Row> ScenarioListModel::buildRows(const AppLocalizations &l10n) const {
    // Each account's texts once, for every template that opens it.
    QHash<QString, QVariantMap> itemOf;
    itemOf.reserve(m_accounts.size());
    for (const WorkspaceAccount &account : m_accounts) {
        // The first account with an id wins, as in scenarioAccounts, which keeps a row's role
        // count equal to the detail panel's.
        if (itemOf.contains(account.id))
            continue;
        const QString role = accountRole(l10n, account);
        itemOf.insert(account.id,
                      {{QStringLiteral("id"), account.id},
                       {QStringLiteral("role"), role},
                       {QStringLiteral("glyph"), firstGrapheme(role)},
                       {QStringLiteral("color"), QColor::fromRgba(account.color)},
                       {QStringLiteral("detail"),
                        departmentAndUser(accountDepartment(l10n, account), account.username)}});
    }
    // Every template is launched in the current environment: each row shows it.
    const QString environment = m_environment ? environmentName(l10n, *m_environment) : QString();
    const QVariantMap environmentItem =
        m_environment ? QVariantMap{{QStringLiteral("id"), m_environment->id},
                                    {QStringLiteral("name"), environment},
                                    {QStringLiteral("color"),
                                     environmentKindColor(m_environment->kind)}}
                      : QVariantMap();
    const QString environmentText = m_environment ? environment : noEnvironmentText(l10n);
    const QString running = scenarioStatusText(l10n, true);
    const QString ready = scenarioStatusText(l10n, false);
    const StatusColors runningColors = scenarioStatusColors(true);
    const StatusColors readyColors = scenarioStatusColors(false);
    const QString runningTip = scenarioSelectionTip(l10n, true);
    const QString selectTip = scenarioSelectionTip(l10n, false);

    QList<Row> rows;
    rows.reserve(m_scenarios.size());
    for (const WorkspaceScenario &scenario : m_scenarios) {
        const QString name = scenarioName(l10n, scenario);
        const QString description = scenarioDescription(l10n, scenario);
        QStringList fields{name, description};
        // Left out without an environment, so the placeholder shown in environmentText is not
        // among the searched texts.
        if (m_environment)
            fields.append(environment);
        QVariantList accounts;
        for (const WorkspaceScenarioRole &role : scenario.roles) {
            const auto found = itemOf.constFind(role.accountId);
            if (found == itemOf.constEnd())
                continue;
            accounts.append(*found);
            fields.append(found->value(QStringLiteral("role")).toString());
        }
        const bool active = isActive(scenario.id);
        // Counted after unmatched roles were dropped, so title, height and scrolling fit the
        // accounts listed. Three accounts give two avatars, three popover entries, height 218 and
        // no scrolling.
        const qsizetype count = accounts.size();
        const StatusColors &colors = active ? runningColors : readyColors;
        // An active template can neither be ticked for deletion nor started again from its row.
        rows.append({scenario.id,
                     {scenario.id, name, description, environmentItem, environmentText, int(count),
                      scenario.estimatedMinutes, active, !active, !active,
                      active ? running : ready, colors.foreground, colors.background,
                      active ? runningTip : selectTip,
                      accounts.mid(0, kStackedAccounts), accounts,
                      participatingRolesTitle(l10n, count), rolePopoverHeight(count),
                      count > kRolePopoverScrollsAfter},
                     fields});
    }
    return rows;
}

} // namespace vantrel
