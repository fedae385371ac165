#pragma once

// Lays notes written in Markdown out for reading, into a text document built piece by piece:
// the user's text only ever goes in as text, so markup in it is shown, never interpreted, and
// nothing is loaded from anywhere. The only pictures in the document are its own icons (task
// boxes, the sign of an image that is not loaded), which it holds as resources under names of
// its own.
//
// Blocks: paragraphs (13 px, line height 1.65), headings (24, 19, 16, 14.5 and 13.5 px),
// lists (a 24 px marker column; numbers from the list's start; 14 px more indent per level of
// nesting), quotes (grey text on a light ground behind a blue bar), code blocks (monospace, with
// the fence's language as a small label above), dividers and tables (every row as wide as the
// widest, missing cells empty; header cells semibold on grey). Inline: bold, italics, struck
// text, code, links (blue and underlined, never opened), line breaks, task boxes and images
// (a grey chip with the description, never fetched; the address is the chip's tooltip).

#include "platform/markdown_document.h"

#include <QString>
#include <QUrl>

#include <vector>

class QTextDocument;

namespace vantrel {

class LocalMarkdownRenderer {
public:
    // The document's own pictures.
    static const QUrl kCheckedBox;
    static const QUrl kUncheckedBox;
    static const QUrl kImagePlaceholder;
    // Shown in an image's chip when the image has no description.
    static const QString kImageFallbackText;

    // Replaces the document's content (and resources) by the rendering of the nodes.
    static void render(QTextDocument *document, const std::vector<MarkdownNode> &nodes);
    // The same for Markdown text.
    static void render(QTextDocument *document, const QString &markdown);
    // The tooltip of the character at the position (an image's address), or empty.
    static QString toolTipAt(const QTextDocument *document, int position);
};

} // namespace vantrel
