// Notes in Markdown: the tree the parser gives, and the document the preview lays out from it.
// Raw HTML stays text and images are never fetched, in the tree and in the document.
#include "features/workspace/presentation/models/local_markdown_renderer.h"
#include "kit/theme/app_theme.h"
#include "platform/markdown_document.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace vantrel;

namespace {

// A compact form of the tree: tag[attribute=value,…]{children} and "text".
QString shape(const MarkdownNode &node) {
    // A line feed in a text becomes a backslash and an n, so the expected strings, which are raw
    // literals, can spell it the same way on one line. The copy is needed because replace()
    // changes its string in place and the node is const. Quotes inside a text are not escaped, so
    // one that holds quotes, as the raw HTML block does, shows them bare.
    if (node.isText())
        return QLatin1Char('"') + QString(node.text).replace(QLatin1Char('\n'), QLatin1String("\\n")) +
               QLatin1Char('"');
    QString out = node.tag;
    if (!node.attributes.isEmpty()) {
        QStringList pairs;
        // The pairs follow the container's own order, and the expected strings depend on it:
        // checked, disabled, type for a task box. An empty value still prints its equals sign, as
        // in "disabled=".
        for (auto it = node.attributes.cbegin(); it != node.attributes.cend(); ++it)
            pairs.append(it.key() + QLatin1Char('=') + it.value());
        out += QLatin1Char('[') + pairs.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // An element without children prints its tag alone, so a line break is "br" and not "br{}".
    if (!node.children.empty()) {
        QStringList parts;
        for (const MarkdownNode &child : node.children)
            parts.append(shape(child));
        out += QLatin1Char('{') + parts.join(QLatin1Char(' ')) + QLatin1Char('}');
    }
    return out;
}

// The top-level nodes have no common parent, so they stand side by side with a space between them.
// An empty tree gives an empty string.
QString shape(const std::vector<MarkdownNode> &nodes) {
    QStringList parts;
    for (const MarkdownNode &node : nodes)
        parts.append(shape(node));
    return parts.join(QLatin1Char(' '));
}

// The text of every block that shows some, in document order (table cells included), without
// the placeholders of pictures.
QStringList lines(const QTextDocument &document) {
    QStringList texts;
    // Walking from block to block also enters table cells, which is why list markers and cell
    // texts turn up here without any table code.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A picture takes one placeholder character in the text. A task line made of a box, a
        // space and "done" comes out as "done", and a block with a picture alone counts as empty.
        const QString text =
            block.text().remove(QChar::ObjectReplacementCharacter).trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

// A table goes into the list before the tables nested in it, so the tests can take tables by
// index, outer ones first. Frames that are no tables are not listed but are still searched.
void collectTables(QTextFrame *frame, QList<QTextTable *> &tables) {
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        collectTables(child, tables);
    }
}

// The root frame is not a candidate itself, just the place where the search starts. The tables
// belong to the document, so the pointers must not be used once it is rendered again or destroyed.
QList<QTextTable *> tables(const QTextDocument &document) {
    QList<QTextTable *> found;
    collectTables(document.rootFrame(), found);
    return found;
}

QStringList imageNames(const QTextDocument &document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A picture is a fragment with an image format. Neighbouring characters of equal format
        // share one fragment, so two equal pictures with nothing between them would be named once.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names.append(it.fragment().charFormat().toImageFormat().name());
        }
    }
    return names;
}

// The format of the first run of text that holds the words, and where the words start.
std::pair<QTextCharFormat, int> formatOf(const QTextDocument &document, const QString &words) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The search looks inside one fragment at a time, so words that change format halfway
            // are not found. It also matches parts of longer words, so a test must pick words that
            // appear nowhere earlier in its document. The position counts from the start of the
            // document: a fragment at 5 with the words at 2 gives 7.
            if (const qsizetype at = fragment.text().indexOf(words); at >= 0)
                return {fragment.charFormat(), fragment.position() + int(at)};
        }
    }
    // The position -1 is what tells a miss from a hit; the format alone looks like that of plain
    // text.
    return {QTextCharFormat(), -1};
}

