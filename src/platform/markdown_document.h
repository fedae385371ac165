#pragma once

// Markdown read into a plain tree of text nodes and elements named like the HTML tags a browser
// would get (p, h1…h6, ul, ol, li, blockquote, pre, code, hr, table, thead, tbody, tr, th, td,
// strong, em, del, a, br, img, input), in the GitHub dialect: tables, task-list items,
// strikethrough and bare links. Raw HTML in the text, inline or as a block, stays text: nothing
// in the tree is markup to interpret, and reading the text never loads anything.
//
// Attributes, as a browser would see them:
//   ol         "start" (the first number, when the list starts elsewhere than at 1)
//   li         "class" = "task-list-item" for a task; its checkbox is the first inline child
//   input      "type" = "checkbox", "checked" = "true" or "false"
//   pre > code "class" = "language-" + the first word of the fence's info string
//   a          "href", "title" when given
//   img        "src", "alt" (the plain text of its description), "title" when given
// A tight list's items hold their inline content directly, without a "p".

#include <QMap>
#include <QString>

#include <vector>

namespace vantrel {

struct MarkdownNode {
    enum class Kind { text, element };

    Kind kind = Kind::text;
    // The element's tag; empty for a text node.
    QString tag;
    // The text of a text node (line breaks of the source kept as line feeds).
    QString text;
    QMap<QString, QString> attributes;
    std::vector<MarkdownNode> children;

    static MarkdownNode textNode(QString text);
    static MarkdownNode element(QString tag, std::vector<MarkdownNode> children = {});

    bool isText() const { return kind == Kind::text; }
    bool isElement(QStringView name) const { return kind == Kind::element && tag == name; }
    // The attribute's value, or empty.
    QString attribute(const QString &name) const { return attributes.value(name); }
    // Every text below the node, in document order.
    QString textContent() const;
};

// The top-level nodes of the text. CR LF and lone CR count as line feeds.
std::vector<MarkdownNode> parseMarkdown(const QString &markdown);

} // namespace vantrel
