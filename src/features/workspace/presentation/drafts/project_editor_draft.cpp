/*
 * Edits a working copy of a project and its run addresses, and turns it into a result when save()
 * passes or deletion is asked for. The editor owns the list of address drafts; the list model has
 * no rows of its own and reads them, their messages and the default and expanded marks through a
 * reference to the editor. Addresses are found by id, so the marks and messages stay with an
 * address when rows shift. Each change therefore has to update the editor's state first and then
 * tell the model which rows to read again.
 */
#include "project_editor_draft.h"

#include "features/workspace/data/storage/workspace_password_storage.h"
#include "features/workspace/domain/workspace_ids.h"
#include "features/workspace/presentation/texts/dialog_field_checks.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "password_migration_draft.h"

namespace vantrel {

namespace {

// The URL and login path that a newly made address starts with.
inline constexpr const char *kDefaultBaseUrl = "http://localhost:3000";
inline constexpr const char *kDefaultLoginPath = "/login";

// Error keys join a field prefix and the address id, so each address has its own messages: id
// "environment-7" gives "environmentName/environment-7". The model, the checks and the removal all
// have to build keys through these three functions.
QString nameKey(const QString &id) {
    return QStringLiteral("environmentName/") + id;
}

QString baseUrlKey(const QString &id) {
    return QStringLiteral("environmentBaseUrl/") + id;
}

QString loginPathKey(const QString &id) {
    return QStringLiteral("environmentLoginPath/") + id;
}

// The first check an address fails, in the order of its fields, or none: a name, an http or
// https base URL with a host, and a login path on it or such an address of its own.
std::optional<TranslatableText> addressFault(const ProjectEnvironmentDraft &draft) {
    if (std::optional<TranslatableText> message = requiredMessage(draft.name))
        return message;
    if (std::optional<TranslatableText> message = urlMessage(draft.baseUrl))
        return message;
    return pathOrUrlMessage(draft.loginPath);
}

} // namespace

ProjectEnvironmentDraft ProjectEnvironmentDraft::fromEnvironment(const WorkspaceEnvironment &e) {
    // The values go by position, and the draft has the kind before the name, while the workspace
    // record has the name first.
    return {e.id, e.kind, e.name, e.baseUrl, e.loginUrl};
}

// The name is left empty, so the required-name check holds back a save until one is given.
ProjectEnvironmentDraft ProjectEnvironmentDraft::makeDefault() {
    return {newRecordId(QStringLiteral("environment-")), EnvironmentKind::demo, QString(),
            QString::fromLatin1(kDefaultBaseUrl), QString::fromLatin1(kDefaultLoginPath)};
}

// Trimming happens here and not while typing; otherwise a space typed at the end of a word would
// vanish before the next one.
WorkspaceEnvironment ProjectEnvironmentDraft::toEnvironment() const {
    return {id, name.trimmed(), kind, baseUrl.trimmed(), loginPath.trimmed()};
}

ProjectEnvironmentDrafts::ProjectEnvironmentDrafts(const ProjectEditorDraft &editor,
                                                   QObject *parent)
    : QAbstractListModel(parent)
    , m_editor(editor) {}

int ProjectEnvironmentDrafts::rowCount(const QModelIndex &parent) const {
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_editor.environmentDrafts().size());
}

QVariant ProjectEnvironmentDrafts::data(const QModelIndex &index, int role) const {
    // Rejects an index without a row in this model, which keeps the at() below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ProjectEnvironmentDraft &draft = m_editor.environmentDrafts().at(index.row());
    switch (role) {
    case IdRole:
        return draft.id;
    case NameRole:
        return draft.name;
    case KindRole:
        return toName(draft.kind);
    case KindLabelRole:
        return environmentKindLabel(draft.kind);
    case KindColorRole:
        return environmentKindColor(draft.kind);
    case BaseUrlRole:
        return draft.baseUrl;
    case LoginPathRole:
        return draft.loginPath;
    // Both marks are comparisons with an id held by the editor, so moving one changes two rows:
    // the old holder and the new one.
    case IsDefaultRole:
        return draft.id == m_editor.defaultEnvironmentId();
    case ExpandedRole:
        return draft.id == m_editor.expandedEnvironmentId();
    case NameErrorRole:
        return m_editor.errorOf(nameKey(draft.id));
    case BaseUrlErrorRole:
        return m_editor.errorOf(baseUrlKey(draft.id));
    case LoginPathErrorRole:
        return m_editor.errorOf(loginPathKey(draft.id));
    case SummaryNameRole:
        return m_editor.summaryName(draft);
    case SummaryNameIsHintRole:
        return draft.name.trimmed().isEmpty();
    default:
        return {};
    }
}

