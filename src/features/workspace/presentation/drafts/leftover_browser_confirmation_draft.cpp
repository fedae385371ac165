#include "leftover_browser_confirmation_draft.h"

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
    if (m_l10n && m_l10n->zh()) {
        QStringList quoted;
        for (const QString &name : m_roleNames)
            quoted.append(QStringLiteral("「") + name + QStringLiteral("」"));
        return QStringLiteral("上次启动的%1窗口仍未关闭。").arg(quoted.join(QStringLiteral("、")));
    }
    if (m_roleNames.size() <= 1)
        return QStringLiteral("The window of %1 from an earlier start is still open.")
            .arg(m_roleNames.value(0));
    const QString names = m_roleNames.mid(0, m_roleNames.size() - 1).join(QStringLiteral(", ")) +
                          QStringLiteral(" and ") + m_roleNames.last();
    return QStringLiteral("The windows of %1 from an earlier start are still open.").arg(names);
}

} // namespace vantrel
