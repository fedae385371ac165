#pragma once

// The view model of the notes editor of one run: the Markdown text and the selection the
// formatting toolbar works on, the edit and preview modes, and the saving on its own: 650 ms
// after the last change, and once more when the editor is closed, which it refuses while the
// last save fails. A save that a newer one has overtaken changes nothing when it ends.

#include "dialog_requests.h"
#include "form_draft.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace vantrel {

class RunNotesDialogDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    // The editor's text, unsaved changes included.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString templateName READ templateName NOTIFY textsChanged)
    // Whether the preview has nothing to show, and what it says then.
    Q_PROPERTY(bool previewEmpty READ previewEmpty NOTIFY textChanged)
    Q_PROPERTY(QString emptyPreviewText READ emptyPreviewText NOTIFY textsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY saveStateChanged)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY saveStateChanged)
    Q_PROPERTY(bool closing READ closing NOTIFY saveStateChanged)
    Q_PROPERTY(QString saveStatus READ saveStatus NOTIFY saveStateChanged)
    // The icon beside the status: "error", "sync" or "cloud-check".
    Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY saveStateChanged)

public:
    enum class Tab { Edit, Preview };
    Q_ENUM(Tab)

    static constexpr int kAutosaveDelayMs = 650;

    RunNotesDialogDraft(RunNotesRequest request, L10n *l10n, QObject *parent = nullptr);
    ~RunNotesDialogDraft() override;

    const QString &text() const { return m_text; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    QString templateName() const;
    bool previewEmpty() const { return m_text.trimmed().isEmpty(); }
    QString emptyPreviewText() const;
    bool saving() const { return m_saving; }
    bool saveFailed() const { return m_saveFailed; }
    bool closing() const { return m_closing; }
    QString saveStatus() const;
    QString statusIcon() const;
    const QString &lastSavedText() const { return m_lastSavedText; }
    const std::optional<QDateTime> &savedAt() const { return m_savedAt; }
    int saveGeneration() const { return m_saveGeneration; }
    bool autosavePending() const { return m_autosave.isActive(); }

    // The editor's text changed (typing): runs the change rule when it differs.
    Q_INVOKABLE void setText(const QString &text);
    // The editor's selection; a negative end means there is none.
    Q_INVOKABLE void setSelection(int start, int end);
    // A toolbar button by its key: "heading", "bold", "italic", "bullet-list", "task-list",
    // "quote", "link", "inline-code", "code-block" or "timestamp".
    Q_INVOKABLE void applyTool(const QString &tool);
    // Saves now, then closes the editor unless the save fails; a second call while the first
    // is under way does nothing.
    Q_INVOKABLE void close();

    // The height of the dialog's body in a window of that height: 190 less, from 420 to 680.
    Q_INVOKABLE int bodyHeight(double windowHeight) const;

    // The range the toolbar works on: the selection clamped into the text and ordered, or an
    // empty range at the end of the text when there is no selection.
    std::pair<int, int> selection() const;
    // Replaces the selection and selects from its start plus selectionStart (default: the
    // length of the new text) to its start plus selectionEnd (default: selectionStart).
    void replaceSelection(const QString &replacement, std::optional<int> selectionStart = {},
                          std::optional<int> selectionEnd = {});
    void wrapSelection(const QString &before, const QString &after, const QString &placeholder);
    void prefixSelectedLines(const QString &prefix, const QString &placeholder);
    void insertLink();
    void insertCodeBlock();
    void insertTimestamp();

    // True when the text is saved or nothing needed saving, false when the save failed.
    QCoro::Task<bool> saveNow();

    // For tests: the clock of the timestamps and the save time, and the autosave delay.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setAutosaveInterval(int milliseconds) { m_autosave.setInterval(milliseconds); }
    int autosaveInterval() const { return m_autosave.interval(); }

signals:
    void textChanged();
    void selectionChanged();
    // A toolbar action changed the text: the editor shows text and selection, and takes the
    // focus back.
    void editorReplaced();
    void tabChanged();
    void saveStateChanged();
    // The close may go ahead: the last save succeeded or nothing was pending.
    void closeApproved();

private:
    void changed();
    QCoro::Task<void> closeAfterSaving();

    RunNotesRequest m_request;
    QPointer<L10n> m_l10n;
    QString m_text;
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    Tab m_tab = Tab::Edit;
    QTimer m_autosave;
    QString m_lastSavedText;
    bool m_saving = false;
    bool m_saveFailed = false;
    bool m_closing = false;
    std::optional<QDateTime> m_savedAt;
    int m_saveGeneration = 0;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};

} // namespace vantrel