// The names the view's delegates bind to. A role answered in data() also needs an entry here to be
// reachable by name.
QHash<int, QByteArray> ProjectEnvironmentDrafts::roleNames() const {
    return {{IdRole, "environmentId"},
            {NameRole, "name"},
            {KindRole, "kind"},
            {KindLabelRole, "kindLabel"},
            {KindColorRole, "kindColor"},
            {BaseUrlRole, "baseUrl"},
            {LoginPathRole, "loginPath"},
            {IsDefaultRole, "isDefault"},
            {ExpandedRole, "expanded"},
            {NameErrorRole, "nameError"},
            {BaseUrlErrorRole, "baseUrlError"},
            {LoginPathErrorRole, "loginPathError"},
            {SummaryNameRole, "summaryName"},
            {SummaryNameIsHintRole, "summaryNameIsHint"}};
}

void ProjectEnvironmentDrafts::refresh(int row) {
    // Callers may pass the -1 that rowOf gives for an unknown id; it is ignored here. No roles are
    // listed in the signal, which means that all of the row's values may have changed.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row));
}

void ProjectEnvironmentDrafts::refreshAll() {
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

QString ProjectEditorDraft::summaryName(const ProjectEnvironmentDraft &draft) const {
    const QString name = draft.name.trimmed();
    return name.isEmpty() ? l10n().translate("ProjectEditorDraft", "Address name") : name;
}

// The model receives *this before the constructor body has run, which works because it just stores
// the reference. m_globalStorage is read from m_request, as the request parameter has been moved
// from by then, so m_request has to be declared before it.
ProjectEditorDraft::ProjectEditorDraft(ProjectEditorRequest request, L10n *l10n, QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request))
    , m_globalStorage(m_request.globalStorage)
    , m_environmentModel(new ProjectEnvironmentDrafts(*this, this)) {
    if (const std::optional<WorkspaceProject> &project = m_request.project) {
        m_name = project->name();
        m_description = project->description();
        for (const WorkspaceEnvironment &environment : project->environments())
            m_drafts.append(ProjectEnvironmentDraft::fromEnvironment(environment));
        m_preference = project->passwordStoragePreference();
        // Counts the accounts marked as having a credential. The number is taken once, on opening,
        // and serves the migration note.
        m_savedPasswords = std::count_if(
            project->accounts().cbegin(), project->accounts().cend(),
            [](const WorkspaceAccount &account) { return account.credentialConfigured; });
        if (const std::optional<WorkspaceEnvironment> preferred = project->defaultEnvironment())
            m_defaultId = preferred->id;
    }
    // A project saved elsewhere without any address opens like a new one: with one address.
    if (m_drafts.isEmpty()) {
        ProjectEnvironmentDraft first = ProjectEnvironmentDraft::makeDefault();
        // The sample name is for new projects; an existing project that gets this address starts
        // with an empty name, which has to be filled in before saving.
        if (isNew())
            first.name = this->l10n().translate("ProjectEditorDraft", "Client demo");
        m_drafts.append(first);
        m_defaultId = first.id;
    }
    // From here on there is at least one address, and removeEnvironment keeps it so. The calls to
    // first() and last() rely on that.
    m_expandedId = m_drafts.first().id;
    // Rows contain translated messages, kind labels and name hints, so they are read again when
    // either the messages or the language change.
    connect(this, &FormDraft::errorsChanged, m_environmentModel,
            &ProjectEnvironmentDrafts::refreshAll);
    // The storage texts are announced by storageChanged, so a language change has to be passed on
    // to that signal too.
    connect(this, &FormDraft::textsChanged, this, &ProjectEditorDraft::storageChanged);
    connect(this, &FormDraft::textsChanged, m_environmentModel,
            &ProjectEnvironmentDrafts::refreshAll);
}

QString ProjectEditorDraft::title() const {
    return isNew() ? l10n().translate("ProjectEditorDraft", "Create project")
                   : l10n().translate("ProjectEditorDraft", "Project settings");
}

