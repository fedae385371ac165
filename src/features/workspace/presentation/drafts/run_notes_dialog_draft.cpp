/*
 * Holds the notes text of one run, applies Markdown edits to it and decides when to pass it to the
 * request's save callback. Typing through setText() and toolbar edits through replaceSelection()
 * both end in changed(), which compares the text with the last saved one and restarts or stops the
 * timer. The timer, close() and the flush hook placed in the request's editor all lead to
 * saveNow(), a coroutine that can outlive the object and so checks a QPointer and a generation
 * number before touching members. m_saving, m_saveFailed and m_savedAt carry the outcome to the
 * status text and icon.
 */
#include "run_notes_dialog_draft.h"

#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"

#include <algorithm>

namespace vantrel {

namespace {

// What the app calls before it quits while the editor is open: the editor's text is saved now.
QCoro::Task<bool> flushEditor(QPointer<RunNotesDialogDraft> draft) {
    // A draft that is already destroyed has nothing left to save, which counts as success.
    if (!draft)
        co_return true;
    co_return co_await draft->saveNow();
}

} // namespace

// The notes are read from m_request because the parameter has been moved from; this relies on
// m_request being declared before m_text and m_lastSavedText.
RunNotesDialogDraft::RunNotesDialogDraft(RunNotesRequest request, L10n *l10n, QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request))
    , m_l10n(l10n)
    , m_text(m_request.run.notes)
    , m_lastSavedText(m_request.run.notes) {
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(kAutosaveDelayMs);
    if (m_request.editor) {
        // The hook holds a QPointer rather than this, so a call that comes after the draft is gone
        // finds null.
        m_request.editor->flush = [draft = QPointer<RunNotesDialogDraft>(this)] {
            return flushEditor(draft);
        };
    }
    connect(&m_autosave, &QTimer::timeout, this, [this] {
        // Nothing waits for an automatic save: its outcome shows in the status.
        QCoro::Task<bool> save = saveNow();
        Q_UNUSED(save);
    });
    // The status is a text of the current language.
    connect(this, &FormDraft::textsChanged, this, &RunNotesDialogDraft::saveStateChanged);
}

RunNotesDialogDraft::~RunNotesDialogDraft() {
    if (m_request.editor)
        m_request.editor->flush = {};
}

