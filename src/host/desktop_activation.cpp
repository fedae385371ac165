#include "desktop_activation.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>
#include <QRegularExpression>

#ifdef VANTREL_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstring>
#endif

namespace vantrel::host {

namespace {

constexpr const char *kStartupIdKey = "desktop-startup-id";
constexpr const char *kActivationTokenKey = "activation-token";
constexpr const char *kInterface = "org.freedesktop.Application";
// A copy that owns the name answers at once; one that hangs must not hold up the new start
// for long, and then the refusal stands.
constexpr int kActivateTimeoutMs = 5000;

#ifdef VANTREL_HAVE_XCB

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window) {
    xcb_get_geometry_reply_t *reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return root;
}

// A value of a startup-notification message, quoted when it holds a space, a quote or a
// backslash.
QByteArray startupValue(const QByteArray &value) {
    if (!value.contains(' ') && !value.contains('"') && !value.contains('\\'))
        return value;
    QByteArray quoted = "\"";
    for (const char character : value) {
        if (character == '"' || character == '\\')
            quoted += '\\';
        quoted += character;
    }
    return quoted + '"';
}

// Tells the desktop that the launch with this startup id is complete, so its busy cursor and
// launch feedback end: the message goes to the root window in 20-byte pieces, the first of
// type _NET_STARTUP_INFO_BEGIN, its terminating zero included.
void completeStartup(xcb_connection_t *connection, xcb_window_t window, xcb_window_t root,
                     const QByteArray &startupId) {
    const xcb_atom_t begin = internAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = internAtom(connection, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return;
    QByteArray message = "remove: ID=" + startupValue(startupId);
    message.append('\0');
    for (qsizetype offset = 0; offset < message.size(); offset += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window;
        event.type = offset == 0 ? begin : more;
        const qsizetype length = std::min<qsizetype>(20, message.size() - offset);
        std::memcpy(event.data.data8, message.constData() + offset, static_cast<size_t>(length));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
}

// Whether a window manager runs (one that follows the desktop's window-manager hints announces
// itself on the root window).
bool windowManagerRuns(xcb_connection_t *connection, xcb_window_t root) {
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool runs = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return runs;
}

// The moment of the user's launch, from the startup id ("…_TIME<server time>"); 0 when unknown.
uint32_t launchTime(const QByteArray &startupId) {
    static const QRegularExpression time(QStringLiteral("_TIME(\\d+)$"));
    const QRegularExpressionMatch match = time.match(QString::fromUtf8(startupId));
    return match.hasMatch() ? match.captured(1).toUInt() : 0;
}

// Gives the window the focus on the user's behalf. Qt's own request carries the time of this
// process's last event, older than the window the user is in now, so the server or the window
// manager's focus-stealing prevention would turn it down. A window manager is asked as of the
// launch (the moment the user asked); without one, the focus is set directly.
void activateForLaunch(xcb_connection_t *connection, xcb_window_t window, xcb_window_t root,
                       const QByteArray &startupId) {
    if (!windowManagerRuns(connection, root)) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        return;
    }
    const xcb_atom_t activeWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (activeWindow == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = activeWindow;
    event.data.data32[0] = 1; // the request comes from an application
    event.data.data32[1] = launchTime(startupId);
    event.data.data32[2] = XCB_WINDOW_NONE;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

#endif

} // namespace

QVariantMap launchPlatformData() {
    QVariantMap data;
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    if (!startupId.isEmpty())
        data.insert(QString::fromLatin1(kStartupIdKey), QString::fromUtf8(startupId));
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty())
        data.insert(QString::fromLatin1(kActivationTokenKey), QString::fromUtf8(token));
    return data;
}

DesktopActivation::DesktopActivation(QWindow *window)
    : QObject(window)
    , m_window(window) {}

DesktopActivation *DesktopActivation::publish(QWindow *window) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    auto *activation = new DesktopActivation(window);
    if (!bus.registerObject(QString::fromLatin1(kApplicationObjectPath), activation,
                            QDBusConnection::ExportScriptableSlots)) {
        delete activation;
        return nullptr;
    }
    // Without queueing: the name is ours now or another copy keeps it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(QString::fromLatin1(kApplicationId),
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        qInfo("Another copy of the app holds %s on the session bus; this one cannot be brought "
              "forward by a second start.",
              kApplicationId);
        bus.unregisterObject(QString::fromLatin1(kApplicationObjectPath));
        delete activation;
        return nullptr;
    }
    return activation;
}

bool DesktopActivation::handOverTo(qint64 ownerProcessId, const QVariantMap &platformData) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Only the process that holds the workspace is asked: a copy on another data directory
    // may hold the name, and bringing it forward would not open this workspace.
    const QDBusReply<uint> owner = bus.interface()->servicePid(QString::fromLatin1(kApplicationId));
    if (!owner.isValid() || static_cast<qint64>(owner.value()) != ownerProcessId)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kApplicationId),
                                                       QString::fromLatin1(kApplicationObjectPath),
                                                       QString::fromLatin1(kInterface),
                                                       QStringLiteral("Activate"));
    call << platformData;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kActivateTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void DesktopActivation::bringForward(QWindow *window, const QVariantMap &platformData) {
    if (!window)
        return;
    const QByteArray startupId = platformData.value(QString::fromLatin1(kStartupIdKey)).toString().toUtf8();
    const QByteArray token =
        platformData.value(QString::fromLatin1(kActivationTokenKey)).toString().toUtf8();
    // Qt's Wayland plugin activates with the token the environment carries, as it does for a
    // window shown at start.
    if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", token);
    if (window->windowStates() & Qt::WindowMinimized)
        window->showNormal();
    else
        window->show();
    window->raise();
#ifdef VANTREL_HAVE_XCB
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *connection = x11->connection();
        const auto native = static_cast<xcb_window_t>(window->winId());
        const xcb_window_t root = rootOf(connection, native);
        if (root != XCB_WINDOW_NONE) {
            activateForLaunch(connection, native, root, startupId);
            if (!startupId.isEmpty())
                completeStartup(connection, native, root, startupId);
            xcb_flush(connection);
            return;
        }
    }
#endif
    window->requestActivate();
}

void DesktopActivation::Activate(const QVariantMap &platformData) {
    bringForward(m_window, platformData);
}

void DesktopActivation::Open(const QStringList &, const QVariantMap &platformData) {
    // The app opens no documents: a request to open one still brings the window forward.
    bringForward(m_window, platformData);
}

void DesktopActivation::ActivateAction(const QString &, const QVariantList &,
                                       const QVariantMap &platformData) {
    // The desktop entry declares no actions.
    bringForward(m_window, platformData);
}

} // namespace vantrel::host
