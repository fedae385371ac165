#include "l10n_scope.h"

#include "app_localizations.h"

namespace vantrel {

L10n::L10n(QObject *parent)
    : QObject(parent) {}

QString L10n::locale() const {
    return localeNameOf(m_language);
}

void L10n::setLanguage(AppLanguage language) {
    if (m_language == language)
        return;
    m_language = language;
    emit languageChanged();
}

L10n *L10n::forEngine(QQmlEngine *engine) {
    auto *existing =
        engine->findChild<L10n *>(QStringLiteral("vantrel-l10n"), Qt::FindDirectChildrenOnly);
    if (existing)
        return existing;
    auto *scope = new L10n(engine);
    scope->setObjectName(QStringLiteral("vantrel-l10n"));
    return scope;
}

L10n *L10n::create(QQmlEngine *engine, QJSEngine *) {
    L10n *scope = forEngine(engine);
    QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
    return scope;
}

} // namespace vantrel
