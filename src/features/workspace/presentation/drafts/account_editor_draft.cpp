/*
 * Fills the account form from a request and turns it into an account record when Save is pressed.
 * The constructor copies an existing account's fields, or starts a new form with "/" as entry
 * path. The view then writes the fields directly through the header's MEMBER properties, so
 * nothing is checked until save() runs. save() collects one message per field, stops if
 * showErrors() refuses them, and otherwise builds the record and stores it with the typed password
 * in m_result.
 */
#include "account_editor_draft.h"

#include "features/workspace/domain/workspace_ids.h"
#include "features/workspace/presentation/texts/account_page_texts.h"
#include "features/workspace/presentation/texts/dialog_field_checks.h"

namespace vantrel {

// The request is moved into m_request, so the body reads the member and not the emptied parameter.
AccountEditorDraft::AccountEditorDraft(AccountEditorRequest request, L10n *l10n, QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request)) {
    if (const std::optional<WorkspaceAccount> &account = m_request.account) {
        m_department = account->department;
        m_role = account->role;
        m_displayName = account->displayName;
        m_username = account->username;
        m_entryPath = account->entryPath;
        m_allowSharedLease = account->allowSharedLease;
    } else {
        m_entryPath = QStringLiteral("/");
    }
}

QString AccountEditorDraft::title() const {
    return m_request.account ? l10n().translate("AccountEditorDraft", "Edit account")
                             : l10n().translate("AccountEditorDraft", "New account");
}

QString AccountEditorDraft::passwordLabel() const {
    return m_request.account ? l10n().translate("AccountEditorDraft",
                                                "New password (leave blank to keep existing)")
                             : l10n().translate("AccountEditorDraft", "Password (optional)");
}

QString AccountEditorDraft::storageTitle() const {
    return passwordStorageCalloutTitle(m_request.storage).in(language());
}

QString AccountEditorDraft::storageText() const {
    return passwordStorageCalloutText(m_request.storage).in(language());
}

bool AccountEditorDraft::save() {
    QHash<QString, TranslatableText> errors;
    // The names are the keys of the error map and match the property names; the pointers read the
    // fields as they are now.
    const std::pair<const char *, const QString *> required[] = {{"department", &m_department},
                                                                 {"role", &m_role},
                                                                 {"displayName", &m_displayName},
                                                                 {"username", &m_username},
                                                                 {"entryPath", &m_entryPath}};
    for (const auto &[field, text] : required) {
        if (const std::optional<TranslatableText> message = requiredMessage(*text))
            errors.insert(QString::fromLatin1(field), *message);
    }
    // The format is checked only when the path is not blank, since a second insert under the same
    // key would replace the "required" message.
    if (!errors.contains(QStringLiteral("entryPath"))) {
        if (const std::optional<TranslatableText> message = pathOrUrlMessage(m_entryPath))
            errors.insert(QStringLiteral("entryPath"), *message);
    }
    if (!showErrors(std::move(errors)))
        return false;

    const std::optional<WorkspaceAccount> &edited = m_request.account;
    WorkspaceAccount account;
    // The id comes first because a new secret reference is derived from it. An edited account
    // keeps its id, and its reference if it has one.
    account.id = edited ? edited->id : newRecordId(QStringLiteral("account-"));
    account.secretRef = edited && edited->secretRef ? edited->secretRef
                                                    : std::optional(newSecretReference(account.id));
    account.department = m_department.trimmed();
    account.role = m_role.trimmed();
    account.displayName = m_displayName.trimmed();
    account.entryPath = m_entryPath.trimmed();
    account.username = m_username.trimmed();
    account.color = edited ? edited->color : kNewAccountColor;
    // A password of spaces is a password; an empty field keeps what the account had.
    account.credentialConfigured =
        !m_password.isEmpty() || (edited && edited->credentialConfigured);
    account.allowSharedLease = m_allowSharedLease;
    // Set only after the checks pass, so a refused save leaves m_result as it was.
    m_result = AccountEditorResult{account, m_password};
    return true;
}

} // namespace vantrel
