/*
 * Mirrors the language held by L10n to the root object and sends the window title to the host. The
 * start language comes from the system locale; later choices go through changeLocale() to L10n,
 * whose signals come back here as localeChanged and a new title.
 */
#include "tibrana_app_state.h"

#include "after_frame.h"
#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"
#include "platform/named_channel.h"

#include <QPointer>

namespace vantrel {

TibranaAppState::TibranaAppState(const QLocale &systemLocale, L10n *l10n, QObject *parent)
    : QObject(parent)
    , m_l10n(l10n ? l10n : new L10n(this)) {
    // Set before the connections below, so the start language raises neither localeChanged nor a
    // title call from this object.
    m_l10n->setLanguage(supportedLanguageFor(systemLocale));
    connect(m_l10n, &L10n::languageChanged, this, &TibranaAppState::localeChanged);
    connect(m_l10n, &L10n::localeChosen, this, [this] { syncWindowTitle(); });
}

QString TibranaAppState::locale() const {
    return m_l10n->locale();
}

AppLanguage TibranaAppState::language() const {
    return m_l10n->language();
}

QString TibranaAppState::supportedLocale(const QLocale &systemLocale) {
    return supportedLanguageFor(systemLocale).localeName();
}

void TibranaAppState::changeLocale(const QString &locale) {
    m_l10n->changeLocale(locale);
}

QCoro::Task<void> TibranaAppState::syncWindowTitle() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN) || defined(Q_OS_LINUX)
    // A local of the coroutine, so the channel stays alive until the reply arrives.
    const NamedChannel channel(QString::fromLatin1(kWindowChannelName));
    // Whatever the host answers (no handler, an error, not implemented) leaves the title as
    // the host set it; nothing reaches the user.
    co_await channel.invokeMethod(QStringLiteral("setTitle"), QString::fromLatin1(kWindowTitle));
#endif
    co_return;
}

void TibranaAppState::attachToWindow(QQuickWindow *window) {
    runAfterNextFrame(window, this, [this] { syncWindowTitle(); });
}

} // namespace vantrel
