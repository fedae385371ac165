#pragma once

// The one holder of the interface language, read by C++ and QML alike. QML texts are marked
// with qsTr(): the holder installs the language's translations for them and has the engine
// evaluate every marked text again on a change, so every visible text changes at once. C++
// reads localizations() and listens to languageChanged(). The language menu lists `languages`
// and calls changeLocale().
//
// Qt's own texts (file dialogs, context menus) follow the same language: the holder installs
// Qt's translations for the language and removes them when it changes.

#include "app_language.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

class QTranslator;

namespace vantrel {

class AppLocalizations;

class L10n : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The language code alone ("en", "zh"), as the interface reports it.
    Q_PROPERTY(QString locale READ locale NOTIFY languageChanged)
    // The current language's code in the list ("en", "zh_CN").
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageChanged)
    // The languages of the menu, in its order: each a map of "code", "locale" (the
    // language code alone) and "name".
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)

public:
    // Not default-constructible, so that QML takes the engine's instance from create().
    explicit L10n(QObject *parent);
    ~L10n() override;

    QString locale() const { return m_language.localeName(); }
    QString languageCode() const { return m_language.code(); }
    QVariantList languages() const;
    const AppLanguage &language() const { return m_language; }
    const AppLocalizations &localizations() const { return *m_localizations; }
    void setLanguage(const AppLanguage &language);

    // The language menu's choice, by a code of the list ("zh_CN") or a language code ("zh":
    // the listed language of that code); any other gives English. Reports localeChosen() even
    // when the language stays the same.
    Q_INVOKABLE void changeLocale(const QString &locale);

    // The texts of the holder's language; English where there is no holder.
    static const AppLocalizations &localizationsOf(const L10n *holder);

    // The engine's instance, created on first use and owned by the engine.
    static L10n *forEngine(QQmlEngine *engine);
    static L10n *create(QQmlEngine *engine, QJSEngine *);

signals:
    void languageChanged();
    void localeChosen();

private:
    void installTranslations();
    void removeTranslations();

    AppLanguage m_language;
    const AppLocalizations *m_localizations;
    QTranslator *m_appTranslator = nullptr;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

} // namespace vantrel
