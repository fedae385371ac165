#include "l10n_scope.h"

#include "kit/engine_singleton.h"

#include "app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vantrel {

L10n::L10n(QObject *parent)
    : QObject(parent)
    , m_localizations(appLocalizationsFor(m_language)) {}

L10n::~L10n() {
    if (m_qtTranslator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_qtTranslator);
}

QString L10n::locale() const {
    return localeNameOf(m_language);
}

void L10n::setLanguage(AppLanguage language) {
    if (m_language == language)
        return;
    m_language = language;
    m_localizations = appLocalizationsFor(language);
    installQtTranslations();
    emit languageChanged();
}

void L10n::changeLocale(const QString &locale) {
    setLanguage(supportedLanguageFor(QLocale(locale)));
    emit localeChosen();
}

void L10n::installQtTranslations() {
    if (!QCoreApplication::instance())
        return;
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator);
        delete m_qtTranslator;
        m_qtTranslator = nullptr;
    }
    // Qt's texts are English without a translator.
    if (m_language != AppLanguage::chinese)
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(
            QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China),
            QStringLiteral("qt"), QStringLiteral("_"), directory)) {
        qWarning("Qt's Chinese translations were not found in %s", qPrintable(directory));
        return;
    }
    m_qtTranslator = translator.release();
    QCoreApplication::installTranslator(m_qtTranslator);
}

L10n *L10n::forEngine(QQmlEngine *engine) {
    return engineSingleton<L10n>(engine, QStringLiteral("vantrel-l10n"));
}

L10n *L10n::create(QQmlEngine *engine, QJSEngine *) {
    return forEngine(engine);
}

} // namespace vantrel
