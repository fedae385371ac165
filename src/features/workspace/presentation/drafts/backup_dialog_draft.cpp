/*
 * Drives the backup dialog as a small state machine: export on one tab, and choose, unlock, then
 * import on the other. triggerPrimary() picks the step from the tab and from whether a payload is
 * unlocked. The slow steps are coroutines that set m_busy, wait, and then write their outcome
 * back. While m_busy is set the setters and the primary button do nothing, so the input cannot
 * change under a running step. After each wait the code checks that the draft still exists before
 * touching a member. A finished export or import sets m_result before it emits finishRequested().
 */
#include "backup_dialog_draft.h"

#include "features/workspace/presentation/texts/run_display_texts.h"
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "features/workspace/presentation/texts/transfer_texts.h"
#include "platform/off_thread.h"

#include <QVariantMap>

namespace vantrel {

WorkspaceBackupDialogDraft::WorkspaceBackupDialogDraft(BackupDialogRequest request, L10n *l10n,
                                                       QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request))
    , m_today([] { return QDate::currentDate(); }) {
    // The text properties notify through stateChanged, so a change of the texts has to be passed
    // on for the view to read them again.
    connect(this, &FormDraft::textsChanged, this, &WorkspaceBackupDialogDraft::stateChanged);
}

QString WorkspaceBackupDialogDraft::documentName() const {
    return m_document ? m_document->fileName : QString();
}

QString WorkspaceBackupDialogDraft::documentStatus() const {
    if (!m_document)
        return {};
    const QString size = formatFileSize(m_document->bytes.size());
    return l10n().translate("BackupDialogDraft", "Selected · %1").arg(size);
}

QString WorkspaceBackupDialogDraft::chooserLabel() const {
    return m_document ? l10n().translate("BackupDialogDraft", "Choose another")
                      : l10n().translate("BackupDialogDraft", "Choose .vntrel file");
}

QString WorkspaceBackupDialogDraft::recognizedText() const {
    if (!m_envelope)
        return {};
    return backupRecognizedText(m_envelope->appVersion, formatBackupDateTime(m_envelope->createdAt))
        .in(language());
}

QString WorkspaceBackupDialogDraft::errorText() const {
    // A failed unlock can set both m_refusal and m_error; the refusal is the more exact text and
    // wins.
    if (m_refusal)
        return m_refusal->in(language());
    return m_error ? workspaceBackupErrorText(*m_error).in(language()) : QString();
}

QString WorkspaceBackupDialogDraft::busyText() const {
    // Tested before the tab, because an import is applied on the Import tab and would otherwise
    // show the unlocking text.
    if (m_applying)
        return l10n().translate("BackupDialogDraft", "Importing…");
    return m_tab == Tab::Export ? l10n().translate("BackupDialogDraft", "Encrypting backup…")
                                : l10n().translate("BackupDialogDraft", "Unlocking archive…");
}

QString WorkspaceBackupDialogDraft::primaryLabel() const {
    if (m_tab == Tab::Export)
        return l10n().translate("BackupDialogDraft", "Export encrypted backup");
    if (!m_payload)
        return l10n().translate("BackupDialogDraft", "Unlock & preview");
    return mergeMode() ? l10n().translate("BackupDialogDraft", "Import & merge")
                       : l10n().translate("BackupDialogDraft", "Import & initialize");
}

// The length is QString::size(), which counts UTF-16 units, so a character outside the basic plane
// counts as two.
bool WorkspaceBackupDialogDraft::exportReady() const {
    return !m_request.runsActive && m_passphrase.size() >= kBackupMinPassphraseLength &&
           m_repeat == m_passphrase;
}

bool WorkspaceBackupDialogDraft::unlockReady() const {
    return m_document.has_value() && m_passphrase.size() >= kBackupMinPassphraseLength;
}

// Merging needs no confirmation, initializing does. Active runs block the import but not the
// unlocking before it.
bool WorkspaceBackupDialogDraft::importReady() const {
    return m_payload.has_value() && !m_request.runsActive && (mergeMode() || m_initializeConfirmed);
}

bool WorkspaceBackupDialogDraft::primaryEnabled() const {
    if (m_busy)
        return false;
    if (m_tab == Tab::Export)
        return exportReady();
    return m_payload ? importReady() : unlockReady();
}

