#pragma once

namespace vantrel {

// The launch state of one demo template as the views show it.
enum class PrototypeRunState { idle, starting, running };

} // namespace vantrel
