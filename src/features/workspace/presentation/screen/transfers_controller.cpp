/*
 * Moves workspace data in and out through dialogs: whole-catalog backups, and account or demo
 * templates of the current project. The open methods start detached coroutines that show a dialog,
 * which calls back into the controller for the actual download or import. Workspace state is read
 * and changed through the host, so after a wait the code checks that the controller still exists
 * and the host is not disposed before touching either. The backup and account imports take a turn
 * in the password queue, because catalog and stored passwords must change together. They delete
 * old passwords only after the new catalog is saved, so a failed save never costs a password.
 */
#include "transfers_controller.h"

#include "catalog_editing_controller.h"
#include "features/workspace/data/storage/password_sites.h"
#include "features/workspace/data/templates/workspace_account_template.h"
#include "features/workspace/data/templates/workspace_scenario_template.h"
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "features/workspace/presentation/texts/transfer_texts.h"
#include "platform/off_thread.h"
#include "platform/serial_queue.h"

#include <QHash>
#include <QPointer>

#include <algorithm>

namespace vantrel {

namespace {

// The switch has no default; a value outside its cases falls through to the empty text at the end.
TranslatableText operationErrorText(AccountTemplateOperationError error) {
    switch (error) {
    case AccountTemplateOperationError::keychain:
        return TranslatableText::translate(
            "TransfersController", "The password could not be saved using this project's setting. "
                                   "Check local storage or OS permissions.");
    case AccountTemplateOperationError::activeRun:
        return TranslatableText::translate(
            "TransfersController",
            "Full replacement is unavailable while this project has a running instance.");
    case AccountTemplateOperationError::referencedAccountMissing:
        return TranslatableText::translate(
            "TransfersController", "The file omits accounts still referenced by demo templates. "
                                   "Include them or remove those references first.");
    }
    return {};
}

// This overload ignores the error's value, so its parameter has no name and the text is the same
// for whatever it is given.
TranslatableText operationErrorText(ScenarioTemplateOperationError) {
    return TranslatableText::translate(
        "TransfersController",
        "Stop this project's running instances before importing demo templates.");
}

// The store of a project in a catalog: its own choice, or the catalog's global one.
PasswordStorageMode storageIn(const WorkspaceCatalogSnapshot &catalog,
                              const WorkspaceProject &project) {
    return WorkspacePasswordStorage::effectivePasswordStorage(project,
                                                              catalog.defaultPasswordStorage);
}

// The project with the id in the workspace now, shown or not.
std::optional<WorkspaceProject> projectIn(const TransfersController::Host &host,
                                          const QString &id) {
    // The current project is asked for first and the catalog is searched only when its id differs,
    // so a project that is no longer the one on screen is still found.
    if (const std::optional<WorkspaceProject> current = host.currentProject();
        current && current->id() == id)
        return current;
    for (const WorkspaceProject &project : host.currentCatalogSnapshot().projects) {
        if (project.id() == id)
            return project;
    }
    return std::nullopt;
}

// An account as a notice names it: its display name, else its role, else its id.
QString displayNameOf(const WorkspaceAccount &account) {
    // Blank counts as missing and the result is trimmed: a display name of two spaces with the
    // role " admin " gives "admin".
    for (const QString &name : {account.displayName, account.role, account.id}) {
        if (!name.trimmed().isEmpty())
            return name.trimmed();
    }
    // Reached only when all three are blank; the id is then returned untrimmed.
    return account.id;
}

// The references of the passwords the projects' accounts still count on.
QSet<QString> configuredReferences(const QList<WorkspaceProject> &projects) {
    // A set, because callers only ask whether a reference is still in use before they delete its
    // password.
    QSet<QString> references;
    for (const WorkspaceProject &project : projects) {
        for (const QString &reference : WorkspacePasswordStorage::passwordReferences(project))
            references.insert(reference);
    }
    return references;
}

// Passwords an import leaves behind in their stores, each store and reference once, and the
// display names of the accounts that stay without theirs.
struct PasswordsLeftBehind {
    QList<std::pair<PasswordStorageMode, QString>> credentials;
    QStringList names;

