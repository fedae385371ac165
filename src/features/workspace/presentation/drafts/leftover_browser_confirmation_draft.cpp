/*
 * Puts role names into one sentence: the names are joined for the current language, and their
 * number selects the plural form of the sentence around them.
 */
#include "leftover_browser_confirmation_draft.h"

#include "features/workspace/presentation/texts/joined_texts.h"
#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"

namespace vantrel {

LeftoverBrowserConfirmationDraft::LeftoverBrowserConfirmationDraft(QStringList roleNames,
                                                                   L10n *l10n, QObject *parent)
    : QObject(parent)
    , m_roleNames(std::move(roleNames))
    , m_l10n(l10n) {
    if (m_l10n)
        connect(m_l10n, &L10n::languageChanged, this,
                &LeftoverBrowserConfirmationDraft::textsChanged);
}

QString LeftoverBrowserConfirmationDraft::windowsText() const {
    const AppLocalizations &l10n = L10n::localizationsOf(m_l10n);
    const QString list = joinedNamesText(m_roleNames).in(l10n);
    // No name reads as one window, as it did before the list was counted.
    const int windows = m_roleNames.size() > 1 ? int(m_roleNames.size()) : 1;
    // The text has no %n, so the count serves the plural form alone, and arg() fills %1 with the
    // names afterwards. Two names select the form for 2.
    return l10n
        .translate("LeftoverBrowserConfirmationDraft",
                   "The windows of %1 from an earlier start are still open.", nullptr, windows)
        .arg(list);
}

} // namespace vantrel
