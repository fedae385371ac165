#pragma once

// A line for each step of the work that keeps passwords and the catalog on disk: each read,
// write and removal of a password in either store and each save of the catalog, before and
// after it, and each password put back where the catalog places it. Nothing listens in the
// app; a test host listens to stop the process between two steps and see what a crash there
// leaves behind. Steps are noted on the thread that runs the event loop.

#include <QString>

#include <functional>

namespace vantrel {

class StepTrace {
public:
    using Listener = std::function<void(const QString &step)>;

    // Replaces the listener; an empty one stops listening.
    static void setListener(Listener listener);
    static bool listening();
    static void note(const QString &step);
    // The step's name and what it acts on, joined by a space; built only while one listens.
    static void note(const char *step, const QString &subject);
};

} // namespace vantrel