    // The pair is compared as a whole: the same reference in two stores makes two entries, while a
    // repeat in one store is dropped. The list keeps the order in which entries were added.
    void add(PasswordStorageMode storage, const QString &reference) {
        const std::pair<PasswordStorageMode, QString> credential{storage, reference};
        if (!credentials.contains(credential))
            credentials.append(credential);
    }
};

// The accounts of the merged catalog that now sign in on another site keep no password: they
// are shown without one, and their stored passwords are left behind, to be removed once the
// merged catalog is saved. A backup never brings a password of its own.
PasswordsLeftBehind forgetPasswordsOnAnotherSite(const WorkspaceCatalogSnapshot &current,
                                                 WorkspaceCatalogSnapshot &merged) {
    // The map points into current.projects, which stays unchanged for the whole call. If an id
    // occurs twice, the first project with it is kept.
    QHash<QString, const WorkspaceProject *> before;
    for (const WorkspaceProject &project : current.projects) {
        if (!before.contains(project.id()))
            before.insert(project.id(), &project);
    }
    PasswordsLeftBehind leftBehind;
    for (WorkspaceProject &project : merged.projects) {
        // The lookup gives null for an id the current catalog lacks. Such a project is new from
        // the backup, so it has no earlier password to leave behind.
        const WorkspaceProject *was = before.value(project.id());
        if (!was)
            continue;
        const QStringList moved = accountsOnAnotherSite(*was, project);
        if (moved.isEmpty())
            continue;
        // The store comes from the catalog before the merge, since that is where the passwords lie
        // even if the merged catalog names another store.
        const PasswordStorageMode storage = storageIn(current, *was);
        for (const QString &id : moved) {
            // The reference is read from the project before the merge, under which the password
            // was stored, and the name from the merged one, which the user sees afterwards.
            leftBehind.add(storage, *was->accountById(id)->secretRef);
            leftBehind.names.append(displayNameOf(*project.accountById(id)));
        }
        // This comes after the loop, so the names are read from the merged project before it is
        // replaced by its copy without those passwords.
        project = withoutPasswords(project, QSet<QString>(moved.cbegin(), moved.cend()));
    }
    return leftBehind;
}

// A backup carries "zh" or "en"; an interface language outside that pair is carried as English,
// the language of the source texts.
QString backupLocaleOf(const AppLanguage &language) {
    const QString locale = language.localeName();
    return isBackupLocale(locale) ? locale : AppLanguage::english().localeName();
}

} // namespace

// Rethrowing the stored exception lets the catch clauses pick the text by type. A null error
// throws nothing and, like a file error other than tooLarge or an unknown exception, ends at the
// general file text for the kind.
TranslatableText templateErrorText(std::exception_ptr error, TemplateImportKind kind) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ScenarioTemplateFormatException &format) {
        return scenarioTemplateErrorText(format.error());
    } catch (const AccountTemplateFormatException &format) {
        return accountTemplateErrorText(format.error());
    } catch (const AccountTemplateOperationException &operation) {
        return operationErrorText(operation.error());
    } catch (const ScenarioTemplateOperationException &operation) {
        return operationErrorText(operation.error());
    } catch (const WorkspaceTemplateFileException &file) {
        if (file.error() == WorkspaceTemplateFileError::tooLarge)
            return templateFileTooLargeText();
    } catch (...) {
    }
    return templateFileErrorText(kind);
}

