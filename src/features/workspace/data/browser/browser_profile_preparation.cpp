#include "browser_profile_preparation.h"

#include "features/workspace/domain/workspace_models.h"
#include "platform/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel {

namespace {

// Dotted paths in the preferences, each set to false. Older browsers still read
// "profile.password_manager_enabled"; newer ones ignore it and read "credentials_enable_service".
const char *const kSwitchedOff[] = {
    "credentials_enable_service",
    "credentials_enable_autosignin",
    "credentials_enable_passkeys",
    "credentials_enable_automatic_passkey_upgrades",
    "profile.password_manager_enabled",
    "profile.password_manager_leak_detection",
};

// Sets the dotted path to false, making every level an object; a level that holds something
// else is replaced, since the browser could not read a setting below it anyway. True when
// anything changed.
bool switchOff(Json &root, const std::string &path) {
    bool changed = false;
    Json *node = &root;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos;
         start = dot + 1, dot = path.find('.', start)) {
        Json &child = (*node)[path.substr(start, dot - start)];
        if (!child.is_object()) {
            child = Json::object();
            changed = true;
        }
        node = &child;
    }
    Json &leaf = (*node)[path.substr(start)];
    if (leaf != Json(false)) {
        leaf = false;
        changed = true;
    }
    return changed;
}

// The file moved aside keeps a name of its own: the first free one of a few tries.
void setAside(const QString &path) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int attempt = 0;; ++attempt) {
        QString target = path + QStringLiteral(".unreadable-") + stamp;
        if (attempt > 0)
            target += QLatin1Char('-') + QString::number(attempt);
        if (QFileInfo::exists(target))
            continue;
        moveFileWithoutReplacing(path, target);
        qWarning("The browser preferences %s could not be read and were moved to %s",
                 qPrintable(path), qPrintable(target));
        return;
    }
}

} // namespace

QString browserPreferencesPath(const QString &profileDirectory) {
    return profileDirectory + QStringLiteral("/Default/Preferences");
}

void prepareBrowserProfile(const QString &profileDirectory) {
    const QString path = browserPreferencesPath(profileDirectory);
    Json preferences = Json::object();
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw FileOperationException("Cannot read the browser preferences " +
                                         path.toStdString() + ": " +
                                         file.errorString().toStdString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw FileOperationException("Cannot read the browser preferences " +
                                         path.toStdString() + ": " +
                                         file.errorString().toStdString());
        file.close();
        Json parsed = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object())
            preferences = std::move(parsed);
        else
            setAside(path);
    }
    bool changed = !file.exists();
    for (const char *setting : kSwitchedOff)
        changed = switchOff(preferences, setting) || changed;
    if (!changed)
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileOperationException("Cannot create the browser profile folder " +
                                     folder.toStdString());
    // The browser keeps the file readable by its owner only.
    writeFileAtomically(path, QByteArray::fromStdString(preferences.dump()), 0600);
}

} // namespace vantrel