QString ProjectEditorDraft::dangerText() const {
#ifdef Q_OS_MACOS
    const QString machine = l10n().translate("ProjectEditorDraft", "this Mac");
#else
    const QString machine = l10n().translate("ProjectEditorDraft", "this computer");
#endif
    return substituteArguments(
        l10n().translate("ProjectEditorDraft",
                         "The project configuration will be removed from %1. This cannot be "
                         "undone in the app.",
                         "%1 is this computer"),
        {machine});
}

// Gives the row of an address, or -1 for an unknown id. That includes the empty m_expandedId of a
// list with no address open.
int ProjectEditorDraft::rowOf(const QString &id) const {
    for (int row = 0; row < m_drafts.size(); ++row) {
        if (m_drafts.at(row).id == id)
            return row;
    }
    return -1;
}

// The shared path of the field setters: find the address by id, edit it in place, then refresh its
// row and announce the change. An unknown id does nothing. Messages are left alone here;
// validateForm works them out anew.
void ProjectEditorDraft::changeEnvironment(
    const QString &id, const std::function<void(ProjectEnvironmentDraft &)> &edit) {
    const int row = rowOf(id);
    if (row < 0)
        return;
    edit(m_drafts[row]);
    m_environmentModel->refresh(row);
    emit environmentsChanged();
}

void ProjectEditorDraft::setEnvironmentName(const QString &id, const QString &text) {
    changeEnvironment(id, [&](ProjectEnvironmentDraft &draft) { draft.name = text; });
}

void ProjectEditorDraft::setEnvironmentBaseUrl(const QString &id, const QString &text) {
    changeEnvironment(id, [&](ProjectEnvironmentDraft &draft) { draft.baseUrl = text; });
}

void ProjectEditorDraft::setEnvironmentLoginPath(const QString &id, const QString &text) {
    changeEnvironment(id, [&](ProjectEnvironmentDraft &draft) { draft.loginPath = text; });
}

void ProjectEditorDraft::setEnvironmentKind(const QString &id, const QString &kind) {
    // A kind name that is not recognised leaves the address as it was.
    if (const std::optional<EnvironmentKind> chosen = environmentKindFromName(kind))
        changeEnvironment(id, [&](ProjectEnvironmentDraft &draft) { draft.kind = *chosen; });
}

void ProjectEditorDraft::expandEnvironment(const QString &id) {
    if (m_expandedId == id || rowOf(id) < 0)
        return;
    // The old row is looked up before the id is overwritten. It is -1 when no address was open,
    // which refresh ignores.
    const int previous = rowOf(m_expandedId);
    m_expandedId = id;
    // Both rows are refreshed after the id has changed, because views may read data() during the
    // signal.
    m_environmentModel->refresh(previous);
    m_environmentModel->refresh(rowOf(id));
    emit environmentsChanged();
}

// At most one address is open. With A open, toggling B closes A and opens B; toggling B again
// leaves none open.
void ProjectEditorDraft::toggleEnvironment(const QString &id) {
    if (m_expandedId != id) {
        expandEnvironment(id);
        return;
    }
    m_expandedId.clear();
    m_environmentModel->refresh(rowOf(id));
    emit environmentsChanged();
}

void ProjectEditorDraft::setDefaultEnvironment(const QString &id) {
    if (m_defaultId == id || rowOf(id) < 0)
        return;
    const int previous = rowOf(m_defaultId);
    m_defaultId = id;
    // The former default loses its mark and the new one gains it, so both rows are read again.
    m_environmentModel->refresh(previous);
    m_environmentModel->refresh(rowOf(id));
    emit environmentsChanged();
}

void ProjectEditorDraft::addEnvironment() {
    const int row = int(m_drafts.size());
    // rowCount() reads m_drafts directly, so the append has to happen between begin and end. With
    // 2 addresses the new one becomes row 2.
    m_environmentModel->beginInsertRows({}, row, row);
    m_drafts.append(ProjectEnvironmentDraft::makeDefault());
    m_environmentModel->endInsertRows();
    // Opened after endInsertRows, since expanding emits dataChanged for a row that views do not
    // know before then.
    expandEnvironment(m_drafts.last().id);
    emit environmentsChanged();
}

