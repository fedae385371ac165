// A language added the way every language is: its translation file and one entry in the
// build's list of languages (this test's build adds Esperanto to the list). The language menu
// lists it after the shipped ones, and choosing it shows its texts at once, from QML and from
// C++, counts included; a text it does not translate stays English.

#include "app/tibrana_app_state.h"
#include "kit/l10n/app_language.h"
#include "support/render_state_table.h"

#include <QTest>

using namespace vantrel;
using vantrel::test::UiDriver;

class TranslationsAddedLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void theMenuListsItAndChoosingItShowsItsTexts() {
        QStringList listed;
        for (const AppLanguageInfo &language : supportedLanguages())
            listed.append(language.language.code() + QLatin1Char(' ') + language.nativeName);
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("zh_CN 简体中文"), QStringLiteral("en English"),
                              QStringLiteral("eo Esperanto")}));

        const std::unique_ptr<UiDriver> driver =
            test::startInRenderState(test::renderStates().at(QStringLiteral("language-menu")),
                                     /*failOnWarnings=*/true, test::Settling::forUse);
        QCOMPARE(driver->textOf(QStringLiteral("locale-option-eo")), QStringLiteral("Esperanto"));
        QVERIFY(!driver->find(QStringLiteral("locale-option-eo"))->property("checked_").toBool());
        QVERIFY(driver->visibleTexts().contains(QStringLiteral("2 scenarios")));

        driver->click(QStringLiteral("locale-option-eo"));
        QVERIFY(driver->waitForGone(QStringLiteral("locale-option-eo")));
        QCOMPARE(driver->root().appState->locale(), QStringLiteral("eo"));
        const QStringList shown = driver->visibleTexts();
        QVERIFY2(shown.contains(QStringLiteral("Teama laborspaco")), qPrintable(shown.join(u'|')));
        QVERIFY(shown.contains(QStringLiteral("Demaj ŝablonoj")));
        QVERIFY(shown.contains(QStringLiteral("2 scenaroj")));
        QVERIFY(shown.contains(QStringLiteral("Add project")));
        QVERIFY(!shown.contains(QStringLiteral("Team workspace")));

        driver->click(QStringLiteral("language-menu"));
        QVERIFY(driver->require(QStringLiteral("locale-option-eo"))->property("checked_").toBool());
    }
};

QTEST_MAIN(TranslationsAddedLanguageTest)
#include "translations_added_language_test.moc"
