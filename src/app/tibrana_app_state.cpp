#include "tibrana_app_state.h"

#include "after_frame.h"
#include "l10n/app_localizations.h"
#include "platform/named_channel.h"

#include <QPointer>

namespace vantrel {

TibranaAppState::TibranaAppState(const QLocale &systemLocale, QObject *parent)
    : QObject(parent)
    , m_language(supportedLanguageFor(systemLocale)) {}

QString TibranaAppState::locale() const {
    return localeNameOf(m_language);
}

QString TibranaAppState::supportedLocale(const QLocale &systemLocale) {
    return localeNameOf(supportedLanguageFor(systemLocale));
}

void TibranaAppState::changeLocale(const QString &locale) {
    const AppLanguage language = supportedLanguageFor(QLocale(locale));
    if (language != m_language) {
        m_language = language;
        emit localeChanged();
    }
    syncWindowTitle();
}

QCoro::Task<void> TibranaAppState::syncWindowTitle() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN) || defined(Q_OS_LINUX)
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