QString cellText(QTextTable *table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    // The selection spans the whole cell. An empty cell has the same first and last position and
    // gives an empty text, and a cell with several blocks gives them joined by the Unicode
    // paragraph separator rather than a line feed.
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Both strings are read as Latin-1, so they should stay plain ASCII.
MarkdownNode textCell(const char *tag, const char *text) {
    return MarkdownNode::element(QString::fromLatin1(tag),
                                 {MarkdownNode::textNode(QString::fromLatin1(text))});
}

// The ground the words stand on: that of the innermost table around them that has one.
QColor groundOf(QTextDocument &document, const QString &words) {
    const int at = formatOf(document, words).second;
    // Words that are not in the document give an invalid colour, which equals neither of the
    // grounds the tests compare with.
    if (at < 0)
        return QColor();
    QTextCursor cursor(&document);
    cursor.setPosition(at);
    // The walk goes outwards from the frame the words are in and ends after the root frame, which
    // has no parent. A table without a background brush is passed over, so words in an unpainted
    // table take the ground of the painted one around it.
    for (QTextFrame *frame = cursor.currentFrame(); frame; frame = frame->parentFrame()) {
        if (qobject_cast<QTextTable *>(frame) &&
            frame->frameFormat().background().style() != Qt::NoBrush)
            return frame->frameFormat().background().color();
    }
    return QColor();
}

// An empty list of cells is allowed and gives a row with no children.
MarkdownNode row(std::vector<MarkdownNode> cells) {
    return MarkdownNode::element(QStringLiteral("tr"), std::move(cells));
}

// Reads the property itself, which is 0 when the format sets no size in pixels.
int pixelSize(const QTextCharFormat &format) {
    return format.intProperty(QTextFormat::FontPixelSize);
}

} // namespace

