#pragma once

#include <QString>

namespace vantrel {

enum class AppLanguage { english, chinese };

// A user-visible text in both languages, chosen at each use by the current language. Texts
// handed out earlier (a notice on screen, an error message) keep the language they were made in.
struct LocalizedText {
    QString english;
    QString chinese;

    QString in(AppLanguage language) const {
        return language == AppLanguage::chinese ? chinese : english;
    }
    bool operator==(const LocalizedText &) const = default;
};

} // namespace vantrel
