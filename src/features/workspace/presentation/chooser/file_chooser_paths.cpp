/*
 * Turns chooser input into paths and name patterns, using its arguments and the file system but
 * keeping no state. resolveTypedName() expands the home shorthand, makes the name absolute, and
 * tests for a folder both before and after adding the default suffix. The suffix rule in
 * hasSuffix() also decides where baseNameLength() cuts a name.
 */
#include "file_chooser_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantrel {

namespace {

// A suffix is what follows the last dot, when that dot is neither the first character (a
// hidden file's name) nor the last.
bool hasSuffix(const QString &fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" has its last dot at 5 of 8 characters and passes; ".profile" (dot at 0) and "a."
    // fail.
    return dot > 0 && dot < fileName.size() - 1;
}

bool isFolder(const QString &path) {
    return QFileInfo(path).isDir();
}

} // namespace

TypedNameTarget resolveTypedName(const QString &folder, const QString &typed,
                                 const QString &defaultSuffix, const QString &home) {
    if (typed.trimmed().isEmpty())
        return {};
    QString expanded = typed;
    if (typed == QLatin1String("~"))
        expanded = home;
    else if (typed.startsWith(QLatin1String("~/")))
        expanded = home + typed.mid(1);
    // absoluteFilePath keeps an absolute name as it is.
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(expanded));
    // Tested before the suffix is added, so typing "report" enters a folder of that name instead
    // of saving "report.pdf".
    if (isFolder(path))
        return {TypedNameTarget::Kind::folder, path, true};
    // Looks at the typed text because cleanPath has removed the trailing slash from path.
    if (typed.endsWith(QLatin1Char('/')))
        return {TypedNameTarget::Kind::missingFolder, path, false};

    QString file = path;
    const QString name = QFileInfo(path).fileName();
    if (!defaultSuffix.isEmpty() && !hasSuffix(name)) {
        // With "pdf", both "report" and "report." become "report.pdf".
        if (!name.endsWith(QLatin1Char('.')))
            file += QLatin1Char('.');
        file += defaultSuffix;
    }
    // The completed name can be a folder as well.
    if (isFolder(file))
        return {TypedNameTarget::Kind::folder, file, true};
    return {TypedNameTarget::Kind::file, file, QFileInfo::exists(file)};
}

QString chooserStartFolder(const QString &requested) {
    if (!requested.isEmpty() && isFolder(requested))
        return QDir::cleanPath(QDir(requested).absolutePath());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && isFolder(documents))
        return QDir::cleanPath(documents);
    return QDir::homePath();
}

QStringList chooserNamePatterns(const QList<FileDialogFilter> &filters) {
    QStringList patterns;
    for (const FileDialogFilter &filter : filters) {
        for (const QString &extension : filter.extensions) {
            // One "*" drops the patterns gathered so far, since an empty list means no name
            // filter.
            if (extension == QLatin1String("*"))
                return {};
            patterns.append(QStringLiteral("*.") + extension);
        }
    }
    patterns.removeDuplicates();
    return patterns;
}

QString chooserDefaultSuffix(const QList<FileDialogFilter> &filters) {
    if (filters.isEmpty() || filters.first().extensions.isEmpty())
        return {};
    const QString first = filters.first().extensions.first();
    return first == QLatin1String("*") ? QString() : first;
}

int baseNameLength(const QString &fileName) {
    return int(hasSuffix(fileName) ? fileName.lastIndexOf(QLatin1Char('.')) : fileName.size());
}

} // namespace vantrel
