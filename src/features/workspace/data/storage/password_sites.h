#pragma once

// Where a stored password may be filled. The session script of an account's window fills the
// login form only on the origins of its project's addresses: for each environment, those of the
// base URL, of the login URL and of the entry address (the account's entry path resolved against
// the base URL), as browserSessionAllowedOrigins gives them. A password was given for those
// sites; an import that adds one to them moves the account to another site, and a password the
// import does not bring itself does not go along.

#include "features/workspace/domain/workspace_models.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace vantrel {

// The origins on which the account's password may be filled, over the project's environments.
QSet<QString> passwordFillOrigins(const WorkspaceProject &project, const WorkspaceAccount &account);

// The ids of the accounts of `after` that have a stored password in `before` (the first account
// of the id there is configured and has a secret reference) and would be filled in `after` on an
// origin they were not filled on in `before`; in the order of `after`, each once.
QStringList accountsOnAnotherSite(const WorkspaceProject &before, const WorkspaceProject &after);

// The project with the accounts of the ids shown as having no password. Their secret references
// stay: a password given later goes under the same one.
WorkspaceProject withoutPasswords(const WorkspaceProject &project, const QSet<QString> &accountIds);

} // namespace vantrel
