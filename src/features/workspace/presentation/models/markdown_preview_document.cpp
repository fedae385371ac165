/*
 * Stores a target and a Markdown text and fills the target's document from the text each time
 * either one changes. They may be set in either order, because rendering does nothing until there
 * is a target. Each setter stores its value before it signals and renders.
 */
#include "markdown_preview_document.h"

#include "local_markdown_renderer.h"

#include <QTextDocument>

namespace vantrel {

MarkdownPreviewDocument::MarkdownPreviewDocument(QObject *parent)
    : QObject(parent) {}

void MarkdownPreviewDocument::setTarget(QQuickTextDocument *target) {
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
    render();
}

void MarkdownPreviewDocument::setMarkdown(const QString &markdown) {
    if (m_markdown == markdown)
        return;
    m_markdown = markdown;
    emit markdownChanged();
    render();
}

QString MarkdownPreviewDocument::toolTipAt(int position) const {
    return m_target ? LocalMarkdownRenderer::toolTipAt(m_target->textDocument(), position)
                    : QString();
}

void MarkdownPreviewDocument::render() {
    if (!m_target)
        return;
    LocalMarkdownRenderer::render(m_target->textDocument(), m_markdown);
    emit rendered();
}

} // namespace vantrel
