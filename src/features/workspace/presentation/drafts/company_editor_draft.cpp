/*
 * Holds a name being edited, cut to 48 UTF-16 units on both ways in (constructor and setter), and
 * works out the counter and the error from it on each read. The error stays empty until save() has
 * been called once; from then on it follows the edits.
 */
#include "company_editor_draft.h"

#include "features/workspace/presentation/texts/dialog_field_checks.h"
#include "kit/l10n/l10n_scope.h"

namespace vantrel {

CompanyEditorDraft::CompanyEditorDraft(const QString &currentName, L10n *l10n, QObject *parent)
    : QObject(parent)
    , m_l10n(l10n)
    , m_name(currentName.left(kMaximumLength)) {
    if (m_l10n)
        connect(m_l10n, &L10n::languageChanged, this, &CompanyEditorDraft::errorChanged);
}

void CompanyEditorDraft::setName(const QString &name) {
    const QString kept = name.left(kMaximumLength);
    if (kept == m_name)
        return;
    // The error is computed, not stored, so it is compared before and after the edit: errorChanged
    // goes out when the message appears or goes away.
    const bool hadError = !errorText().isEmpty();
    m_name = kept;
    emit nameChanged();
    if (hadError != !errorText().isEmpty())
        emit errorChanged();
}

QString CompanyEditorDraft::counterText() const {
    return QStringLiteral("%1/%2").arg(m_name.size()).arg(kMaximumLength);
}

QString CompanyEditorDraft::errorText() const {
    if (!m_tried)
        return {};
    const std::optional<TranslatableText> message = requiredMessage(m_name);
    if (!message)
        return {};
    return message->in(m_l10n ? m_l10n->language() : AppLanguage::english());
}

bool CompanyEditorDraft::save() {
    if (!m_tried) {
        m_tried = true;
        emit errorChanged();
    }
    if (requiredMessage(m_name))
        return false;
    m_result = m_name.trimmed();
    return true;
}

} // namespace vantrel
