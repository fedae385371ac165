/*
 * Turns a tree of Markdown nodes into the blocks and tables of a QTextDocument. render() empties
 * the document, stores the icons in it and hands the nodes to a Builder, whose blocks() gathers
 * inline content into paragraphs and sends the rest through block() to one method per kind of
 * element. Those methods write through a Flow, the cursor and state of one frame or cell, and call
 * blocks() again with a new Flow for nested content. Everything with a ground, a border or columns
 * is a table: startTable() opens it, its cells are filled and then styled, and endTable() moves
 * the flow past it.
 */
#include "local_markdown_renderer.h"

#include "kit/icons/icon_item.h"
#include "kit/theme/app_theme.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace vantrel {

// These names tie two places together: render() stores an image under each, and the image formats
// in Builder carry the same string. A name used there without a stored image would have no icon to
// show.
const QUrl LocalMarkdownRenderer::kCheckedBox(QStringLiteral("vantrel-notes:checked-box"));
const QUrl LocalMarkdownRenderer::kUncheckedBox(QStringLiteral("vantrel-notes:unchecked-box"));
const QUrl LocalMarkdownRenderer::kImagePlaceholder(
    QStringLiteral("vantrel-notes:image-placeholder"));
const QString LocalMarkdownRenderer::kImageFallbackText = QStringLiteral("image");

namespace {

// Inside a paragraph, a line break that does not start a new paragraph.
constexpr char16_t kLineSeparator = 0x2028;

// The colours with a value here are fixed; the others are invalid until palette() fills them from
// the theme.
struct Palette {
    QColor text;
    QColor grey;
    QColor blue;
    QColor quoteGround = QColor(0xF4, 0xF6, 0xF9);
    QColor codeGround = QColor(0xF4, 0xF6, 0xF8);
    QColor codeBorder = QColor(0xE4, 0xE8, 0xED);
    QColor inlineCodeGround = QColor(0xEE, 0xF1, 0xF5);
    QColor headerGround = QColor(0xF3, 0xF5, 0xF8);
    QColor chipGround = QColor(0xEC, 0xEF, 0xF3);
    QColor border;
    QColor divider;
    QColor surface;
};

// Reads the light theme whatever the application shows, which fits the fixed light grounds in
// Palette. Borders and dividers share the theme's outline colour.
Palette palette() {
    const AppTheme theme = AppTheme::light();
    Palette colours;
    colours.text = theme.text;
    colours.grey = theme.secondaryText;
    colours.blue = theme.accent;
    colours.border = theme.outline;
    colours.divider = theme.outline;
    colours.surface = theme.surface;
    return colours;
}

QImage iconImage(const QString &name, const QColor &color) {
    // Twice the size it is shown at, for sharp edges on dense screens.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it has to be cleared before an icon that does
    // not cover the whole square is drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Icon::draw(&painter, name, color, QRectF(0, 0, 40, 40));
    // Ended by hand so that no painter is still active on the image when it is returned.
    painter.end();
    return image;
}

// Asked by list() to choose between walking an item as blocks and setting it as one paragraph.
bool isBlockElement(const MarkdownNode &node) {
    return node.isElement(u"p") || node.isElement(u"ul") || node.isElement(u"ol") ||
           node.isElement(u"blockquote") || node.isElement(u"pre");
}

// Nodes that flow within a line of text.
bool isInline(const MarkdownNode &node) {
    // Decides what blocks() collects into a paragraph. A tag missing from the list below ends the
    // current paragraph and goes to block().
    if (node.isText())
        return true;
    static const QStringList inlineTags{
        QStringLiteral("strong"), QStringLiteral("em"),  QStringLiteral("del"),
        QStringLiteral("code"),   QStringLiteral("a"),   QStringLiteral("br"),
        QStringLiteral("img"),    QStringLiteral("input")};
    return inlineTags.contains(node.tag);
}

// True for an empty run and for one of nothing but white space, so the line breaks between two
// block elements make no empty paragraph. An element counts as content even when it holds no text,
// as a lone image or line break does.
bool isBlank(const std::vector<const MarkdownNode *> &run) {
    for (const MarkdownNode *node : run) {
        if (!node->isText() || !node->text.trimmed().isEmpty())
            return false;
    }
    return true;
}

// A row of a table, and whether it stands in the table's head.
struct TableRow {
    // Points into the tree given to render(), which has to stay unchanged while the rows are in
    // use.
    const MarkdownNode *node = nullptr;
    bool inHead = false;
};

// Walks depth first, so the rows come out in document order whatever wraps them. A head with one
// row and a body with two give inHead as true, false, false.
void collectRows(const MarkdownNode &node, std::vector<TableRow> &rows, bool inHead = false) {
    for (const MarkdownNode &child : node.children) {
        if (child.isElement(u"tr"))
            rows.push_back({&child, inHead});
        // Once below a "thead" the flag stays set for everything deeper, however many elements lie
        // between the head and its rows.
        collectRows(child, rows, inHead || child.isElement(u"thead"));
    }
}

// Counts direct children only; white space text between the cells does not make a column.
int cellCount(const MarkdownNode &row) {
    int count = 0;
    for (const MarkdownNode &child : row.children) {
        if (child.isElement(u"th") || child.isElement(u"td"))
            ++count;
    }
    return count;
}

// Text sizes in logical pixels, as the rest of the interface gives them.
void setPixelSize(QTextCharFormat &format, int pixels) {
    // QTextCharFormat has a setter for point sizes but none for pixels, so the property is set
    // directly.
    format.setProperty(QTextFormat::FontPixelSize, pixels);
}

QString withLineSeparators(QString text) {
    // QTextCursor::insertText() turns a line feed into a new block, which would split a paragraph
    // and leave its margins in the middle of the text. With the separator, "a" and "b" on two
    // lines stay one block.
    text.replace(QLatin1Char('\n'), QChar(kLineSeparator));
    return text;
}

// Holds the colours and the code font for one rendering. The place of writing is kept in the Flow
// passed along, so a nested cell can be filled without disturbing the flow around it.
class Builder {
public:
    // Where blocks go: a cursor in a frame or cell, whether its current block is still the
    // unused one the frame began with, and the colour of text there.
    struct Flow {
        QTextCursor cursor;
        // Qt gives a new document or cell one empty block. While this is true the next block takes
        // that one over; adding another would leave an empty line on top.
        bool fresh = true;
        // Paragraphs and headings read this, which is how a quote turns its content grey, lists
        // inside it included. Code blocks and table cells take the normal text colour.
        QColor color;
    };

