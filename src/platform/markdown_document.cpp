/*
 * Parses Markdown with cmark-gfm and rebuilds the result as a tree of MarkdownNode values whose
 * elements carry HTML tag names. parseMarkdown prepares the text, runs the parser and converts the
 * children of the document node. convert and convertChildren call each other down the tree and add
 * to a vector owned by the caller, so one source node can yield no entry, one or several. Strings
 * are copied into the new tree, which lets the parser's own tree be freed on return.
 */
#include "markdown_document.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <cstring>
#include <memory>

namespace vantrel {

MarkdownNode MarkdownNode::textNode(QString text) {
    // The kind is not set here, so a default-constructed node has to be a text node.
    MarkdownNode node;
    node.text = std::move(text);
    return node;
}

MarkdownNode MarkdownNode::element(QString tag, std::vector<MarkdownNode> children) {
    MarkdownNode node;
    node.kind = Kind::element;
    node.tag = std::move(tag);
    node.children = std::move(children);
    return node;
}

// Collects the text depth first, in document order. An element without children adds nothing: "a",
// a br and "b" give "ab".
QString MarkdownNode::textContent() const {
    if (isText())
        return text;
    QString all;
    for (const MarkdownNode &child : children)
        all += child.textContent();
    return all;
}

namespace {

// Turns a null pointer from the parser into a null string, so callers need no check of their own.
QString fromUtf8(const char *text) {
    return text ? QString::fromUtf8(text) : QString();
}

// The extensions' node types get their numbers at run time and cannot be case labels, so nodes are
// told apart by type name.
bool typeIs(cmark_node *node, const char *name) {
    const char *type = cmark_node_get_type_string(node);
    return type && std::strcmp(type, name) == 0;
}

// Appends the node, joining it to a text node just before it: the parser cuts text at every
// character that might have opened something.
void append(std::vector<MarkdownNode> &into, MarkdownNode node) {
    // Text, soft breaks and inline HTML all come through here: "Hello", a line feed and "world"
    // become the single node "Hello\nworld".
    if (node.isText() && !into.empty() && into.back().isText()) {
        into.back().text += node.text;
        return;
    }
    // Reached when no text precedes; dropping the empty piece keeps empty nodes out of the list.
    if (node.isText() && node.text.isEmpty())
        return;
    into.push_back(std::move(node));
}

// Declared ahead because convert and convertChildren call each other. The default of false ends
// the tight setting one level down: a paragraph directly in a tight item loses its p, while one in
// a quote inside that item keeps it.
void convertChildren(cmark_node *parent, std::vector<MarkdownNode> &into, bool tightItem = false);

// The node as zero or more nodes of the tree.
void convert(cmark_node *node, std::vector<MarkdownNode> &into, bool tightItem) {
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_TEXT:
        append(into, MarkdownNode::textNode(fromUtf8(cmark_node_get_literal(node))));
        return;
    // A soft break is a plain line end in the source and stays part of the running text, whereas a
    // hard break becomes an element and so splits the text around it.
    case CMARK_NODE_SOFTBREAK:
        append(into, MarkdownNode::textNode(QStringLiteral("\n")));
        return;
    case CMARK_NODE_LINEBREAK:
        append(into, MarkdownNode::element(QStringLiteral("br")));
        return;
    // Inline tags are kept as literal characters and merge with the words around them, so a
    // sentence with a tag in it is still one text node.
    case CMARK_NODE_HTML_INLINE:
        append(into, MarkdownNode::textNode(fromUtf8(cmark_node_get_literal(node))));
        return;
    case CMARK_NODE_HTML_BLOCK: {
        QString literal = fromUtf8(cmark_node_get_literal(node));
        // The literal of a block includes its closing line end, which would otherwise show as an
        // empty line.
        while (literal.endsWith(QLatin1Char('\n')))
            literal.chop(1);
        // Two blocks of raw HTML in a row stay two texts.
        into.push_back(MarkdownNode::textNode(literal));
        return;
    }
    case CMARK_NODE_CODE: {
        append(into, MarkdownNode::element(
                         QStringLiteral("code"),
                         {MarkdownNode::textNode(fromUtf8(cmark_node_get_literal(node)))}));
        return;
    }
    case CMARK_NODE_CODE_BLOCK: {
        // Unlike for an HTML block, the final line feed stays: a fenced block with the line "x"
        // holds "x\n".
        MarkdownNode code = MarkdownNode::element(
            QStringLiteral("code"), {MarkdownNode::textNode(fromUtf8(cmark_node_get_literal(node)))});
        const QString info = fromUtf8(cmark_node_get_fence_info(node)).trimmed();
        // The first word after the fence is taken as the language: "cpp numbered" gives the class
        // "language-cpp". An indented block has no such word and gets no class.
        if (const QString language = info.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            !language.isEmpty())
            code.attributes.insert(QStringLiteral("class"), QStringLiteral("language-") + language);
        into.push_back(MarkdownNode::element(QStringLiteral("pre"), {std::move(code)}));
        return;
    }
    case CMARK_NODE_PARAGRAPH:
        // In a tight list the paragraph's content goes straight into the li, so an item "a" holds
        // the text itself rather than a p around it.
        if (tightItem) {
            convertChildren(node, into);
        } else {
            MarkdownNode paragraph = MarkdownNode::element(QStringLiteral("p"));
            convertChildren(node, paragraph.children);
            into.push_back(std::move(paragraph));
        }
        return;
    case CMARK_NODE_HEADING: {
        MarkdownNode heading =
            MarkdownNode::element(QStringLiteral("h%1").arg(cmark_node_get_heading_level(node)));
        convertChildren(node, heading.children);
        into.push_back(std::move(heading));
        return;
    }
    case CMARK_NODE_THEMATIC_BREAK:
        into.push_back(MarkdownNode::element(QStringLiteral("hr")));
        return;
    case CMARK_NODE_BLOCK_QUOTE: {
        MarkdownNode quote = MarkdownNode::element(QStringLiteral("blockquote"));
        convertChildren(node, quote.children);
        into.push_back(std::move(quote));
        return;
    }
    case CMARK_NODE_LIST: {
        const bool ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
        MarkdownNode list = MarkdownNode::element(ordered ? QStringLiteral("ol") : QStringLiteral("ul"));
        // HTML counts from 1 by default, so start is written just for other values: a list that
        // begins with "3." gets "3", and one that begins with "0." gets "0".
        if (ordered && cmark_node_get_list_start(node) != 1)
            list.attributes.insert(QStringLiteral("start"),
                                   QString::number(cmark_node_get_list_start(node)));
        // Tightness belongs to the list, not to the item; a nested list reads its own value when
        // convert reaches it.
        const bool tight = cmark_node_get_list_tight(node) != 0;
        for (cmark_node *item = cmark_node_first_child(node); item; item = cmark_node_next(item)) {
            MarkdownNode entry = MarkdownNode::element(QStringLiteral("li"));
            // The extension keeps the node an ordinary list item and changes its type name, which
            // is why the name is tested here.
            if (typeIs(item, "tasklist")) {
                entry.attributes.insert(QStringLiteral("class"), QStringLiteral("task-list-item"));
                MarkdownNode box = MarkdownNode::element(QStringLiteral("input"));
                box.attributes.insert(QStringLiteral("type"), QStringLiteral("checkbox"));
                box.attributes.insert(QStringLiteral("disabled"), QString());
                // Both states are written out, so a reader has to compare the value; unlike in
                // HTML, the attribute's presence does not mean checked.
                box.attributes.insert(QStringLiteral("checked"),
                                      cmark_gfm_extensions_get_tasklist_item_checked(item)
                                          ? QStringLiteral("true")
                                          : QStringLiteral("false"));
                convertChildren(item, entry.children, tight);
                // The box goes before the item's first text: into its paragraph when the
                // list is loose, so that it shows on the same line.
                auto &children = entry.children;
                // The children must be converted before this point, since their first entry
                // decides the place. A loose item "a" becomes an li with a p that holds the box
                // and "a"; a tight one holds both directly. An empty item gets the box alone.
                if (!children.empty() && children.front().isElement(u"p"))
                    children.front().children.insert(children.front().children.begin(),
                                                     std::move(box));
                else
                    children.insert(children.begin(), std::move(box));
            } else {
                convertChildren(item, entry.children, tight);
            }
            list.children.push_back(std::move(entry));
        }
        into.push_back(std::move(list));
        return;
    }
    case CMARK_NODE_EMPH:
    case CMARK_NODE_STRONG: {
        MarkdownNode span = MarkdownNode::element(
            cmark_node_get_type(node) == CMARK_NODE_EMPH ? QStringLiteral("em")
                                                         : QStringLiteral("strong"));
        convertChildren(node, span.children);
        into.push_back(std::move(span));
        return;
    }
    // Bare addresses recognised by the autolink extension arrive as link nodes too and take this
    // path.
    case CMARK_NODE_LINK: {
        MarkdownNode link = MarkdownNode::element(QStringLiteral("a"));
        link.attributes.insert(QStringLiteral("href"), fromUtf8(cmark_node_get_url(node)));
        if (const QString title = fromUtf8(cmark_node_get_title(node)); !title.isEmpty())
            link.attributes.insert(QStringLiteral("title"), title);
        convertChildren(node, link.children);
        into.push_back(std::move(link));
        return;
    }
    case CMARK_NODE_IMAGE: {
        // The description's text only, as a browser's alt text.
        MarkdownNode description = MarkdownNode::element(QString());
        convertChildren(node, description.children);
        MarkdownNode image = MarkdownNode::element(QStringLiteral("img"));
        image.attributes.insert(QStringLiteral("src"), fromUtf8(cmark_node_get_url(node)));
        image.attributes.insert(QStringLiteral("alt"), description.textContent());
        if (const QString title = fromUtf8(cmark_node_get_title(node)); !title.isEmpty())
            image.attributes.insert(QStringLiteral("title"), title);
        into.push_back(std::move(image));
        return;
    }
    // Extension nodes match none of the constants above and go on to the name checks below.
    default:
        break;
    }

