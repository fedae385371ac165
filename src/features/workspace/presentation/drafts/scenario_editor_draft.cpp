#include "scenario_editor_draft.h"

#include "features/workspace/domain/workspace_ids.h"
#include "features/workspace/presentation/texts/dialog_field_checks.h"

namespace vantrel {

ScenarioAccountChoices::ScenarioAccountChoices(const ScenarioEditorDraft &draft,
                                               QList<WorkspaceAccount> accounts, QObject *parent)
    : QAbstractListModel(parent)
    , m_draft(draft)
    , m_accounts(std::move(accounts)) {}

int ScenarioAccountChoices::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_accounts.size());
}

QVariant ScenarioAccountChoices::data(const QModelIndex &index, int role) const {
    // Turns away invalid indexes, those of other models and rows past the end, so at() below stays
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const WorkspaceAccount &account = m_accounts.at(index.row());
    switch (role) {
    case AccountIdRole:
        return account.id;
    case TitleRole:
        return account.role;
    case SubtitleRole:
        // The stored texts, as typed, not the display texts of the lists.
        return QStringList{account.displayName, account.department, account.entryPath}.join(
            QStringLiteral(" · "));
    case CheckedRole:
        return m_draft.selectedAccountIds().contains(account.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> ScenarioAccountChoices::roleNames() const {
    return {{AccountIdRole, "accountId"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {CheckedRole, "checked"}};
}

void ScenarioAccountChoices::refreshChecks() {
    // With no accounts there is no last row to name, so nothing is announced.
    if (!m_accounts.isEmpty())
        emit dataChanged(index(0), index(int(m_accounts.size()) - 1), {CheckedRole});
}

ScenarioEditorDraft::ScenarioEditorDraft(ScenarioEditorRequest request, L10n *l10n,
                                         QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request))
    , m_minutes(QStringLiteral("15")) {
    if (const std::optional<WorkspaceScenario> &scenario = m_request.scenario) {
        m_name = scenario->name;
        m_description = scenario->description;
        m_minutes = QString::number(scenario->estimatedMinutes);
        m_selected = scenario->accountIds();
    }
    m_accounts = new ScenarioAccountChoices(*this, m_request.project.accounts(), this);
}

QString ScenarioEditorDraft::title() const {
    return m_request.scenario ? l10n().translate("ScenarioEditorDraft", "Edit template")
                              : l10n().translate("ScenarioEditorDraft", "New template");
}

void ScenarioEditorDraft::setAccountChecked(const QString &accountId, bool checked) {
    // Asking for the state an account already has changes nothing, which keeps an id from being
    // added twice.
    if (checked == m_selected.contains(accountId))
        return;
    if (checked)
        m_selected.append(accountId);
    else
        m_selected.removeAll(accountId);
    m_accounts->refreshChecks();
}

namespace {

// Takes whole numbers above zero and ignores blanks around them: " 20 " gives 20, while an empty
// text, "0", "-5", "1.5" and a number too large for 64 bits give nothing.
std::optional<qint64> positiveMinutes(const QString &text) {
    bool ok = false;
    const qint64 minutes = text.trimmed().toLongLong(&ok);
    if (!ok || minutes <= 0)
        return std::nullopt;
    return minutes;
}

} // namespace

bool ScenarioEditorDraft::save() {
    QHash<QString, TranslatableText> errors;
    if (const std::optional<TranslatableText> message = requiredMessage(m_name))
        errors.insert(QStringLiteral("name"), *message);
    const std::optional<qint64> minutes = positiveMinutes(m_minutes);
    if (!minutes)
        errors.insert(
            QStringLiteral("minutes"),
            TranslatableText::translate("ScenarioEditorDraft", "Enter a number greater than zero"));
    if (!showErrors(std::move(errors)))
        return false;
    if (m_selected.isEmpty()) {
        emit noticeRequested(
            l10n().translate("ScenarioEditorDraft", "Select at least one account."));
        return false;
    }
    WorkspaceScenario scenario;
    scenario.id = m_request.scenario ? m_request.scenario->id
                                     : newRecordId(QStringLiteral("scenario-"));
    scenario.name = m_name.trimmed();
    scenario.description = m_description.trimmed();
    for (const QString &accountId : m_selected)
        scenario.roles.append(WorkspaceScenarioRole{accountId, true, std::nullopt});
    scenario.estimatedMinutes = *minutes;
    m_result = scenario;
    return true;
}

} // namespace vantrel
