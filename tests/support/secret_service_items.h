#pragma once

// Asks the Secret Service on the session bus directly, without going through our stores.
// Callers register the D-Bus types first: qDBusRegisterMetaType<SecretAttributes>() and
// qDBusRegisterMetaType<QList<QDBusObjectPath>>().

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>
#include <QString>

#include <stdexcept>

namespace vantrel::test {

using SecretAttributes = QMap<QString, QString>;

// The paths of the items the Secret Service itself holds with the attribute value, asked over
// D-Bus without going through the store under test.
inline QList<QDBusObjectPath> secretServiceItemPathsWith(const QString &value) {
    QDBusInterface service(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
    const QDBusMessage reply =
        service.call(QStringLiteral("SearchItems"), QVariant::fromValue(SecretAttributes()));
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error("SearchItems failed: " + reply.errorMessage().toStdString());
    QList<QDBusObjectPath> matches;
    for (const QVariant &argument : reply.arguments()) {
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(argument);
        for (const QDBusObjectPath &path : paths) {
            QDBusInterface item(QStringLiteral("org.freedesktop.secrets"), path.path(),
                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                QDBusConnection::sessionBus());
            const QDBusReply<QDBusVariant> property =
                item.call(QStringLiteral("Get"), QStringLiteral("org.freedesktop.Secret.Item"),
                          QStringLiteral("Attributes"));
            if (!property.isValid())
                throw std::runtime_error("cannot read the attributes of an item: " +
                                         property.error().message().toStdString());
            const auto attributes = qdbus_cast<SecretAttributes>(property.value().variant());
            if (attributes.values().contains(value))
                matches.append(path);
        }
    }
    return matches;
}

inline int secretServiceItemsWith(const QString &value) {
    return static_cast<int>(secretServiceItemPathsWith(value).size());
}

// Deletes every item with the attribute value; an unlocked collection asks for no prompt.
inline void deleteSecretServiceItemsWith(const QString &value) {
    for (const QDBusObjectPath &path : secretServiceItemPathsWith(value)) {
        QDBusInterface item(QStringLiteral("org.freedesktop.secrets"), path.path(),
                            QStringLiteral("org.freedesktop.Secret.Item"),
                            QDBusConnection::sessionBus());
        const QDBusMessage reply = item.call(QStringLiteral("Delete"));
        if (reply.type() != QDBusMessage::ReplyMessage)
            throw std::runtime_error("Delete failed: " + reply.errorMessage().toStdString());
    }
}

// Locks the Secret Service's default collection, as the screen locker or a time-out would; a
// lock never prompts.
inline void lockDefaultCollection() {
    QDBusInterface service(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
    const QDBusReply<QDBusObjectPath> collection =
        service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    if (!collection.isValid() || collection.value().path() == QLatin1String("/"))
        throw std::runtime_error("the Secret Service has no default collection");
    const QDBusMessage reply = service.call(
        QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{collection.value()}));
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error("Lock failed: " + reply.errorMessage().toStdString());
}

} // namespace vantrel::test
