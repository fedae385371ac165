#pragma once

// The root object's state: the language of the interface. It starts from the system language,
// changes only from the language menu and is never stored; after the first frame and after
// every change it sends the window title to the host.

#include "l10n/localized_text.h"

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <QQmlEngine>

class QQuickWindow;

namespace vantrel {

class TibranaAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root state is created by the application entry.")
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)

public:
    static constexpr const char *kWindowTitle = "Vantrel";

    explicit TibranaAppState(const QLocale &systemLocale = QLocale::system(),
                             QObject *parent = nullptr);

    QString locale() const;
    AppLanguage language() const { return m_language; }

    // "zh" for any Chinese locale, whatever its script or region; "en" for every other one.
    static QString supportedLocale(const QLocale &systemLocale);

    // Sets the language, which every view takes at once, then sends the title without waiting.
    Q_INVOKABLE void changeLocale(const QString &locale);
    // Sends "setTitle" with the fixed title; a missing handler or an error reply is ignored.
    QCoro::Task<void> syncWindowTitle();

    // Sends the title once the window has drawn its first frame.
    void attachToWindow(QQuickWindow *window);

signals:
    void localeChanged();

private:
    AppLanguage m_language;
};

} // namespace vantrel
