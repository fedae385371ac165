/*
 * Passes step notes to a single process-wide listener; setting an empty one turns tracing off.
 */
#include "step_trace.h"

namespace vantrel {

namespace {

StepTrace::Listener &listener() {
    static StepTrace::Listener instance;
    return instance;
}

} // namespace

void StepTrace::setListener(Listener newListener) {
    listener() = std::move(newListener);
}

bool StepTrace::listening() {
    return static_cast<bool>(listener());
}

void StepTrace::note(const QString &step) {
    if (const Listener &current = listener())
        current(step);
}

void StepTrace::note(const char *step, const QString &subject) {
    // The text is built only when someone listens: "open" with subject "a" arrives as "open a".
    if (const Listener &current = listener())
        current(QLatin1String(step) + QLatin1Char(' ') + subject);
}

} // namespace vantrel
