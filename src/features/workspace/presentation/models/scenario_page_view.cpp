/*
 * Works out the texts, icons and button states around the template list from two sources: the
 * ProjectState handed to setProjectState, and the list model's ticks and language. Apart from the
 * labels, which are cached per language, values are computed afresh on each read, so nothing but
 * the changed signal is needed to bring QML up to date. A language change in the list runs
 * takeLanguage first and then sends both signals.
 */
#include "scenario_page_view.h"

#include "features/workspace/presentation/texts/account_page_texts.h"
#include "features/workspace/presentation/texts/scenario_page_texts.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "scenario_list_model.h"

#include <QColor>

namespace vantrel {

// The list is dereferenced at once and again by later getters, so it must not be null and must
// outlive any reading of this view, which does not own it.
ScenarioPageView::ScenarioPageView(ScenarioListModel *list, QObject *parent)
    : QObject(parent)
    , m_list(list) {
    // Has to run before any text is read: m_l10n has no initial value, and the text getters
    // dereference it.
    takeLanguage();
    connect(m_list, &ScenarioListModel::selectionStateChanged, this, &ScenarioPageView::changed);
    connect(m_list, &ScenarioListModel::languageChanged, this, [this] {
        // The new texts are taken before the signals go out, because bindings read the getters
        // again in answer. Both signals are needed: labels listens to textsChanged, the other
        // properties to changed.
        takeLanguage();
        emit textsChanged();
        emit changed();
    });
}

ScenarioPageView::~ScenarioPageView() = default;

// Keeps the address of the texts, not a copy, so the object returned by AppLocalizations::of has
// to live on until the next call.
void ScenarioPageView::takeLanguage() {
    m_l10n = &AppLocalizations::of(m_list->language());
    m_labels = scenarioPageLabels(*m_l10n);
}

void ScenarioPageView::setProjectState(const ProjectState &state) {
    // The defaulted comparison covers every field of the state, so a field added to ProjectState
    // takes part by itself and an equal state sends no signal.
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

QString ScenarioPageView::subtitle() const {
    return scenarioPageSubtitle(*m_l10n, m_state.scenarioCount, m_state.accounts.size());
}

QString ScenarioPageView::dangerLabel() const {
    return deleteSelectedScenariosLabel(*m_l10n, m_list->checkedCount());
}

bool ScenarioPageView::dangerEnabled() const {
    return m_list->checkedCount() > 0;
}

// Icons, keys and texts all hang on whether accounts exist, the same test that emptyPrimaryAction
// and emptySecondaryAction make. Change them together, or a button would do something other than
// its label says.
QVariantMap ScenarioPageView::emptyState() const {
    const bool hasAccounts = !m_state.accounts.isEmpty();
    const ScenarioEmptyTexts texts = scenarioEmptyTexts(*m_l10n, hasAccounts);
    return {{QStringLiteral("iconName"),
             hasAccounts ? QStringLiteral("templates") : QStringLiteral("accounts")},
            {QStringLiteral("title"), texts.title},
            {QStringLiteral("message"), texts.message},
            {QStringLiteral("primaryLabel"), texts.primaryLabel},
            {QStringLiteral("primaryKey"), hasAccounts
                                               ? QStringLiteral("empty-scenario-add-button")
                                               : QStringLiteral("empty-scenario-go-accounts-button")},
            {QStringLiteral("primaryIcon"),
             hasAccounts ? QStringLiteral("plus") : QStringLiteral("accounts")},
            {QStringLiteral("secondaryLabel"), texts.secondaryLabel},
            {QStringLiteral("secondaryKey"),
             hasAccounts ? QStringLiteral("empty-scenario-template-button")
                         : QStringLiteral("empty-scenario-import-accounts-button")}};
}

ScenarioPageView::EmptyAction ScenarioPageView::emptyPrimaryAction() const {
    // A template needs accounts to open: without any, the way leads to them first.
    return m_state.accounts.isEmpty() ? EmptyAction::goToAccounts : EmptyAction::newTemplate;
}

ScenarioPageView::EmptyAction ScenarioPageView::emptySecondaryAction() const {
    return m_state.accounts.isEmpty() ? EmptyAction::importAccounts
                                      : EmptyAction::importTemplates;
}

QString ScenarioPageView::environmentText() const {
    return m_state.environment ? environmentName(*m_l10n, *m_state.environment)
                               : noEnvironmentText(*m_l10n);
}

// The role count is taken from the resolved accounts, not from scenario.roles: three roles of
// which one matches no account count as 2, as in the list row.
QVariantMap ScenarioPageView::scenarioItem() const {
    if (!m_state.current)
        return {};
    const WorkspaceScenario &scenario = *m_state.current;
    return {{QStringLiteral("id"), scenario.id},
            {QStringLiteral("name"), scenarioName(*m_l10n, scenario)},
            {QStringLiteral("description"), scenarioDescription(*m_l10n, scenario)},
            {QStringLiteral("environmentText"), environmentText()},
            {QStringLiteral("rolesText"),
             roleCountText(*m_l10n, scenarioAccounts(scenario, m_state.accounts).size())},
            {QStringLiteral("durationText"),
             estimatedMinutesText(*m_l10n, scenario.estimatedMinutes)}};
}

QVariantList ScenarioPageView::scenarioAccountItems() const {
    if (!m_state.current)
        return {};
    const bool running = m_state.runState == PrototypeRunState::running;
    const QString runningText = scenarioStatusText(*m_l10n, true);
    QVariantList items;
    for (const WorkspaceAccount &account : scenarioAccounts(*m_state.current, m_state.accounts)) {
        const QString role = accountRole(*m_l10n, account);
        // Running outranks the credential: an account without one shows "running" during a run.
        // While the template is still starting, the accounts keep showing "configured" or
        // "missing".
        const QString status = running                        ? QStringLiteral("running")
                               : account.credentialConfigured ? QStringLiteral("configured")
                                                              : QStringLiteral("missing");
        items.append(QVariantMap{
            {QStringLiteral("id"), account.id},
            {QStringLiteral("role"), role},
            {QStringLiteral("department"), accountDepartment(*m_l10n, account)},
            {QStringLiteral("glyph"), firstGrapheme(role)},
            {QStringLiteral("color"), QColor::fromRgba(account.color)},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusText"),
             running ? runningText
                     : credentialStatusText(*m_l10n, account.credentialConfigured)}});
    }
    return items;
}

// The switch has no default, so a compiler can warn when a new run state is not handled. Idle
// leaves the switch for the return below; launchIcon and launchEnabled are built the same way.
QString ScenarioPageView::launchText() const {
    switch (m_state.runState) {
    case PrototypeRunState::running:
        return stopRunLabel(*m_l10n);
    case PrototypeRunState::starting:
        return preparingRolesLabel(*m_l10n);
    case PrototypeRunState::idle:
        break;
    }
    return startScenarioLabel(*m_l10n);
}

// Starting counts as filled too, so the button changes its look when the run is under way, not
// when it is pressed.
QString ScenarioPageView::launchKind() const {
    return m_state.runState == PrototypeRunState::running ? QStringLiteral("outlined")
                                                          : QStringLiteral("filled");
}

QString ScenarioPageView::launchIcon() const {
    switch (m_state.runState) {
    case PrototypeRunState::running:
        return QStringLiteral("stop");
    case PrototypeRunState::starting:
        // The spinner takes the icon's place.
        return {};
    case PrototypeRunState::idle:
        break;
    }
    return QStringLiteral("play");
}

// A running template can be stopped even if the environment has since gone, so that case does not
// look at the state's other fields. Starting blocks a second press, and idle needs both a template
// and an environment to start with.
bool ScenarioPageView::launchEnabled() const {
    switch (m_state.runState) {
    case PrototypeRunState::running:
        return true;
    case PrototypeRunState::starting:
        return false;
    case PrototypeRunState::idle:
        break;
    }
    return m_state.current.has_value() && m_state.environment.has_value();
}

bool ScenarioPageView::launchBusy() const {
    return m_state.runState == PrototypeRunState::starting;
}

bool ScenarioPageView::launchStops() const {
    return m_state.runState == PrototypeRunState::running;
}

} // namespace vantrel
