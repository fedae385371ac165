#pragma once

#include "platform/file_dialogs.h"

#include <QPointer>
#include <QQuickView>

namespace vantrel::host {

// The open and save dialogs through Qt Quick Dialogs: the platform's own dialog where Qt has
// one (macOS, Windows, a GTK desktop on Linux), otherwise Qt's dialog drawn inside the window.
// The dialog module is loaded on first use, so it costs nothing at start.
class QuickFileDialogs : public FileDialogs {
public:
    // The key of the dialog object while it is open, for tests.
    static constexpr const char *kDialogKey = "host-file-dialog";

    explicit QuickFileDialogs(QQuickView *window);

    QCoro::Task<std::optional<QString>> chooseFileToOpen(FileDialogRequest request) override;
    QCoro::Task<std::optional<QString>> chooseFileToSave(FileDialogRequest request) override;

    // "Label (*.a *.b)" for each filter, the form Qt's dialogs read.
    static QStringList nameFilters(const QList<FileDialogFilter> &filters);

private:
    QCoro::Task<std::optional<QString>> choose(FileDialogRequest request, bool save);

    QPointer<QQuickView> m_window;
};

} // namespace vantrel::host
