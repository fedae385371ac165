/*
 * Chooses the wording and status colours of the accounts page and its inspector, and cuts the
 * first visible character from a text. Most functions here translate at once through the
 * localisation object they are given. The two password storage functions instead return texts that
 * are not yet tied to a language, and passwordStorageCallout resolves both with the same object.
 * Nothing is kept between calls, so a change of language needs the functions to be called again.
 */
#include "account_page_texts.h"

#include <QTextBoundaryFinder>

namespace vantrel {

// The keys are the contract with the reader of the map. Column headers and inspector facts have
// separate keys but share source texts such as "Department" in one context, so both get the same
// translation.
QVariantMap accountPageLabels(const AppLocalizations &l10n) {
    return {
        {QStringLiteral("title"), l10n.translate("AccountPageTexts", "Role accounts")},
        {QStringLiteral("importLabel"), l10n.translate("AccountPageTexts", "AI bulk import")},
        {QStringLiteral("newLabel"), l10n.translate("AccountPageTexts", "New account")},
        {QStringLiteral("selectAllTip"),
         l10n.translate("AccountPageTexts", "Select all deletable accounts")},
        {QStringLiteral("roleHeader"), l10n.translate("AccountPageTexts", "Role")},
        {QStringLiteral("nameHeader"), l10n.translate("AccountPageTexts", "Name")},
        {QStringLiteral("departmentHeader"), l10n.translate("AccountPageTexts", "Department")},
        {QStringLiteral("entryPathHeader"), l10n.translate("AccountPageTexts", "Entry path")},
        {QStringLiteral("credentialHeader"),
         l10n.translate("AccountPageTexts", "Credential status")},
        {QStringLiteral("sharedHeader"), l10n.translate("AccountPageTexts", "Shared session")},
        {QStringLiteral("actionsHeader"), l10n.translate("AccountPageTexts", "Actions")},
        {QStringLiteral("editLabel"), l10n.translate("AccountPageTexts", "Edit account")},
        {QStringLiteral("deleteLabel"), l10n.translate("AccountPageTexts", "Delete account")},
        {QStringLiteral("inspectorTitle"), l10n.translate("AccountPageTexts", "Account inspector")},
        {QStringLiteral("noAccount"), l10n.translate("AccountPageTexts", "Not configured")},
        {QStringLiteral("departmentFact"), l10n.translate("AccountPageTexts", "Department")},
        {QStringLiteral("entryPathFact"), l10n.translate("AccountPageTexts", "Entry path")},
        {QStringLiteral("credentialFact"), l10n.translate("AccountPageTexts", "Credential status")},
        {QStringLiteral("sharedFact"), l10n.translate("AccountPageTexts", "Shared session")},
    };
}

QString deleteSelectedAccountsLabel(const AppLocalizations &l10n, qsizetype count) {
    // The count fills %n and is passed as the number, so a translation can choose its plural form
    // by it; the null argument is the unused disambiguation.
    return l10n.translate("AccountPageTexts", "Delete selected (%n)", nullptr, int(count));
}

QString credentialStatusText(const AppLocalizations &l10n, bool configured) {
    return configured ? l10n.translate("AccountPageTexts", "Configured")
                      : l10n.translate("AccountPageTexts", "Not configured");
}

// Must follow the same flag as credentialStatusText, so that wording and colour agree: success
// when configured, warning when not.
StatusColors credentialStatusColors(bool configured) {
    return statusColors(configured ? StatusTone::success : StatusTone::warning);
}

QString sharedSessionText(const AppLocalizations &l10n, bool allowed) {
    return allowed ? l10n.translate("AccountPageTexts", "Allowed")
                   : l10n.translate("AccountPageTexts", "Prohibited");
}

QString accountSelectionTip(const AppLocalizations &l10n, bool referenced) {
    if (!referenced)
        return l10n.translate("AccountPageTexts", "Select account");
    return l10n.translate("AccountPageTexts",
                          "This account is still referenced by a demo template. Remove "
                          "it from the template first.");
}

// Only the local mode is tested; any other mode gets the credential store wording.
// passwordStorageCalloutText branches the same way, and the two must stay in step or title and
// text would describe different stores.
TranslatableText passwordStorageCalloutTitle(PasswordStorageMode mode) {
    if (mode == PasswordStorageMode::local)
        return TranslatableText::translate("AccountPageTexts", "Local password storage");
    return TranslatableText::translate("AccountPageTexts", "OS credential store");
}

TranslatableText passwordStorageCalloutText(PasswordStorageMode mode) {
    if (mode == PasswordStorageMode::local)
        return TranslatableText::translate(
            "AccountPageTexts", "The password follows this project's setting and is stored as "
                                "plain text in Vantrel's local app data. It is never uploaded.");
    return TranslatableText::translate(
        "AccountPageTexts", "The password is stored in the OS credential store. Project "
                            "configuration keeps a reference only, and nothing is uploaded.");
}

PasswordStorageCallout passwordStorageCallout(const AppLocalizations &l10n,
                                              PasswordStorageMode mode) {
    // The language is applied only here, by in(), to both halves of the callout.
    const TranslatableText title = passwordStorageCalloutTitle(mode);
    const TranslatableText text = passwordStorageCalloutText(mode);
    return {title.in(l10n), text.in(l10n)};
}

QString firstGrapheme(const QString &text) {
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at position 0, so the first boundary it finds is the end of the first
    // cluster. For "e", a combining acute accent and "x" that is 2, and both code units are
    // returned; taking one unit would lose the accent, or split a surrogate pair. Should no
    // boundary be found (-1), the whole text is returned.
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

} // namespace vantrel
