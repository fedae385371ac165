#pragma once

// Prepares a role profile before its browser starts: the browser's own password manager is
// turned off in the profile's preferences, so that it never offers to save or update the demo
// password (which the session script fills) over the presenter's screen, and nothing the browser
// would show on its own at start reaches the client's view: no sign-in nudge in the toolbar, no
// "Restore pages?" bubble after a demo browser was killed, no welcome or what's-new tab.

#include <QString>

namespace vantrel {

// "<profile>/Default/Preferences": the preferences of the profile's one browser profile.
QString browserPreferencesPath(const QString &profileDirectory);

// Merges the settings that switch off the password manager, its save and update prompts, its
// leak warnings, automatic sign-in and passkey prompts, mark the last exit as clean, and count the
// sign-in nudge, the welcome page and the what's-new page as seen, into the profile's
// preferences. Sign-in itself is left alone: a presenter who signed in to the browser in a role
// profile stays signed in. Every other key stays as the user or the browser left it. Only call it while no browser runs on the
// profile: the browser writes the file back from memory when it exits.
//
// A missing file (a new profile, or one never opened) is created with just these settings.
// A file that is not a JSON object is moved aside, under a name starting with
// "Preferences.unreadable-" next to it, and a new file with these settings takes its place:
// the browser itself would set such a file aside and start from defaults, and the copy keeps
// whatever can still be recovered from it. A file that exists but cannot be read fails with
// FileOperationException, and nothing is written. The new content replaces the file atomically.
void prepareBrowserProfile(const QString &profileDirectory);

} // namespace vantrel
