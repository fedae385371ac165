#pragma once

// The platform's open and save dialogs, answered at once with one path.

#include "platform/file_dialogs.h"

#include <QString>

namespace vantrel::test {

class OnePathFileDialogs final : public FileDialogs {
public:
    explicit OnePathFileDialogs(QString path)
        : m_path(std::move(path)) {}
    // Each answer is a copy: g++ 12 moves a member named in co_return, which would leave the
    // path empty for the next question.
    QCoro::Task<std::optional<QString>> chooseFileToOpen(FileDialogRequest) override {
        QString path = m_path;
        co_return path;
    }
    QCoro::Task<std::optional<QString>> chooseFileToSave(FileDialogRequest) override {
        QString path = m_path;
        co_return path;
    }

private:
    QString m_path;
};

} // namespace vantrel::test