// Gateways passed in are kept and only empty ones are filled with the file selector versions, so a
// caller can replace one of the three and leave the others out.
TransfersController::TransfersController(Host &host, Files files, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_files(std::move(files)) {
    if (!m_files.backups)
        m_files.backups = std::make_shared<FileSelectorWorkspaceBackupFileGateway>();
    if (!m_files.accountTemplates)
        m_files.accountTemplates = std::make_shared<FileSelectorWorkspaceTemplateFileGateway>();
    if (!m_files.scenarioTemplates)
        m_files.scenarioTemplates = std::make_shared<FileSelectorWorkspaceTemplateFileGateway>();
}

// The slot returns without waiting for the dialog: the coroutine is detached and has to guard
// itself against the controller going away.
void TransfersController::openDataBackup() {
    detachOperation(showDataBackupDialog());
}

void TransfersController::openAccountTemplates() {
    detachOperation(showAccountTemplateDialog());
}

void TransfersController::openScenarioTemplates() {
    detachOperation(showScenarioTemplateDialog());
}

QString TransfersController::templateErrorMessage(std::exception_ptr error,
                                                  TemplateImportKind kind) const {
    return templateErrorText(error, kind).in(m_host.localizations());
}

// Only the status running counts, so finished runs still in the list do not block an import.
bool TransfersController::currentProjectRunning() {
    const QList<WorkspaceRunInstance> runs = m_host.currentRuns();
    return std::any_of(runs.cbegin(), runs.cend(), [](const WorkspaceRunInstance &run) {
        return run.status == RunInstanceStatus::running;
    });
}

// --- backups -------------------------------------------------------------------------------------

namespace {

// A free coroutine keeps its parameters in its own frame. Were the lambda that calls it a
// coroutine itself, it would read the pointer from the closure, which may be destroyed before the
// coroutine resumes.
QCoro::Task<void> applyBackupImportThrough(QPointer<TransfersController> controller,
                                           WorkspaceBackupImportRequest request) {
    if (controller)
        co_await controller->applyBackupImport(std::move(request));
}

} // namespace

QCoro::Task<void> TransfersController::showDataBackupDialog() {
    QPointer<TransfersController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs || m_host.disposed())
        co_return;
    // The flag is set before the dialog is shown and cleared after it closes, also when the dialog
    // throws, so the host is not left believing that a backup dialog is open.
    m_host.setBackupDialogOpen(true);
    BackupDialogRequest request{m_host.currentCatalogSnapshot(), backupLocaleOf(m_host.language()),
                                m_host.hasActiveWorkspaceRuns(), m_files.backups, m_codec};
    // The restore is applied while the dialog is open and busy: an edit, a note or a launch
    // made meanwhile would be lost or orphaned by the catalog the restore puts in place.
    request.apply = [self](WorkspaceBackupImportRequest import) {
        return applyBackupImportThrough(self, std::move(import));
    };
    std::optional<WorkspaceBackupDialogResult> result;
    // A dialog that throws is treated like one closed without a result: the exception stops here
    // and the clean-up below still runs.
    try {
        result = co_await dialogs->showBackupDialog(std::move(request));
    } catch (...) {
    }
    if (!self || m_host.disposed())
        co_return;
    m_host.setBackupDialogOpen(false);
    if (!result)
        co_return;
    // The result is either the path of a saved backup or an import. Only the path needs a notice
    // here, as applyBackupImport shows its own.
    if (const auto *path = std::get_if<QString>(&*result)) {
        m_host.showMessage(backupSavedNotice(*path).in(m_host.localizations()));
        co_return;
    }
    // An import has been applied by the time the dialog closed with it.
}