void RunNotesDialogDraft::setTab(Tab tab) {
    if (m_tab == tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

QString RunNotesDialogDraft::templateName() const {
    const QList<WorkspaceScenario> scenarios = m_request.project.scenarios();
    const auto found = std::find_if(scenarios.cbegin(), scenarios.cend(), [&](const auto &scenario) {
        return scenario.id == m_request.run.scenarioId;
    });
    // A scenario that is no longer in the project is shown by its bare id.
    return found == scenarios.cend() ? m_request.run.scenarioId : scenarioName(l10n(), *found);
}

QString RunNotesDialogDraft::emptyPreviewText() const {
    return l10n().translate("RunNotesDialogDraft",
                            "Start writing to preview the formatted notes here.");
}

QString RunNotesDialogDraft::saveStatus() const {
    // The order matters: a failure hides the other states, and m_saving is already true while the
    // timer is still waiting. m_savedAt stays empty until a save by this draft succeeds, even if
    // the run came with notes.
    if (m_saveFailed)
        return l10n().translate("RunNotesDialogDraft", "Autosave failed");
    if (m_saving)
        return l10n().translate("RunNotesDialogDraft", "Saving automatically…");
    if (!m_savedAt)
        return l10n().translate("RunNotesDialogDraft", "Changes save automatically");
    return l10n().translate("RunNotesDialogDraft", "Autosaved") + QStringLiteral(" · ") +
           m_savedAt->toString(QStringLiteral("HH:mm"));
}

QString RunNotesDialogDraft::statusIcon() const {
    if (m_saveFailed)
        return QStringLiteral("error");
    return m_saving ? QStringLiteral("sync") : QStringLiteral("cloud-check");
}

void RunNotesDialogDraft::setText(const QString &text) {
    // Text the draft already holds, such as the editor reporting back a toolbar edit, must not
    // restart the autosave delay.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    changed();
}

void RunNotesDialogDraft::setSelection(int start, int end) {
    if (start == m_selectionStart && end == m_selectionEnd)
        return;
    m_selectionStart = start;
    m_selectionEnd = end;
    emit selectionChanged();
}

int RunNotesDialogDraft::bodyHeight(double windowHeight) const {
    return std::clamp(int(windowHeight) - 190, 420, 680);
}

std::pair<int, int> RunNotesDialogDraft::selection() const {
    const int length = int(m_text.size());
    // With 10 characters of text, (8, 3) gives {3, 8}, (4, 25) gives {4, 10} and (-1, -1) gives
    // {10, 10}.
    if (m_selectionStart < 0 || m_selectionEnd < 0)
        return {length, length};
    const int start = std::clamp(m_selectionStart, 0, length);
    const int end = std::clamp(m_selectionEnd, 0, length);
    return {std::min(start, end), std::max(start, end)};
}

void RunNotesDialogDraft::replaceSelection(const QString &replacement,
                                           std::optional<int> selectionStart,
                                           std::optional<int> selectionEnd) {
    const auto [start, end] = selection();
    m_text.replace(start, end - start, replacement);
    const int length = int(replacement.size());
    const int from = selectionStart.value_or(length);
    // Both offsets count from the start of the replacement. Replacing 6 to 11 of "hello world"
    // with "**world**" and offsets 2 and 7 selects 8 to 13, the word again. Text and selection are
    // both set before the first signal, so no slot sees one without the other.
    const int to = selectionEnd ? *selectionEnd : from;
    m_selectionStart = start + from;
    m_selectionEnd = start + to;
    emit textChanged();
    emit selectionChanged();
    changed();
    emit editorReplaced();
}

void RunNotesDialogDraft::wrapSelection(const QString &before, const QString &after,
                                        const QString &placeholder) {
    const auto [start, end] = selection();
    const QString inner = start == end ? placeholder : m_text.mid(start, end - start);
    replaceSelection(before + inner + after, int(before.size()), int(before.size() + inner.size()));
}

void RunNotesDialogDraft::prefixSelectedLines(const QString &prefix, const QString &placeholder) {
    const auto [start, end] = selection();
    const QString block = start == end ? placeholder : m_text.mid(start, end - start);
    QStringList lines = block.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.prepend(prefix);
    // No offsets are passed, so the cursor lands behind the last line. With "- ", the selection
    // "a\nb" becomes "- a\n- b".
    replaceSelection(lines.join(QLatin1Char('\n')));
}

void RunNotesDialogDraft::insertLink() {
    const auto [start, end] = selection();
    const QString label = start == end ? l10n().translate("RunNotesDialogDraft", "链接文字",
                                                          "placeholder of a link's text")
                                       : m_text.mid(start, end - start);
    const QString link = QLatin1Char('[') + label + QStringLiteral("](https://)");
    // The address is selected, ready to be typed over.
    replaceSelection(link, int(label.size()) + 3, int(link.size()) - 1);
}

void RunNotesDialogDraft::insertCodeBlock() {
    const auto [start, end] = selection();
    const QString inner = start == end
                              ? l10n().translate("RunNotesDialogDraft", "code", "placeholder")
                              : m_text.mid(start, end - start);
    const QString fence = QStringLiteral("```");
    // An opening fence has to begin a line, so a newline goes first when the character before the
    // selection is not one. The selected offsets count it: the inner text starts at 5 with the
    // newline and at 4 without.
    QString prefix;
    if (start > 0 && m_text.at(start - 1) != QLatin1Char('\n'))
        prefix = QStringLiteral("\n");
    prefix += fence + QLatin1Char('\n');
    replaceSelection(prefix + inner + QLatin1Char('\n') + fence + QLatin1Char('\n'),
                     int(prefix.size()), int(prefix.size() + inner.size()));
}

void RunNotesDialogDraft::insertTimestamp() {
    replaceSelection(QLatin1Char('[') + m_clock().toString(QStringLiteral("HH:mm")) +
                     QStringLiteral("] "));
}

void RunNotesDialogDraft::applyTool(const QString &tool) {
    // The placeholders are the same in English and Chinese; a language may translate them.
    const AppLocalizations &texts = l10n();
    // A key that matches no branch leaves the text untouched.
    if (tool == QLatin1String("heading"))
        prefixSelectedLines(QStringLiteral("## "),
                            texts.translate("RunNotesDialogDraft", "标题", "placeholder"));
    else if (tool == QLatin1String("bold"))
        wrapSelection(QStringLiteral("**"), QStringLiteral("**"),
                      texts.translate("RunNotesDialogDraft", "重要内容", "placeholder"));
    else if (tool == QLatin1String("italic"))
        wrapSelection(QStringLiteral("*"), QStringLiteral("*"),
                      texts.translate("RunNotesDialogDraft", "强调内容", "placeholder"));
    else if (tool == QLatin1String("bullet-list"))
        prefixSelectedLines(QStringLiteral("- "),
                            texts.translate("RunNotesDialogDraft", "列表项", "placeholder"));
    else if (tool == QLatin1String("task-list"))
        prefixSelectedLines(QStringLiteral("- [ ] "),
                            texts.translate("RunNotesDialogDraft", "待办事项", "placeholder"));
    else if (tool == QLatin1String("quote"))
        prefixSelectedLines(QStringLiteral("> "),
                            texts.translate("RunNotesDialogDraft", "引用内容", "placeholder"));
    else if (tool == QLatin1String("link"))
        insertLink();
    else if (tool == QLatin1String("inline-code"))
        wrapSelection(QStringLiteral("`"), QStringLiteral("`"),
                      texts.translate("RunNotesDialogDraft", "code", "placeholder"));
    else if (tool == QLatin1String("code-block"))
        insertCodeBlock();
    else if (tool == QLatin1String("timestamp"))
        insertTimestamp();
}

void RunNotesDialogDraft::changed() {
    // Stopping first makes each change restart the full delay, and text typed back to its saved
    // form leaves no save pending. A save already under way is not cancelled; saveNow() compares
    // again when it ends.
    m_autosave.stop();
    m_saving = m_text != m_lastSavedText;
    m_saveFailed = false;
    if (m_saving)
        m_autosave.start();
    emit saveStateChanged();
}

QCoro::Task<bool> RunNotesDialogDraft::saveNow() {
    m_autosave.stop();
    // The copy fixes what this save stands for, since m_text can change while the coroutine is
    // suspended.
    const QString text = m_text;
    if (text == m_lastSavedText) {
        m_saving = false;
        emit saveStateChanged();
        co_return true;
    }
    // The newest save owns the state flags. An older one finds a different number when it ends and
    // leaves them alone.
    const int generation = ++m_saveGeneration;
    m_saving = true;
    m_saveFailed = false;
    emit saveStateChanged();

    // The dialog may be gone when the save ends; the operation is kept here for as long.
    const QPointer<RunNotesDialogDraft> self(this);
    const std::function<QCoro::Task<void>(QString)> save = m_request.save;
    // Stays true when no save callback is set, so the text then counts as saved. An exception from
    // the callback becomes a false result instead of reaching the caller.
    bool saved = true;
    try {
        if (save)
            co_await save(text);
    } catch (...) {
        saved = false;
    }
    if (!saved) {
        // m_lastSavedText keeps its old value, so the text still counts as unsaved. No timer is
        // started here: the next attempt comes with another change or another call of saveNow().
        if (self && m_saveGeneration == generation) {
            m_saving = false;
            m_saveFailed = true;
            emit saveStateChanged();
        }
        co_return false;
    }
    // This text was saved, so the answer is true even though the state now belongs to a newer save
    // or the draft is gone.
    if (!self || m_saveGeneration != generation)
        co_return true;
    m_lastSavedText = text;
    // Typed while the save was under way: that goes in the next one.
    m_saving = m_text != text;
    m_saveFailed = false;
    m_savedAt = m_clock();
    // This also covers text typed back during the save. If "a" was saved last, "ab" is being saved
    // and the user returns to "a", changed() stops the timer, but now "a" differs from the saved
    // "ab" and needs a save of its own.
    if (m_saving)
        m_autosave.start();
    emit saveStateChanged();
    co_return true;
}

void RunNotesDialogDraft::close() {
    // The dialog waits for the outcome through closeApproved().
    QCoro::Task<void> closing = closeAfterSaving();
    // The coroutine has already started and runs on after its task object is dropped.
    Q_UNUSED(closing);
}

QCoro::Task<void> RunNotesDialogDraft::closeAfterSaving() {
    // The flag is set before the first suspension, so a repeated call returns here. It is cleared
    // only after a failed save, which lets the user try to close again.
    if (m_closing)
        co_return;
    m_closing = true;
    emit saveStateChanged();
    const QPointer<RunNotesDialogDraft> self(this);
    const bool saved = co_await saveNow();
    // The draft may have been destroyed during the save, and then neither its members nor its
    // signals may be used.
    if (!self)
        co_return;
    if (saved) {
        emit closeApproved();
    } else {
        // Stays open, saying the save failed.
        m_closing = false;
        emit saveStateChanged();
    }
}

} // namespace vantrel