    Builder()
        : m_colours(palette())
        , m_monospace(AppTheme::fixedFont().family()) {}

    // The depth counts the lists around the nodes and is passed on for their indent. For the
    // children text, "strong", "p", text this writes three paragraphs: the first two nodes
    // together, the "p", and the last text.
    void blocks(const std::vector<MarkdownNode> &nodes, Flow &flow, int depth) {
        // Runs of inline content between blocks read as one paragraph each.
        std::vector<const MarkdownNode *> run;
        const auto flush = [&] {
            if (!isBlank(run))
                paragraph(run, flow);
            run.clear();
        };
        for (const MarkdownNode &node : nodes) {
            if (isInline(node)) {
                run.push_back(&node);
                continue;
            }
            // The collected text has to be written before the block, or it would land below it.
            flush();
            block(node, flow, depth);
        }
        // Writes the inline content after the last block, for which no further block triggers the
        // flush.
        flush();
    }

    // A flow that got nothing takes no room.
    void finish(Flow &flow) {
        // To be called once the content is in. Still fresh means that nothing was written, so the
        // block Qt put there is squeezed to no height.
        if (flow.fresh)
            spacer(flow.cursor, 0, 0);
        flow.fresh = false;
    }

private:
    void block(const MarkdownNode &node, Flow &flow, int depth) {
        if (node.isText())
            return;
        if (node.isElement(u"p")) {
            std::vector<const MarkdownNode *> run;
            for (const MarkdownNode &child : node.children)
                run.push_back(&child);
            // Written without the blank test of blocks(), so an empty "p" still takes a line.
            paragraph(run, flow);
        } else if (node.tag.size() == 2 && node.tag.startsWith(QLatin1Char('h')) &&
                   node.tag.at(1) >= QLatin1Char('1') && node.tag.at(1) <= QLatin1Char('6')) {
            // The test above lets in h1 to h6 only, which heading() relies on for its array index.
            // "hr" has the same length and first letter, but its "r" fails the digit test and it
            // goes on to the divider branch.
            heading(node, flow, node.tag.at(1).digitValue());
        } else if (node.isElement(u"ul") || node.isElement(u"ol")) {
            list(node, flow, depth, node.isElement(u"ol"));
        } else if (node.isElement(u"blockquote")) {
            blockquote(node, flow, depth);
        } else if (node.isElement(u"pre")) {
            codeBlock(node, flow);
        } else if (node.isElement(u"hr")) {
            divider(flow);
        } else if (node.isElement(u"table")) {
            table(node, flow);
        } else {
            // An element without a layout of its own is transparent: its children are laid out in
            // its place at the same depth.
            blocks(node.children, flow, depth);
        }
    }

