/*
 * Keeps one untranslated message per field key and translates it on read, so a language change
 * needs the two signals but no new check of the fields. Derived drafts write one message through
 * setError or the whole set through showErrors; both emit errorsChanged just when the stored
 * messages differ.
 */
#include "form_draft.h"

#include "kit/l10n/l10n_scope.h"

namespace vantrel {

FormDraft::FormDraft(L10n *l10n, QObject *parent)
    : QObject(parent)
    , m_l10n(l10n) {
    if (m_l10n) {
        connect(m_l10n, &L10n::languageChanged, this, &FormDraft::textsChanged);
        connect(m_l10n, &L10n::languageChanged, this, &FormDraft::errorsChanged);
    }
}

AppLanguage FormDraft::language() const {
    return l10n().language();
}

const AppLocalizations &FormDraft::l10n() const {
    return L10n::localizationsOf(m_l10n);
}

QVariantMap FormDraft::errors() const {
    QVariantMap shown;
    for (auto it = m_errors.cbegin(); it != m_errors.cend(); ++it)
        shown.insert(it.key(), it.value().in(language()));
    return shown;
}

QString FormDraft::errorOf(const QString &field) const {
    const auto found = m_errors.constFind(field);
    return found == m_errors.cend() ? QString() : found->in(language());
}

void FormDraft::setError(const QString &field, const std::optional<TranslatableText> &message) {
    if (message) {
        // value() returns a default-made message for a missing key, so contains() is needed to
        // tell an equal entry from no entry.
        if (m_errors.value(field) == *message && m_errors.contains(field))
            return;
        m_errors.insert(field, *message);
    } else if (!m_errors.remove(field)) {
        return;
    }
    emit errorsChanged();
}

bool FormDraft::showErrors(QHash<QString, TranslatableText> errors) {
    if (errors != m_errors) {
        m_errors = std::move(errors);
        emit errorsChanged();
    }
    return m_errors.isEmpty();
}

} // namespace vantrel
