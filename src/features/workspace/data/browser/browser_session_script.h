#pragma once

// The script that every page of a role window runs: it shows the role badge in the account's
// colour and fills the account's user name and password into the first visible login form of
// the role's web system, without submitting it.

#include "features/workspace/domain/workspace_models.h"

#include <QString>
#include <QStringList>

namespace vantrel {

inline constexpr const char *kBrowserSessionScriptPrefix = "(() => {\n  const payload = ";

// The origins (scheme "://" host, and ":" port where the address names one) of the addresses,
// without duplicates, in order. An address that is not an absolute URL with a host contributes
// nothing.
QStringList browserSessionAllowedOrigins(const QStringList &addresses);

// "#" and the colour's red, green and blue as six lower-case hexadecimal digits.
QString browserSessionColor(ArgbColor color);

// The compact JSON payload embedded in the script.
QByteArray browserSessionPayload(const WorkspaceAccount &account, const QString &password,
                                 const QStringList &allowedOrigins);

// The whole script: the prefix, the payload and the fixed body. All texts reach the page as
// text, never as markup, and running the script twice in one document creates no duplicates.
QString buildBrowserSessionInitScript(const WorkspaceAccount &account, const QString &password,
                                      const QStringList &allowedOrigins);

} // namespace vantrel