    QTextCharFormat textFormat(const QColor &color, int pixelSize = 13) const {
        QTextCharFormat format;
        format.setForeground(color);
        setPixelSize(format, pixelSize);
        format.setFontWeight(QFont::Normal);
        return format;
    }

    static QTextBlockFormat paragraphFormat() {
        QTextBlockFormat format;
        format.setTopMargin(5);
        format.setBottomMargin(5);
        format.setLineHeight(165, QTextBlockFormat::ProportionalHeight);
        return format;
    }

    void startBlock(Flow &flow, const QTextBlockFormat &block, const QTextCharFormat &chars) {
        // Reformats the block that came with the frame the first time and adds a block from then
        // on. Block content should begin here or in startTable(), which keep to the same flag.
        if (flow.fresh) {
            flow.cursor.setBlockFormat(block);
            flow.cursor.setBlockCharFormat(chars);
            flow.fresh = false;
        } else {
            flow.cursor.insertBlock(block, chars);
        }
    }

    // An empty block without height of its own, around a table: the block a table needs
    // before it gives the space above with its top margin, the one after it the space below
    // with its bottom margin (the layout keeps the larger of two margins that meet). Tables
    // keep no margins above and below themselves, because the view paints a table's ground
    // over its margins too.
    static void spacer(QTextCursor &cursor, qreal above, qreal below) {
        QTextBlockFormat block;
        block.setTopMargin(above);
        block.setBottomMargin(below);
        block.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(block);
        QTextCharFormat chars;
        setPixelSize(chars, 1);
        cursor.setBlockCharFormat(chars);
    }

    // Opens a table in the flow; endTable() has to follow once the cells are filled, because until
    // then the flow's cursor and flag do not stand for the place after the table.
    QTextTable *startTable(Flow &flow, int rows, int columns, QTextTableFormat format,
                           qreal spaceAbove) {
        // spacer() reformats the block the cursor is in. Without a new block, a paragraph just
        // written would itself lose its height and margins.
        if (!flow.fresh)
            flow.cursor.insertBlock();
        spacer(flow.cursor, spaceAbove, 0);
        // The format is a copy, so the caller's stays as it was. The left margin is kept, since
        // list() uses it for the indent.
        format.setTopMargin(0);
        format.setBottomMargin(0);
        return flow.cursor.insertTable(rows, columns, format);
    }

    static void endTable(Flow &flow, QTextTable *table, qreal spaceBelow) {
        // insertTable() leaves the cursor inside the table. The position after the last one in the
        // table belongs to the block behind it, and it is read now because filling the cells has
        // moved it.
        flow.cursor.setPosition(table->lastPosition() + 1);
        spacer(flow.cursor, 0, spaceBelow);
        // The block after the table serves as the space below, so the next content must add its
        // own.
        flow.fresh = false;
    }

    // A cell's own format lives on the character that opens it, which is also where its first
    // block keeps its character format: it is set once the cell is filled, or filling it
    // would undo it.
    template <typename Change> static void styleCell(QTextTableCell cell, Change change) {
        // Starts from the cell's present format so that properties the change does not touch are
        // kept.
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        change(format);
        cell.setFormat(format);
    }

