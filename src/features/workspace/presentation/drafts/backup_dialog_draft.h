#pragma once

// The view model of the backup dialog: the export of the current catalog as an encrypted file,
// and the choice, unlocking and preview of a backup file that the screen then applies. The
// dialog itself never changes the workspace; key derivation, encryption, JSON work and file
// access run off the interface thread while the dialog shows it is busy.

#include "dialog_requests.h"
#include "form_draft.h"

#include <QDate>
#include <QPointer>
#include <QVariantList>

#include <functional>
#include <optional>

namespace vantrel {

class WorkspaceBackupDialogDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(Tab tab READ tab NOTIFY stateChanged)
    Q_PROPERTY(bool teamPurpose READ teamPurpose NOTIFY stateChanged)
    Q_PROPERTY(bool mergeMode READ mergeMode NOTIFY stateChanged)
    Q_PROPERTY(QString passphrase READ passphrase NOTIFY stateChanged)
    Q_PROPERTY(QString repeat READ repeat NOTIFY stateChanged)
    Q_PROPERTY(bool passphraseShown READ passphraseShown NOTIFY stateChanged)
    Q_PROPERTY(bool repeatShown READ repeatShown NOTIFY stateChanged)
    Q_PROPERTY(bool hasDocument READ hasDocument NOTIFY stateChanged)
    Q_PROPERTY(QString documentName READ documentName NOTIFY stateChanged)
    Q_PROPERTY(QString documentStatus READ documentStatus NOTIFY stateChanged)
    Q_PROPERTY(QString chooserLabel READ chooserLabel NOTIFY stateChanged)
    Q_PROPERTY(QString recognizedText READ recognizedText NOTIFY stateChanged)
    Q_PROPERTY(bool unlocked READ unlocked NOTIFY stateChanged)
    Q_PROPERTY(bool initializeConfirmed READ initializeConfirmed NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool runsActive READ runsActive CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString busyText READ busyText NOTIFY stateChanged)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY stateChanged)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString footerStatus READ footerStatus NOTIFY stateChanged)
    Q_PROPERTY(bool footerVerified READ footerVerified NOTIFY stateChanged)
    // Rows of {label, value, hasValue}: what an export holds, and what the unlocked backup holds.
    Q_PROPERTY(QVariantList exportPreview READ exportPreview NOTIFY stateChanged)
    Q_PROPERTY(QVariantList importPreview READ importPreview NOTIFY stateChanged)

public:
    enum class Tab { Export, Import };
    Q_ENUM(Tab)

    WorkspaceBackupDialogDraft(BackupDialogRequest request, L10n *l10n, QObject *parent = nullptr);

    Tab tab() const { return m_tab; }
    WorkspaceBackupPurpose purpose() const { return m_purpose; }
    bool teamPurpose() const { return m_purpose == WorkspaceBackupPurpose::team; }
    WorkspaceBackupImportMode importMode() const { return m_importMode; }
    bool mergeMode() const { return m_importMode == WorkspaceBackupImportMode::merge; }
    const QString &passphrase() const { return m_passphrase; }
    const QString &repeat() const { return m_repeat; }
    bool passphraseShown() const { return m_passphraseShown; }
    bool repeatShown() const { return m_repeatShown; }
    bool hasDocument() const { return m_document.has_value(); }
    QString documentName() const;
    QString documentStatus() const;
    QString chooserLabel() const;
    QString recognizedText() const;
    bool unlocked() const { return m_payload.has_value(); }
    bool initializeConfirmed() const { return m_initializeConfirmed; }
    QString errorText() const;
    std::optional<WorkspaceBackupError> error() const { return m_error; }
    bool runsActive() const { return m_request.runsActive; }
    bool busy() const { return m_busy; }
    QString busyText() const;
    QString primaryLabel() const;
    bool primaryEnabled() const;
    bool exportReady() const;
    bool unlockReady() const;
    bool importReady() const;
    QString footerStatus() const;
    bool footerVerified() const { return m_tab == Tab::Import && unlocked(); }
    QVariantList exportPreview() const;
    QVariantList importPreview() const;
    // The name offered in the save dialog, with today's date.
    QString suggestedName() const;
    // A fresh payload of the catalog for the chosen purpose.
    WorkspaceBackupPayload exportPayload() const;
    const std::optional<WorkspaceBackupDialogResult> &result() const { return m_result; }

    Q_INVOKABLE void selectTab(Tab tab);
    Q_INVOKABLE void selectTeamPurpose(bool team);
    Q_INVOKABLE void selectMergeMode(bool merge);
    Q_INVOKABLE void setPassphrase(const QString &text);
    Q_INVOKABLE void setRepeat(const QString &text);
    Q_INVOKABLE void togglePassphraseShown();
    Q_INVOKABLE void toggleRepeatShown();
    Q_INVOKABLE void setInitializeConfirmed(bool confirmed);
    // The primary button: export, unlock or import, whichever the tab and state call for.
    Q_INVOKABLE void triggerPrimary();
    Q_INVOKABLE void chooseFile();

    QCoro::Task<void> exportBackup();
    QCoro::Task<void> chooseBackupFile();
    QCoro::Task<void> unlock();
    // Imports the unlocked backup: applied while the dialog stays busy when the request can
    // apply it, and the dialog then closes with the import as its result.
    void import();

    // For tests: the date of the suggested name.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

signals:
    void stateChanged();
    // The dialog may close accepted: the result is set.
    void finishRequested();

private:
    void setBusy(bool busy);
    QCoro::Task<void> applyThenFinish(WorkspaceBackupImportRequest request);
    void setError(std::optional<WorkspaceBackupError> error);
    QVariantList previewRows(const WorkspaceBackupPreview &preview) const;

    BackupDialogRequest m_request;
    Tab m_tab = Tab::Export;
    WorkspaceBackupPurpose m_purpose = WorkspaceBackupPurpose::personal;
    WorkspaceBackupImportMode m_importMode = WorkspaceBackupImportMode::initialize;
    QString m_passphrase;
    QString m_repeat;
    bool m_passphraseShown = false;
    bool m_repeatShown = false;
    std::optional<WorkspaceBackupDocument> m_document;
    std::optional<WorkspaceBackupEnvelopeInfo> m_envelope;
    std::optional<WorkspaceBackupPayload> m_payload;
    bool m_initializeConfirmed = false;
    std::optional<WorkspaceBackupError> m_error;
    // An export refused by the backup's own rules names the record; shown instead of m_error.
    std::optional<TranslatableText> m_refusal;
    bool m_busy = false;
    // An import is being applied while the dialog waits.
    bool m_applying = false;
    std::optional<WorkspaceBackupDialogResult> m_result;
    std::function<QDate()> m_today;
};

} // namespace vantrel
