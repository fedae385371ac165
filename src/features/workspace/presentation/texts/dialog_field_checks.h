#pragma once

#include "kit/l10n/app_localizations.h"

#include <optional>

namespace vantrel {

// The example address at the end of the complete-URL message.
inline constexpr const char *kExampleDemoUrl = "https://demo.example.com";

// None when the check passes, else the message under the field.
std::optional<TranslatableText> requiredMessage(const QString &text);
// Passes when the trimmed text parses as a URI with a scheme and an authority (any scheme).
std::optional<TranslatableText> urlMessage(const QString &text);

} // namespace vantrel