QString WorkspaceBackupDialogDraft::footerStatus() const {
    if (m_tab == Tab::Export)
        return suggestedName();
    return m_payload ? l10n().translate("BackupDialogDraft",
                                        "Archive integrity verified · Version compatible")
                     : QString();
}

QVariantList WorkspaceBackupDialogDraft::previewRows(const WorkspaceBackupPreview &preview) const {
    QVariantList rows;
    for (const BackupPreviewRow &row : backupPreviewRows(preview)) {
        // hasValue lets the view tell a row without a value from one whose value is an empty text.
        rows.append(QVariantMap{{QStringLiteral("label"), row.label.in(language())},
                                {QStringLiteral("value"),
                                 row.value ? row.value->in(language()) : QString()},
                                {QStringLiteral("hasValue"), row.value.has_value()}});
    }
    return rows;
}

QVariantList WorkspaceBackupDialogDraft::exportPreview() const {
    // Sanitising keeps every project, environment, account and template, so the counts are
    // the catalog's; read on every change of the dialog, they are not worth a payload.
    WorkspaceBackupPreview preview;
    // Projects are counted directly and the rest is summed over them: two projects with 3 and 2
    // environments give 2 projects and 5 environments.
    preview.projectCount = m_request.catalog.projects.size();
    for (const WorkspaceProject &project : m_request.catalog.projects) {
        preview.environmentCount += project.environments().size();
        preview.accountCount += project.accounts().size();
        preview.scenarioCount += project.scenarios().size();
    }
    return previewRows(preview);
}

QVariantList WorkspaceBackupDialogDraft::importPreview() const {
    return m_payload ? previewRows(m_payload->preview()) : QVariantList();
}

QString WorkspaceBackupDialogDraft::suggestedName() const {
    return suggestedBackupName(m_purpose, m_today());
}

WorkspaceBackupPayload WorkspaceBackupDialogDraft::exportPayload() const {
    return WorkspaceBackupPayload::create(m_request.catalog, m_request.locale, m_purpose);
}

// Choosing the current tab again also clears the passphrases. They are cleared directly and not
// through setPassphrase(), which would drop the unlocked payload on the Import tab.
void WorkspaceBackupDialogDraft::selectTab(Tab tab) {
    if (m_busy)
        return;
    // Passwords never carry over between tabs; a chosen file and an unlocked backup do.
    m_tab = tab;
    m_error.reset();
    m_refusal.reset();
    m_passphrase.clear();
    m_repeat.clear();
    m_passphraseShown = false;
    m_repeatShown = false;
    emit stateChanged();
}

void WorkspaceBackupDialogDraft::selectTeamPurpose(bool team) {
    if (m_busy)
        return;
    m_purpose = team ? WorkspaceBackupPurpose::team : WorkspaceBackupPurpose::personal;
    emit stateChanged();
}

void WorkspaceBackupDialogDraft::selectMergeMode(bool merge) {
    if (m_busy)
        return;
    m_importMode = merge ? WorkspaceBackupImportMode::merge : WorkspaceBackupImportMode::initialize;
    // The confirmation is withdrawn on every choice of mode, even the same one, so it has to be
    // given again before initializing.
    m_initializeConfirmed = false;
    emit stateChanged();
}

void WorkspaceBackupDialogDraft::setPassphrase(const QString &text) {
    // Writing back the same text must stop here, or it would discard an unlocked payload.
    if (m_busy || text == m_passphrase)
        return;
    m_passphrase = text;
    if (m_tab == Tab::Import) {
        // A different passphrase is a new unlock: what the old one opened goes.
        m_payload.reset();
        m_initializeConfirmed = false;
        m_error.reset();
    }
    emit stateChanged();
}

void WorkspaceBackupDialogDraft::setRepeat(const QString &text) {
    if (m_busy || text == m_repeat)
        return;
    m_repeat = text;
    emit stateChanged();
}

void WorkspaceBackupDialogDraft::togglePassphraseShown() {
    if (m_busy)
        return;
    m_passphraseShown = !m_passphraseShown;
    emit stateChanged();
}

void WorkspaceBackupDialogDraft::toggleRepeatShown() {
    if (m_busy)
        return;
    m_repeatShown = !m_repeatShown;
    emit stateChanged();
}

