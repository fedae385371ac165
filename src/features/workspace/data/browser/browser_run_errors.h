#pragma once

// Errors of the browser runs. Each carries a fixed English message that names the situation;
// the controller turns any of them into one localised notice and never shows the text itself.

#include <QString>

#include <stdexcept>

namespace vantrel {

// An operation met a state in which it cannot go on (the browser is missing or exited early,
// a DevTools command failed, the connection is closed).
class BrowserStateError : public std::runtime_error {
public:
    explicit BrowserStateError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};

// Something the runner waits for did not happen in time.
class BrowserTimeoutError : public std::runtime_error {
public:
    explicit BrowserTimeoutError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};

// The system refused a process or socket operation; the message is the system's own.
class BrowserSystemError : public std::runtime_error {
public:
    explicit BrowserSystemError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};

} // namespace vantrel