    // The nodes of the extensions, known by their names.
    if (typeIs(node, "strikethrough")) {
        MarkdownNode struck = MarkdownNode::element(QStringLiteral("del"));
        convertChildren(node, struck.children);
        into.push_back(std::move(struck));
        return;
    }
    if (typeIs(node, "table")) {
        MarkdownNode head = MarkdownNode::element(QStringLiteral("thead"));
        MarkdownNode body = MarkdownNode::element(QStringLiteral("tbody"));
        for (cmark_node *row = cmark_node_first_child(node); row; row = cmark_node_next(row)) {
            // The parser lists header and body rows side by side under the table; this flag picks
            // both the cell tag and the section the row is put in.
            const bool header = cmark_gfm_extensions_get_table_row_is_header(row) != 0;
            MarkdownNode line = MarkdownNode::element(QStringLiteral("tr"));
            for (cmark_node *cell = cmark_node_first_child(row); cell;
                 cell = cmark_node_next(cell)) {
                MarkdownNode entry =
                    MarkdownNode::element(header ? QStringLiteral("th") : QStringLiteral("td"));
                convertChildren(cell, entry.children);
                line.children.push_back(std::move(entry));
            }
            (header ? head : body).children.push_back(std::move(line));
        }
        MarkdownNode table = MarkdownNode::element(QStringLiteral("table"));
        // An empty section is left out, so a table with nothing but its header row has no tbody.
        if (!head.children.empty())
            table.children.push_back(std::move(head));
        if (!body.children.empty())
            table.children.push_back(std::move(body));
        into.push_back(std::move(table));
        return;
    }
    // Anything else gives its children.
    convertChildren(node, into);
}

void convertChildren(cmark_node *parent, std::vector<MarkdownNode> &into, bool tightItem) {
    for (cmark_node *child = cmark_node_first_child(parent); child; child = cmark_node_next(child))
        convert(child, into, tightItem);
}

// The parser's C structures must be released by its own functions; these deleters let unique_ptr
// do so on every way out.
struct ParserFree {
    void operator()(cmark_parser *parser) const { cmark_parser_free(parser); }
};
// Freeing a node frees its descendants as well, so the document node is the one to own.
struct NodeFree {
    void operator()(cmark_node *node) const { cmark_node_free(node); }
};

} // namespace

