#pragma once

// What an address of the workspace may be. A role window opens only web pages: an environment's
// base URL is an absolute http or https address; a login URL and an account's entry path are a
// path resolved against the base URL ("/login", "login", "./a?b") or such an address. Anything
// else (file:, javascript:, data:, a reference to another host such as "//host/x") would let a
// catalog or an imported file open something other than the role's web system.

#include <QString>

namespace vantrel {

// An absolute http or https URL with a host.
bool isWebAddress(const QString &text);
// A reference without a scheme and without a host of its own (empty included), or a web address.
bool isPathOrWebAddress(const QString &text);

// The page an account's window opens: the entry path resolved against the base URL as a URI
// reference (RFC 3986), fully encoded.
QString resolvedEntryAddress(const QString &baseUrl, const QString &entryPath);

} // namespace vantrel
