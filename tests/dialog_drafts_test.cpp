// The rules of the dialogs' view models, without their windows.
#include "app/l10n/l10n_scope.h"
#include "features/workspace/presentation/drafts/company_editor_draft.h"
#include "features/workspace/presentation/drafts/password_storage_choice_draft.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

class DialogDraftsTest : public QObject {
    Q_OBJECT

private slots:
    void companyName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("result");
        const QString fortyEight(48, QLatin1Char('a'));
        QTest::newRow("48 characters whole") << fortyEight << fortyEight << true << fortyEight;
        QTest::newRow("a 49th is not taken")
            << fortyEight + QLatin1Char('b') << fortyEight << true << fortyEight;
        QTest::newRow("trimmed") << QStringLiteral("  Northwind  ")
                                 << QStringLiteral("  Northwind  ") << true
                                 << QStringLiteral("Northwind");
        QTest::newRow("spaces only")
            << QStringLiteral("   ") << QStringLiteral("   ") << false << QString();
        QTest::newRow("empty") << QString() << QString() << false << QString();
    }
    void companyName() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, saves);
        QFETCH(QString, result);
        L10n l10n(nullptr);
        CompanyEditorDraft draft(QStringLiteral("Orbelund"), &l10n);
        QCOMPARE(draft.counterText(), QStringLiteral("8/48"));
        draft.setName(typed);
        QCOMPARE(draft.name(), kept);
        QCOMPARE(draft.counterText(), QStringLiteral("%1/48").arg(kept.size()));
        // No complaint before the first try.
        QVERIFY(draft.errorText().isEmpty());
        QCOMPARE(draft.save(), saves);
        if (saves) {
            QCOMPARE(draft.result(), std::optional(result));
            QVERIFY(draft.errorText().isEmpty());
        } else {
            QVERIFY(!draft.result());
            QCOMPARE(draft.errorText(), QStringLiteral("This field is required"));
            l10n.setLanguage(AppLanguage::chinese);
            QCOMPARE(draft.errorText(), QStringLiteral("此项不能为空"));
            // Typing a name clears the message at once.
            QSignalSpy errors(&draft, &CompanyEditorDraft::errorChanged);
            draft.setName(QStringLiteral("N"));
            QVERIFY(draft.errorText().isEmpty());
            QCOMPARE(errors.count(), 1);
        }
    }

    void storeChoice_data() {
        QTest::addColumn<int>("preselected");
        QTest::addColumn<bool>("keychain");
        QTest::addColumn<bool>("firstChoice");
        QTest::addColumn<bool>("startsOnSystem");
        QTest::addColumn<QString>("cancelLabel");
        QTest::newRow("first start") << -1 << true << true << false << QStringLiteral("Set later");
        QTest::newRow("change from system") << int(PasswordStorageMode::system) << true << false
                                            << true << QStringLiteral("Cancel");
        QTest::newRow("system unavailable") << int(PasswordStorageMode::system) << false << false
                                            << false << QStringLiteral("Cancel");
    }
    void storeChoice() {
        QFETCH(int, preselected);
        QFETCH(bool, keychain);
        QFETCH(bool, firstChoice);
        QFETCH(bool, startsOnSystem);
        QFETCH(QString, cancelLabel);
        PasswordStorageChoiceRequest request;
        if (preselected >= 0)
            request.preselected = PasswordStorageMode(preselected);
        request.keychainAvailable = keychain;
        request.firstChoice = firstChoice;
        L10n l10n(nullptr);
        PasswordStorageChoiceDraft draft(request, &l10n);
        QCOMPARE(draft.systemSelected(), startsOnSystem);
        QCOMPARE(draft.localSelected(), !startsOnSystem);
        QCOMPARE(draft.cancelLabel(), cancelLabel);
        QCOMPARE(draft.showsUnavailableWarning(), !keychain);
        draft.selectSystem();
        QCOMPARE(draft.selection(),
                 keychain ? PasswordStorageMode::system : PasswordStorageMode::local);
        draft.selectLocal();
        QCOMPARE(draft.selection(), PasswordStorageMode::local);
        l10n.setLanguage(AppLanguage::chinese);
        QCOMPARE(draft.localOption().value(QStringLiteral("title")).toString(),
                 QStringLiteral("本地密码存储"));
    }
};

QTEST_MAIN(DialogDraftsTest)
#include "dialog_drafts_test.moc"
