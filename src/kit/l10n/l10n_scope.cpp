/*
 * Holds the current interface language and keeps the application's installed translators in step
 * with it. A change goes through setLanguage(), which swaps the texts and translators first and
 * only then notifies listeners and the QML engine. The app's translator belongs to
 * AppLocalizations and is merely borrowed, while Qt's own is owned here.
 */
#include "l10n_scope.h"

#include "kit/engine_singleton.h"

#include "app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

namespace vantrel {

// Reads m_language to pick the texts, so that member must be initialised before m_localizations.
L10n::L10n(QObject *parent)
    : QObject(parent)
    , m_localizations(&AppLocalizations::of(m_language)) {
    installTranslations();
}

L10n::~L10n() {
    removeTranslations();
}

QVariantList L10n::languages() const {
    QVariantList result;
    for (const AppLanguageInfo &listed : supportedLanguages())
        result.push_back(QVariantMap{{QStringLiteral("code"), listed.language.code()},
                                     {QStringLiteral("locale"), listed.language.localeName()},
                                     {QStringLiteral("name"), listed.nativeName}});
    return result;
}

void L10n::setLanguage(const AppLanguage &language) {
    if (m_language == language)
        return;
    m_language = language;
    m_localizations = &AppLocalizations::of(language);
    installTranslations();
    // Comes after the swap, so that handlers already read the new texts.
    emit languageChanged();
    // Makes the engine re-evaluate bindings that use translated strings; with any other parent
    // this step is skipped.
    if (auto *engine = qobject_cast<QQmlEngine *>(parent()))
        engine->retranslate();
}

void L10n::changeLocale(const QString &locale) {
    const QList<AppLanguageInfo> listed = supportedLanguages();
    // The listed codes are tried as plain strings first, because a code QLocale does not know
    // would turn into the C locale and select English.
    const auto exact = std::find_if(listed.cbegin(), listed.cend(), [&](const AppLanguageInfo &l) {
        return l.language.code() == locale;
    });
    setLanguage(exact != listed.cend() ? exact->language : supportedLanguageFor(QLocale(locale)));
    // Emitted even when the choice equals the current language, unlike languageChanged.
    emit localeChosen();
}

void L10n::removeTranslations() {
    // Translators are registered with the application object, so without one there is nothing to
    // take out.
    if (!QCoreApplication::instance())
        return;
    if (m_appTranslator)
        QCoreApplication::removeTranslator(m_appTranslator);
    m_appTranslator = nullptr;
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    // Destroyed only after its removal from the application.
    m_qtTranslator.reset();
}

void L10n::installTranslations() {
    removeTranslations();
    if (!QCoreApplication::instance())
        return;
    // Done before the English check below, because a listed English may have a translation file
    // too, for instance for plural forms.
    if (QTranslator *translator = m_localizations->translator()) {
        m_appTranslator = translator;
        QCoreApplication::installTranslator(translator);
    }
    // Qt's texts are English without a translator.
    if (m_language == AppLanguage::english())
        return;
    auto qt = std::make_unique<QTranslator>();
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A language Qt does not translate keeps Qt's English texts.
    if (!qt->load(QLocale(m_language.code()), QStringLiteral("qt"), QStringLiteral("_"), directory))
        return;
    // Stored as a member so that it outlives this call and removeTranslations() can find it.
    m_qtTranslator = std::move(qt);
    QCoreApplication::installTranslator(m_qtTranslator.get());
}

// Without a holder the texts are English.
const AppLocalizations &L10n::localizationsOf(const L10n *holder) {
    return holder ? holder->localizations() : AppLocalizations::of(AppLanguage::english());
}

L10n *L10n::forEngine(QQmlEngine *engine) {
    return engineSingleton<L10n>(engine, QStringLiteral("vantrel-l10n"));
}

L10n *L10n::create(QQmlEngine *engine, QJSEngine *) {
    return forEngine(engine);
}

} // namespace vantrel
