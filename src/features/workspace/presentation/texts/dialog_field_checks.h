#pragma once

#include "kit/l10n/app_localizations.h"

#include <optional>

namespace vantrel {

// The example address at the end of the complete-URL message.
inline constexpr const char *kExampleDemoUrl = "https://demo.example.com";

// None when the check passes, else the message under the field.
std::optional<TranslatableText> requiredMessage(const QString &text);
// A base URL: passes when the trimmed text is an http or https address with a host
// (isWebAddress).
std::optional<TranslatableText> urlMessage(const QString &text);
// A login URL or an entry path: passes for a path on the base URL's host, empty included, or an
// http or https address (isPathOrWebAddress).
std::optional<TranslatableText> pathOrUrlMessage(const QString &text);

} // namespace vantrel
