// Writes every text the interface shows, one per line, so that two builds can be compared with
// diff: a change to how texts are made must leave what users read as it was.
//   vantrel_dump_texts <output file> [state…]
// First every named state of the window (support/render_state_table.h) as it is set up, then
// the same state after a change of language (texts already handed out keep theirs); then every
// text function of the screens for each value it takes, in both languages, counts among them;
// last the assistant prompts. Run it offscreen.

#include "app/tibrana_app_state.h"
#include "features/workspace/presentation/texts/account_page_texts.h"
#include "features/workspace/presentation/texts/run_display_texts.h"
#include "features/workspace/presentation/texts/scenario_page_texts.h"
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "features/workspace/presentation/texts/transfer_texts.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "kit/l10n/app_localizations.h"
#include "support/render_state_table.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTextStream>

#include <cstdio>

using namespace vantrel;
using vantrel::test::RenderState;
using vantrel::test::UiDriver;

namespace {

// Covers nothing, one and more than one, where wording tends to change. Functions with two counts
// get each pair, so scenarioPageSubtitle gives 4 × 4 = 16 lines per language.
const qsizetype kCounts[] = {0, 1, 2, 5};

// Writes records of a label, a tab and a text. It keeps only a reference to the stream, which must
// outlive it.
class Dump {
public:
    explicit Dump(QTextStream &out)
        : m_out(out) {}

    void line(const QString &where, const QString &text) {
        QString shown = text;
        // Backslashes are doubled before line breaks are replaced. A line break becomes \n and a
        // literal backslash followed by n becomes \\n, so the two stay distinct; in the reverse
        // order both would come out as \\n.
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        m_out << where << '\t' << shown << '\n';
    }
    // For texts that carry both languages themselves: one call gives two records, whose labels end
    // in "en" and "zh".
    void both(const QString &where, const TranslatableText &text) {
        line(where + QStringLiteral(" en"), text.in(AppLanguage::english()));
        line(where + QStringLiteral(" zh"), text.in(AppLanguage(QStringLiteral("zh_CN"))));
    }
    void map(const QString &where, const QVariantMap &labels) {
        // QVariantMap iterates in key order, so the lines don't depend on the order in which the
        // labels were inserted.
        for (auto it = labels.cbegin(); it != labels.cend(); ++it)
            line(where + QLatin1Char('.') + it.key(), it.value().toString());
    }

private:
    QTextStream &m_out;
};

void dumpStates(Dump &dump, const QStringList &wanted) {
    const std::map<QString, RenderState> &states = vantrel::test::renderStates();
    // The order is that of the map's names, not of the command line. An empty list selects every
    // state, and a wanted name that matches none adds no lines.
    for (const auto &[name, state] : states) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        // Each state gets its own driver, dropped at the end of the pass, so the language change
        // below is made on an app state that the next pass doesn't use.
        const std::unique_ptr<UiDriver> driver =
            vantrel::test::startInRenderState(state, /*failOnWarnings=*/false);
        const QString locale = driver->root().appState->locale();
        for (const QString &text : driver->visibleTexts())
            dump.line(name, text);
        // Only a locale of exactly "zh" switches to "en"; any other switches to "zh". The locale
        // is read before the change because the label of the second group needs the target
        // language.
        const QString other =
            locale == QStringLiteral("zh") ? QStringLiteral("en") : QStringLiteral("zh");
        driver->root().appState->changeLocale(other);
        // Runs the event loop for 50 ms, so that updates queued by the language change can reach
        // the window before its texts are read again.
        QTest::qWait(50);
        for (const QString &text : driver->visibleTexts())
            dump.line(name + QStringLiteral(" → ") + other, text);
    }
}

