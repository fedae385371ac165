/*
 * Gives tests a flat list of accessible nodes, the test data directory and a snapshot of a file's
 * bytes and time.
 */
#include "support/test_support.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace vantrel::test {

namespace {
void collectAccessible(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes,
                       QSet<QAccessibleInterface *> &seen) {
    // The seen set also ends the recursion should a node turn up again below itself.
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

QString testDataDirectory() {
    // An unset variable gives an empty string.
    return qEnvironmentVariable("VANTREL_TEST_DATA");
}

FileState fileStateOf(const QString &path) {
    QFile file(path);
    // Two unreadable paths compare equal, since both give the default state.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.readAll(), QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
}

} // namespace vantrel::test
