// Every text the window shows goes through the translations: in a language made from the
// translation files, where every text is marked ⟦…⟧, every state of the window (the language
// menu and the notices among them) shows only marked texts, user data, numbers and dates the
// app formats, and the texts that are the same in every language.

#include "app/tibrana_app_state.h"
#include "features/workspace/domain/workspace_models.h"
#include "kit/l10n/app_language.h"
#include "support/pseudo_language.h"
#include "support/render_state_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vantrel;
using vantrel::test::RenderState;
using vantrel::test::UiDriver;

namespace {

const QString kPseudoCode = QStringLiteral("la");

void collectStrings(const QJsonValue &value, QSet<QString> &into) {
    if (value.isString()) {
        into.insert(value.toString());
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collectStrings(item, into);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            collectStrings(it.value(), into);
    }
}

// The user texts a state starts with: every text of its catalog (as stored and trimmed, as the
// window shows it), the texts it shows as a caller would, and the default workspace name.
QSet<QString> userTexts(const RenderState &state) {
    QByteArray bytes = state.catalogBytes;
    if (!state.catalog.isEmpty()) {
        QFile file(qEnvironmentVariable("VANTREL_TEST_DATA") + QLatin1Char('/') + state.catalog);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    QSet<QString> stored;
    collectStrings(QJsonDocument::fromJson(bytes).object(), stored);
    QSet<QString> texts;
    for (const QString &text : stored)
        texts << text << text.trimmed();
    for (const QString &text : state.callerTexts)
        texts << text;
    texts << QString::fromLatin1(kDefaultCompanyName);
    return texts;
}

// Names of the files and folders a state's file chooser may list: the test data, the home and
// its documents.
QSet<QString> fileNames() {
    QSet<QString> names;
    for (const QString &folder : {qEnvironmentVariable("VANTREL_TEST_DATA"), QDir::homePath(),
                                  QDir::homePath() + QStringLiteral("/Documents")}) {
        for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            names << name;
    }
    return names;
}

// What the app formats rather than translates: run ids, addresses, a suggested backup name
// (product name and date), an absolute path on this machine.
bool isFormattedData(const QString &text) {
    static const QRegularExpression formatted(QStringLiteral(
        "^(instance-\\d+|https?://\\S+|Vantrel(-Team)?-\\d{4}-\\d{2}-\\d{2}\\.vntrel)$"));
    return formatted.match(text).hasMatch() ||
           (QDir::isAbsolutePath(text) && QFileInfo::exists(text));
}

} // namespace

class TranslationsPseudoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        QString error;
        const QString compiled =
            test::buildPseudoLanguage(QStringLiteral(VANTREL_TRANSLATIONS_DIR),
                                      QStringLiteral(VANTREL_LRELEASE), m_folder.path(), &error);
        QVERIFY2(!compiled.isEmpty(), qPrintable(error));
        QVERIFY(addAppLanguage({AppLanguage(kPseudoCode), QStringLiteral("Pseudo")}, compiled));
        QFile same(QStringLiteral(VANTREL_TRANSLATIONS_DIR "/same_in_every_language.txt"));
        QVERIFY(same.open(QIODevice::ReadOnly | QIODevice::Text));
        for (const QString &line : QString::fromUtf8(same.readAll()).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
                m_same.insert(line);
        }
        for (const AppLanguageInfo &language : supportedLanguages())
            m_same.insert(language.nativeName);
        test::showStatesIn(kPseudoCode);
    }
    void cleanupTestCase() { test::showStatesIn(std::nullopt); }

    // The check itself: what it takes for translated, and what it refuses.
    void theCheckTellsMarkedTextsFromOthers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("marked") << "⟦Save⟧" << true;
        QTest::newRow("marked with a count") << "⟦3 roles⟧" << true;
        QTest::newRow("user data in a marked text") << "⟦Delete “门户”?⟧" << true;
        QTest::newRow("nested marks") << "⟦Move ⟦2 passwords⟧ in ⟦1 project⟧⟧" << true;
        QTest::newRow("date and time") << "2024-03-05 09:08" << true;
        QTest::newRow("file size") << "12.5 KB" << true;
        QTest::newRow("product name") << "Vantrel" << true;
        QTest::newRow("environment kind") << "Production" << true;
        QTest::newRow("user data") << "门户" << true;
        QTest::newRow("plain English") << "Save" << false;
        QTest::newRow("Chinese") << "保存" << false;
        QTest::newRow("English beside a mark") << "⟦Save⟧ now" << false;
        QTest::newRow("unit alone") << "KB" << false;
        QTest::newRow("run id") << "instance-1799096791979" << true;
        QTest::newRow("address") << "http://localhost:3000" << true;
        QTest::newRow("suggested backup name") << "Vantrel-Team-2027-01-04.vntrel" << true;
        QTest::newRow("a name glyph") << "门" << true;
    }
    void theCheckTellsMarkedTextsFromOthers() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(isTranslated(text, {QStringLiteral("门户")}), accepted);
    }

    void everyStateShowsOnlyTranslatedTexts_data() {
        QTest::addColumn<QString>("state");
        for (const auto &[name, state] : test::renderStates())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyStateShowsOnlyTranslatedTexts() {
        QFETCH(QString, state);
        const RenderState &shown = test::renderStates().at(state);
        const std::unique_ptr<UiDriver> driver =
            test::startInRenderState(shown, /*failOnWarnings=*/false);
        QCOMPARE(driver->root().appState->locale(), AppLanguage(kPseudoCode).localeName());
        QSet<QString> user = userTexts(shown);
        for (const QString &typed : driver->typedTexts())
            user.insert(typed);
        user += fileNames();
        QStringList untranslated;
        for (const QString &text : driver->visibleTexts()) {
            if (!isTranslated(text, user))
                untranslated.append(text);
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("not through the translations: ") +
                            untranslated.join(QStringLiteral(" | "))));
    }

private:
    bool isTranslated(const QString &text, const QSet<QString> &user) const {
        const QString trimmed = text.trimmed();
        if (m_same.contains(trimmed) || user.contains(trimmed) || isFormattedData(trimmed))
            return true;
        // An avatar's letter or a glyph taken from a user text.
        if (trimmed.size() <= 2 && std::any_of(user.cbegin(), user.cend(), [&](const QString &u) {
                return u.contains(trimmed, Qt::CaseInsensitive);
            }))
            return true;
        QString rest = text;
        // User texts first, longest first, so that a name inside a marked text goes.
        QStringList byLength(user.cbegin(), user.cend());
        std::sort(byLength.begin(), byLength.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &u : byLength) {
            if (u.size() >= 2)
                rest.remove(u);
        }
        static const QRegularExpression innermost(QStringLiteral("⟦[^⟦⟧]*⟧"));
        for (qsizetype before = -1; before != rest.size();) {
            before = rest.size();
            rest.remove(innermost);
        }
        static const QRegularExpression formatted(QStringLiteral("\\d+(\\.\\d+)?( (B|KB|MB)\\b)?"));
        rest.remove(formatted);
        for (const QString &same : m_same)
            rest.remove(same);
        static const QRegularExpression punctuation(QStringLiteral("^[\\s\\p{P}\\p{S}]*$"));
        return punctuation.match(rest).hasMatch();
    }

    QTemporaryDir m_folder;
    QSet<QString> m_same;
};

QTEST_MAIN(TranslationsPseudoTest)
#include "translations_pseudo_test.moc"
