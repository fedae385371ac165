#pragma once

// The open and save dialogs of the platform, as the host registers them for the library.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel {

struct FileDialogFilter {
    // What the user reads, for example "Encrypted backup".
    QString label;
    // Extensions without the dot, for example {"vntrel"}.
    QStringList extensions;
};

struct FileDialogRequest {
    QString title;
    // The folder the dialog opens in; empty for the platform's choice.
    QString directory;
    // Save dialogs: the file name offered.
    QString suggestedName;
    QList<FileDialogFilter> filters;
    // The label of the confirming button; empty for the platform's word.
    QString confirmLabel;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The local path of the file the user chose to open, or none when the dialog was
    // cancelled.
    virtual QCoro::Task<std::optional<QString>> chooseFileToOpen(FileDialogRequest request) = 0;
    // The local path the user chose to save to, or none when the dialog was cancelled. The
    // dialog asks before an existing file is replaced.
    virtual QCoro::Task<std::optional<QString>> chooseFileToSave(FileDialogRequest request) = 0;
};

} // namespace vantrel
