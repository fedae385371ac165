#pragma once

// The one holder of the interface language, read by C++ and QML alike. A view chooses a pair at
// its use with `L10n.zh ? chinese : english`; reading `zh` in the binding makes a change of
// language re-evaluate every visible text at once. C++ reads localizations() and listens to
// languageChanged(). The language menu calls changeLocale() directly.
//
// Qt's own texts (file dialogs, context menus) follow the same language: the holder installs
// Qt's translations for Chinese and removes them for English.

#include "localized_text.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

class QTranslator;

namespace vantrel {

class AppLocalizations;

class L10n : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool zh READ zh NOTIFY languageChanged)
    Q_PROPERTY(QString locale READ locale NOTIFY languageChanged)

public:
    // Not default-constructible, so that QML takes the engine's instance from create().
    explicit L10n(QObject *parent);
    ~L10n() override;

    bool zh() const { return m_language == AppLanguage::chinese; }
    QString locale() const;
    AppLanguage language() const { return m_language; }
    const AppLocalizations &localizations() const { return *m_localizations; }
    void setLanguage(AppLanguage language);

    // The language menu's choice ("zh" or "en"; any Chinese locale name gives Chinese, any
    // other English). Reports localeChosen() even when the language stays the same.
    Q_INVOKABLE void changeLocale(const QString &locale);

    // The engine's instance, created on first use and owned by the engine.
    static L10n *forEngine(QQmlEngine *engine);
    static L10n *create(QQmlEngine *engine, QJSEngine *);

signals:
    void languageChanged();
    void localeChosen();

private:
    void installQtTranslations();

    AppLanguage m_language = AppLanguage::english;
    std::unique_ptr<AppLocalizations> m_localizations;
    QTranslator *m_qtTranslator = nullptr;
};

} // namespace vantrel
