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

// The rows' own values, in this order, then the two that follow the selection.
const QList<QByteArray> kRowRoles{"id",
                                  "name",
                                  "description",
                                  "environment",
                                  "environmentText",
                                  "roleCount",
                                  "estimatedMinutes",
                                  "active",
                                  "statusText",
                                  "statusColor",
                                  "statusTint",
                                  "selectionTip",
                                  "stackAccounts",
                                  "roleAccounts",
                                  "popoverTitle",
                                  "popoverHeight",
                                  "popoverScrolls"};
constexpr int kIdRole = Qt::UserRole;
const int kCurrentRole = Qt::UserRole + int(kRowRoles.size());
const int kCheckedRole = kCurrentRole + 1;

// Green for a template that runs, blue for one ready to start.
const QColor kRunningColor(0x22, 0xA6, 0x6A);
const QColor kRunningTint(0xE9, 0xF7, 0xF0);
const QColor kReadyColor(0x27, 0x83, 0xF3);
const QColor kReadyTint(0xEA, 0xF3, 0xFF);

// The row's avatars show the first two accounts.
constexpr qsizetype kStackedAccounts = 2;

// Department and the trimmed user name joined by " · "; an empty part is left out with its
// separator.
QString departmentAndUser(const QString &department, const QString &username) {
    QStringList parts;
    if (!department.isEmpty())
        parts.append(department);
    const QString user = username.trimmed();
    if (!user.isEmpty())
        parts.append(user);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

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
    return int(std::clamp<qsizetype>(62 + 52 * accountCount, 142, 404));
}

ScenarioListModel::ScenarioListModel(QObject *parent)
    : RecordListModel(kRowRoles, parent) {}

void ScenarioListModel::setScenarios(const QList<WorkspaceScenario> &scenarios,
                                     const QList<WorkspaceAccount> &accounts,
                                     const std::optional<WorkspaceEnvironment> &environment) {
    m_scenarios = scenarios;
    m_accounts = accounts;
    m_environment = environment;
    m_scenarioIds.clear();
    for (const WorkspaceScenario &scenario : scenarios)
        m_scenarioIds.insert(scenario.id);
    recordsChanged();
    updateSelectionState();
}

void ScenarioListModel::setActiveScenarios(const QSet<QString> &ids) {
    if (ids == m_activeIds)
        return;
    m_activeIds = ids;
    // A template that starts running leaves the selection; the rows show it.
    recordsChanged();
    updateSelectionState();
}

void ScenarioListModel::setSelection(const QString &currentId, const QSet<QString> &checkedIds) {
    const QString previous = std::exchange(m_currentId, currentId);
    m_checkedIds = checkedIds;
    if (previous != currentId) {
        for (int row = 0; row < rowCount(); ++row) {
            const QString id = idAt(row);
            if (id == previous || id == currentId)
                emit dataChanged(index(row), index(row), {kCurrentRole});
        }
    }
    updateSelectionState();
}

void ScenarioListModel::setQuery(const QString &query) {
    RecordListModel::setQuery(query);
    updateSelectionState();
}

void ScenarioListModel::setLanguage(AppLanguage language) {
    if (language == this->language())
        return;
    RecordListModel::setLanguage(language);
    updateSelectionState();
    emit languageChanged();
}

QStringList ScenarioListModel::deletableShownIds() const {
    QStringList ids;
    for (int row = 0; row < rowCount(); ++row) {
        QString id = idAt(row);
        if (!m_activeIds.contains(id))
            ids.append(std::move(id));
    }
    return ids;
}

QStringList ScenarioListModel::selectionWith(const QString &id, bool checked) const {
    QSet<QString> next = m_validSelection;
    if (!checked)
        next.remove(id);
    else if (m_scenarioIds.contains(id) && !m_activeIds.contains(id))
        next.insert(id);
    return next.values();
}

QStringList ScenarioListModel::selectionFromHeader() const {
    QSet<QString> next = m_validSelection;
    const QStringList deletable = deletableShownIds();
    for (const QString &id : deletable) {
        if (m_headerState == Qt::Unchecked)
            next.insert(id);
        else
            next.remove(id);
    }
    return next.values();
}

QVariant ScenarioListModel::data(const QModelIndex &index, int role) const {
    if (role == kCurrentRole || role == kCheckedRole) {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const QString id = idAt(index.row());
        return role == kCurrentRole ? id == m_currentId : m_validSelection.contains(id);
    }
    return RecordListModel::data(index, role);
}

QHash<int, QByteArray> ScenarioListModel::roleNames() const {
    QHash<int, QByteArray> names = RecordListModel::roleNames();
    names.insert(kCurrentRole, "current");
    names.insert(kCheckedRole, "checked");
    return names;
}

QList<RecordListModel::Row> ScenarioListModel::buildRows(const AppLocalizations &l10n) const {
    // Each account's texts once, for every template that opens it.
    QHash<QString, QVariantMap> itemOf;
    itemOf.reserve(m_accounts.size());
    for (const WorkspaceAccount &account : m_accounts) {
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
    const QString runningTip = scenarioSelectionTip(l10n, true);
    const QString selectTip = scenarioSelectionTip(l10n, false);

    QList<Row> rows;
    rows.reserve(m_scenarios.size());
    for (const WorkspaceScenario &scenario : m_scenarios) {
        const QString name = scenarioName(l10n, scenario);
        const QString description = scenarioDescription(l10n, scenario);
        QStringList fields{name, description};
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
        const bool active = m_activeIds.contains(scenario.id);
        const qsizetype count = accounts.size();
        rows.append({scenario.id,
                     {scenario.id, name, description, environmentItem, environmentText, int(count),
                      scenario.estimatedMinutes,
                      active, active ? running : ready, active ? kRunningColor : kReadyColor,
                      active ? kRunningTint : kReadyTint, active ? runningTip : selectTip,
                      accounts.mid(0, kStackedAccounts), accounts,
                      participatingRolesTitle(l10n, count), rolePopoverHeight(count),
                      count > kRolePopoverScrollsAfter},
                     fields});
    }
    return rows;
}

QString ScenarioListModel::idAt(int row) const {
    return RecordListModel::data(index(row), kIdRole).toString();
}

void ScenarioListModel::updateSelectionState() {
    QSet<QString> valid;
    for (const QString &id : std::as_const(m_checkedIds)) {
        if (m_scenarioIds.contains(id))
            valid.insert(id);
    }
    // Only the shown templates that can be deleted count for the header.
    qsizetype deletable = 0;
    qsizetype ticked = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QString id = idAt(row);
        if (m_activeIds.contains(id))
            continue;
        ++deletable;
        ticked += valid.contains(id);
    }
    const Qt::CheckState state = ticked == 0           ? Qt::Unchecked
                                 : ticked == deletable ? Qt::Checked
                                                       : Qt::PartiallyChecked;
    const bool changed = valid != m_validSelection || state != m_headerState ||
                         (deletable > 0) != m_headerCheckable;
    if (valid != m_validSelection) {
        const QSet<QString> flipped = (valid - m_validSelection) + (m_validSelection - valid);
        m_validSelection = std::move(valid);
        for (int row = 0; row < rowCount(); ++row) {
            if (flipped.contains(idAt(row)))
                emit dataChanged(index(row), index(row), {kCheckedRole});
        }
    }
    m_headerState = state;
    m_headerCheckable = deletable > 0;
    if (changed)
        emit selectionStateChanged();
}

} // namespace vantrel
