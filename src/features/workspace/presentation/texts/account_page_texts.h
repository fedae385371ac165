#pragma once

// The texts of the accounts page and the account inspector, in the current language. Each
// takes the localisation object first and keeps nothing.

#include "kit/l10n/app_localizations.h"
#include "kit/l10n/app_localizations.h"
#include "features/workspace/domain/workspace_models.h"
#include "workspace_shell_texts.h"

#include <QString>
#include <QVariantMap>

namespace vantrel {

// The fixed labels of the page and the inspector, by name: title, importLabel, newLabel,
// selectAllTip, the column headers (roleHeader, nameHeader, departmentHeader, entryPathHeader,
// credentialHeader, sharedHeader, actionsHeader), editLabel, deleteLabel, inspectorTitle,
// noAccount, and the fact labels (departmentFact, entryPathFact, credentialFact, sharedFact).
QVariantMap accountPageLabels(const AppLocalizations &l10n);

// "Delete selected (n)"; the Chinese label has full-width parentheses.
QString deleteSelectedAccountsLabel(const AppLocalizations &l10n, qsizetype count);
QString credentialStatusText(const AppLocalizations &l10n, bool configured);
// Green for a configured password, orange for a missing one, in the table and the inspector.
StatusColors credentialStatusColors(bool configured);
QString sharedSessionText(const AppLocalizations &l10n, bool allowed);
// The tooltip of a row's checkbox: why it is disabled for an account a template uses.
QString accountSelectionTip(const AppLocalizations &l10n, bool referenced);

// Where the password of an account lives, by the project's store in force.
struct PasswordStorageCallout {
    QString title;
    QString text;
};
PasswordStorageCallout passwordStorageCallout(const AppLocalizations &l10n,
                                              PasswordStorageMode mode);
TranslatableText passwordStorageCalloutTitle(PasswordStorageMode mode);
TranslatableText passwordStorageCalloutText(PasswordStorageMode mode);

// The first user-perceived character (grapheme cluster) of the text, as it is written.
QString firstGrapheme(const QString &text);

} // namespace vantrel
