/*
 * Keeps one language per engine and announces changes to it; QML's create() and C++ callers both
 * go through forEngine(), so they share that instance.
 */
#include "l10n_scope.h"

#include "app/core/engine_singleton.h"

#include "app_localizations.h"

namespace vantrel {

L10n::L10n(QObject *parent)
    : QObject(parent) {}

QString L10n::locale() const {
    return localeNameOf(m_language);
}

void L10n::setLanguage(AppLanguage language) {
    // Setting the current language again emits nothing, so no binding is re-evaluated.
    if (m_language == language)
        return;
    m_language = language;
    emit languageChanged();
}

L10n *L10n::forEngine(QQmlEngine *engine) {
    return engineSingleton<L10n>(engine, QStringLiteral("vantrel-l10n"));
}

L10n *L10n::create(QQmlEngine *engine, QJSEngine *) {
    return forEngine(engine);
}

} // namespace vantrel
