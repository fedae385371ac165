#include "app_localizations.h"

namespace vantrel {

QString AppLocalizations::backupOperationFailed() const {
    return pick(QStringLiteral("The encrypted backup could not be created or saved."),
                QStringLiteral("无法创建或保存加密备份。"));
}

QString canonicalLanguageCode(const QLocale &locale) {
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    return QLocale::languageToCode(locale.language());
}

bool isSupportedAppLocale(const QLocale &locale) {
    const QString code = canonicalLanguageCode(locale);
    return code == QLatin1String("en") || code == QLatin1String("zh");
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale) {
    const QString code = canonicalLanguageCode(locale);
    if (code == QLatin1String("en"))
        return std::make_unique<AppLocalizationsEn>();
    if (code == QLatin1String("zh"))
        return std::make_unique<AppLocalizationsZh>();
    throw UnsupportedLocaleError(
        QStringLiteral(
            "AppLocalizations.delegate failed to load unsupported locale \"%1\". This is "
            "likely an issue with the localizations generation tool. Please file an "
            "issue with a reproducible sample app.")
            .arg(locale.name())
            .toStdString());
}

std::unique_ptr<AppLocalizations> appLocalizationsFor(AppLanguage language) {
    if (language == AppLanguage::chinese)
        return std::make_unique<AppLocalizationsZh>();
    return std::make_unique<AppLocalizationsEn>();
}

AppLanguage supportedLanguageFor(const QLocale &systemLocale) {
    return systemLocale.language() == QLocale::Chinese ? AppLanguage::chinese
                                                       : AppLanguage::english;
}

QString localeNameOf(AppLanguage language) {
    return language == AppLanguage::chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

} // namespace vantrel
