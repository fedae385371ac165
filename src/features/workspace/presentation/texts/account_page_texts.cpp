#include "account_page_texts.h"

#include <QTextBoundaryFinder>

namespace vantrel {

QVariantMap accountPageLabels(const AppLocalizations &l10n) {
    // Each label's source is marked where it is listed, in this file's context.
    const auto label = [&l10n](const char *source) {
        return QVariant(l10n.translate("AccountPageTexts", source));
    };
    return {
        {QStringLiteral("title"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Role accounts"))},
        {QStringLiteral("importLabel"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "AI bulk import"))},
        {QStringLiteral("newLabel"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "New account"))},
        {QStringLiteral("selectAllTip"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Select all deletable accounts"))},
        {QStringLiteral("roleHeader"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Role"))},
        {QStringLiteral("nameHeader"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Name"))},
        {QStringLiteral("departmentHeader"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Department"))},
        {QStringLiteral("entryPathHeader"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Entry path"))},
        {QStringLiteral("credentialHeader"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Credential status"))},
        {QStringLiteral("sharedHeader"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Shared session"))},
        {QStringLiteral("actionsHeader"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Actions"))},
        {QStringLiteral("editLabel"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Edit account"))},
        {QStringLiteral("deleteLabel"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Delete account"))},
        {QStringLiteral("inspectorTitle"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Account inspector"))},
        {QStringLiteral("noAccount"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Not configured"))},
        {QStringLiteral("departmentFact"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Department"))},
        {QStringLiteral("entryPathFact"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Entry path"))},
        {QStringLiteral("credentialFact"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Credential status"))},
        {QStringLiteral("sharedFact"), label(QT_TRANSLATE_NOOP("AccountPageTexts", "Shared session"))},
    };
}

QString deleteSelectedAccountsLabel(const AppLocalizations &l10n, qsizetype count) {
    return l10n.translate("AccountPageTexts", "Delete selected (%n)", nullptr, int(count));
}

QString credentialStatusText(const AppLocalizations &l10n, bool configured) {
    return configured ? l10n.translate("AccountPageTexts", "Configured")
                      : l10n.translate("AccountPageTexts", "Not configured");
}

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
    return l10n.translate("AccountPageTexts", "This account is still referenced by a demo template. Remove "
                                    "it from the template first.");
}

TranslatableText passwordStorageCalloutTitle(PasswordStorageMode mode) {
    if (mode == PasswordStorageMode::local)
        return TranslatableText::translate("AccountPageTexts", "Local password storage");
    return TranslatableText::translate("AccountPageTexts", "OS credential store");
}

TranslatableText passwordStorageCalloutText(PasswordStorageMode mode) {
    if (mode == PasswordStorageMode::local)
        return TranslatableText::translate("AccountPageTexts", "The password follows this project's setting and is stored as "
                               "plain text in Vantrel's local app data. It is never uploaded.");
    return TranslatableText::translate("AccountPageTexts", "The password is stored in the OS credential store. Project "
                           "configuration keeps a reference only, and nothing is uploaded.");
}

PasswordStorageCallout passwordStorageCallout(const AppLocalizations &l10n,
                                              PasswordStorageMode mode) {
    const TranslatableText title = passwordStorageCalloutTitle(mode);
    const TranslatableText text = passwordStorageCalloutText(mode);
    return {title.in(l10n), text.in(l10n)};
}

QString firstGrapheme(const QString &text) {
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

} // namespace vantrel
