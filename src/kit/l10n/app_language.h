#pragma once

// The languages of the interface. The list is the one the executable ships (its translations
// and their names, embedded at build time from the build's list of languages), in the order of
// the language menu. English is the language of the source texts: it is always there, and it is
// the language of every system whose language is not in the list.

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace vantrel {

// One language by its code in the list ("en", "zh_CN").
class AppLanguage {
public:
    AppLanguage() = default;
    explicit AppLanguage(QString code)
        : m_code(std::move(code)) {}

    // The language of the source texts.
    static AppLanguage english() { return AppLanguage(); }

    const QString &code() const { return m_code; }
    // The language code alone, as the interface reports it and backups carry it: "en", "zh".
    QString localeName() const;

    bool operator==(const AppLanguage &) const = default;

private:
    QString m_code = QStringLiteral("en");
};

struct AppLanguageInfo {
    AppLanguage language;
    // The language's name in that language, as the language menu shows it.
    QString nativeName;
};

// The languages the executable ships, in menu order; English is among them even when the
// executable ships no translation at all.
QList<AppLanguageInfo> supportedLanguages();

// Adds a language whose translations are read from a compiled translation file, after the
// shipped ones (the tests' pseudo-language). False when the file cannot be read.
bool addAppLanguage(const AppLanguageInfo &info, const QString &translationFile);

// The language code of a locale in its canonical form ("iw" is read as "he"); QLocale has
// already replaced deprecated codes when it parsed the name.
QString canonicalLanguageCode(const QLocale &locale);

// The language of the list whose language code is the locale's, whatever its script or
// region (a Chinese locale of Taiwan gives Simplified Chinese); none when there is no such.
std::optional<AppLanguage> listedLanguageFor(const QLocale &locale);

// The interface language for a system locale: the listed language of its language code, or
// English.
AppLanguage supportedLanguageFor(const QLocale &systemLocale);

} // namespace vantrel
