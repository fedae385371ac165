#pragma once

// The localisation object through which every view learns the current language. Texts are
// pairs written where they are used (LocalizedText) and chosen at each use by pick(); the only
// text the object carries itself is backupOperationFailed.

#include "localized_text.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vantrel {

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // The canonical name of the locale: "en" or "zh".
    virtual QString localeName() const = 0;
    virtual AppLanguage language() const = 0;
    bool isChinese() const { return language() == AppLanguage::chinese; }

    QString pick(const LocalizedText &text) const { return text.in(language()); }
    QString pick(const QString &english, const QString &chinese) const {
        return isChinese() ? chinese : english;
    }

    QString backupOperationFailed() const;
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    QString localeName() const override { return QStringLiteral("en"); }
    AppLanguage language() const override { return AppLanguage::english; }
};

class AppLocalizationsZh final : public AppLocalizations {
public:
    QString localeName() const override { return QStringLiteral("zh"); }
    AppLanguage language() const override { return AppLanguage::chinese; }
};

class UnsupportedLocaleError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The language code of a locale in its canonical form ("iw" is read as "he"); QLocale has
// already replaced deprecated codes when it parsed the name.
QString canonicalLanguageCode(const QLocale &locale);

// True for any locale whose language is English or Chinese, whatever its script or region.
bool isSupportedAppLocale(const QLocale &locale);

// By language code alone: "en" gives English, "zh" Chinese; anything else raises
// UnsupportedLocaleError.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);
std::unique_ptr<AppLocalizations> appLocalizationsFor(AppLanguage language);

// The interface language for a system locale: Chinese for any Chinese locale, else English.
AppLanguage supportedLanguageFor(const QLocale &systemLocale);
QString localeNameOf(AppLanguage language);

} // namespace vantrel