// Works in a fixed order: wait for the password queue, build the new catalog, write it to disk,
// adopt it in memory, then delete passwords it no longer uses. Leaving at any point before the
// write succeeds keeps the catalog in memory and the stored passwords as they were.
QCoro::Task<void> TransfersController::applyBackupImport(WorkspaceBackupImportRequest request) {
    QPointer<TransfersController> self(this);
    if (m_host.disposed())
        co_return;
    // Active runs are checked three times: here, after the queue turn and after the merge. Each
    // wait gives the user time to launch something, and a run started then must still stop the
    // import.
    if (m_host.hasActiveWorkspaceRuns()) {
        m_host.showMessage(activeRunsTransferRefusal().in(m_host.localizations()));
        co_return;
    }
    // Passwords are removed in a turn of their own: a move of passwords under way finishes
    // first, and the stores are those the catalog names after it.
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    // Without a password store there is nothing to line up with, so a fresh queue stands in and
    // the code below needs no special case.
    const std::shared_ptr<SerialQueue> line =
        passwords ? passwords->moveLine() : SerialQueue::create();
    co_await SerialQueue::turn(line);
    // Held in an optional so the turn can end before the function does; an early co_return or an
    // exception ends it as well.
    std::optional<SerialQueue::Release> turn;
    turn.emplace(line);
    if (!self || m_host.disposed())
        co_return;
    if (m_host.hasActiveWorkspaceRuns()) {
        m_host.showMessage(activeRunsTransferRefusal().in(m_host.localizations()));
        co_return;
    }
    const bool initialize = request.mode == WorkspaceBackupImportMode::initialize;
    // Taken after the turn begins, so the merge starts from a catalog that already shows the
    // outcome of any password move that was waiting ahead.
    const WorkspaceCatalogSnapshot current = m_host.currentCatalogSnapshot();
    WorkspaceCatalogSnapshot next = request.payload.catalog;
    // The passwords the import leaves behind, each store and reference once, and the accounts
    // whose passwords stay behind although the accounts stay.
    PasswordsLeftBehind leftBehind;
    if (!initialize) {
        // A merge of catalogs at the backup's limits takes a while; the window keeps drawing.
        auto merge = [current, incoming = request.payload.catalog] {
            WorkspaceCatalogSnapshot merged = mergeWorkspaceBackupCatalogs(current, incoming);
            PasswordsLeftBehind moved = forgetPasswordsOnAnotherSite(current, merged);
            return std::make_pair(std::move(merged), std::move(moved));
        };
        std::tie(next, leftBehind) = co_await runOffThread(std::move(merge));
        if (!self || m_host.disposed())
            co_return;
        if (m_host.hasActiveWorkspaceRuns()) {
            m_host.showMessage(activeRunsTransferRefusal().in(m_host.localizations()));
            co_return;
        }
    } else {
        // Initializing replaces the whole catalog, so every non-empty reference of the current
        // accounts is a candidate for deletion. No names are collected, because the accounts do
        // not stay on as accounts without a password.
        for (const WorkspaceProject &project : current.projects) {
            const PasswordStorageMode storage = storageIn(current, project);
            for (const WorkspaceAccount &account : project.accounts()) {
                if (!account.secretRef || account.secretRef->isEmpty())
                    continue;
                leftBehind.add(storage, *account.secretRef);
            }
        }
    }

    try {
        // Coroutine arguments are named values: g++ 12 destroys some temporaries twice.
        std::optional<WorkspaceCatalogSnapshot> recovery;
        // Only a full replacement hands over the current catalog as a recovery copy; a merge
        // passes an empty optional.
        if (initialize)
            recovery = current;
        WorkspaceCatalogSnapshot written = next;
        // The files are written before the catalog in memory changes. On failure the handler can
        // simply report and leave, with nothing to undo.
        co_await m_host.writeCatalogFiles(std::move(recovery), std::move(written));
    } catch (...) {
        if (self && !m_host.disposed())
            m_host.showMessage(workspaceBackupErrorText(WorkspaceBackupError::operationFailed)
                                   .in(m_host.localizations()));
        co_return;
    }
    // The saved catalog counts on none of these passwords: they go even if the window closes.
    const bool present = self && !m_host.disposed();
    if (present)
        m_host.adoptCatalog(next);
    // References the new catalog still uses are spared in whatever store they were listed: with a
    // and b left behind and b still configured, only a is deleted.
    const QSet<QString> stillConfigured = configuredReferences(next.projects);
    for (const auto &[storage, reference] : std::as_const(leftBehind.credentials)) {
        if (passwords && !stillConfigured.contains(reference))
            co_await passwords->deletePasswordAndStaleCopy(storage, reference);
    }
    // The turn ends once the last password is gone, so the queue is not blocked while the user is
    // asked for a storage choice below.
    turn.reset();
    if (!present || !self || m_host.disposed())
        co_return;
    if (initialize) {
        // A full restore also brings back the interface language. The backup's locale is mapped to
        // a supported language first, and the host is told only if that differs from the present
        // one.
        const AppLanguage restored = supportedLanguageFor(QLocale(request.payload.locale));
        if (restored != m_host.language())
            m_host.setLanguage(restored);
    }
    m_host.showMessage(backupImportCompleteNotice(request.payload.preview(), leftBehind.names)
                           .in(m_host.localizations()));
    // A restored catalog may name no global password store; the user is then asked at once rather
    // than at the next import.
    if (initialize && !next.defaultPasswordStorage)
        co_await m_host.ensurePasswordStorageChoice();
}

// --- templates -----------------------------------------------------------------------------------

QCoro::Task<bool> TransfersController::confirmOtherProject(TemplateImportKind kind,
                                                           QString fileProjectId,
                                                           QString fileProjectName) {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project || fileProjectId == project->id())
        co_return true;
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return false;
    // A file without a project name is shown by its id, so the question always has something to
    // put beside the name of the current project.
    CrossProjectImportRequest request{
        kind, fileProjectName.isEmpty() ? fileProjectId : fileProjectName, project->name()};
    co_return co_await dialogs->confirmCrossProjectImport(std::move(request));
}

