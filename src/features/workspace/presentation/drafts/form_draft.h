#pragma once

// What the editors' view models share: the messages under their fields, kept as texts to be
// translated and handed to the view in the current language, and the language itself.

#include "kit/l10n/app_localizations.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

namespace vantrel {

class L10n;

class FormDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A form draft is made by the screen's dialogs.")
    // Field key → message; a field without a message has no entry. Untyped for the views, which
    // look fields up by key.
    Q_PROPERTY(QVariant errors READ errorsValue NOTIFY errorsChanged)

public:
    explicit FormDraft(L10n *l10n, QObject *parent = nullptr);

    QVariantMap errors() const;
    QVariant errorsValue() const { return errors(); }
    // The message of one field in the current language, or empty.
    QString errorOf(const QString &field) const;

signals:
    void errorsChanged();
    // The language changed: every text of the draft is to be read again.
    void textsChanged();
    // A transient notice for the bottom of the window.
    void noticeRequested(const QString &text);

protected:
    AppLanguage language() const;
    // The texts of the current language.
    const AppLocalizations &l10n() const;
    // Sets or clears the message of one field.
    void setError(const QString &field, const std::optional<TranslatableText> &message);
    // Replaces every message; true when there is none.
    bool showErrors(QHash<QString, TranslatableText> errors);

private:
    L10n *m_l10n;
    QHash<QString, TranslatableText> m_errors;
};

} // namespace vantrel
