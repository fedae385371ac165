#pragma once

// The script that every page of a role window runs, in a world of its own that no page script
// reaches: it shows the role badge in the account's colour and fills the account's user name and
// password into the first visible login form of the role's web system, without submitting it.
// The script itself carries neither: the runner hands them to a document (through
// browserSessionCredentialsFunction) only once the browser has reported that document on one of
// the role's origins.

#include "features/workspace/domain/workspace_models.h"

#include <QString>
#include <QStringList>

namespace vantrel {

inline constexpr const char *kBrowserSessionScriptPrefix = "(() => {\n  const payload = ";
// The name of the script's own world in every document of a role window.
inline constexpr const char *kBrowserSessionWorldName = "vantrel-session";

// The origins (scheme "://" host, and ":" port where the address names one) of the addresses,
// without duplicates, in order. An address that is not an absolute URL with a host contributes
// nothing.
QStringList browserSessionAllowedOrigins(const QStringList &addresses);

// "#" and the colour's red, green and blue as six lower-case hexadecimal digits.
QString browserSessionColor(ArgbColor color);

// How the badge writes on the account's colour: the text colour and the opacity of its two
// smaller lines (the department and the user name), so that every line stays readable.
struct BrowserBadgeInk {
    // #FFFFFF or #111111, whichever contrasts more with the colour; #000000 for the few mid
    // tones (such as #777777) on which neither reaches 4.5:1.
    ArgbColor text = 0xFFFFFFFFu;
    // The lines' usual translucency, or opaque where the translucent line would fall below 4.5:1.
    double departmentOpacity = 0.78;
    double accountOpacity = 0.9;
};
BrowserBadgeInk browserBadgeInk(ArgbColor background);

// The compact JSON payload embedded in the script: the badge's texts and colours and the
// allowed origins; no user name, no password.
QByteArray browserSessionPayload(const WorkspaceAccount &account,
                                 const QStringList &allowedOrigins);

// The whole script: the prefix, the payload and the fixed body. All texts reach the page as
// text, never as markup, and running the script twice in one world creates no duplicates.
QString buildBrowserSessionInitScript(const WorkspaceAccount &account,
                                      const QStringList &allowedOrigins);

// The function that hands a document's session world the user name and the password (its two
// arguments); it answers true when that document took them.
QString browserSessionCredentialsFunction();

} // namespace vantrel