QCoro::Task<void> TransfersController::showAccountTemplateDialog() {
    QPointer<TransfersController> self(this);
    if (m_host.disposed() || !m_host.currentProject())
        co_return;
    // Asked before the import dialog opens, because an import may write passwords and needs to
    // know their store by then.
    const bool chosen = co_await m_host.ensurePasswordStorageChoice();
    if (!self || m_host.disposed())
        co_return;
    if (!chosen) {
        m_host.showMessage(m_host.localizations().translate(
            "TransfersController",
            "Choose a password storage method before saving account passwords."));
        co_return;
    }
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (!dialogs)
        co_return;
    TemplateImportDialogRequest request = templateDialogRequest(TemplateImportKind::accounts);
    const std::optional<TemplateImportSummary> summary =
        co_await dialogs->showTemplateImportDialog(std::move(request));
    // An empty summary means nothing was imported, for example because the user cancelled, so no
    // notice is shown.
    if (!self || m_host.disposed() || !summary)
        co_return;
    m_host.showMessage(templateImportSummaryNotice(*summary).in(m_host.localizations()));
}

TemplateImportDialogRequest TransfersController::templateDialogRequest(TemplateImportKind kind) {
    // The dialog calls back through a guarded pointer: once the screen is gone, its actions do
    // nothing.
    const QPointer<TransfersController> self(this);
    TemplateImportDialogRequest request;
    request.kind = kind;
    // The actions are plain lambdas that hand the guarded pointer by value to static coroutines,
    // so nothing is read from a closure after a wait.
    request.download = [self, kind] { return downloadFor(self, kind); };
    request.import = [self, kind](TemplateImportMode mode) { return importFor(self, kind, mode); };
    // The dialog can outlive the controller and still need a message; without a host to give the
    // language, the text is made in English.
    request.errorMessage = [self, kind](std::exception_ptr error) {
        return self ? self->templateErrorMessage(error, kind)
                    : templateErrorText(error, kind).in(AppLanguage::english());
    };
    return request;
}

QCoro::Task<std::optional<QString>>
TransfersController::downloadFor(QPointer<TransfersController> self, TemplateImportKind kind) {
    if (!self)
        co_return std::nullopt;
    if (kind == TemplateImportKind::accounts)
        co_return co_await self->downloadAccountTemplate();
    co_return co_await self->downloadScenarioTemplate();
}

// Wraps the two kinds of summary in the one type the dialog knows. Exceptions pass through to the
// dialog, which turns them into text with errorMessage.
QCoro::Task<std::optional<TemplateImportSummary>>
TransfersController::importFor(QPointer<TransfersController> self, TemplateImportKind kind,
                               TemplateImportMode mode) {
    if (!self)
        co_return std::nullopt;
    if (kind == TemplateImportKind::accounts) {
        const std::optional<AccountImportSummary> summary =
            co_await self->importAccountTemplate(mode);
        if (!summary)
            co_return std::nullopt;
        co_return TemplateImportSummary(*summary);
    }
    const std::optional<ScenarioImportSummary> summary =
        co_await self->importScenarioTemplate(mode);
    if (!summary)
        co_return std::nullopt;
    co_return TemplateImportSummary(*summary);
}

// Unlike the account dialog this one asks for no password store first, since importing demo
// templates writes no passwords.
QCoro::Task<void> TransfersController::showScenarioTemplateDialog() {
    QPointer<TransfersController> self(this);
    const std::shared_ptr<WorkspaceDialogs> dialogs = m_host.dialogs();
    if (m_host.disposed() || !m_host.currentProject() || !dialogs)
        co_return;
    TemplateImportDialogRequest request = templateDialogRequest(TemplateImportKind::scenarios);
    const std::optional<TemplateImportSummary> summary =
        co_await dialogs->showTemplateImportDialog(std::move(request));
    if (!self || m_host.disposed() || !summary)
        co_return;
    m_host.showMessage(templateImportSummaryNotice(*summary).in(m_host.localizations()));
}

QCoro::Task<std::optional<QString>> TransfersController::downloadAccountTemplate() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return std::nullopt;
    // The local shared pointer keeps the gateway alive while the file is being saved, even if the
    // controller is destroyed meanwhile.
    const std::shared_ptr<WorkspaceTemplateFileGateway> files = m_files.accountTemplates;
    QString text = WorkspaceAccountTemplateCodec::encode(*project);
    QString name = QString::fromLatin1(kAccountTemplateName);
    co_return co_await files->save(std::move(text), std::move(name));
}

QCoro::Task<std::optional<QString>> TransfersController::downloadScenarioTemplate() {
    const std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return std::nullopt;
    const std::shared_ptr<WorkspaceTemplateFileGateway> files = m_files.scenarioTemplates;
    QString text = WorkspaceScenarioTemplateCodec::encode(*project);
    QString name = QString::fromLatin1(kScenarioTemplateName);
    co_return co_await files->save(std::move(text), std::move(name));
}

