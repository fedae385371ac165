#pragma once

// The rules of the in-window file chooser that need no view: where it opens, which files it
// lists, and where a typed name leads.

#include "platform/file_dialogs.h"

#include <QString>
#include <QStringList>

namespace vantrel {

// Where a name typed into the chooser leads, seen from the folder it shows.
struct TypedNameTarget {
    enum class Kind {
        // Nothing usable was typed (an empty or blank name).
        nothing,
        // An existing folder: the chooser goes there instead of choosing it.
        folder,
        // A name ending in "/" that is no existing folder.
        missingFolder,
        // A file to save to.
        file,
    };
    Kind kind = Kind::nothing;
    // Absolute and clean: the folder to show or the file chosen.
    QString path;
    // For a file: something is there already, and saving replaces it.
    bool exists = false;
};

// Resolves a typed name. It is relative to `folder`, unless it is absolute or starts with "~"
// or "~/" (the home folder). A name that is an existing folder leads there; any other leads to
// a file, with "." and `defaultSuffix` added when the file's name has no suffix of its own. The
// parent folder is not checked: whether the file can be written is for the writer to report.
TypedNameTarget resolveTypedName(const QString &folder, const QString &typed,
                                 const QString &defaultSuffix, const QString &home);

// The folder the chooser opens in: the requested one when it exists, else the documents
// folder, else the home folder.
QString chooserStartFolder(const QString &requested);

// Name patterns for the files the chooser lists: "*.<extension>" for every extension of every
// filter, or nothing (every file) when there is no filter or one of them is "*".
QStringList chooserNamePatterns(const QList<FileDialogFilter> &filters);

// The extension a name without one receives: the first of the first filter, unless that is "*".
QString chooserDefaultSuffix(const QList<FileDialogFilter> &filters);

// How many characters of a file name come before its suffix (the whole name when it has none):
// what of a suggested name is selected for typing over.
int baseNameLength(const QString &fileName);

} // namespace vantrel
