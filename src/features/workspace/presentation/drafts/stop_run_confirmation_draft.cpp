#include "stop_run_confirmation_draft.h"

#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"

namespace vantrel {

StopRunConfirmationDraft::StopRunConfirmationDraft(qsizetype roleWindowCount, L10n *l10n,
                                                   QObject *parent)
    : QObject(parent)
    , m_count(roleWindowCount)
    , m_l10n(l10n) {
    if (m_l10n)
        connect(m_l10n, &L10n::languageChanged, this, &StopRunConfirmationDraft::textsChanged);
}

QString StopRunConfirmationDraft::windowsTitle() const {
    return L10n::localizationsOf(m_l10n).translate("StopRunConfirmationDraft",
                                                   "Close %n role windows", nullptr, int(m_count));
}

} // namespace vantrel