// Plans the whole change first, then writes the passwords, swaps the accounts in memory and saves.
// If a later step fails, the earlier ones are undone in the stores and in memory. An empty result
// means the import was cancelled or the screen or project went away; refusals and failures are
// thrown.
QCoro::Task<std::optional<AccountImportSummary>>
TransfersController::importAccountTemplate(TemplateImportMode mode) {
    QPointer<TransfersController> self(this);
    const std::shared_ptr<WorkspaceTemplateFileGateway> files = m_files.accountTemplates;
    const std::optional<WorkspaceTemplateDocument> document = co_await files->open();
    if (!document || !self || m_host.disposed())
        co_return std::nullopt;
    const AccountTemplateImport file = WorkspaceAccountTemplateCodec::decode(document->text);
    if (!co_await confirmOtherProject(TemplateImportKind::accounts, file.projectId,
                                      file.projectName))
        co_return std::nullopt;
    if (!self || m_host.disposed())
        co_return std::nullopt;
    // Passwords are written in a turn of their own: a move of the project's passwords under
    // way finishes first, and the store is the one the catalog names after it.
    const std::shared_ptr<SerialQueue> line =
        m_host.passwords() ? m_host.passwords()->moveLine() : SerialQueue::create();
    co_await SerialQueue::turn(line);
    // Held until the function returns, so undoing the writes and deleting old passwords fall in
    // the same turn as the writes.
    const SerialQueue::Release release(line);
    if (!self || m_host.disposed())
        co_return std::nullopt;
    // Read only now: the file selector, the question and the queue may each have taken a while,
    // and the plan has to start from the accounts as they are.
    std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return std::nullopt;

    if (mode == TemplateImportMode::replaceAll) {
        if (currentProjectRunning())
            throw AccountTemplateOperationException(AccountTemplateOperationError::activeRun);
        QSet<QString> fileIds;
        for (const AccountTemplateEntry &entry : file.entries)
            fileIds.insert(entry.id);
        // A replacement must not leave a demo template pointing at a missing account. If one uses
        // accounts a and b and the file holds only a, the import is refused before anything
        // changes.
        for (const WorkspaceScenario &scenario : project->scenarios()) {
            for (const QString &id : scenario.accountIds()) {
                if (!fileIds.contains(id))
                    throw AccountTemplateOperationException(
                        AccountTemplateOperationError::referencedAccountMissing);
            }
        }
    }

    // Everything of the file is checked and the new accounts are made before any password is
    // written; the catalog changes only once every password is.
    const PasswordStorageMode storage = WorkspacePasswordStorage::effectivePasswordStorage(
        *project, m_host.globalPasswordStorage());
    const std::shared_ptr<WorkspacePasswordStorage> passwords = m_host.passwords();
    const QList<WorkspaceAccount> previous = project->accounts();
    // A merge starts from the present accounts and overwrites or adds to them; a replacement
    // starts empty and takes only what the file lists.
    QList<WorkspaceAccount> accounts =
        mode == TemplateImportMode::merge ? previous : QList<WorkspaceAccount>();
    AccountImportSummary summary;
    QList<PasswordWrite> writes;
    QSet<QString> bringPasswords;
    // With accounts a and b and a file listing b and c, a merge gives a, b, c with one updated and
    // one added. A replacement gives b, c with the same counts, and a is counted as removed
    // further down.
    for (const AccountTemplateEntry &entry : file.entries) {
        std::optional<WorkspaceAccount> existing = project->accountById(entry.id);
        const WorkspaceAccount account = entry.toWorkspaceAccount(existing, project->id());
        // Writes are only collected here. A filled password needs both a store and a reference to
        // go under; if either is missing the import stops while nothing has been written.
        if (entry.hasFilledPassword()) {
            if (!passwords || !account.secretRef)
                throw AccountTemplateOperationException(AccountTemplateOperationError::keychain);
            writes.append({*account.secretRef, entry.password});
            bringPasswords.insert(entry.id);
            ++summary.passwordsSaved;
        }
        const auto place =
            std::find_if(accounts.begin(), accounts.end(),
                         [&](const WorkspaceAccount &a) { return a.id == entry.id; });
        if (mode == TemplateImportMode::merge && place != accounts.end()) {
            *place = account;
            ++summary.updated;
        } else {
            accounts.append(account);
            ++(existing ? summary.updated : summary.added);
        }
    }
    QList<WorkspaceAccount> removed;
    if (mode == TemplateImportMode::replaceAll) {
        QSet<QString> kept;
        for (const AccountTemplateEntry &entry : file.entries)
            kept.insert(entry.id);
        for (const WorkspaceAccount &account : previous) {
            if (!kept.contains(account.id))
                removed.append(account);
        }
    }
    summary.removed = removed.size();

    // A stored password stays with the sites it was given for: an account that now signs in on
    // another site keeps it only when the file brings a password of its own.
    QSet<QString> moved;
    // The project is compared with a copy carrying the planned accounts, so sites are judged by
    // the outcome of the import, before the real project is touched.
    for (const QString &id :
         accountsOnAnotherSite(*project, project->copyWith({.accounts = accounts}))) {
        if (!bringPasswords.contains(id))
            moved.insert(id);
    }
    QStringList forgotten;
    for (WorkspaceAccount &account : accounts) {
        if (!moved.contains(account.id))
            continue;
        account.credentialConfigured = false;
        summary.movedToAnotherSite.append(displayNameOf(account));
        // The reference to delete is the one the account had before the import, since the old
        // password was stored under it.
        const std::optional<WorkspaceAccount> before = project->accountById(account.id);
        if (before && before->secretRef)
            forgotten.append(*before->secretRef);
    }

    // Stays empty when the file brought no passwords, and the undo steps below then skip the
    // stores. Otherwise it holds what the writes replaced.
    std::optional<QList<ReplacedPassword>> replaced;
    if (!writes.isEmpty()) {
        // The store exists here: an entry gets into the list only after the loop has checked for
        // it. An empty result means the passwords could not be written, and the catalog is still
        // unchanged.
        replaced = co_await passwords->writePasswordsTogether(storage, writes);
        if (!replaced)
            throw AccountTemplateOperationException(AccountTemplateOperationError::keychain);
    }
    // The project as it is now: only its accounts change.
    const QString projectId = project->id();
    // Looked up by id, because the user may have switched to another project during the write, and
    // the accounts belong to the one the plan was made for.
    if (self && !m_host.disposed())
        project = projectIn(m_host, projectId);
    // The controller is checked again because, if it is gone, project still holds its older value.
    // The passwords just written are then put back, as no catalog will be saved that counts on
    // them.
    if (!self || m_host.disposed() || !project) {
        if (replaced)
            co_await passwords->putBackPasswords(storage, *replaced);
        co_return std::nullopt;
    }
    // Accounts and selection are noted right before the change, so a failed save can restore
    // exactly these.
    const QList<WorkspaceAccount> accountsBefore = project->accounts();
    const QString selectedBefore = m_host.selectedAccountId();
    const QSet<QString> checkedBefore = m_host.checkedAccountIds();
    const WorkspaceProject updated = project->copyWith({.accounts = accounts});
    m_host.replaceProject(updated);
    QSet<QString> checked;
    // Checked accounts that the import removed drop out of the selection, so it holds no ids the
    // project lacks.
    for (const QString &id : checkedBefore) {
        if (updated.accountById(id))
            checked.insert(id);
    }
    m_host.setAccountSelection(file.entries.isEmpty() ? QString() : file.entries.last().id,
                               checked);
    // C++ does not allow co_await inside a catch handler, so the exception is carried out of it
    // and the undo, which has to wait, runs afterwards.
    std::exception_ptr failure;
    try {
        co_await m_host.save();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The catalog on disk names what it did before: the accounts and the passwords go back.
        if (self && !m_host.disposed()) {
            // The project is looked up once more and only its accounts are reset, so other changes
            // made to it during the save survive the undo.
            if (const std::optional<WorkspaceProject> latest = projectIn(m_host, projectId)) {
                m_host.replaceProject(latest->copyWith({.accounts = accountsBefore}));
                m_host.setAccountSelection(selectedBefore, checkedBefore);
            }
        }
        // Outside the check for the screen on purpose: the stores must match the catalog on disk
        // even when the window has closed.
        if (replaced)
            co_await passwords->putBackPasswords(storage, *replaced);
        std::rethrow_exception(failure);
    }
    // The saved catalog counts on none of these passwords any more (unless an account of the
    // file was given the same reference).
    for (const WorkspaceAccount &account : removed) {
        if (account.secretRef)
            forgotten.append(*account.secretRef);
    }
    const QSet<QString> stillConfigured = configuredReferences({updated});
    for (const QString &reference : std::as_const(forgotten)) {
        if (passwords && !stillConfigured.contains(reference))
            co_await passwords->deletePasswordAndStaleCopy(storage, reference);
    }
    co_return summary;
}

