/*
 * Produces interface texts in a given language. AppLocalizations::of() keeps one object per
 * language code, whose translate() asks the loaded translator and falls back to the source text.
 * TranslatableText records what to translate and resolves it only in in(), passing nested texts
 * through the same language before substituteArguments() fills the markers.
 */
#include "app_localizations.h"

#include "language_registry.h"

#include <QMutex>
#include <QTranslator>

#include <cstring>
#include <map>

namespace vantrel {

AppLocalizations::AppLocalizations(AppLanguage language)
    : m_language(std::move(language)) {
    const QString file = l10n_detail::translationFileOf(m_language);
    if (file.isEmpty())
        return;
    // Becomes the member only after a successful load, so a null m_translator means "no
    // translations" both to translate() and to callers of translator().
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file))
        m_translator = std::move(translator);
    else
        qWarning("The translations of %s could not be read from %s", qPrintable(m_language.code()),
                 qPrintable(file));
}

// Defined here because the header only forward-declares QTranslator, and unique_ptr needs the
// complete type to delete it.
AppLocalizations::~AppLocalizations() = default;

const AppLocalizations &AppLocalizations::of(const AppLanguage &language) {
    // Never removed: a text made from one stays valid, and each language is read once.
    static QMutex mutex;
    // Entries are held by pointer, so returned references survive later insertions. An object
    // without translations is kept too: a language first requested before addAppLanguage()
    // registers it goes on giving source texts.
    static std::map<QString, std::unique_ptr<AppLocalizations>> made;
    const QMutexLocker lock(&mutex);
    std::unique_ptr<AppLocalizations> &entry = made[language.code()];
    // The constructor is private, so make_unique could not call it.
    if (!entry)
        entry.reset(new AppLocalizations(language));
    return *entry;
}

QString AppLocalizations::translate(const char *context, const char *source,
                                    const char *disambiguation, int count) const {
    QString text;
    if (m_translator)
        text = m_translator->translate(context, source, disambiguation, count);
    // An empty result is how QTranslator reports that it has no entry.
    if (text.isEmpty())
        text = QString::fromUtf8(source);
    // QTranslator picks the plural form but leaves "%n" in place; filling it here also covers the
    // source text. "%n files" with count 3 gives "3 files"; a negative count means no count, and
    // "%n" stays.
    if (count >= 0)
        text.replace(QLatin1String("%n"), QString::number(count));
    return text;
}

QString AppLocalizations::backupOperationFailed() const {
    return translate("AppLocalizations", "The encrypted backup could not be created or saved.");
}

const AppLocalizations &lookupAppLocalizations(const QLocale &locale) {
    if (const std::optional<AppLanguage> language = listedLanguageFor(locale))
        return AppLocalizations::of(*language);
    throw UnsupportedLocaleError(
        QStringLiteral(
            "AppLocalizations.delegate failed to load unsupported locale \"%1\". This is "
            "likely an issue with the localizations generation tool. Please file an "
            "issue with a reproducible sample app.")
            .arg(locale.name())
            .toStdString());
}

QString substituteArguments(const QString &text, const QStringList &values) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Just one digit is read, so "%12" is the first value followed by "2". A marker without a
        // value is copied unchanged, as are "%0" and a "%" at the end. The text "%1 of %2" with
        // the values "%2" and "x" gives "%2 of x", since inserted values are not scanned again.
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const int digit = text.at(i + 1).digitValue();
            if (digit >= 1 && digit <= values.size()) {
                result += values.at(digit - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

TranslatableText TranslatableText::translate(const char *context, const char *source,
                                             const char *disambiguation, int count) {
    // Only the pointers are stored, so the strings must outlive this text and all its copies;
    // string literals do.
    TranslatableText text;
    text.m_context = context;
    text.m_source = source;
    text.m_disambiguation = disambiguation;
    text.m_count = count;
    return text;
}

TranslatableText TranslatableText::literal(const QString &text) {
    TranslatableText result;
    result.m_literal = text;
    return result;
}

// Returns an extended copy and leaves this text unchanged. Values are matched by position: the
// first call fills "%1", the second "%2", whatever order the markers have in a translation. Copies
// share the arguments, which is harmless because they are const.
TranslatableText TranslatableText::arg(const QString &value) const {
    TranslatableText result = *this;
    result.m_arguments.push_back(std::make_shared<const Argument>(Argument{value}));
    return result;
}

TranslatableText TranslatableText::arg(const TranslatableText &text) const {
    TranslatableText result = *this;
    result.m_arguments.push_back(std::make_shared<const Argument>(Argument{text}));
    return result;
}

QString TranslatableText::in(const AppLocalizations &l10n) const {
    const QString text =
        m_source ? l10n.translate(m_context, m_source, m_disambiguation, m_count) : m_literal;
    // Without arguments the text is returned unscanned, so a "%1" in a literal stays.
    if (m_arguments.empty())
        return text;
    QStringList values;
    for (const std::shared_ptr<const Argument> &argument : m_arguments) {
        if (const auto *value = std::get_if<QString>(&argument->value))
            values.push_back(*value);
        else
            values.push_back(std::get<TranslatableText>(argument->value).in(l10n));
    }
    return substituteArguments(text, values);
}

namespace {
// Compares contents, as equal literals in different source files may have different addresses.
// Null equals only null.
bool sameText(const char *a, const char *b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}
} // namespace

bool TranslatableText::operator==(const TranslatableText &other) const {
    if (!sameText(m_context, other.m_context) || !sameText(m_source, other.m_source) ||
        !sameText(m_disambiguation, other.m_disambiguation) || m_count != other.m_count ||
        m_literal != other.m_literal || m_arguments.size() != other.m_arguments.size())
        return false;
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        // Compares the values, not the shared pointers. A plain string and a literal() text of the
        // same characters differ, because the variant holds different alternatives.
        if (m_arguments[i]->value != other.m_arguments[i]->value)
            return false;
    }
    return true;
}

} // namespace vantrel