    // The common start for every table here: full width, with no lines or gaps. Code blocks and
    // table parts add their borders to it.
    static QTextTableFormat plainTable() {
        QTextTableFormat format;
        format.setBorder(0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setCellSpacing(0);
        format.setCellPadding(0);
        format.setMargin(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        return format;
    }

    void paragraph(const std::vector<const MarkdownNode *> &run, Flow &flow,
                   QTextBlockFormat block = paragraphFormat(), int pixelSize = 13) {
        const QTextCharFormat chars = textFormat(flow.color, pixelSize);
        startBlock(flow, block, chars);
        for (const MarkdownNode *node : run)
            inlineNode(*node, flow.cursor, chars);
    }

    void heading(const MarkdownNode &node, Flow &flow, int level) {
        // 24, 19, 16, 14.5 and 13.5 logical pixels, the halves rounded up.
        static constexpr int sizes[] = {24, 19, 16, 15, 14, 14};
        // The level has to be 1 to 6. Level 2 gives 19 pixels, a top margin of 13 and bold; level
        // 4 gives 15 pixels, a top margin of 10 and semibold.
        const int size = sizes[level - 1];
        QTextBlockFormat block;
        block.setTopMargin(size >= 19 ? 13 : 10);
        block.setBottomMargin(4);
        block.setLineHeight(135, QTextBlockFormat::ProportionalHeight);
        block.setHeadingLevel(level);
        QTextCharFormat chars = textFormat(flow.color, size);
        chars.setFontWeight(level <= 2 ? QFont::Bold : QFont::DemiBold);
        startBlock(flow, block, chars);
        inlines(node.children, flow.cursor, chars);
    }

    // Sets the list as a table with one row per item, marker on the left and content on the right,
    // so that wrapped lines and nested blocks stay clear of the marker. A nested list is a table
    // inside the content cell.
    void list(const MarkdownNode &node, Flow &flow, int depth, bool ordered) {
        std::vector<const MarkdownNode *> items;
        for (const MarkdownNode &child : node.children) {
            if (child.isElement(u"li"))
                items.push_back(&child);
        }
        // A table cannot have zero rows. Returning before startTable() also leaves the flow as it
        // was, still fresh if it had no content.
        if (items.empty())
            return;
        bool numeric = false;
        // toInt() gives 0 for text it cannot read, which is also a valid start, so the flag tells
        // the two apart. A start of 5 numbers three items 5, 6 and 7; an unreadable or empty one
        // begins at 1.
        int first = node.attribute(QStringLiteral("start")).toInt(&numeric);
        if (!numeric)
            first = 1;

        QTextTableFormat format = plainTable();
        // A list at the top gets 0, one directly inside its items 14, measured from the edge of
        // the cell that holds it.
        format.setLeftMargin(14 * depth);
        // The marker column keeps its width whatever the marker, and the content takes the rest.
        format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 24),
                                          QTextLength(QTextLength::VariableLength, 0)});
        QTextTable *table = startTable(flow, int(items.size()), 2, format, 4);
        for (int row = 0; row < int(items.size()); ++row) {
            const MarkdownNode &item = *items[size_t(row)];
            // Compares the whole attribute, so a second class beside this one makes the item an
            // ordinary one. A task item gets an empty marker; its box comes from the "input"
            // element in its content.
            const bool task =
                item.attribute(QStringLiteral("class")) == QLatin1String("task-list-item");
            QString marker;
            if (!task)
                marker = ordered ? QString::number(first + row) + QLatin1Char('.')
                                 : QStringLiteral("•");
            QTextCursor markerCursor = table->cellAt(row, 0).firstCursorPosition();
            // The same margins and line height as the item's paragraph, so that the marker sits
            // level with its first line.
            QTextBlockFormat markerBlock = paragraphFormat();
            markerBlock.setAlignment(Qt::AlignRight);
            const QTextCharFormat markerChars = textFormat(m_colours.grey);
            markerCursor.setBlockFormat(markerBlock);
            markerCursor.setBlockCharFormat(markerChars);
            markerCursor.insertText(marker, markerChars);

            QTextTableCell content = table->cellAt(row, 1);
            Flow inner{content.firstCursorPosition(), true, flow.color};
            const bool hasBlocks = std::any_of(item.children.begin(), item.children.end(),
                                               isBlockElement);
            // An item with text and a nested list goes through blocks(), which writes the text as
            // a paragraph and then the list one level deeper. An item of text and "strong" alone
            // is one paragraph.
            if (hasBlocks) {
                blocks(item.children, inner, depth + 1);
            } else {
                std::vector<const MarkdownNode *> run;
                for (const MarkdownNode &child : item.children)
                    run.push_back(&child);
                // Also reached with an empty run, so an item without content still has the height
                // of a line beside its marker.
                paragraph(run, inner);
            }
            finish(inner);
            styleCell(content, [](QTextTableCellFormat &format) { format.setLeftPadding(8); });
        }
        endTable(flow, table, 4);
    }

