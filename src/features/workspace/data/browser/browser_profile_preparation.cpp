#include "browser_profile_preparation.h"

#include "features/workspace/domain/workspace_models.h"
#include "platform/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <string>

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

// The toolbar's "Sign in to …?" nudge is shown a few times per profile and counted here; a count
// far past that keeps it away without touching sign-in itself, so a sign-in the presenter made
// stays, and the account menu still offers one.
constexpr const char *kSigninPromoCount =
    "signin.avatar_button_promo_dict.AvatarButtonSigninPromoShownCount";
constexpr const char *kSigninPromoLastShown =
    "signin.avatar_button_promo_dict.AvatarButtonSigninPromoLastShownTime";
constexpr int kSigninPromoSeenCount = 100;
// The what's-new page opens once for each new major version above the one recorded here.
constexpr const char *kWhatsNewVersion = "browser.last_whats_new_version";
constexpr int kWhatsNewSeenVersion = 9999;

// The node at the dotted path, making every level an object; a level that holds something else
// is replaced, since the browser could not read a setting below it anyway.
Json &nodeAt(Json &root, const std::string &path, bool &changed) {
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
    return (*node)[path.substr(start)];
}

void setValue(Json &root, const std::string &path, const Json &value, bool &changed) {
    Json &leaf = nodeAt(root, path, changed);
    if (leaf != value) {
        leaf = value;
        changed = true;
    }
}

// Raises a count to at least the minimum; a higher count the browser keeps is left alone.
void raiseTo(Json &root, const std::string &path, int minimum, bool &changed) {
    Json &leaf = nodeAt(root, path, changed);
    if (!leaf.is_number_integer() || leaf.get<std::int64_t>() < minimum) {
        leaf = minimum;
        changed = true;
    }
}

// The browser's own clock: microseconds since 1601-01-01 UTC, written as a decimal string.
std::string browserTimeNow() {
    constexpr qint64 secondsFrom1601To1970 = 11644473600;
    const qint64 microseconds =
        (QDateTime::currentMSecsSinceEpoch() + secondsFrom1601To1970 * 1000) * 1000;
    return std::to_string(microseconds);
}

// Every setting a role window starts with; true when anything changed.
bool applyDemoSettings(Json &preferences) {
    bool changed = false;
    for (const char *setting : kSwitchedOff)
        setValue(preferences, setting, false, changed);
    // A demo browser that was killed or crashed offers no "Restore pages?" bubble next time:
    // the runner opens the role's page itself.
    setValue(preferences, "profile.exit_type", "Normal", changed);
    setValue(preferences, "profile.exited_cleanly", true, changed);
    setValue(preferences, "browser.has_seen_welcome_page", true, changed);
    raiseTo(preferences, kWhatsNewVersion, kWhatsNewSeenVersion, changed);
    raiseTo(preferences, kSigninPromoCount, kSigninPromoSeenCount, changed);
    if (!nodeAt(preferences, kSigninPromoLastShown, changed).is_string())
        setValue(preferences, kSigninPromoLastShown, browserTimeNow(), changed);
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
    const bool changed = applyDemoSettings(preferences) || !file.exists();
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