void ProjectEditorDraft::removeEnvironment(const QString &id) {
    const int row = rowOf(id);
    if (row < 0)
        return;
    // The last address cannot be removed; the user gets a notice and nothing changes.
    if (m_drafts.size() == 1) {
        emit noticeRequested(l10n().translate("ProjectEditorDraft",
                                              "A project must keep at least one run address."));
        return;
    }
    m_environmentModel->beginRemoveRows({}, row, row);
    m_drafts.removeAt(row);
    m_environmentModel->endRemoveRows();
    // Messages of the removed address would otherwise stay in errors(). They are cleared after
    // endRemoveRows because errorsChanged refreshes all rows, which must not happen in the middle
    // of a removal.
    setError(nameKey(id), std::nullopt);
    setError(baseUrlKey(id), std::nullopt);
    setError(loginPathKey(id), std::nullopt);
    // The default mark passes to the first remaining address, so m_defaultId does not name a
    // removed one.
    if (m_defaultId == id) {
        m_defaultId = m_drafts.first().id;
        m_environmentModel->refresh(0);
    }
    if (m_expandedId == id) {
        // The address now at its place, or the last one when it was the last.
        m_expandedId = m_drafts.at(std::min<int>(row, int(m_drafts.size()) - 1)).id;
        // Removing open row 1 of 3 opens the address that moved up into row 1; removing open row 2
        // of 3 gives min(2, 1), so row 1 opens.
        m_environmentModel->refresh(rowOf(m_expandedId));
    }
    emit environmentsChanged();
}

// Resolves the project's preference against the global store as the editor knows it now, which
// changeGlobalDefault can change while the editor is open.
PasswordStorageMode ProjectEditorDraft::effectiveStorage() const {
    return WorkspacePasswordStorage::storageForPreference(m_preference, m_globalStorage);
}

QString ProjectEditorDraft::storageStatus() const {
    const QString store = passwordStoreShortName(effectiveStorage()).in(language());
    if (m_preference == ProjectPasswordStoragePreference::followGlobal)
        return l10n().translate("ProjectEditorDraft", "Using global default: ") + store;
    return l10n().translate("ProjectEditorDraft", "Currently used: ") + store;
}

QString ProjectEditorDraft::storageWarning() const {
    if (!effectiveLocal())
        return {};
    return l10n().translate("ProjectEditorDraft",
                            "Local storage avoids OS credential prompts, but passwords remain "
                            "readable on this device.");
}

QString ProjectEditorDraft::storageMigrationNote() const {
    // Without saved passwords there is nothing to migrate, so the note stays empty.
    if (m_savedPasswords <= 0)
        return {};
    return l10n().translate("ProjectEditorDraft",
                            "This project has %n saved passwords. Vantrel will migrate them "
                            "before deleting the old copies.",
                            nullptr, int(m_savedPasswords));
}

void ProjectEditorDraft::choosePreference(const QString &preference) {
    const std::optional<ProjectPasswordStoragePreference> chosen =
        projectPasswordStoragePreferenceFromName(preference);
    if (!chosen || *chosen == m_preference)
        return;
    // The system store is refused while it is unavailable, whatever the view offered.
    if (*chosen == ProjectPasswordStoragePreference::system && !m_request.keychainAvailable)
        return;
    m_preference = *chosen;
    emit storageChanged();
}

namespace {

// A free coroutine that takes its arguments by value, so they live in its frame while it waits and
// do not depend on the draft. The QPointer becomes null when the draft is destroyed in the
// meantime.
QCoro::Task<void>
runGlobalChange(QPointer<ProjectEditorDraft> draft,
                std::function<QCoro::Task<PasswordStorageMode>()> change,
                std::function<void(ProjectEditorDraft &, PasswordStorageMode)> apply) {
    // Stays empty when the change throws. The draft's current global store is then applied again,
    // so apply still runs and ends the busy state.
    std::optional<PasswordStorageMode> mode;
    try {
        mode = co_await change();
    } catch (const std::exception &error) {
        // The change stays in memory; the save failure was the screen's to report.
        qWarning("The global password store change ended with an error: %s", error.what());
    }
    // Checked after the wait, as the editor may have been closed while the change was running.
    if (draft)
        apply(*draft, mode.value_or(draft->globalStorage()));
}

} // namespace