void WorkspaceBackupDialogDraft::setInitializeConfirmed(bool confirmed) {
    if (m_busy || confirmed == m_initializeConfirmed)
        return;
    m_initializeConfirmed = confirmed;
    emit stateChanged();
}

// The state is tested again here, so a call that does not come from an enabled button has no
// effect. The returned tasks may be dropped: a QCoro task starts at once and runs on without its
// handle.
void WorkspaceBackupDialogDraft::triggerPrimary() {
    if (!primaryEnabled())
        return;
    if (m_tab == Tab::Export)
        exportBackup();
    else if (m_payload)
        import();
    else
        unlock();
}

void WorkspaceBackupDialogDraft::chooseFile() {
    if (!m_busy)
        chooseBackupFile();
}

// Emits on every call, so fields changed just before it reach the view with the same signal.
void WorkspaceBackupDialogDraft::setBusy(bool busy) {
    m_busy = busy;
    emit stateChanged();
}

// Clears the refusal too, so a caller with a refusal must set it after this call. It emits nothing
// itself.
void WorkspaceBackupDialogDraft::setError(std::optional<WorkspaceBackupError> error) {
    m_error = error;
    m_refusal.reset();
}

QCoro::Task<void> WorkspaceBackupDialogDraft::exportBackup() {
    if (m_busy || m_tab != Tab::Export || !exportReady())
        co_return;
    // The draft can be destroyed during a wait; the QPointer then becomes null.
    QPointer<WorkspaceBackupDialogDraft> self(this);
    setError(std::nullopt);
    setBusy(true);
    // The payload is made and encrypted on a worker; the dialog keeps drawing meanwhile.
    const WorkspaceBackupCodec codec = m_request.codec;
    // Everything the worker needs is captured by copy, so it never reads the draft from another
    // thread.
    auto work = [codec, catalog = m_request.catalog, locale = m_request.locale,
                 purpose = m_purpose, passphrase = m_passphrase] {
        return codec.encryptNow(WorkspaceBackupPayload::create(catalog, locale, purpose),
                                passphrase);
    };
    // The shared pointer keeps the gateway alive through the wait, and the name is fixed before
    // it, so a change of date meanwhile does not alter it.
    const std::shared_ptr<WorkspaceBackupFileGateway> files = m_request.files;
    const QString name = suggestedName();
    std::optional<WorkspaceBackupError> failure;
    std::optional<TranslatableText> refusal;
    std::optional<QString> path;
    try {
        QByteArray bytes = co_await runOffThread(std::move(work));
        // If the dialog went away during the encryption, nothing is saved.
        if (!self)
            co_return;
        path = co_await files->save(std::move(bytes), name);
    } catch (const WorkspaceBackupExportRefused &refused) {
        // The backup would not open again: the record that breaks a rule is named.
        refusal = workspaceBackupExportRefusedText(refused.fault());
    } catch (const WorkspaceBackupException &error) {
        failure = error.error();
    } catch (...) {
        failure = WorkspaceBackupError::operationFailed;
    }
    if (!self)
        co_return;
    if (refusal) {
        // m_error stays empty for a refused export; only the refusal text is shown.
        setError(std::nullopt);
        m_refusal = refusal;
    } else if (failure) {
        setError(failure);
    } else if (path) {
        // The result is set and the busy flag lowered before the signal, so its handler finds a
        // finished draft. Returning right after means no member is touched should the handler
        // delete the draft. Without a path, a failure or a refusal, the dialog just becomes usable
        // again.
        m_result = WorkspaceBackupDialogResult(*path);
        m_busy = false;
        emit finishRequested();
        co_return;
    }
    setBusy(false);
}