std::vector<MarkdownNode> parseMarkdown(const QString &markdown) {
    // Must come before the lookups below, which find extensions by name among the registered ones;
    // repeated calls do no harm.
    cmark_gfm_core_extensions_ensure_registered();
    // Not CMARK_OPT_UNSAFE: the tree holds raw HTML as text, never as markup, either way.
    std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    for (const char *name : {"table", "tasklist", "strikethrough", "autolink"}) {
        // An extension that is not found is skipped, and its syntax then stays ordinary text.
        if (cmark_syntax_extension *extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
    QString text = markdown;
    // The pair is replaced before the single carriage return. The other way round "a\r\nb" would
    // become "a\n\nb", and the blank line would split one paragraph into two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" counts as 2.
    cmark_parser_feed(parser.get(), bytes.constData(), size_t(bytes.size()));
    // Finishing closes the blocks still open at the end of the input and hands over the document
    // node, which the caller has to free.
    std::unique_ptr<cmark_node, NodeFree> document(cmark_parser_finish(parser.get()));
    std::vector<MarkdownNode> nodes;
    // The document node gets no entry of its own: its blocks become the top level, and empty input
    // gives an empty list.
    if (document)
        convertChildren(document.get(), nodes);
    return nodes;
}

} // namespace vantrel