void dumpFunctions(Dump &dump, const AppLocalizations &l10n) {
    // main calls this function once per language, with otherwise equal labels; the locale name in
    // front tells the two groups apart.
    const QString at = QStringLiteral("[") + l10n.localeName() + QStringLiteral("] ");
    dump.map(at + QStringLiteral("accountPageLabels"), accountPageLabels(l10n));
    dump.map(at + QStringLiteral("runPageLabels"), runPageLabels(l10n));
    dump.map(at + QStringLiteral("scenarioPageLabels"), scenarioPageLabels(l10n));
    for (const qsizetype count : kCounts) {
        const QString n = QString::number(count);
        dump.line(at + QStringLiteral("deleteSelectedAccountsLabel ") + n,
                  deleteSelectedAccountsLabel(l10n, count));
        dump.line(at + QStringLiteral("deleteSelectedScenariosLabel ") + n,
                  deleteSelectedScenariosLabel(l10n, count));
        dump.line(at + QStringLiteral("roleSessionCountText ") + n,
                  roleSessionCountText(l10n, count));
        dump.line(at + QStringLiteral("runInstanceCountText ") + n,
                  runInstanceCountText(l10n, count));
        dump.line(at + QStringLiteral("roleSessionsTitle ") + n, roleSessionsTitle(l10n, count));
        dump.line(at + QStringLiteral("participatingRolesTitle ") + n,
                  participatingRolesTitle(l10n, count));
        dump.line(at + QStringLiteral("estimatedMinutesText ") + n,
                  estimatedMinutesText(l10n, count));
        dump.line(at + QStringLiteral("scenarioCountText ") + n, scenarioCountText(l10n, count));
        dump.line(at + QStringLiteral("roleCountText ") + n, roleCountText(l10n, count));
        // The label carries both numbers, the outer count first: "scenarioPageSubtitle 2 5" stands
        // for count 2 and accounts 5.
        for (const qsizetype accounts : kCounts)
            dump.line(at + QStringLiteral("scenarioPageSubtitle ") + n + QLatin1Char(' ') +
                          QString::number(accounts),
                      scenarioPageSubtitle(l10n, count, accounts));
    }
    for (const bool flag : {false, true}) {
        const QString b = flag ? QStringLiteral("true") : QStringLiteral("false");
        dump.line(at + QStringLiteral("credentialStatusText ") + b,
                  credentialStatusText(l10n, flag));
        dump.line(at + QStringLiteral("sharedSessionText ") + b, sharedSessionText(l10n, flag));
        dump.line(at + QStringLiteral("accountSelectionTip ") + b, accountSelectionTip(l10n, flag));
        dump.line(at + QStringLiteral("scenarioStatusText ") + b, scenarioStatusText(l10n, flag));
        dump.line(at + QStringLiteral("scenarioSelectionTip ") + b,
                  scenarioSelectionTip(l10n, flag));
        // The four parts share one record, joined in a fixed order. An empty part still leaves its
        // separators, so the position tells which part changed.
        const ScenarioEmptyTexts empty = scenarioEmptyTexts(l10n, flag);
        dump.line(
            at + QStringLiteral("scenarioEmptyTexts ") + b,
            QStringList{empty.title, empty.message, empty.primaryLabel, empty.secondaryLabel}.join(
                QStringLiteral(" | ")));
    }
    for (const PasswordStorageMode mode :
         {PasswordStorageMode::local, PasswordStorageMode::system}) {
        const PasswordStorageCallout callout = passwordStorageCallout(l10n, mode);
        dump.line(at + QStringLiteral("passwordStorageCallout ") + toName(mode),
                  callout.title + QStringLiteral(" | ") + callout.text);
    }
    // The statuses are listed by hand, so a new one shows up in the dump only once it is added
    // here.
    for (const RunInstanceStatus status : {RunInstanceStatus::preparing, RunInstanceStatus::running,
                                           RunInstanceStatus::stopped, RunInstanceStatus::failed})
        dump.line(at + QStringLiteral("runStatusLabel ") + toName(status),
                  runStatusLabel(l10n, status));
    dump.line(at + QStringLiteral("runProcessOwner"), runProcessOwner(l10n));
    dump.line(at + QStringLiteral("noEnvironmentText"), noEnvironmentText(l10n));
    dump.line(at + QStringLiteral("stopRunLabel"), stopRunLabel(l10n));
    dump.line(at + QStringLiteral("preparingRolesLabel"), preparingRolesLabel(l10n));
    dump.line(at + QStringLiteral("startScenarioLabel"), startScenarioLabel(l10n));
    // A fixed time rather than the current one keeps two runs comparable. Day, month, hour and
    // minute are all single digits, so zero padding shows in the output.
    const QDateTime savedAt(QDate(2026, 3, 5), QTime(9, 7));
    // Goes through all 2 × 2 × 2 = 8 combinations. The flags print as 0 or 1 in the order failed,
    // unsaved, saved: "runNotesSaveStatus 0 1 1" has not failed, has unsaved notes and has an
    // earlier save time.
    for (const bool failed : {false, true})
        for (const bool unsaved : {false, true})
            for (const std::optional<QDateTime> &saved :
                 {std::optional<QDateTime>(), std::optional(savedAt)})
                dump.line(at + QStringLiteral("runNotesSaveStatus %1 %2 %3")
                                   .arg(failed)
                                   .arg(unsaved)
                                   .arg(saved.has_value()),
                          runNotesSaveStatus(l10n, failed, unsaved, saved));
    // Default-constructed and shared by all the sections below, so only the section and the number
    // of runs vary between the summary lines.
    WorkspaceProject project;
    for (const WorkspaceSection section :
         {WorkspaceSection::scenarios, WorkspaceSection::accounts, WorkspaceSection::runs}) {
        dump.line(at + QStringLiteral("sectionTitle ") + toName(section),
                  sectionTitle(l10n, section));
        dump.line(at + QStringLiteral("searchHint ") + toName(section), searchHint(l10n, section));
        for (const qsizetype runs : kCounts)
            dump.line(at + QStringLiteral("sectionContextSummary (empty project) ") +
                          toName(section) + QLatin1Char(' ') + QString::number(runs),
                      sectionContextSummary(l10n, project, section, runs));
    }
}

