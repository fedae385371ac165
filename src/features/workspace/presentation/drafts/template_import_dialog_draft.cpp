#include "template_import_dialog_draft.h"

#include "features/workspace/presentation/texts/transfer_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace vantrel {

namespace {

// Setting the clipboard reports no failure, so the text is read back and compared to find out
// whether it arrived.
bool writeSystemClipboard(const QString &text) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == text;
}

} // namespace

AiTemplateImportDialogDraft::AiTemplateImportDialogDraft(TemplateImportDialogRequest request,
                                                         L10n *l10n, QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request))
    , m_clipboard(writeSystemClipboard) {
    // The mode description and the notice depend on the language but notify through stateChanged,
    // so a language change has to raise that signal too.
    connect(this, &FormDraft::textsChanged, this, &AiTemplateImportDialogDraft::stateChanged);
}

QString AiTemplateImportDialogDraft::title() const {
    return templateDialogTitle(kind()).in(language());
}

QString AiTemplateImportDialogDraft::banner() const {
    return templateDialogBanner(kind()).in(language());
}

QString AiTemplateImportDialogDraft::downloadTitle() const {
    return templateDownloadStepTitle(kind()).in(language());
}

QString AiTemplateImportDialogDraft::downloadText() const {
    return templateDownloadStepText(kind()).in(language());
}

QString AiTemplateImportDialogDraft::prompt() const {
    return templateImportPrompt(kind(), language());
}

QString AiTemplateImportDialogDraft::mergeLabel() const {
    return templateModeLabel(TemplateImportMode::merge).in(language());
}

QString AiTemplateImportDialogDraft::replaceLabel() const {
    return templateModeLabel(TemplateImportMode::replaceAll).in(language());
}

QString AiTemplateImportDialogDraft::modeDescription() const {
    return templateModeDescription(m_mode, kind()).in(language());
}

QString AiTemplateImportDialogDraft::notice() const {
    return m_notice ? m_notice->in(language()) : QString();
}

void AiTemplateImportDialogDraft::selectMergeMode(bool merge) {
    if (busy())
        return;
    m_mode = merge ? TemplateImportMode::merge : TemplateImportMode::replaceAll;
    emit stateChanged();
}

void AiTemplateImportDialogDraft::copyPrompt() {
    // Shown as copied before the clipboard is tried; on failure the flag is taken back, and the
    // signal sent by setNotice makes that visible.
    m_copied = true;
    emit stateChanged();
    if (!m_clipboard || !m_clipboard(prompt())) {
        m_copied = false;
        setNotice(promptCopyFailedNotice(), true);
    }
}

void AiTemplateImportDialogDraft::setNotice(std::optional<TranslatableText> notice, bool error) {
    m_notice = std::move(notice);
    m_noticeIsError = m_notice && error;
    emit stateChanged();
}

void AiTemplateImportDialogDraft::setAction(Action action) {
    m_action = action;
    emit stateChanged();
}

QString AiTemplateImportDialogDraft::errorMessage(std::exception_ptr error) const {
    if (m_request.errorMessage)
        return m_request.errorMessage(error);
    return templateFileErrorText(kind()).in(language());
}

QCoro::Task<void> AiTemplateImportDialogDraft::download() {
    if (busy() || !m_request.download)
        co_return;
    QPointer<AiTemplateImportDialogDraft> self(this);
    setAction(Action::download);
    setNotice(std::nullopt, false);
    std::optional<QString> path;
    std::exception_ptr error;
    try {
        path = co_await m_request.download();
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error) {
        const QString text = errorMessage(error);
        setNotice(TranslatableText::literal(text), true);
    } else if (path) {
        setNotice(templateSavedNotice(*path), false);
    }
    setAction(Action::none);
}

QCoro::Task<void> AiTemplateImportDialogDraft::importFile() {
    if (busy() || !m_request.import)
        co_return;
    QPointer<AiTemplateImportDialogDraft> self(this);
    setAction(Action::import);
    setNotice(std::nullopt, false);
    std::optional<TemplateImportSummary> summary;
    std::exception_ptr error;
    try {
        summary = co_await m_request.import(m_mode);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error) {
        const QString text = errorMessage(error);
        setNotice(TranslatableText::literal(text), true);
    } else if (summary) {
        m_result = summary;
        m_action = Action::none;
        emit finishRequested();
        co_return;
    }
    setAction(Action::none);
}

} // namespace vantrel
