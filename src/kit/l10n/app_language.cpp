/*
 * Keeps the process-wide list of interface languages and matches locales to its entries. The list
 * is read from an embedded JSON file when registry() is first called, and addAppLanguage() can
 * append to it later. Readers get copies made under the registry's mutex, so the locale matching
 * below walks its own snapshot without holding the lock.
 */
#include "app_language.h"

#include "language_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace vantrel {

namespace {

// The list an executable ships sits beside its compiled translations.
constexpr auto kShippedList = ":/vantrel/i18n/languages.json";
constexpr auto kShippedFile = ":/vantrel/i18n/vantrel_%1.qm";

struct ListedLanguage {
    AppLanguageInfo info;
    QString translationFile;
};

class Registry {
public:
    // Runs inside the initialisation of the static in registry(), which one thread performs while
    // others wait, so find() is called here without the mutex.
    Registry() {
        QFile file(QString::fromLatin1(kShippedList));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
            for (const QJsonValue &entry : entries) {
                const QString code = entry[QLatin1String("code")].toString();
                const QString name = entry[QLatin1String("name")].toString();
                // An entry lacking a code or a name is dropped, and of two entries with the same
                // code the first wins.
                if (code.isEmpty() || name.isEmpty() || find(AppLanguage(code)))
                    continue;
                // The code "zh_CN" gives ":/vantrel/i18n/vantrel_zh_CN.qm". Without such a file
                // the language stays listed with an empty path, and AppLocalizations then shows
                // the source texts.
                const QString translations = QString::fromLatin1(kShippedFile).arg(code);
                m_languages.push_back({{AppLanguage(code), name},
                                       QFile::exists(translations) ? translations : QString()});
            }
        }
        if (!find(AppLanguage::english()))
            m_languages.push_back({{AppLanguage::english(), QStringLiteral("English")}, {}});
    }

    QList<AppLanguageInfo> languages() const {
        const QMutexLocker lock(&m_mutex);
        QList<AppLanguageInfo> result;
        for (const ListedLanguage &listed : m_languages)
            result.push_back(listed.info);
        return result;
    }

    QString translationFileOf(const AppLanguage &language) const {
        const QMutexLocker lock(&m_mutex);
        const ListedLanguage *listed = find(language);
        return listed ? listed->translationFile : QString();
    }

    bool add(const AppLanguageInfo &info, const QString &translationFile) {
        if (!QFile::exists(translationFile))
            return false;
        // The search and the insertion share one lock, so two threads adding the same code cannot
        // both succeed.
        const QMutexLocker lock(&m_mutex);
        if (find(info.language))
            return false;
        m_languages.push_back({info, translationFile});
        return true;
    }

private:
    // Does not lock: the mutex is not recursive and the public methods already hold it. The
    // pointer is good only under that lock, because a later push_back may move the elements.
    const ListedLanguage *find(const AppLanguage &language) const {
        for (const ListedLanguage &listed : m_languages) {
            if (listed.info.language == language)
                return &listed;
        }
        return nullptr;
    }

    mutable QMutex m_mutex;
    QList<ListedLanguage> m_languages;
};

Registry &registry() {
    static Registry instance;
    return instance;
}

} // namespace

QString AppLanguage::localeName() const {
    return canonicalLanguageCode(QLocale(m_code));
}

QList<AppLanguageInfo> supportedLanguages() {
    return registry().languages();
}

bool addAppLanguage(const AppLanguageInfo &info, const QString &translationFile) {
    return registry().add(info, translationFile);
}

QString canonicalLanguageCode(const QLocale &locale) {
    // QLocale turns a name it does not know into the C locale, so an unknown code comes out as
    // "en".
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    return QLocale::languageToCode(locale.language());
}

std::optional<AppLanguage> listedLanguageFor(const QLocale &locale) {
    // An exact name goes first, so that with both "zh_CN" and "zh_TW" listed each locale gets its
    // own entry. The name carries a territory: QLocale("en") is named "en_US", so a listed "en" is
    // found by the second loop.
    const QList<AppLanguageInfo> languages = supportedLanguages();
    for (const AppLanguageInfo &listed : languages) {
        if (listed.language.code() == locale.name())
            return listed.language;
    }
    // By the language alone: any Chinese locale gives the listed Chinese.
    const QString wanted = canonicalLanguageCode(locale);
    for (const AppLanguageInfo &listed : languages) {
        if (listed.language.localeName() == wanted)
            return listed.language;
    }
    return std::nullopt;
}

AppLanguage supportedLanguageFor(const QLocale &systemLocale) {
    return listedLanguageFor(systemLocale).value_or(AppLanguage::english());
}

namespace l10n_detail {

QString translationFileOf(const AppLanguage &language) {
    return registry().translationFileOf(language);
}

} // namespace l10n_detail

} // namespace vantrel
