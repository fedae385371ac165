/*
 * Words the confirmation of a password move from its request, translating on each read. The store
 * names are translated first and become arguments of the sentence, which has one form for a single
 * project and one for those that follow the global setting.
 */
#include "password_migration_draft.h"

namespace vantrel {

// Returns a text without a language; the caller picks one with in().
TranslatableText passwordStoreShortName(PasswordStorageMode mode) {
    if (mode == PasswordStorageMode::local)
        return TranslatableText::translate("PasswordMigrationDraft", "Local storage");
    return TranslatableText::translate("PasswordMigrationDraft", "OS credential store");
}

PasswordMigrationDraft::PasswordMigrationDraft(PasswordMigrationRequest request, L10n *l10n,
                                               QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request)) {}

QString PasswordMigrationDraft::sentence() const {
    const QString from = passwordStoreShortName(m_request.from).in(language());
    const QString to = passwordStoreShortName(m_request.to).in(language());
    const int count = int(m_request.passwordCount);
    // A project name selects the first form: 3 passwords of "Shop" going from system to local read
    // "Move 3 passwords for “Shop” from “OS credential store” to “Local storage”."
    if (m_request.projectName)
        return substituteArguments(l10n().translate("PasswordMigrationDraft",
                                                    "Move %n passwords for “%1” from “%2” to “%3”.",
                                                    nullptr, count),
                                   {*m_request.projectName, from, to});
    // Passwords and projects each need a plural form, so they are translated as two phrases and
    // then inserted.
    return substituteArguments(
        l10n().translate("PasswordMigrationDraft",
                         "Move %1 in %2 that follow the global setting from “%3” to “%4”.",
                         "%1 is the number of passwords, %2 the number of projects"),
        {l10n().translate("PasswordMigrationDraft", "%n passwords", nullptr, count),
         l10n().translate("PasswordMigrationDraft", "%n projects",
                          "projects that follow the global setting", int(m_request.projectCount)),
         from, to});
}

} // namespace vantrel
