#pragma once

// A second start of the app in the same desktop session brings the running window forward
// instead of being turned away. The running copy owns the application id on the session bus and
// answers the desktop's own activation interface there; a second start that finds the data
// directory taken asks the copy that holds it to come forward and leaves without a window.

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>

namespace vantrel::host {

// The one name the desktop knows the app by: its desktop entry, its AppStream data and its name
// on the session bus.
inline constexpr const char *kApplicationId = "org.orbelund.Vantrel";
// Where the activation interface lives on the bus (the id with dots as slashes).
inline constexpr const char *kApplicationObjectPath = "/org/orbelund/Vantrel";

// What a start was given by the desktop that launched it, to be handed to the running copy:
// X11's startup notification id and Wayland's activation token. Read before the application
// object exists, since Qt's platform plugins take them out of the environment.
QVariantMap launchPlatformData();

class DesktopActivation : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // Offers the window on the session bus under the application id. Returns nullptr when there
    // is no session bus or the name is held by another copy (one on another data directory):
    // this copy then simply cannot be brought forward by a second start.
    static DesktopActivation *publish(QWindow *window);

    // In a start refused because the process `ownerProcessId` holds the data directory: asks
    // that process, when it is the one owning the application id on this session's bus, to come
    // forward, passing the desktop's launch data. True when it answered.
    static bool handOverTo(qint64 ownerProcessId, const QVariantMap &platformData);

    // Brings the window forward: restored if minimised, raised and given the focus; the launch
    // the data names is marked complete for the desktop.
    static void bringForward(QWindow *window, const QVariantMap &platformData);

public slots:
    // org.freedesktop.Application.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

private:
    explicit DesktopActivation(QWindow *window);

    QPointer<QWindow> m_window;
};

} // namespace vantrel::host