void ProjectEditorDraft::changeGlobalDefault() {
    // One change at a time: a second call is ignored until the first has been applied.
    if (!m_request.changeGlobalStorage || m_changingGlobal)
        return;
    // Set before the task is started, because a QCoro task runs at once up to its first
    // suspension. If it finished there, setting the flag later would leave the editor busy for
    // good.
    m_changingGlobal = true;
    emit storageChanged();
    QCoro::connect(runGlobalChange(QPointer<ProjectEditorDraft>(this),
                                   m_request.changeGlobalStorage,
                                   [](ProjectEditorDraft &draft, PasswordStorageMode mode) {
                                       draft.m_globalStorage = mode;
                                       draft.m_changingGlobal = false;
                                       emit draft.storageChanged();
                                   }),
                   this, [] {});
}

// Any field name other than "baseUrl" and "loginPath" gives the message of the address name.
QString ProjectEditorDraft::environmentError(const QString &id, const char *field) const {
    const QString name = QString::fromLatin1(field);
    if (name == QLatin1String("baseUrl"))
        return errorOf(baseUrlKey(id));
    if (name == QLatin1String("loginPath"))
        return errorOf(loginPathKey(id));
    return errorOf(nameKey(id));
}

// Checks the project name and the open address, and collects all their faults at once. showErrors
// replaces the whole set, so messages of an address that was open earlier disappear.
bool ProjectEditorDraft::validateForm() {
    QHash<QString, TranslatableText> errors;
    if (const std::optional<TranslatableText> message = requiredMessage(m_name))
        errors.insert(QStringLiteral("name"), *message);
    // With no address open the row is -1 and the project name alone is checked here;
    // validateEnvironmentDrafts covers the addresses on save.
    if (const int row = rowOf(m_expandedId); row >= 0) {
        const ProjectEnvironmentDraft &draft = m_drafts.at(row);
        if (const std::optional<TranslatableText> message = requiredMessage(draft.name))
            errors.insert(nameKey(draft.id), *message);
        if (const std::optional<TranslatableText> message = urlMessage(draft.baseUrl))
            errors.insert(baseUrlKey(draft.id), *message);
        if (const std::optional<TranslatableText> message = pathOrUrlMessage(draft.loginPath))
            errors.insert(loginPathKey(draft.id), *message);
    }
    return showErrors(std::move(errors));
}

// Looks through the addresses in list order and stops at the first with a fault.
bool ProjectEditorDraft::validateEnvironmentDrafts() {
    for (const ProjectEnvironmentDraft &draft : std::as_const(m_drafts)) {
        const std::optional<TranslatableText> fault = addressFault(draft);
        if (!fault)
            continue;
        // Expanding has to come before validateForm, which checks the open address. If the third
        // address has no name, it opens, the message appears under its name field, and the notice
        // repeats the text.
        expandEnvironment(draft.id);
        validateForm();
        emit noticeRequested(fault->in(language()));
        return false;
    }
    return true;
}

bool ProjectEditorDraft::save() {
    // The visible fields are checked first, so a fault there is shown without switching to another
    // address; the others are looked at once those pass.
    if (!validateForm() || !validateEnvironmentDrafts())
        return false;
    const std::optional<WorkspaceProject> &edited = m_request.project;
    QList<WorkspaceEnvironment> environments;
    for (const ProjectEnvironmentDraft &draft : std::as_const(m_drafts))
        environments.append(draft.toEnvironment());
    // The id, accounts, scenarios and runs are not edited here and are carried over from the
    // project as opened; leaving one out would drop it from the saved project. A new project gets
    // a fresh id and empty lists.
    m_result = ProjectEditorResult{
        WorkspaceProject(edited ? edited->id() : newRecordId(QStringLiteral("project-")),
                         m_name.trimmed(), m_description.trimmed(), environments,
                         edited ? edited->accounts() : QList<WorkspaceAccount>(),
                         edited ? edited->scenarios() : QList<WorkspaceScenario>(), m_defaultId,
                         m_preference, edited ? edited->runs() : QList<WorkspaceRunInstance>()),
        false};
    return true;
}

void ProjectEditorDraft::requestDelete() {
    // Needs no valid form, and replaces the result of an earlier save().
    m_result = ProjectEditorResult{std::nullopt, true};
}

} // namespace vantrel
