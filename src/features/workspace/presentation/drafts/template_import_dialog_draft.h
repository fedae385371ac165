#pragma once

// The view model of the template dialog of one kind (accounts or demo templates): download the
// project's template, copy the prompt for an assistant, and import the edited file in the
// chosen mode. The actions belong to the screen; the dialog runs one at a time, shows how it
// went, and closes with the summary of a successful import.

#include "dialog_requests.h"
#include "form_draft.h"

#include <functional>
#include <optional>

namespace vantrel {

class AiTemplateImportDialogDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString banner READ banner NOTIFY textsChanged)
    Q_PROPERTY(QString downloadTitle READ downloadTitle NOTIFY textsChanged)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY textsChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY textsChanged)
    Q_PROPERTY(QString mergeLabel READ mergeLabel NOTIFY textsChanged)
    Q_PROPERTY(QString replaceLabel READ replaceLabel NOTIFY textsChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY stateChanged)
    Q_PROPERTY(bool mergeMode READ mergeMode NOTIFY stateChanged)
    Q_PROPERTY(QString modeDescription READ modeDescription NOTIFY stateChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY stateChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY stateChanged)
    Q_PROPERTY(bool noticeIsError READ noticeIsError NOTIFY stateChanged)

public:
    enum class Action { none, download, import };
    // Puts the text on the clipboard; false when that failed.
    using ClipboardWriter = std::function<bool(const QString &)>;

    AiTemplateImportDialogDraft(TemplateImportDialogRequest request, L10n *l10n,
                                QObject *parent = nullptr);

    TemplateImportKind kind() const { return m_request.kind; }
    QString title() const;
    QString banner() const;
    QString downloadTitle() const;
    QString downloadText() const;
    QString prompt() const;
    QString mergeLabel() const;
    QString replaceLabel() const;
    bool copied() const { return m_copied; }
    TemplateImportMode mode() const { return m_mode; }
    bool mergeMode() const { return m_mode == TemplateImportMode::merge; }
    QString modeDescription() const;
    Action runningAction() const { return m_action; }
    bool downloading() const { return m_action == Action::download; }
    bool importing() const { return m_action == Action::import; }
    bool busy() const { return m_action != Action::none; }
    QString notice() const;
    bool noticeIsError() const { return m_noticeIsError; }
    const std::optional<TemplateImportSummary> &result() const { return m_result; }

    Q_INVOKABLE void selectMergeMode(bool merge);
    Q_INVOKABLE void copyPrompt();
    Q_INVOKABLE void startDownload() { download(); }
    Q_INVOKABLE void startImport() { importFile(); }

    QCoro::Task<void> download();
    QCoro::Task<void> importFile();

    void setClipboardWriter(ClipboardWriter writer) { m_clipboard = std::move(writer); }

signals:
    void stateChanged();
    // The dialog may close accepted: the result is set.
    void finishRequested();

private:
    void setNotice(std::optional<TranslatableText> notice, bool error);
    void setAction(Action action);
    QString errorMessage(std::exception_ptr error) const;

    TemplateImportDialogRequest m_request;
    TemplateImportMode m_mode = TemplateImportMode::merge;
    bool m_copied = false;
    Action m_action = Action::none;
    // Shown in the current language; an error text comes from the screen in the language of
    // the moment it happened.
    std::optional<TranslatableText> m_notice;
    bool m_noticeIsError = false;
    std::optional<TemplateImportSummary> m_result;
    ClipboardWriter m_clipboard;
};

} // namespace vantrel
