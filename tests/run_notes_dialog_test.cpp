// The notes editor's rules without its window: the toolbar's edits of the text and selection,
// the saving on its own, the close that waits for the last save, and the texts of the status
// and of the stop question.
#include "features/workspace/presentation/drafts/run_notes_dialog_draft.h"
#include "features/workspace/presentation/drafts/stop_run_confirmation_draft.h"
#include "kit/l10n/l10n_scope.h"
#include "support/test_support.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace vantrel;

namespace {

// Holds one save until the test lets it end.
class SaveGate : public QObject {
    Q_OBJECT
public:
    // Written by SaveLog::release() before the signal goes out, so the save that wakes up reads
    // its own outcome here.
    bool failing = false;
signals:
    // Carries no argument: the waiting save takes only the wake-up from it and looks up the
    // outcome in the field above.
    void released();
};

// The saves the editor asked for, each held until the test lets it end, well or badly.
struct SaveLog {
    // Filled before any waiting, so a save that is held or will fail is listed as well, in the
    // order the saves began.
    QStringList texts;
    // One gate per entry of texts, at the same index. The gates are on the heap because a held
    // save keeps a plain pointer to its gate, which must stay valid while the vector grows.
    std::vector<std::unique_ptr<SaveGate>> gates;
    // Looked at once, when a save begins. Clearing it later does not free a save that is already
    // held; only release() does.
    bool hold = false;
    // The outcome of a save that is not held. For a held save the argument of release() decides
    // instead.
    bool fail = false;

    // Ends the save with the index: with an error when fail is given.
    void release(size_t index, bool failing = false) {
        // at() throws when no save with this index was begun, so a test that releases too early
        // fails there.
        SaveGate &gate = *gates.at(index);
        // Must come before the emit, as the waiting coroutine reads it when it resumes.
        gate.failing = failing;
        emit gate.released();
    }
};

// Runs at once up to its first wait, so the text is logged by the time the caller gets the task.
// The text is taken by value and lives on in the coroutine while the save is held; the log is only
// pointed to and has to outlive every held save.
QCoro::Task<void> loggedSave(SaveLog *log, QString text) {
    log->texts.append(text);
    SaveGate *gate = log->gates.emplace_back(std::make_unique<SaveGate>()).get();
    // Copied at the start: a test that changes fail later affects the next save, not this one.
    bool failing = log->fail;
    if (log->hold) {
        co_await qCoro(gate, &SaveGate::released);
        failing = gate->failing;
    }
    // The exception is stored in the task and reaches whoever awaits it, which is how the draft
    // learns of a failed save.
    if (failing)
        throw std::runtime_error("the notes could not be saved");
}

// Its single template has the id that requestWith() uses by default. A test that passes another id
// gets a run whose template is not in the project.
WorkspaceProject projectWithTemplate() {
    WorkspaceScenario scenario;
    scenario.id = QStringLiteral("review");
    scenario.name = QStringLiteral("Quarterly review");
    return WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Alpha"), QString(), {}, {},
                            {scenario});
}

// The save callback holds the log's plain pointer, so the tests declare the log before the draft;
// locals are destroyed in reverse order and the draft goes first.
RunNotesRequest requestWith(const QString &notes, SaveLog *log,
                            const QString &scenarioId = QStringLiteral("review")) {
    WorkspaceRunInstance run;
    run.id = QStringLiteral("run-1");
    run.scenarioId = scenarioId;
    run.notes = notes;
    return {projectWithTemplate(), run, [log](QString text) { return loggedSave(log, text); }};
}

// The 42 seconds show that the texts cut the time to the minute: 09:05, not 09:06.
QDateTime fivePastNine() {
    return QDateTime(QDate(2024, 3, 1), QTime(9, 5, 42));
}

} // namespace

class RunNotesDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Positions count QString's units, in which each Chinese character here is one. expectedStart
    // is where the selection begins after the edit and expectedSelected the text it spans; an
    // empty one means a bare caret. A start and end of -1 mean that there is no selection.
    void toolbar_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<QString>("expectedSelected");

        QTest::newRow("bold, nothing selected: the placeholder, selected")
            << QString() << -1 << -1 << "bold" << "**重要内容**" << 2 << "重要内容";
        // The range 4 to 8 is "plan"; the two asterisks put before it move its start to 6.
        QTest::newRow("bold on a word keeps the word selected")
            << "the plan works" << 4 << 8 << "bold" << "the **plan** works" << 6 << "plan";
        QTest::newRow("a selection made backwards is ordered")
            << "the plan" << 8 << 4 << "bold" << "the **plan**" << 6 << "plan";
        // The end 99 becomes 3, the length of the text, so "bc" is wrapped and starts at 1 + 2 =
        // 3.
        QTest::newRow("a selection past the end is clamped")
            << "abc" << 1 << 99 << "bold" << "a**bc**" << 3 << "bc";
        QTest::newRow("no selection works at the end of the text")
            << "Met" << -1 << -1 << "italic" << "Met*强调内容*" << 4 << "强调内容";
        QTest::newRow("inline code") << "x" << 0 << 1 << "inline-code" << "`x`" << 1 << "x";
        // One bracket, four characters of label and "](" come before the address: 1 + 4 + 2 = 7.
        QTest::newRow("link, nothing selected: the address selected")
            << QString() << -1 << -1 << "link" << "[链接文字](https://)" << 7 << "https://";
        // The word becomes the label, and the address is left selected for typing: 4 + 1 + 4 + 2 =
        // 11.
        QTest::newRow("link on a word")
            << "see docs" << 4 << 8 << "link" << "see [docs](https://)" << 11 << "https://";
        // The prefix has 6 characters and is added twice, so the caret after the last line is at 3
        // + 12 = 15.
        QTest::newRow("task list on two lines prefixes both")
            << "a\nb" << 0 << 3 << "task-list" << "- [ ] a\n- [ ] b" << 15 << "";
        // The first prefix goes to position 1, behind the x, not to the start of the line. Only
        // the following line gets it at its start.
        QTest::newRow("a selection inside a line gets the prefix where it starts")
            << "xa\nb" << 1 << 4 << "task-list" << "x- [ ] a\n- [ ] b" << 16 << "";
        QTest::newRow("heading, nothing selected: the placeholder, caret after it")
            << "Intro\n" << -1 << -1 << "heading" << "Intro\n## 标题" << 11 << "";
        QTest::newRow("bullet list") << QString() << -1 << -1 << "bullet-list" << "- 列表项" << 5
                                     << "";
        QTest::newRow("quote") << "a" << 0 << 1 << "quote" << "> a" << 3 << "";
        // Position 4 does not follow a line feed, so one is added before the fence: 4 + 1 + 3 + 1
        // = 9.
        QTest::newRow("code block in the middle of a line starts a new line")
            << "run this now" << 4 << 8 << "code-block" << "run \n```\nthis\n```\n now" << 9
            << "this";
        // Position 2 already follows a line feed and none is added: 2 + 3 + 1 = 6.
        QTest::newRow("code block at the start of a line")
            << "a\nb" << 2 << 3 << "code-block" << "a\n```\nb\n```\n" << 6 << "b";
        QTest::newRow("code block in an empty text")
            << QString() << -1 << -1 << "code-block" << "```\ncode\n```\n" << 4 << "code";
        // The stamp with its trailing space has 8 characters, which puts the caret at 4 + 8 = 12.
        QTest::newRow("timestamp: hour and minute, no line feed")
            << "Met " << -1 << -1 << "timestamp" << "Met [09:05] " << 12 << "";
        QTest::newRow("timestamp replaces the selection")
            << "a b" << 1 << 2 << "timestamp" << "a[09:05] b" << 9 << "";
    }
    void toolbar() {
        QFETCH(QString, notes);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QFETCH(QString, tool);
        QFETCH(QString, expected);
        QFETCH(int, expectedStart);
        QFETCH(QString, expectedSelected);
        SaveLog log;
        // Without an L10n the draft's texts are the English ones, which the tests below compare.
        RunNotesDialogDraft draft(requestWith(notes, &log), nullptr);
        draft.setClock(fivePastNine);
        draft.setSelection(selectionStart, selectionEnd);
        // Created after setSelection(), so it counts just what the tool itself emits.
        QSignalSpy replaced(&draft, &RunNotesDialogDraft::editorReplaced);
        draft.applyTool(tool);
        QCOMPARE(draft.text(), expected);
        QCOMPARE(draft.selectionStart(), expectedStart);
        QCOMPARE(draft.text().mid(draft.selectionStart(),
                                  draft.selectionEnd() - draft.selectionStart()),
                 expectedSelected);
        // The editor is told to show it, and the change counts as typing.
        QCOMPARE(replaced.count(), 1);
        QVERIFY(draft.saving());
        QVERIFY(draft.autosavePending());
    }

    // Changes made in quick succession lead to one save, which starts when the delay has passed
    // since the last of them.
    void autosaveAfterTheLastChange() {
        SaveLog log;
        RunNotesDialogDraft draft(requestWith(QStringLiteral("a"), &log), nullptr);
        draft.setClock(fivePastNine);
        QCOMPARE(draft.saveStatus(), QStringLiteral("Changes save automatically"));
        QCOMPARE(draft.statusIcon(), QStringLiteral("cloud-check"));
        // Typing back what was there needs no save.
        draft.setText(QStringLiteral("ab"));
        draft.setText(QStringLiteral("a"));
        // saving() compares the text with the last saved one, so coming back to "a" also cancels
        // the delay that "ab" had started.
        QVERIFY(!draft.saving());
        QVERIFY(!draft.autosavePending());

        draft.setAutosaveInterval(20);
        draft.setText(QStringLiteral("ab"));
        draft.setText(QStringLiteral("abc"));
        QCOMPARE(draft.saveStatus(), QStringLiteral("Saving automatically…"));
        QCOMPARE(draft.statusIcon(), QStringLiteral("sync"));
        // The delay needs the event loop, which has not run since the changes; QTRY_COMPARE below
        // runs it.
        QVERIFY(log.texts.isEmpty());
        // One save, of the text after the last change.
        QTRY_COMPARE(log.texts, QStringList{QStringLiteral("abc")});
        QTRY_VERIFY(!draft.saving());
        QCOMPARE(draft.lastSavedText(), QStringLiteral("abc"));
        QCOMPARE(draft.saveStatus(), QStringLiteral("Autosaved · 09:05"));
        // Counts the saves begun: 1 for two changes.
        QCOMPARE(draft.saveGeneration(), 1);
    }

    void defaultAutosaveDelay() {
        SaveLog log;
        RunNotesDialogDraft draft(requestWith(QString(), &log), nullptr);
        QCOMPARE(draft.autosaveInterval(), 650);
    }

    void typingDuringASave() {
        SaveLog log;
        log.hold = true;
        RunNotesDialogDraft draft(requestWith(QString(), &log), nullptr);
        draft.setClock(fivePastNine);
        draft.setAutosaveInterval(10);
        draft.setText(QStringLiteral("a"));
        // Waits until the first save has begun and is held at its gate.
        QTRY_COMPARE(log.texts.size(), 1);
        // Typed while the save is under way; its own save waits for the delay.
        draft.setAutosaveInterval(60 * 60 * 1000);
        draft.setText(QStringLiteral("ab"));
        log.release(0);
        QTRY_COMPARE(draft.lastSavedText(), QStringLiteral("a"));
        // The save of "a" has ended, but the text is "ab" by now, so the draft still counts as
        // saving.
        QVERIFY(draft.saving());
        QCOMPARE(draft.saveStatus(), QStringLiteral("Saving automatically…"));
        QVERIFY(draft.autosavePending());
        // The next save follows on its own.
        draft.setAutosaveInterval(10);
        // The new interval has to apply to the delay already running, which was set to an hour;
        // otherwise this would time out.
        QTRY_COMPARE(log.texts, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
        log.release(1);
        QTRY_COMPARE(draft.saveStatus(), QStringLiteral("Autosaved · 09:05"));
        QCOMPARE(draft.lastSavedText(), QStringLiteral("ab"));
    }

    // Two saves overlap and end in the wrong order. Only the newest one may change the draft's
    // state, or the late failure of "a" would mark the saved "ab" as failed.
    void anOvertakenSaveChangesNothing() {
        SaveLog log;
        log.hold = true;
        RunNotesDialogDraft draft(requestWith(QString(), &log), nullptr);
        draft.setText(QStringLiteral("a"));
        // The task is kept so that the result of this one save can be asked for after the newer
        // one has ended.
        QCoro::Task<bool> first = draft.saveNow();
        draft.setText(QStringLiteral("ab"));
        QCoro::Task<bool> second = draft.saveNow();
        QCOMPARE(draft.saveGeneration(), 2);
        // Index 1 is the second save; the first is still held.
        log.release(1);
        QVERIFY(test::await(std::move(second)));
        QCOMPARE(draft.lastSavedText(), QStringLiteral("ab"));
        // The older save fails late: it reports its failure but leaves the state alone.
        log.release(0, true);
        QVERIFY(!test::await(std::move(first)));
        QVERIFY(!draft.saveFailed());
        QVERIFY(!draft.saving());
        QCOMPARE(draft.lastSavedText(), QStringLiteral("ab"));
    }

    void closeWaitsForASuccessfulSave() {
        SaveLog log;
        log.fail = true;
        RunNotesDialogDraft draft(requestWith(QString(), &log), nullptr);
        draft.setAutosaveInterval(10);
        QSignalSpy approved(&draft, &RunNotesDialogDraft::closeApproved);
        draft.setText(QStringLiteral("notes"));
        QTRY_VERIFY(draft.saveFailed());
        QCOMPARE(draft.saveStatus(), QStringLiteral("Autosave failed"));
        QCOMPARE(draft.statusIcon(), QStringLiteral("error"));
        // A failed save ends the saving state although the text is still unsaved, so the status
        // shows the error and not the sync icon.
        QVERIFY(!draft.saving());

        // Closing retries at once, fails again and stays open.
        draft.close();
        QTRY_COMPARE(log.texts.size(), 2);
        // closing() has to fall back to false here, or the later close() would be ignored as a
        // repeated one.
        QTRY_VERIFY(!draft.closing());
        QVERIFY(draft.saveFailed());
        QCOMPARE(approved.count(), 0);

        // The next change clears the failure and retries after the delay.
        log.fail = false;
        draft.setText(QStringLiteral("notes!"));
        QVERIFY(!draft.saveFailed());
        QTRY_COMPARE(draft.lastSavedText(), QStringLiteral("notes!"));
        // Nothing pending: the close goes ahead without another save.
        draft.close();
        QCOMPARE(approved.count(), 1);
        // The failed autosave, the failed retry by close(), and the save of "notes!".
        QCOMPARE(log.texts.size(), 3);
    }

    void closeSavesOnceAndIgnoresASecondClose() {
        SaveLog log;
        log.hold = true;
        RunNotesDialogDraft draft(requestWith(QStringLiteral("old"), &log), nullptr);
        draft.setText(QStringLiteral("new"));
        QSignalSpy approved(&draft, &RunNotesDialogDraft::closeApproved);
        draft.close();
        draft.close();
        QVERIFY(draft.closing());
        // The first close() saves without waiting for the delay, and the second adds no save of
        // its own.
        QCOMPARE(log.texts, QStringList{QStringLiteral("new")});
        // A delay left running would save "new" a second time.
        QVERIFY(!draft.autosavePending());
        log.release(0);
        QTRY_COMPARE(approved.count(), 1);
        QCOMPARE(log.texts.size(), 1);
    }

    void aSaveOutlivingTheDialogStopsQuietly() {
        SaveLog log;
        log.hold = true;
        // On the heap, so that it can be deleted in the middle of its save.
        auto *draft = new RunNotesDialogDraft(requestWith(QString(), &log), nullptr);
        draft->setText(QStringLiteral("x"));
        QCoro::Task<bool> saving = draft->saveNow();
        // saveNow() is still suspended at the gate. When it resumes, it must notice that the draft
        // is gone before using any member.
        delete draft;
        log.release(0);
        QVERIFY(test::await(std::move(saving)));
    }

    void texts_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("scenarioId");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("emptyPreview");
        QTest::newRow("English") << false << "review" << "Quarterly review" << "Autosave failed"
                                 << "Autosaved · 09:05"
                                 << "Start writing to preview the formatted notes here.";
        // Nothing in the project has this id, so the id itself is shown as the template's name.
        QTest::newRow("Chinese, the template gone")
            << true << "scenario-gone" << "scenario-gone" << "自动保存失败" << "已自动保存 · 09:05"
            << "开始记录后，可在这里查看排版效果。";
    }
    void texts() {
        QFETCH(bool, chinese);
        QFETCH(QString, scenarioId);
        QFETCH(QString, templateName);
        QFETCH(QString, failed);
        QFETCH(QString, saved);
        QFETCH(QString, emptyPreview);
        L10n l10n(nullptr);
        l10n.setLanguage(chinese ? AppLanguage(QStringLiteral("zh_CN")) : AppLanguage::english());
        SaveLog log;
        // Notes made only of spaces and line feeds count as empty for the preview.
        RunNotesDialogDraft draft(requestWith(QStringLiteral("  \n"), &log, scenarioId), &l10n);
        draft.setClock(fivePastNine);
        QCOMPARE(draft.templateName(), templateName);
        QVERIFY(draft.previewEmpty());
        QCOMPARE(draft.emptyPreviewText(), emptyPreview);
        QCOMPARE(draft.saveStatus(), chinese ? QStringLiteral("更改会自动保存")
                                             : QStringLiteral("Changes save automatically"));
        draft.setText(QStringLiteral("a"));
        QVERIFY(!draft.previewEmpty());
        QCOMPARE(draft.saveStatus(), chinese ? QStringLiteral("正在自动保存…")
                                             : QStringLiteral("Saving automatically…"));
        QVERIFY(test::await(draft.saveNow()));
        QCOMPARE(draft.saveStatus(), saved);
        // Set after a successful save, so the last status also shows that a failure hides the
        // earlier time.
        log.fail = true;
        draft.setText(QStringLiteral("ab"));
        QVERIFY(!test::await(draft.saveNow()));
        QCOMPARE(draft.saveStatus(), failed);
    }

    // The body gets the window's height less 190, kept between 420 and 680: 500 gives 310 and is
    // raised to 420, 800 gives 610, and 1000 gives 810 and is cut to 680.
    void bodyHeight_data() {
        QTest::addColumn<double>("window");
        QTest::addColumn<int>("body");
        QTest::newRow("short window: at least 420") << 500.0 << 420;
        QTest::newRow("190 less") << 800.0 << 610;
        QTest::newRow("tall window: at most 680") << 1000.0 << 680;
    }
    void bodyHeight() {
        QFETCH(double, window);
        QFETCH(int, body);
        SaveLog log;
        RunNotesDialogDraft draft(requestWith(QString(), &log), nullptr);
        QCOMPARE(draft.bodyHeight(window), body);
    }

    void stopQuestionCountsWindows() {
        L10n l10n(nullptr);
        StopRunConfirmationDraft draft(3, &l10n);
        QCOMPARE(draft.windowsTitle(), QStringLiteral("Close 3 role windows"));
        // The draft was built before the spy, so the one signal counted stems from the change of
        // language.
        QSignalSpy texts(&draft, &StopRunConfirmationDraft::textsChanged);
        l10n.setLanguage(AppLanguage(QStringLiteral("zh_CN")));
        QCOMPARE(texts.count(), 1);
        QCOMPARE(draft.windowsTitle(), QStringLiteral("将关闭 3 个角色窗口"));
        // Built while the language is Chinese, so its title below also has to follow the switch
        // back to English.
        StopRunConfirmationDraft one(1, &l10n);
        l10n.setLanguage(AppLanguage::english());
        // No singular.
        QCOMPARE(one.windowsTitle(), QStringLiteral("Close 1 role window"));
    }
};

QTEST_MAIN(RunNotesDialogTest)
#include "run_notes_dialog_test.moc"