// Needs no localizations object, since most texts here come as TranslatableText and are written in
// both languages at once. main therefore calls it a single time, after the per-language functions.
void dumpLocalizedTexts(Dump &dump) {
    // This label is a plain string with no language to choose, hence one line per kind.
    for (const EnvironmentKind kind : {EnvironmentKind::local, EnvironmentKind::test,
                                       EnvironmentKind::demo, EnvironmentKind::production})
        dump.line(QStringLiteral("environmentKindLabel ") + toName(kind),
                  environmentKindLabel(kind));
    for (const PasswordStorageMode mode :
         {PasswordStorageMode::local, PasswordStorageMode::system}) {
        dump.both(QStringLiteral("passwordStorageCalloutTitle ") + toName(mode),
                  passwordStorageCalloutTitle(mode));
        dump.both(QStringLiteral("passwordStorageCalloutText ") + toName(mode),
                  passwordStorageCalloutText(mode));
    }
    // Casts each number from 0 up to the named enumerator, which has to stay the last one: a value
    // added after it would not be dumped. The labels hold the number, so a value inserted in the
    // middle shifts the labels of those behind it.
    for (int error = 0; error <= int(WorkspaceBackupError::operationFailed); ++error)
        dump.both(QStringLiteral("workspaceBackupErrorText ") + QString::number(error),
                  workspaceBackupErrorText(WorkspaceBackupError(error)));
    // Depends in the same way on invalidEntryPath being the last rule.
    for (int rule = 0; rule <= int(WorkspaceBackupPayloadRule::invalidEntryPath); ++rule)
        dump.both(QStringLiteral("workspaceBackupPayloadRuleText ") + QString::number(rule),
                  workspaceBackupPayloadRuleText(WorkspaceBackupPayloadRule(rule)));
    for (int kind = 0; kind <= int(WorkspaceBackupRecordKind::run); ++kind) {
        // Each text field gets a different value, so the output shows which of them a sentence
        // uses for this kind of record.
        WorkspaceBackupPayloadRecord record;
        record.kind = WorkspaceBackupRecordKind(kind);
        record.id = QStringLiteral("record-id");
        record.name = QStringLiteral("Record name");
        record.projectId = QStringLiteral("project-id");
        record.projectName = QStringLiteral("Project name");
        dump.both(QStringLiteral("workspaceBackupPayloadRecordText ") + QString::number(kind),
                  workspaceBackupPayloadRecordText(record));
        // The rule stays fixed because the loop above has already written every rule's text; here
        // only the kind of record varies.
        dump.both(
            QStringLiteral("workspaceBackupExportRefusedText ") + QString::number(kind),
            workspaceBackupExportRefusedText({record, WorkspaceBackupPayloadRule::duplicateId}));
    }
    // This invalidEntryPath belongs to AccountTemplateError, not to the payload rules above; each
    // loop is bounded by its own enum.
    for (int error = 0; error <= int(AccountTemplateError::invalidEntryPath); ++error)
        dump.both(QStringLiteral("accountTemplateErrorText ") + QString::number(error),
                  accountTemplateErrorText(AccountTemplateError(error)));
    for (int error = 0; error <= int(ScenarioTemplateError::unknownAccount); ++error)
        dump.both(QStringLiteral("scenarioTemplateErrorText ") + QString::number(error),
                  scenarioTemplateErrorText(ScenarioTemplateError(error)));
    for (const qsizetype count : kCounts) {
        // All fields get the same number, so a count of 1 puts every part of the sentence at one
        // together. These lines compare wording by count, not which field lands where.
        const WorkspaceBackupPreview preview{count, count, count, count};
        dump.both(QStringLiteral("backupImportCompleteNotice ") + QString::number(count),
                  backupImportCompleteNotice(preview));
        // The rows of one preview share the same label in the dump and are told apart only by
        // their order, so a reordering of rows shows up as a difference.
        for (const BackupPreviewRow &row : backupPreviewRows(preview)) {
            dump.both(QStringLiteral("backupPreviewRows label ") + QString::number(count),
                      row.label);
            // A row may have no value; it then adds its label lines alone.
            if (row.value)
                dump.both(QStringLiteral("backupPreviewRows value ") + QString::number(count),
                          *row.value);
        }
        dump.both(QStringLiteral("templateImportSummaryNotice accounts ") + QString::number(count),
                  templateImportSummaryNotice(AccountImportSummary{count, count, count, count}));
        dump.both(QStringLiteral("templateImportSummaryNotice scenarios ") + QString::number(count),
                  templateImportSummaryNotice(ScenarioImportSummary{count, count, count}));
        // Makes as many names as the count: none for 0, "Name 1" and "Name 2" for 2. The empty
        // list is passed on as well, so the sentence for no names is written too.
        QStringList names;
        for (qsizetype i = 0; i < count; ++i)
            names.append(QStringLiteral("Name %1").arg(i + 1));
        dump.both(QStringLiteral("passwordsLeftBehindSentence ") + QString::number(count),
                  passwordsLeftBehindSentence(names));
    }
    dump.both(QStringLiteral("templateFileTooLargeText"), templateFileTooLargeText());
    // Version, date and the paths below are fixed samples, so these lines depend neither on the
    // machine nor on the day.
    dump.both(QStringLiteral("backupRecognizedText"),
              backupRecognizedText(QStringLiteral("0.1.0"), QStringLiteral("2026-03-05 09:07")));
    dump.both(QStringLiteral("backupSavedNotice"),
              backupSavedNotice(QStringLiteral("/tmp/b.vntrel")));
    dump.both(QStringLiteral("activeRunsTransferRefusal"), activeRunsTransferRefusal());
    dump.both(QStringLiteral("templateSavedNotice"),
              templateSavedNotice(QStringLiteral("/tmp/t.json")));
    dump.both(QStringLiteral("promptCopyFailedNotice"), promptCopyFailedNotice());
    dump.both(QStringLiteral("crossProjectImportHeading"),
              crossProjectImportHeading(QStringLiteral("Other"), QStringLiteral("This")));
    for (const TemplateImportKind kind :
         {TemplateImportKind::accounts, TemplateImportKind::scenarios}) {
        // Any kind other than accounts is labelled "scenarios", so a kind added to the list above
        // needs its own name here.
        const QString k = kind == TemplateImportKind::accounts ? QStringLiteral("accounts")
                                                               : QStringLiteral("scenarios");
        dump.both(QStringLiteral("templateDialogTitle ") + k, templateDialogTitle(kind));
        dump.both(QStringLiteral("templateDialogBanner ") + k, templateDialogBanner(kind));
        dump.both(QStringLiteral("templateDownloadStepTitle ") + k,
                  templateDownloadStepTitle(kind));
        dump.both(QStringLiteral("templateDownloadStepText ") + k, templateDownloadStepText(kind));
        dump.both(QStringLiteral("templateFileErrorText ") + k, templateFileErrorText(kind));
        dump.both(QStringLiteral("crossProjectImportTitle ") + k, crossProjectImportTitle(kind));
        dump.both(QStringLiteral("crossProjectImportText ") + k, crossProjectImportText(kind));
        for (const TemplateImportMode mode :
             {TemplateImportMode::merge, TemplateImportMode::replaceAll}) {
            const QString m = mode == TemplateImportMode::merge ? QStringLiteral("merge")
                                                                : QStringLiteral("replaceAll");
            // The label depends on the mode alone and its record doesn't name the kind. The same
            // lines therefore appear twice, once under accounts and once under scenarios.
            dump.both(QStringLiteral("templateModeLabel ") + m, templateModeLabel(mode));
            dump.both(QStringLiteral("templateModeDescription ") + m + QLatin1Char(' ') + k,
                      templateModeDescription(mode, kind));
        }
        // The prompt function takes the language as an argument, so this loop does what both()
        // does elsewhere. A prompt of several lines still fills one record, as line() escapes its
        // breaks.
        for (const AppLanguage &language :
             {AppLanguage::english(), AppLanguage(QStringLiteral("zh_CN"))})
            dump.line(QStringLiteral("templateImportPrompt ") + k + QLatin1Char(' ') +
                          language.localeName(),
                      templateImportPrompt(kind, language));
    }
}

} // namespace