QCoro::Task<void> WorkspaceBackupDialogDraft::chooseBackupFile() {
    if (m_busy)
        co_return;
    QPointer<WorkspaceBackupDialogDraft> self(this);
    setError(std::nullopt);
    setBusy(true);
    const std::shared_ptr<WorkspaceBackupFileGateway> files = m_request.files;
    const WorkspaceBackupCodec codec = m_request.codec;
    std::optional<WorkspaceBackupError> failure;
    std::optional<WorkspaceBackupDocument> document;
    WorkspaceBackupEnvelopeInfo info;
    try {
        document = co_await files->open();
        // No document means nothing was chosen: the inspection is skipped and the earlier file,
        // payload and passphrase stay.
        if (document) {
            const QByteArray bytes = document->bytes;
            auto inspect = [codec, bytes] { return codec.inspect(bytes); };
            info = co_await runOffThread(std::move(inspect));
        }
    } catch (const WorkspaceBackupException &error) {
        failure = error.error();
    } catch (...) {
        failure = WorkspaceBackupError::operationFailed;
    }
    if (!self)
        co_return;
    if (failure) {
        // The file chosen before, if any, stays.
        setError(failure);
    } else if (document) {
        // The file and its envelope are replaced together, and only after the inspection
        // succeeded, so the recognized text describes the file shown. The payload and passphrase
        // belonged to the former file and go.
        m_document = std::move(document);
        m_envelope = info;
        m_payload.reset();
        m_initializeConfirmed = false;
        m_passphrase.clear();
        m_passphraseShown = false;
    }
    setBusy(false);
}

QCoro::Task<void> WorkspaceBackupDialogDraft::unlock() {
    if (m_busy || m_tab != Tab::Import || !unlockReady())
        co_return;
    QPointer<WorkspaceBackupDialogDraft> self(this);
    setError(std::nullopt);
    setBusy(true);
    const WorkspaceBackupCodec codec = m_request.codec;
    std::optional<WorkspaceBackupError> failure;
    std::optional<TranslatableText> refusal;
    std::optional<WorkspaceBackupPayload> payload;
    try {
        // unlockReady() has ensured that a document is there. Copies are handed over, so the file
        // stays available for another try.
        QByteArray bytes = m_document->bytes;
        QString passphrase = m_passphrase;
        payload = co_await codec.decrypt(std::move(bytes), std::move(passphrase));
    } catch (const WorkspaceBackupPayloadRefused &refused) {
        failure = refused.error();
        refusal = workspaceBackupRestoreRefusedText(refused.fault());
    } catch (const WorkspaceBackupException &error) {
        failure = error.error();
    } catch (...) {
        // An unknown exception counts as a wrong password or altered file here, while export and
        // file choice report a failed operation.
        failure = WorkspaceBackupError::invalidPasswordOrTampered;
    }
    if (!self)
        co_return;
    if (failure) {
        // Every handler above sets a failure, so the other branch has a payload. The refusal
        // follows setError(), which would clear it.
        setError(failure);
        m_refusal = refusal;
    } else {
        m_payload = std::move(payload);
        m_initializeConfirmed = false;
    }
    setBusy(false);
}

void WorkspaceBackupDialogDraft::import() {
    if (m_busy || m_tab != Tab::Import || !importReady())
        return;
    // importReady() guarantees the payload. It is copied, so the preview keeps its rows while the
    // import is applied.
    WorkspaceBackupImportRequest request{*m_payload, m_importMode};
    // Without an apply function the request itself is the result, and the dialog finishes at once.
    if (!m_request.apply) {
        m_result = WorkspaceBackupDialogResult(std::move(request));
        emit finishRequested();
        return;
    }
    // The coroutine has already started and outlives this handle.
    QCoro::Task<void> applying = applyThenFinish(std::move(request));
    Q_UNUSED(applying);
}

// The request is taken by value so that the coroutine owns it across the wait.
QCoro::Task<void> WorkspaceBackupDialogDraft::applyThenFinish(WorkspaceBackupImportRequest request) {
    QPointer<WorkspaceBackupDialogDraft> self(this);
    // Set before setBusy(), whose signal makes the view read busyText().
    m_applying = true;
    setBusy(true);
    // The apply function reports its own failures; the dialog only waits for it.
    const std::function<QCoro::Task<void>(WorkspaceBackupImportRequest)> apply = m_request.apply;
    // One copy is moved into the apply function, the other becomes the result.
    WorkspaceBackupImportRequest applied = request;
    try {
        co_await apply(std::move(applied));
    } catch (...) {
    }
    if (!self)
        co_return;
    // Reached after an exception as well, so the dialog finishes with the request as its result
    // either way.
    m_result = WorkspaceBackupDialogResult(std::move(request));
    m_busy = false;
    m_applying = false;
    emit finishRequested();
}

} // namespace vantrel
