/*
 * Gives the tests small helpers that keep nothing between calls. The accessibility walk passes one
 * list and one set down its recursion, so order and uniqueness are settled in a single pass. The
 * text check stops at the first fault it finds and answers with an empty string when there is
 * none, while the file helper answers with an empty state when the file cannot be opened.
 */
#include "support/test_support.h"

#include "kit/l10n/app_localizations.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace vantrel::test {

namespace {
void collectAccessible(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes,
                       QSet<QAccessibleInterface *> &seen) {
    // Marking a node before going to its children ends the walk on a cycle, and an object without
    // an accessible interface gives an empty list.
    if (!node || seen.contains(node))
        return;
    seen.insert(node);
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessible(node->child(i), nodes, seen);
}
} // namespace

QList<QAccessibleInterface *> accessibleTree(QObject *root) {
    QList<QAccessibleInterface *> nodes;
    QSet<QAccessibleInterface *> seen;
    collectAccessible(QAccessible::queryAccessibleInterface(root), nodes, seen);
    return nodes;
}

QString missingOrRepeatedTexts(const QList<TranslatableText> &texts) {
    const AppLanguage chinese(QStringLiteral("zh_CN"));
    QSet<QString> seen;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        const QString english = texts.at(index).in(AppLanguage::english());
        const QString translated = texts.at(index).in(chinese);
        if (english.isEmpty() || translated.isEmpty())
            return QStringLiteral("text %1 has no form in one language").arg(index);
        // Both forms are looked up before either is added, so a text whose English equals its own
        // Chinese passes; a form used by an earlier text is refused in either language.
        if (seen.contains(english) || seen.contains(translated))
            return QStringLiteral("text %1 repeats another: %2").arg(index).arg(english);
        seen << english << translated;
    }
    return QString();
}

QString testDataDirectory() {
    return qEnvironmentVariable("VANTREL_TEST_DATA");
}

FileState fileStateOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.readAll(), QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
}

} // namespace vantrel::test
