#include "leftover_browser_confirmation_draft.h"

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
    QStringList names;
    for (const QString &name : m_roleNames)
        names.append(
            l10n.translate("LeftoverBrowserConfirmationDraft", "%1", "a role's name in the list")
                .arg(name));
    QString list;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? l10n.translate("LeftoverBrowserConfirmationDraft",
                                                           " and ", "before the last role's name")
                                          : l10n.translate("LeftoverBrowserConfirmationDraft", ", ",
                                                           "between two roles' names");
        list += names.at(i);
    }
    // No name reads as one window, as it did before the list was counted.
    const int windows = names.size() > 1 ? int(names.size()) : 1;
    return l10n
        .translate("LeftoverBrowserConfirmationDraft",
                   "The windows of %1 from an earlier start are still open.", nullptr, windows)
        .arg(list);
}

} // namespace vantrel