// Each test slot renders into a document of its own, so the slots do not depend on their order.
class LocalMarkdownTest : public QObject {
    Q_OBJECT

private slots:
    void tree_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ordered list from 3")
            << "3. a\n4. b\n5. c" << R"(ol[start=3]{li{"a"} li{"b"} li{"c"}})";
        QTest::newRow("ordered list from 1 has no start") << "1. a" << R"(ol{li{"a"}})";
        // In a tight list the text sits directly in the item, with no paragraph around it, and the
        // nested list follows it as a sibling.
        QTest::newRow("nested list in a tight item")
            << "- a\n  - b" << R"(ul{li{"a" ul{li{"b"}}}})";
        // The expected string is two literals that the compiler joins, and the space that ends the
        // first one is the separator between the two items. The text after the box starts without
        // the space that follows the bracket.
        QTest::newRow("task list, tight")
            << "- [x] done\n- [ ] open"
            << R"(ul{li[class=task-list-item]{input[checked=true,disabled=,type=checkbox] "done"} )"
               R"(li[class=task-list-item]{input[checked=false,disabled=,type=checkbox] "open"}})";
        // The blank line between the items makes the list loose, so the content of each item moves
        // into a paragraph and the box moves with it.
        QTest::newRow("task list, loose: the box opens the paragraph")
            << "- [x] a\n\n- [ ] b"
            << R"(ul{li[class=task-list-item]{p{input[checked=true,disabled=,type=checkbox] "a"}} )"
               R"(li[class=task-list-item]{p{input[checked=false,disabled=,type=checkbox] "b"}}})";
        QTest::newRow("strikethrough") << "~~gone~~ kept" << R"(p{del{"gone"} " kept"})";
        // The bare address becomes the text of the link as well as its target, and the words
        // around it stay separate text nodes.
        QTest::newRow("autolink")
            << "see https://example.com now"
            << R"(p{"see " a[href=https://example.com]{"https://example.com"} " now"})";
        // The first word after the fence names the language and "extra" is dropped. The line feed
        // that ends the last code line stays in the tree; trimming is left to the layout.
        QTest::newRow("fenced code with its language")
            << "```python extra\nprint(1)\n```"
            << R"(pre{code[class=language-python]{"print(1)\n"}})";
        // The tags and the words around them have to arrive as one text node. Separate nodes would
        // print as several quoted strings.
        QTest::newRow("raw HTML inline stays text") << "a <b>x</b> c" << R"(p{"a <b>x</b> c"})";
        // Unlike the inline case, the block gets no paragraph: its text is a top-level node.
        QTest::newRow("raw HTML block stays text")
            << "<img src=\"http://127.0.0.1/y.png\">" << R"("<img src="http://127.0.0.1/y.png">")";
        // The emphasis in the description is flattened, so "a *b*" becomes "a b" in an attribute
        // and leaves no child nodes behind.
        QTest::newRow("image: its description as plain text")
            << "![a *b*](http://h/x.png \"t\")" << R"(p{img[alt=a b,src=http://h/x.png,title=t]})";
        QTest::newRow("table")
            << "| A | B |\n|---|---|\n| 1 | 2 |"
            << R"(table{thead{tr{th{"A"} th{"B"}}} tbody{tr{td{"1"} td{"2"}}}})";
        // A single line break in the source stays a line feed within the text node. It turns into
        // a br when two spaces come before it, as in the next row.
        QTest::newRow("CR LF and lone CR are line feeds") << "a\r\nb\rc" << R"(p{"a\nb\nc"})";
        // The blank line before the dashes matters: directly under "b" they would turn that
        // paragraph into a heading instead of giving a rule.
        QTest::newRow("blocks")
            << "# T\n\na  \nb\n\n---\n\n> q"
            << R"(h1{"T"} p{"a" br "b"} hr blockquote{p{"q"}})";
        QTest::newRow("emphasis and code")
            << "*e* **s** `c`" << R"(p{em{"e"} " " strong{"s"} " " code{"c"}})";
    }
    void tree() {
        QFETCH(QString, markdown);
        QFETCH(QString, expected);
        // Both sides are compared as strings, so a failure prints the two trees.
        QCOMPARE(shape(parseMarkdown(markdown)), expected);
    }

    void listMarkers_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("expected");
        // A marker and its item's text are in different blocks, so lines() gives them as separate
        // entries.
        QTest::newRow("ordered from 3") << "3. a\n4. b\n5. c"
                                        << QStringList{"3.", "a", "4.", "b", "5.", "c"};
        QTest::newRow("bullets") << "- a\n- b" << QStringList{"•", "a", "•", "b"};
        // The boxes are pictures, which lines() leaves out, so what is checked here is that no
        // bullet stands beside them.
        QTest::newRow("tasks have no marker") << "- [x] done\n- [ ] open"
                                              << QStringList{"done", "open"};
    }
    void listMarkers() {
        QFETCH(QString, markdown);
        QFETCH(QStringList, expected);
        QTextDocument document;
        LocalMarkdownRenderer::render(&document, markdown);
        QCOMPARE(lines(document), expected);
    }

    void taskBoxes() {
        QTextDocument document;
        LocalMarkdownRenderer::render(&document, QStringLiteral("- [x] done\n- [ ] open"));
        // The names come in document order, so this also checks that the ticked box belongs to the
        // first item. A name is the address under which the document keeps the picture.
        QCOMPARE(imageNames(document),
                 (QStringList{LocalMarkdownRenderer::kCheckedBox.toString(),
                              LocalMarkdownRenderer::kUncheckedBox.toString()}));
        // The document holds its own pictures.
        QVERIFY(!document.resource(QTextDocument::ImageResource, LocalMarkdownRenderer::kCheckedBox)
                     .value<QImage>()
                     .isNull());
    }

    void nestedListsIndent() {
        QTextDocument document;
        LocalMarkdownRenderer::render(&document, QStringLiteral("- a\n  - b\n    - c"));
        // A list is laid out as a table, one for each level, and they are found from the outermost
        // to the innermost.
        const QList<QTextTable *> lists = tables(document);
        QCOMPARE(lists.size(), 3);
        // The margin grows by 14 with each level: 0, then 14, then 2 * 14 = 28.
        QCOMPARE(lists.at(0)->format().leftMargin(), 0.0);
        QCOMPARE(lists.at(1)->format().leftMargin(), 14.0);
        QCOMPARE(lists.at(2)->format().leftMargin(), 28.0);
    }

    void tableFillsShortRows() {
        // A row with fewer cells than the header, as another tree could hold it.
        MarkdownNode head = MarkdownNode::element(
            QStringLiteral("thead"),
            {MarkdownNode::element(QStringLiteral("tr"), {textCell("th", "A"), textCell("th", "B"),
                                                          textCell("th", "C")})});
        // One cell against the three of the header, so two columns have to be filled in.
        MarkdownNode body = MarkdownNode::element(
            QStringLiteral("tbody"),
            {MarkdownNode::element(QStringLiteral("tr"), {textCell("td", "1")})});
        std::vector<MarkdownNode> nodes{
            MarkdownNode::element(QStringLiteral("table"), {head, body})};
        QTextDocument document;
        LocalMarkdownRenderer::render(&document, nodes);
        // The header rows and the others, on their own grounds, with the same columns.
        const QList<QTextTable *> found = tables(document);
        // One table of the tree becomes two in the document, because header and data rows are
        // drawn on different grounds.
        QCOMPARE(found.size(), 2);
        QTextTable *header = found.at(0);
        QTextTable *rows = found.at(1);
        QCOMPARE(header->columns(), 3);
        QCOMPARE(rows->columns(), 3);
        QCOMPARE(header->rows(), 1);
        QCOMPARE(rows->rows(), 1);
        QCOMPARE(cellText(header, 0, 2), QStringLiteral("C"));
        QCOMPARE(cellText(rows, 0, 0), QStringLiteral("1"));
        // The filled cells exist and are empty. The column count above makes sure that these
        // indexes are within the table.
        QCOMPARE(cellText(rows, 0, 1), QString());
        QCOMPARE(cellText(rows, 0, 2), QString());
        QCOMPARE(header->format().background().color(), QColor(0xF3, 0xF5, 0xF8));
        QCOMPARE(rows->format().background().color(), AppTheme::light().surface);
        // fontWeight() returns an int and the constant is an enum value, while QCOMPARE wants the
        // same type on both sides.
        QCOMPARE(formatOf(document, QStringLiteral("A")).first.fontWeight(), int(QFont::DemiBold));
        QCOMPARE(formatOf(document, QStringLiteral("1")).first.fontWeight(), int(QFont::Normal));

        // Rows without cells show nothing.
        std::vector<MarkdownNode> empty{MarkdownNode::element(
            QStringLiteral("table"), {MarkdownNode::element(QStringLiteral("tr"))})};
        // Rendering into the same document replaces what it held; otherwise the two tables from
        // above would still be found. The pointers header and rows must not be used from here on.
        LocalMarkdownRenderer::render(&document, empty);
        QVERIFY(tables(document).isEmpty());
    }

    void everyHeaderCellOnGrey() {
        const QColor grey(0xF3, 0xF5, 0xF8);
        const QColor white = AppTheme::light().surface;
        const auto head = [](std::vector<MarkdownNode> rows) {
            return MarkdownNode::element(QStringLiteral("thead"), std::move(rows));
        };
        const auto body = [](std::vector<MarkdownNode> rows) {
            return MarkdownNode::element(QStringLiteral("tbody"), std::move(rows));
        };
        const auto table = [](std::vector<MarkdownNode> parts) {
            return std::vector<MarkdownNode>{
                MarkdownNode::element(QStringLiteral("table"), std::move(parts))};
        };
        // The trees are built by hand where Markdown could not express them, such as a header cell
        // among data rows.
        struct Case {
            const char *name;
            std::vector<MarkdownNode> nodes;
            QStringList header;
            QStringList data;
            // The first table drawn, the header's, is grey with this many columns (0: no check).
            int headColumns = 0;
        };
        // The first three cases give a column count, and two of them show that the width comes
        // from the widest row: an empty header row over two cells gives 2, one header cell over
        // three data cells gives 3. The others leave the count at 0.
        const std::vector<Case> cases{
            {"as parsed", parseMarkdown(QStringLiteral("| A | B |\n|---|---|\n| 1 | 2 |")),
             {"A", "B"}, {"1", "2"}, 2},
            {"empty header row",
             table({head({row({})}), body({row({textCell("th", "Side"), textCell("td", "1")})})}),
             {"Side"}, {"1"}, 2},
            {"header row with missing cells",
             table({head({row({textCell("th", "A")})}),
                    body({row({textCell("td", "1"), textCell("td", "2"), textCell("td", "3")})})}),
             {"A"}, {"1", "2", "3"}, 3},
            {"header cell after data rows",
             table({body({row({textCell("td", "1"), textCell("td", "2")}),
                          row({textCell("th", "Total"), textCell("td", "3")})})}),
             {"Total"}, {"1", "2", "3"}},
            {"row of header cells between data rows",
             table({body({row({textCell("td", "1")}), row({textCell("th", "Mid")}),
                          row({textCell("td", "2")})})}),
             {"Mid"}, {"1", "2"}},
            {"data cell in the head",
             table({head({row({textCell("th", "A"), textCell("td", "note")})})}), {"A"}, {"note"}},
        };
        // The cases run in a plain loop rather than as data rows, so the name passed to each check
        // is what tells them apart. The first failure ends the slot and the cases after it do not
        // run.
        for (const Case &test : cases) {
            QTextDocument document;
            LocalMarkdownRenderer::render(&document, test.nodes);
            for (const QString &words : test.header) {
                // The ground is checked before the weight, so words missing from the document fail
                // here with an invalid colour.
                QVERIFY2(groundOf(document, words) == grey, test.name);
                QVERIFY2(formatOf(document, words).first.fontWeight() == QFont::DemiBold, test.name);
            }
            for (const QString &words : test.data) {
                QVERIFY2(groundOf(document, words) == white, test.name);
                QVERIFY2(formatOf(document, words).first.fontWeight() == QFont::Normal, test.name);
            }
            if (test.headColumns > 0) {
                // value() gives a null pointer when there are no tables, where at() would stop the
                // program. The next check returns from the slot on null, so the one after it can
                // use the pointer.
                QTextTable *first = tables(document).value(0);
                QVERIFY2(first && first->format().background().color() == grey, test.name);
                QVERIFY2(first->columns() == test.headColumns, test.name);
            }
        }
    }

    void inlineFormats() {
        QTextDocument document;
        LocalMarkdownRenderer::render(
            &document, QStringLiteral("~~gone~~ kept, https://example.com and [site](https://x.org)"));
        // The pair shows that the line through the text ends with its closing marks and does not
        // run on into the rest of the paragraph.
        QVERIFY(formatOf(document, QStringLiteral("gone")).first.fontStrikeOut());
        QVERIFY(!formatOf(document, QStringLiteral("kept")).first.fontStrikeOut());
        // One link shows its own address and the other shows words in its place. Both must look
        // the same.
        for (const QString &link : {QStringLiteral("https://example.com"), QStringLiteral("site")}) {
            const QTextCharFormat format = formatOf(document, link).first;
            QCOMPARE(format.foreground().color(), AppTheme::light().accent);
            QVERIFY(format.fontUnderline());
            // Shown as a link, never one.
            QVERIFY(!format.isAnchor());
            // The flag and the address are separate properties of a format, so each has its own
            // check.
            QVERIFY(format.anchorHref().isEmpty());
        }
    }

    void headingsAndQuotes() {
        QTextDocument document;
        LocalMarkdownRenderer::render(&document, QStringLiteral("# A\n\n### B\n\n> q"));
        const QTextCharFormat a = formatOf(document, QStringLiteral("A")).first;
        // The level picks both size and weight: 24 pixels and bold for level 1, 16 pixels and
        // demi-bold for level 3.
        QCOMPARE(pixelSize(a), 24);
        QCOMPARE(a.fontWeight(), int(QFont::Bold));
        const QTextCharFormat b = formatOf(document, QStringLiteral("B")).first;
        QCOMPARE(pixelSize(b), 16);
        QCOMPARE(b.fontWeight(), int(QFont::DemiBold));
        QCOMPARE(formatOf(document, QStringLiteral("q")).first.foreground().color(),
                 AppTheme::light().secondaryText);
    }

    void codeBlockLabel() {
        QTextDocument document;
        LocalMarkdownRenderer::render(&document,
                                      QStringLiteral("```python\nprint(1)  \n\n```\n\n```\nplain\n```"));
        // The second block names no language, so nothing stands between the two code texts.
        // lines() trims what it returns, so the trailing spaces of the first block have to be
        // checked on the cell itself further down.
        QCOMPARE(lines(document), (QStringList{"python", "print(1)", "plain"}));
        const QList<QTextTable *> boxes = tables(document);
        // One box for each code block. The label is not part of the text in the box's first cell,
        // which holds the code alone.
        QCOMPARE(boxes.size(), 2);
        // Trailing white space goes.
        QCOMPARE(cellText(boxes.first(), 0, 0), QStringLiteral("print(1)"));
        QVERIFY(formatOf(document, QStringLiteral("print(1)")).first.fontFixedPitch());
    }

    void rawHtmlAndImagesStayText() {
        QTextDocument document;
        LocalMarkdownRenderer::render(
            &document, QStringLiteral("![x](http://127.0.0.1/x.png) and <b>bold</b>\n\n"
                                      "<img src=\"http://127.0.0.1/y.png\">\n\n![](http://h/z.png)"));
        // The plain text has one character for each position of the document, pictures included,
        // so an index into it can serve as a document position below.
        const QString text = document.toPlainText();
        QVERIFY(text.contains(QStringLiteral("<b>bold</b>")));
        QVERIFY(text.contains(QStringLiteral("<img src=\"http://127.0.0.1/y.png\">")));
        // Each image is a chip: the sign, then its description or "image".
        QCOMPARE(imageNames(document),
                 (QStringList{LocalMarkdownRenderer::kImagePlaceholder.toString(),
                              LocalMarkdownRenderer::kImagePlaceholder.toString()}));
        // The third image has no description, so its chip falls back to the word. The spaces
        // around it are the chip's own padding.
        QVERIFY(text.contains(QStringLiteral(" image ")));
        // The padding is part of the chip's run of text, so the search includes it, and the
        // position found is that of the leading space.
        const auto [chip, at] = formatOf(document, QStringLiteral(" x "));
        QVERIFY(at >= 0);
        QCOMPARE(chip.toolTip(), QStringLiteral("http://127.0.0.1/x.png"));
        // One step past the leading space lies within the chip, on its description.
        QCOMPARE(LocalMarkdownRenderer::toolTipAt(&document, at + 1),
                 QStringLiteral("http://127.0.0.1/x.png"));
        // Ordinary words between the chips have no tip.
        QVERIFY(LocalMarkdownRenderer::toolTipAt(&document, text.indexOf(QLatin1String("and")))
                    .isEmpty());
    }
};

// Laying out text with fonts and pictures needs a GUI application object, which this macro
// creates.
QTEST_MAIN(LocalMarkdownTest)
#include "local_markdown_test.moc"