    // The bar is the ground of an outer table showing at the left of the inner one, whose
    // ground is the quote's: the view paints the grounds of tables, not of their cells.
    void blockquote(const MarkdownNode &node, Flow &flow, int depth) {
        // Without this an empty quote would leave a bar with nothing beside it.
        if (node.children.empty())
            return;
        QTextTableFormat barFormat = plainTable();
        barFormat.setBackground(m_colours.blue);
        QTextTable *bar = startTable(flow, 1, 1, barFormat, 8);
        QTextTableCell barCell = bar->cellAt(0, 0);
        Flow inBar{barCell.firstCursorPosition(), true, flow.color};

        QTextTableFormat quoteFormat = plainTable();
        quoteFormat.setBackground(m_colours.quoteGround);
        // No space above, and none below in the matching endTable(), or the blue would show as a
        // line over and under the quote.
        QTextTable *quote = startTable(inBar, 1, 1, quoteFormat, 0);
        QTextTableCell content = quote->cellAt(0, 0);
        // The grey set here is handed on to lists and further quotes inside this one.
        Flow inner{content.firstCursorPosition(), true, m_colours.grey};
        // A quote is no list level, so the depth goes on unchanged.
        blocks(node.children, inner, depth);
        finish(inner);
        styleCell(content, [](QTextTableCellFormat &format) {
            format.setLeftPadding(12);
            format.setRightPadding(12);
            format.setTopPadding(3);
            format.setBottomPadding(3);
        });
        endTable(inBar, quote, 0);
        finish(inBar);
        // This padding is the width of the bar: the quote's table begins 3 pixels in and leaves
        // that strip of blue uncovered.
        styleCell(barCell, [](QTextTableCellFormat &format) { format.setLeftPadding(3); });
        endTable(flow, bar, 8);
    }

    void codeBlock(const MarkdownNode &node, Flow &flow) {
        QString language;
        // The language is read from the element inside the "pre"; a "pre" that starts with text
        // gets no label.
        if (!node.children.empty() && !node.children.front().isText()) {
            language = node.children.front().attribute(QStringLiteral("class"));
            // Takes out the nine characters of the prefix, so "language-cpp" becomes "cpp". A
            // class without the prefix is shown as it is.
            if (const qsizetype at = language.indexOf(QLatin1String("language-")); at >= 0)
                language.remove(at, 9);
        }
        QString code = node.textContent();
        // A line break at the end would otherwise give one more, empty line when the code is
        // split. White space at the start is kept, as it may be indentation.
        while (!code.isEmpty() && code.back().isSpace())
            code.chop(1);

        if (!language.isEmpty()) {
            QTextBlockFormat labelBlock;
            labelBlock.setTopMargin(8);
            QTextCharFormat labelChars = textFormat(m_colours.grey, 11);
            labelChars.setFontWeight(QFont::Medium);
            startBlock(flow, labelBlock, labelChars);
            flow.cursor.insertText(language, labelChars);
        }

        QTextTableFormat format = plainTable();
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(m_colours.codeBorder);
        format.setBorderCollapse(true);
        format.setCellPadding(12);
        format.setBackground(m_colours.codeGround);
        // Below a label the space shrinks from 8 to 3, so that the label reads as part of the box.
        QTextTable *table = startTable(flow, 1, 1, format, language.isEmpty() ? 8 : 3);
        QTextTableCell cell = table->cellAt(0, 0);
        QTextCursor cursor = cell.firstCursorPosition();
        QTextBlockFormat lineBlock;
        // Long lines of code stay whole instead of wrapping.
        lineBlock.setNonBreakableLines(true);
        lineBlock.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
        // Not the flow's colour, so code inside a quote is not greyed.
        QTextCharFormat codeChars = textFormat(m_colours.text, 12);
        codeChars.setFontFamilies({m_monospace});
        codeChars.setFontFixedPitch(true);
        cursor.setBlockFormat(lineBlock);
        cursor.setBlockCharFormat(codeChars);
        // One block per line. Empty code splits into a single empty string, so the box is still
        // drawn with one empty line.
        const QStringList lines = code.split(QLatin1Char('\n'));
        for (qsizetype index = 0; index < lines.size(); ++index) {
            if (index > 0)
                cursor.insertBlock(lineBlock, codeChars);
            cursor.insertText(lines.at(index), codeChars);
        }
        endTable(flow, table, 8);
    }

