/*
 * Picks the store a choice starts with: system preselected while keychainAvailable is false gives
 * local, as does no preselection.
 */
#include "dialog_requests.h"

namespace vantrel {

PasswordStorageMode initialPasswordStorageSelection(const PasswordStorageChoiceRequest &request) {
    const PasswordStorageMode start = request.preselected.value_or(PasswordStorageMode::local);
    if (start == PasswordStorageMode::system && !request.keychainAvailable)
        return PasswordStorageMode::local;
    return start;
}

} // namespace vantrel
