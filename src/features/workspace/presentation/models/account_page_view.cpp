#include "account_page_view.h"

#include "account_list_model.h"
#include "features/workspace/presentation/texts/account_page_texts.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"

#include <QColor>

namespace vantrel {

AccountPageView::AccountPageView(AccountListModel *list, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_l10n(&AppLocalizations::of(m_language))
    , m_labels(accountPageLabels(*m_l10n)) {
    connect(m_list, &AccountListModel::selectionStateChanged, this, &AccountPageView::changed);
}

AccountPageView::~AccountPageView() = default;

void AccountPageView::setLanguage(const AppLanguage &language) {
    if (language == m_language)
        return;
    m_language = language;
    m_l10n = &AppLocalizations::of(language);
    m_labels = accountPageLabels(*m_l10n);
    emit textsChanged();
    emit changed();
}

void AccountPageView::setProjectState(qsizetype accountCount,
                                      const std::optional<WorkspaceAccount> &current,
                                      PasswordStorageMode passwordStorage) {
    // State equal to the kept one ends here, so passing the same state again does not make the
    // views read their properties anew.
    if (accountCount == m_accountCount && current == m_current &&
        passwordStorage == m_passwordStorage)
        return;
    m_accountCount = accountCount;
    m_current = current;
    m_passwordStorage = passwordStorage;
    emit changed();
}

QString AccountPageView::subtitle() const {
    return roleCountText(*m_l10n, m_accountCount);
}

QString AccountPageView::dangerLabel() const {
    return deleteSelectedAccountsLabel(*m_l10n, m_list->checkedCount());
}

bool AccountPageView::dangerEnabled() const {
    return m_list->checkedCount() > 0;
}

QVariantMap AccountPageView::accountItem() const {
    if (!m_current)
        return {};
    const WorkspaceAccount &account = *m_current;
    const QString role = accountRole(*m_l10n, account);
    return {{QStringLiteral("id"), account.id},
            {QStringLiteral("role"), role},
            {QStringLiteral("department"), accountDepartment(*m_l10n, account)},
            {QStringLiteral("glyph"), firstGrapheme(role)},
            {QStringLiteral("color"), QColor::fromRgba(account.color)},
            {QStringLiteral("entryPath"), account.entryPath},
            {QStringLiteral("credentialConfigured"), account.credentialConfigured},
            {QStringLiteral("credentialText"),
             credentialStatusText(*m_l10n, account.credentialConfigured)},
            {QStringLiteral("credentialColor"),
             credentialStatusColors(account.credentialConfigured).foreground},
            {QStringLiteral("sharedText"), sharedSessionText(*m_l10n, account.allowSharedLease)}};
}

QString AccountPageView::calloutTitle() const {
    return passwordStorageCallout(*m_l10n, m_passwordStorage).title;
}

QString AccountPageView::calloutIcon() const {
    return m_passwordStorage == PasswordStorageMode::local ? QStringLiteral("lock")
                                                           : QStringLiteral("shield");
}

QString AccountPageView::calloutText() const {
    return passwordStorageCallout(*m_l10n, m_passwordStorage).text;
}

} // namespace vantrel
