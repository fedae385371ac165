#pragma once

#include "platform/file_dialogs.h"

#include <QPointer>
#include <QQuickView>

#include <optional>

namespace vantrel::host {

// The open and save dialogs: the desktop's own chooser where Qt reaches one (Windows, macOS, a
// GTK or portal platform theme on Linux), through Qt Quick Dialogs; elsewhere Vantrel's own
// chooser drawn in the window (app/in_window_file_chooser.h), never Qt's stand-in for a missing
// desktop chooser. Which of the two applies is learnt on first use and kept for the session.
// The dialog module is loaded on first use, so it costs nothing at start.
class QuickFileDialogs : public FileDialogs {
public:
    // The key of the desktop's dialog object while it is open, for tests.
    static constexpr const char *kDialogKey = "host-file-dialog";

    explicit QuickFileDialogs(QQuickView *window);

    QCoro::Task<std::optional<QString>> chooseFileToOpen(FileDialogRequest request) override;
    QCoro::Task<std::optional<QString>> chooseFileToSave(FileDialogRequest request) override;

    // "Label (*.a *.b)" for each filter, the form Qt's dialogs read.
    static QStringList nameFilters(const QList<FileDialogFilter> &filters);

    // Whether the desktop offers a chooser: none until a dialog was first asked for.
    static std::optional<bool> desktopHasChooser();

private:
    QCoro::Task<std::optional<QString>> choose(FileDialogRequest request, bool save);

    QPointer<QQuickView> m_window;
};

} // namespace vantrel::host
