#pragma once

// The QML side of the localisation: one object per engine that every view reads. A view
// chooses a pair at its use with `L10n.zh ? chinese : english`; reading `zh` in the binding
// makes a change of language re-evaluate every visible text at once.

#include "localized_text.h"

#include <QObject>
#include <QQmlEngine>

namespace vantrel {

class L10n : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool zh READ zh NOTIFY languageChanged)
    Q_PROPERTY(QString locale READ locale NOTIFY languageChanged)

public:
    // Not default-constructible, so that QML takes the engine's instance from create().
    explicit L10n(QObject *parent);

    bool zh() const { return m_language == AppLanguage::chinese; }
    QString locale() const;
    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);

    // The engine's instance, created on first use and owned by the engine.
    static L10n *forEngine(QQmlEngine *engine);
    static L10n *create(QQmlEngine *engine, QJSEngine *);

signals:
    void languageChanged();

private:
    AppLanguage m_language = AppLanguage::english;
};

} // namespace vantrel