// Changes only demo templates and run names, so it needs neither a password turn nor a store. The
// running check comes before the file selector opens, which spares the user choosing a file that
// would be refused.
QCoro::Task<std::optional<ScenarioImportSummary>>
TransfersController::importScenarioTemplate(TemplateImportMode mode) {
    QPointer<TransfersController> self(this);
    if (currentProjectRunning())
        throw ScenarioTemplateOperationException(ScenarioTemplateOperationError::activeRun);
    const std::shared_ptr<WorkspaceTemplateFileGateway> files = m_files.scenarioTemplates;
    const std::optional<WorkspaceTemplateDocument> document = co_await files->open();
    if (!document || !self || m_host.disposed())
        co_return std::nullopt;
    std::optional<WorkspaceProject> project = m_host.currentProject();
    if (!project)
        co_return std::nullopt;
    // Decoding takes the current project as well as the text, which is why the project is fetched
    // before the question about another project is asked.
    const ScenarioTemplateImport file =
        WorkspaceScenarioTemplateCodec::decode(document->text, *project);
    if (!co_await confirmOtherProject(TemplateImportKind::scenarios, file.projectId,
                                      file.projectName))
        co_return std::nullopt;
    if (!self || m_host.disposed())
        co_return std::nullopt;
    // Fetched again because the question may have stayed open for a while; the lists below must
    // come from the project as it is now.
    project = m_host.currentProject();
    if (!project)
        co_return std::nullopt;

    const QList<WorkspaceScenario> previous = project->scenarios();
    QSet<QString> previousIds;
    // Names are noted before the import replaces or renames templates, for the runs further down.
    // For a repeated id the first name counts.
    QHash<QString, QString> previousNames;
    for (const WorkspaceScenario &scenario : previous) {
        previousIds.insert(scenario.id);
        if (!previousNames.contains(scenario.id))
            previousNames.insert(scenario.id, scenario.name);
    }
    QList<WorkspaceScenario> scenarios =
        mode == TemplateImportMode::merge ? previous : QList<WorkspaceScenario>();
    ScenarioImportSummary summary;
    QSet<QString> importedIds;
    for (const WorkspaceScenario &scenario : file.scenarios) {
        importedIds.insert(scenario.id);
        const auto place =
            std::find_if(scenarios.begin(), scenarios.end(),
                         [&](const WorkspaceScenario &s) { return s.id == scenario.id; });
        if (mode == TemplateImportMode::merge && place != scenarios.end())
            *place = scenario;
        else
            scenarios.append(scenario);
        // Counted against the templates before the import, not the list being built: with s1 and
        // s2 present and a file of s2 and s3, one is updated and one added in either mode. A
        // replacement also counts s1 as removed.
        ++(previousIds.contains(scenario.id) ? summary.updated : summary.added);
    }
    if (mode == TemplateImportMode::replaceAll) {
        for (const WorkspaceScenario &scenario : previous)
            summary.removed += importedIds.contains(scenario.id) ? 0 : 1;
    }

    // Runs of templates that go keep the name they were launched under.
    QList<WorkspaceRunInstance> runs = m_host.currentRuns();
    // Only runs with a blank name are filled in, so a name recorded at launch is never
    // overwritten. This happens in a merge too, where the file may rename a template that has
    // runs.
    for (WorkspaceRunInstance &run : runs) {
        if ((!run.scenarioName || run.scenarioName->trimmed().isEmpty()) &&
            previousNames.contains(run.scenarioId))
            run.scenarioName = previousNames.value(run.scenarioId);
    }
    m_host.replaceCurrentRuns(runs);
    const WorkspaceProject updated = project->copyWith({.scenarios = scenarios});
    m_host.replaceProject(updated);
    // Selects the last imported template. An empty file falls back to the first one in the
    // resulting list, and to no selection when that list is empty, as after replacing everything
    // with an empty file.
    const QString selected = !file.scenarios.isEmpty() ? file.scenarios.last().id
                             : !scenarios.isEmpty()    ? scenarios.first().id
                                                       : QString();
    QSet<QString> checked;
    for (const QString &id : m_host.checkedScenarioIds()) {
        if (updated.scenarioById(id))
            checked.insert(id);
    }
    m_host.setScenarioSelection(selected, checked);
    co_await m_host.save();
    co_return summary;
}

} // namespace vantrel