    void divider(Flow &flow) {
        // A table one pixel high, all ground.
        QTextTableFormat format = plainTable();
        format.setBackground(m_colours.divider);
        QTextTable *table = startTable(flow, 1, 1, format, 10);
        QTextCursor cursor = table->cellAt(0, 0).firstCursorPosition();
        QTextBlockFormat line;
        // The table has no border or padding, so the height of this line is the height of the
        // divider.
        line.setLineHeight(1, QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(line);
        QTextCharFormat chars;
        setPixelSize(chars, 1);
        cursor.setBlockCharFormat(chars);
        endTable(flow, table, 10);
    }

    // Every header cell ("th") is semibold on grey, every other one regular on white. Rows go
    // into tables of their own, one for each run of header rows (the rows of the head, and rows
    // of header cells only) on grey and one for each run of other rows on white, as wide and with
    // the same columns, so that they read as one table: the view paints the grounds of tables,
    // not of their cells. A cell on the other ground than its row's (a header cell among data
    // cells) gets a table of its own inside it, on its ground.
    void table(const MarkdownNode &node, Flow &flow) {
        std::vector<TableRow> rows;
        collectRows(node, rows);
        // The widest row of the whole table counts, not of one part, so that the parts written
        // below get the same columns.
        int columns = 0;
        for (const TableRow &row : rows)
            columns = std::max(columns, cellCount(*row.node));
        // tablePart() divides by the number of columns and needs at least one row.
        if (rows.empty() || columns == 0)
            return;
        // Cuts the rows into runs of one kind. A header row, two data rows and another header row
        // give the parts 0 to 1, 1 to 3 and 3 to 4, the end not included.
        size_t start = 0;
        while (start < rows.size()) {
            const bool header = isHeaderRow(rows[start]);
            size_t end = start + 1;
            while (end < rows.size() && isHeaderRow(rows[end]) == header)
                ++end;
            std::vector<const MarkdownNode *> run;
            for (size_t index = start; index < end; ++index)
                run.push_back(rows[index].node);
            // Space goes above the first part and below the last; the parts between touch, so no
            // gap shows in the table.
            tablePart(run, columns, header, flow, start == 0 ? 8 : 0, end == rows.size() ? 8 : 0);
            start = end;
        }
    }

    // A row of the head, or one whose cells are all header cells.
    static bool isHeaderRow(const TableRow &row) {
        if (row.inHead)
            return true;
        const MarkdownNode &node = *row.node;
        // The count is needed because a row without cells has no "td" either and would pass as a
        // header.
        return cellCount(node) > 0 &&
               std::none_of(node.children.begin(), node.children.end(),
                            [](const MarkdownNode &child) { return child.isElement(u"td"); });
    }

    static void padCell(QTextTableCellFormat &format) {
        format.setTopPadding(6);
        format.setBottomPadding(6);
        format.setLeftPadding(10);
        format.setRightPadding(10);
    }

    // Writes one run of rows as a table. There must be at least one row and one column, and no row
    // may have more cells than there are columns, as the rest would be left out; table() sees to
    // all of this.
    void tablePart(const std::vector<const MarkdownNode *> &rows, int columns, bool header,
                   Flow &flow, qreal spaceAbove, qreal spaceBelow) {
        const QColor &ground = header ? m_colours.headerGround : m_colours.surface;
        QTextTableFormat format = plainTable();
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(m_colours.border);
        format.setBorderCollapse(true);
        format.setBackground(ground);
        // Equal shares that do not depend on the content: four columns get 25 percent each in
        // every part, so their lines meet from one part to the next.
        format.setColumnWidthConstraints(QList<QTextLength>(
            columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
        QTextTable *grid = startTable(flow, int(rows.size()), columns, format, spaceAbove);
        for (int row = 0; row < int(rows.size()); ++row) {
            std::vector<const MarkdownNode *> cells;
            for (const MarkdownNode &child : rows[size_t(row)]->children) {
                if (child.isElement(u"th") || child.isElement(u"td"))
                    cells.push_back(&child);
            }
            for (int column = 0; column < columns; ++column) {
                // Every row is as wide as the widest: missing cells stay empty, on the row's
                // ground.
                const MarkdownNode *source =
                    column < int(cells.size()) ? cells[size_t(column)] : nullptr;
                // A missing cell takes the kind of its row and so goes the plain way below, with
                // no source. The inner table is therefore made for real cells only.
                const bool headerCell = source ? source->isElement(u"th") : header;
                QTextTableCell cell = grid->cellAt(row, column);
                // The row's ground already suits this cell, so it is filled directly. Padding
                // comes after filling, as styleCell() requires.
                if (headerCell == header) {
                    fillCell(cell.firstCursorPosition(), source, headerCell);
                    styleCell(cell, padCell);
                    continue;
                }
                QTextTableFormat own = plainTable();
                own.setBackground(headerCell ? m_colours.headerGround : m_colours.surface);
                Flow inCell{cell.firstCursorPosition(), true, m_colours.text};
                QTextTable *inner = startTable(inCell, 1, 1, own, 0);
                QTextTableCell innerCell = inner->cellAt(0, 0);
                fillCell(innerCell.firstCursorPosition(), source, headerCell);
                // The padding goes on the inner cell and the outer one keeps none, so that the
                // other ground reaches the edges of the cell.
                styleCell(innerCell, padCell);
                endTable(inCell, inner, 0);
            }
        }
        endTable(flow, grid, spaceBelow);
    }

    // Writes into the block the cell already has. Without a source that block stays empty but
    // keeps the text's format, and with it the height of a line.
    void fillCell(QTextCursor cursor, const MarkdownNode *source, bool headerCell) {
        QTextBlockFormat block;
        block.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
        QTextCharFormat chars = textFormat(m_colours.text, 12);
        if (headerCell)
            chars.setFontWeight(QFont::DemiBold);
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(chars);
        if (source)
            inlines(source->children, cursor, chars);
    }

    void inlines(const std::vector<MarkdownNode> &nodes, QTextCursor &cursor,
                 const QTextCharFormat &format) {
        for (const MarkdownNode &node : nodes)
            inlineNode(node, cursor, format);
    }

    // Writes one node and what is in it at the cursor. The text is passed with an explicit format,
    // so nothing depends on what was inserted before it.
    void inlineNode(const MarkdownNode &node, QTextCursor &cursor, const QTextCharFormat &format) {
        if (node.isText()) {
            cursor.insertText(withLineSeparators(node.text), format);
            return;
        }
        // A copy, so a change ends with its element while nested ones add up: in an "em" holding
        // "a" and a "strong" with "b", "a" is italic, "b" italic and bold, and the text after the
        // "em" has neither.
        QTextCharFormat inner = format;
        if (node.isElement(u"strong")) {
            inner.setFontWeight(QFont::Bold);
        } else if (node.isElement(u"em")) {
            inner.setFontItalic(true);
        } else if (node.isElement(u"del")) {
            inner.setFontStrikeOut(true);
        } else if (node.isElement(u"code")) {
            inner.setFontFamilies({m_monospace});
            inner.setFontFixedPitch(true);
            setPixelSize(inner, 13);
            inner.setBackground(m_colours.inlineCodeGround);
            // Takes the text of everything inside at once, so elements nested in code leave no
            // formatting of their own.
            cursor.insertText(withLineSeparators(node.textContent()), inner);
            return;
        } else if (node.isElement(u"a")) {
            // Shown as a link, never one: no anchor, so nothing reacts to a click.
            inner.setForeground(m_colours.blue);
            inner.setFontUnderline(true);
            inner.setUnderlineColor(m_colours.blue);
        } else if (node.isElement(u"br")) {
            cursor.insertText(QString(QChar(kLineSeparator)), format);
            return;
        } else if (node.isElement(u"input")) {
            QTextImageFormat box;
            box.setName(node.attribute(QStringLiteral("checked")) == QLatin1String("true")
                            ? LocalMarkdownRenderer::kCheckedBox.toString()
                            : LocalMarkdownRenderer::kUncheckedBox.toString());
            box.setWidth(16);
            box.setHeight(16);
            box.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cursor.insertImage(box);
            cursor.insertText(QStringLiteral(" "), format);
            return;
        } else if (node.isElement(u"img")) {
            image(node, cursor, format);
            return;
        }
        // Elements not named above get here with the surrounding format unchanged, so their text
        // is still shown.
        inlines(node.children, cursor, inner);
    }

    // A chip in place of the picture: the sign of an image and its description.
    void image(const MarkdownNode &node, QTextCursor &cursor, const QTextCharFormat &format) {
        QString alt = node.attribute(QStringLiteral("alt"));
        // A description of white space alone counts as none, or the chip would show only its icon.
        if (alt.trimmed().isEmpty())
            alt = LocalMarkdownRenderer::kImageFallbackText;
        QTextCharFormat chip = format;
        chip.setBackground(m_colours.chipGround);
        chip.setForeground(m_colours.grey);
        setPixelSize(chip, 12);
        // An image inside a link or struck text inherits their lines; they are taken off so that
        // the chip looks the same everywhere.
        chip.setFontStrikeOut(false);
        chip.setFontUnderline(false);
        // Set on the chip's format before the insertions, so that toolTipAt() finds the address at
        // any character of the chip.
        chip.setToolTip(node.attribute(QStringLiteral("src")));
        cursor.insertText(QStringLiteral(" "), chip);
        QTextImageFormat sign;
        // Gives the icon the chip's ground and tooltip; without it the icon would be a gap in
        // both.
        sign.merge(chip);
        sign.setName(LocalMarkdownRenderer::kImagePlaceholder.toString());
        sign.setWidth(14);
        sign.setHeight(14);
        sign.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.insertImage(sign);
        cursor.insertText(QStringLiteral(" ") + withLineSeparators(alt) + QStringLiteral(" "),
                          chip);
    }

    Palette m_colours;
    QString m_monospace;
};

} // namespace

void LocalMarkdownRenderer::render(QTextDocument *document,
                                   const std::vector<MarkdownNode> &nodes) {
    if (!document)
        return;
    // Keeps the document from recording each rendering as steps to undo. It stays off afterwards.
    document->setUndoRedoEnabled(false);
    // Has to come before the icons are added, because clear() drops the document's resources along
    // with its text.
    document->clear();
    const Palette colours = palette();
    document->addResource(QTextDocument::ImageResource, kCheckedBox,
                          iconImage(QStringLiteral("checkbox-on"), colours.blue));
    document->addResource(QTextDocument::ImageResource, kUncheckedBox,
                          iconImage(QStringLiteral("checkbox-off"), colours.grey));
    document->addResource(QTextDocument::ImageResource, kImagePlaceholder,
                          iconImage(QStringLiteral("image-broken"), colours.grey));

    Builder builder;
    // A cleared document holds one empty block, so the flow starts fresh like that of a new cell.
    Builder::Flow flow{QTextCursor(document), true, colours.text};
    // One edit for the whole rendering, so that a view lays the document out once.
    QTextCursor edit(document);
    edit.beginEditBlock();
    builder.blocks(nodes, flow, 0);
    // With no nodes, or only blank ones, this folds the document's one block to no height.
    builder.finish(flow);
    edit.endEditBlock();
}

void LocalMarkdownRenderer::render(QTextDocument *document, const QString &markdown) {
    // The parsed nodes live until the call returns, which is long enough: the pointers Builder
    // takes into them do not outlast it.
    render(document, parseMarkdown(markdown));
}

QString LocalMarkdownRenderer::toolTipAt(const QTextDocument *document, int position) {
    // The count includes the separator that ends the last paragraph, which is not text. For "abc"
    // it is 4, so positions 0 to 2 are accepted.
    if (!document || position < 0 || position >= document->characterCount() - 1)
        return {};
    // QTextCursor takes a document it could change; this one only moves and reads, so the document
    // stays as it is.
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    // The format of a cursor is that of the character before it.
    cursor.setPosition(position + 1);
    return cursor.charFormat().toolTip();
}

} // namespace vantrel
