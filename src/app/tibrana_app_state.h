#pragma once

// The root object's state: it sets the interface language from the system language at start
// (the language itself is held by L10n, which the language menu changes; it is never stored)
// and sends the window title to the host after the first frame and after every choice of
// language.

#include "kit/l10n/app_language.h"

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <QQmlEngine>

class QQuickWindow;

namespace vantrel {
class L10n;
}

namespace vantrel {

class TibranaAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root state is created by the application entry.")
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)

public:
    static constexpr const char *kWindowTitle = "Vantrel";

    // Without a holder the state keeps one of its own.
    explicit TibranaAppState(const QLocale &systemLocale = QLocale::system(), L10n *l10n = nullptr,
                             QObject *parent = nullptr);

    QString locale() const;
    AppLanguage language() const;
    L10n *l10n() const { return m_l10n; }

    // The language code of the listed language for the locale ("zh" for any Chinese locale,
    // whatever its script or region), "en" where none is listed.
    static QString supportedLocale(const QLocale &systemLocale);

    // Sets the language, which every view takes at once; the title follows without waiting.
    Q_INVOKABLE void changeLocale(const QString &locale);
    // Sends "setTitle" with the fixed title; a missing handler or an error reply is ignored.
    QCoro::Task<void> syncWindowTitle();

    // Sends the title once the window has drawn its first frame.
    void attachToWindow(QQuickWindow *window);

signals:
    void localeChanged();

private:
    L10n *m_l10n;
};

} // namespace vantrel