int main(int argc, char *argv[]) {
    // Set before the application and the states exist, so that whatever reads it later finds a
    // value. One given by the caller wins; an empty one counts as unset.
    if (qEnvironmentVariableIsEmpty("VANTREL_TEST_DATA"))
        qputenv("VANTREL_TEST_DATA", VANTREL_DEFAULT_TEST_DATA);
    QGuiApplication application(argc, argv);
    // Read from the application, not from argv, after Qt has taken out the options it knows: with
    // "-platform offscreen out.txt" the output file is still at index 1.
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s <output file> [state…]\n", qPrintable(arguments.first()));
        return 2;
    }
    // Opened before any state is started, so a bad path ends the run at once with 1, while a
    // missing argument gives 2. An existing file is emptied.
    QFile file(arguments.at(1));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    // The order of declaration matters at the end: the stream is destroyed before the file and
    // flushes its buffer while the file is still open.
    QTextStream out(&file);
    Dump dump(out);
    // With no state named, mid(2) is an empty list, which dumpStates takes as all of them.
    dumpStates(dump, arguments.mid(2));
    for (const AppLanguage &language :
         {AppLanguage::english(), AppLanguage(QStringLiteral("zh_CN"))})
        dumpFunctions(dump, AppLocalizations::of(language));
    dumpLocalizedTexts(dump);
    return 0;
}
