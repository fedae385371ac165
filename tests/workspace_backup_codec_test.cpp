/*
 * Exercises the encrypted workspace backup from its primitives up to whole exports. It checks key
 * derivation, AES-GCM and Base64 against fixed vectors, then the layout of a written file, then
 * how reading behaves when the header, envelope, ciphertext or payload is altered. Most tests
 * share one file that initTestCase encrypts with cheap parameters; they copy or re-serialise it,
 * edit the copy and compare the resulting error name as text. A seeded generator builds catalogs,
 * some with one rule broken, and each is exported and restored to see that both sides agree. A
 * replaceable random source counts or fails draws, so tests can tell how far an export got.
 */
#include "features/workspace/presentation/texts/transfer_error_texts.h"
#include "features/workspace/data/backup/workspace_backup.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"

#include "support/backup_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimeZone>

#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>

using namespace vantrel;
using namespace vantrel::backup_crypto;

using EnvelopeEdit = std::function<void(Json &)>;
// Lets an edit be a column type for QTest::addColumn and QFETCH. The macro has to stand at global
// scope, which is why the alias is declared before the unnamed namespace opens.
Q_DECLARE_METATYPE(EnvelopeEdit)

namespace {

// Also the input of the "system parameters" row of the key derivation test, so changing this text
// invalidates the expected key bytes there.
const QString kPassphrase = QStringLiteral("correct horse battery staple");

// The view borrows the array's memory, so the array must outlive it. The length is passed
// explicitly, which keeps NUL bytes inside nonces, tags and ciphertext.
std::string_view viewOf(const QByteArray &bytes) {
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// A value of another type becomes a marker text, so a comparison fails with a readable difference
// instead of an exception from get.
QString textOf(const Json &value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QStringLiteral("(not a string)");
}

// Gives -1 for text, a missing value or a number with a fraction such as 1024.0. None of the
// expected numbers is -1, so a wrong type shows up as a mismatch.
qint64 numberOf(const Json &value) {
    return value.is_number_integer() ? value.get<qint64>() : -1;
}

// fromHex skips characters that are not hex digits, so a mistyped digit shortens the vector
// instead of reporting an error here; the comparison then fails.
QByteArray hex(const char *text) {
    return QByteArray::fromHex(QByteArray(text));
}

// Copies the bytes out into an ordinary array so that QCOMPARE and toHex can work on them.
QByteArray toBytes(const SecureBytes &bytes) {
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Takes what follows the first ": " in the exception's text, so the expected names in the tables
// depend on that text keeping the form "prefix: name". Without the separator the result would be
// empty and match no row.
QString errorName(WorkspaceBackupError error) {
    const QString what = QString::fromLatin1(WorkspaceBackupException(error).what());
    return what.section(QStringLiteral(": "), 1);
}

// "ok" or the name of the backup error; any other exception fails the calling test.
template <typename Function> QString outcome(Function &&function) {
    // The handlers run from the specific type to the general one, since the first handler that
    // matches wins. An exception not derived from std::exception passes through to the test
    // framework.
    try {
        function();
        return QStringLiteral("ok");
    } catch (const WorkspaceBackupException &error) {
        // A WorkspaceBackupExportRefused lands here too, which is how
        // exportIsRefusedNamingTheRecord sees a refused export as plain "invalidPayload".
        return errorName(error.error());
    } catch (const std::exception &error) {
        // everyFlippedByteGivesABackupError looks for the word "foreign" at the start of the
        // result, so the two texts have to change together.
        return QStringLiteral("foreign exception: ") + QString::fromUtf8(error.what());
    }
}

// The opened payload is dropped; tests that need its contents call decryptNow themselves.
QString decryptOutcome(const QByteArray &bytes, const QString &passphrase = kPassphrase) {
    return outcome([&] { WorkspaceBackupCodec::decryptNow(bytes, passphrase); });
}

// Needs no passphrase, and uses a codec with default parameters even on files written with other
// ones.
QString inspectOutcome(const QByteArray &bytes) {
    return outcome([&] { WorkspaceBackupCodec().inspect(bytes); });
}

// Cuts off the header without checking it and throws when the rest is not JSON, so it suits files
// known to be well formed. Deliberately broken files are passed around as raw bytes instead.
Json envelopeOf(const QByteArray &file) {
    const QByteArray text = file.mid(kBackupHeaderSize);
    return Json::parse(text.constBegin(), text.constEnd());
}

// The size is given because the header ends in a NUL byte: built from the pointer alone, the array
// would stop after 7 of the 8 bytes.
QByteArray withHeader(const QByteArray &text) {
    return QByteArray(kBackupHeader, kBackupHeaderSize) + text;
}

// Writes compact JSON with the members in their stored order, the same form the codec writes. An
// unedited envelope therefore gives back the original file, and a failure after an edit comes from
// the edit.
QByteArray fileWith(const Json &envelope) {
    return withHeader(QByteArray::fromStdString(envelope.dump()));
}

// Used to build fields that are valid Base64 but hold the wrong number of bytes, so that the
// length check is reached.
QString base64Of(const QByteArray &bytes) {
    return QString::fromLatin1(base64Encode(viewOf(bytes)));
}

// Flips the lowest bit of the byte that the Base64 text's first character encodes.
std::string flippedBase64(const std::string &text) {
    // The change is made on the decoded bytes so that the result is still canonical Base64 of the
    // same length, and a rejection comes from authentication and not from decoding. "Zg==" decodes
    // to 0x66, becomes 0x67 and is written as "Zw==". The text must be valid and not empty, as the
    // result is dereferenced and indexed unchecked.
    QByteArray bytes = *base64Decode(text);
    bytes[0] = char(bytes[0] ^ 0x01);
    return base64Encode(viewOf(bytes)).toStdString();
}

// An empty catalog keeps the file small for tests that open it many times.
WorkspaceBackupPayload smallPayload() {
    // Purpose, locale and creation time stay those of the fixture. Separate calls give equal
    // payloads, so a decrypted file can be compared with a fresh call.
    WorkspaceBackupPayload payload = test::chineseBackupPayload();
    payload.catalog.projects.clear();
    return payload;
}

// Cheap key derivation for tests that do not need the system's parameters.
const WorkspaceBackupCodec kFastCodec(1024, 1, 1);

// --- a random source that counts its draws and can fail -------------------------------------

std::atomic<int> g_draws{0};
// Both counters are atomic because an awaited export works on a pool thread while the test sets
// and reads them from its own.
std::atomic<int> g_failingDraw{-1}; // the draw that fails, counted from 0; -1 for none

// Follows the convention of OpenSSL's RAND_bytes: 1 for success, 0 for failure. A failing draw is
// counted as well, and leaves the buffer as it was.
int countingRandomSource(unsigned char *buffer, int count) {
    // fetch_add returns the value before the addition, so the first draw has number 0, matching
    // how g_failingDraw counts.
    const int draw = g_draws.fetch_add(1);
    if (draw == g_failingDraw.load())
        return 0;
    // Every draw yields the same bytes, so salt and nonce are not random under this source. The
    // tests that use it look at the outcome and the count, not at the file.
    std::memset(buffer, 0x5A, std::size_t(count));
    return 1;
}

// Puts the counting source in place for its lifetime; randomBytes uses OpenSSL again after.
class CountedRandomSource {
public:
    // Resets both counters before the source is installed, so a draw cannot meet values of an
    // earlier test. The state is global: two of these objects must not overlap, because the first
    // to be destroyed would take the source away from the other.
    explicit CountedRandomSource(int failingDraw = -1) {
        g_draws = 0;
        g_failingDraw = failingDraw;
        replaceRandomSourceForTesting(&countingRandomSource);
    }
    ~CountedRandomSource() { replaceRandomSourceForTesting(nullptr); }
    // A copy's destructor would put OpenSSL back while the original is still meant to be counting.
    CountedRandomSource(const CountedRandomSource &) = delete;
    CountedRandomSource &operator=(const CountedRandomSource &) = delete;

    // Counts since construction. Zero after an export attempt shows that it was refused before a
    // salt or nonce was drawn.
    int draws() const { return g_draws.load(); }
};

// --- catalogs ----------------------------------------------------------------------------------

WorkspaceEnvironment environment(const QString &id, const QString &name) {
    // Both addresses satisfy the export's rules, one absolute and one relative, so a row that
    // wants a bad address has to set it itself.
    return {id, name, EnvironmentKind::demo, QStringLiteral("https://crm.example"),
            QStringLiteral("/login")};
}

// The id doubles as the username and ends the display name. The role is a separate argument
// because refusal texts name an account by its role.
WorkspaceAccount account(const QString &id, const QString &role) {
    WorkspaceAccount result;
    result.id = id;
    result.department = QStringLiteral("Sales");
    result.role = role;
    result.displayName = QStringLiteral("Person ") + id;
    result.entryPath = QStringLiteral("/");
    result.username = id;
    return result;
}

// Takes the account ids as given, without asking whether such accounts exist or repeat. Tests rely
// on this to build dangling roles and one account in two roles.
WorkspaceScenario scenario(const QString &id, const QString &name, const QStringList &accountIds) {
    WorkspaceScenario result;
    result.id = id;
    result.name = name;
    for (const QString &accountId : accountIds)
        result.roles.append({accountId, true, std::nullopt});
    result.estimatedMinutes = 15;
    return result;
}

// Project "CRM" with two accounts and the demo template "Onboarding" on them, and project
// "ERP" with an account of its own.
WorkspaceCatalogSnapshot crmCatalog(QList<WorkspaceScenario> crmScenarios = {}) {
    // An empty list stands for the default template, so this function cannot produce a project
    // without templates. Tests needing other lists change them with onCrm.
    if (crmScenarios.isEmpty())
        crmScenarios = {scenario("onboarding", "Onboarding", {"reviewer", "clerk"})};
    WorkspaceCatalogSnapshot catalog;
    catalog.companyName = QStringLiteral("Acme");
    // Both projects contain an environment with the id "staging". Exports of this catalog are
    // expected to restore, so ids have to be unique within a project's list and not across
    // projects.
    catalog.projects = {
        WorkspaceProject("crm", "CRM", "", {environment("staging", "Staging")},
                         {account("reviewer", "Reviewer"), account("clerk", "Clerk")},
                         crmScenarios),
        WorkspaceProject("erp", "ERP", "", {environment("staging", "Staging")},
                         {account("buyer", "Buyer")}, {})};
    return catalog;
}

// Edits the lists of the first project ("CRM") of a catalog.
using CatalogEdit = std::function<void(WorkspaceCatalogSnapshot &)>;
// Wraps an edit of four lists into an edit of the whole catalog. The inner function is captured by
// value, so the result can sit in a test table and run later.
CatalogEdit onCrm(std::function<void(QList<WorkspaceEnvironment> &, QList<WorkspaceAccount> &,
                                     QList<WorkspaceScenario> &, QList<WorkspaceRunInstance> &)>
                      edit) {
    return [edit](WorkspaceCatalogSnapshot &catalog) {
        // first() needs at least one project in the catalog. The reference points into the list,
        // so it is used up before that element is replaced below.
        const WorkspaceProject &old = catalog.projects.first();
        auto environments = old.environments();
        auto accounts = old.accounts();
        auto scenarios = old.scenarios();
        auto runs = old.runs();
        edit(environments, accounts, scenarios, runs);
        // Builds a complete new project from the edited lists and the old project's remaining
        // values. The right side is evaluated before the assignment overwrites the element that
        // "old" refers to. A value left out here would silently be lost from every edited catalog.
        catalog.projects.first() = WorkspaceProject(
            old.id(), old.name(), old.description(), environments, accounts, scenarios,
            old.defaultEnvironmentId(), old.passwordStoragePreference(), runs);
    };
}

// Catalogs from a seed: records of the shapes the editors make, with ids that differ only in
// case, ids shared between kinds and between projects, roles whose account is gone or belongs to
// another project, and machine state (passwords, processes, sessions) for the export to strip.
// On request one rule is broken on purpose, and the record that breaks it is noted.
class CatalogGenerator {
public:
    // fault stays empty when nothing was broken on purpose; otherwise it holds exactly what the
    // export is expected to report.
    struct Generated {
        WorkspaceCatalogSnapshot catalog;
        std::optional<WorkspaceBackupPayloadFault> fault;
        bool faultInRun = false; // a team export drops runs, and the fault with them
    };

    // The same seed repeats the same catalogs within one build. Another standard library or
    // compiler may give different ones, since std::shuffle and the order in which function
    // arguments draw numbers are not fixed by the language.
    explicit CatalogGenerator(quint32 seed)
        : m_random(seed) {}

    // Works in four steps: projects with environments and accounts, then scenarios and runs, then
    // the optional broken rule, then conversion to real projects. Records stay in editable Parts
    // until the last step so that breakRule can change them.
    Generated next(bool breakARule) {
        Generated result;
        result.catalog.companyName = pick(kTexts).trimmed();
        const PasswordStorageMode modes[] = {PasswordStorageMode::local,
                                             PasswordStorageMode::system};
        // About one catalog in three has no default storage mode; the others take one of the two
        // modes.
        result.catalog.defaultPasswordStorage =
            below(3) == 0 ? std::nullopt : std::optional(modes[below(2)]);

        QList<Parts> projects;
        // Picks one to three projects. At least one is required, because breakRule chooses among
        // them and below(0) would divide by zero. "P" and "p" differ in case alone and must count
        // as two projects.
        const QStringList projectIds =
            distinct({"project-1765900000000001", "project-1765900000000002", "P", "p", "shared"},
                     1 + below(3));
        // Collects the account ids of all projects, repeats included, so that roles can later
        // point into a different project.
        QStringList allAccountIds;
        for (const QString &id : projectIds) {
            Parts parts;
            parts.id = id;
            parts.name = pick(kTexts);
            parts.description = below(2) ? QString() : pick(kTexts);
            // Takes none to three of the four ids, so empty lists occur too. "shared" is also in
            // the pools for projects, accounts, scenarios and runs, which shows that equal ids of
            // different kinds do not clash.
            for (const QString &environmentId :
                 distinct({"environment-1765900000000003", "shared", "Shared", "e"}, below(4)))
                parts.environments.append({environmentId, pick(kTexts), EnvironmentKind(below(4)),
                                           pick(kBaseUrls), pick(kLoginUrls)});
            // Takes none to four of six ids. Three of them are the same word in different case, so
            // a comparison that ignored case would report a duplicate where none is expected.
            for (const QString &accountId : distinct({"account-1765900000000004", "reviewer",
                                                      "Reviewer", "REVIEWER", "shared", "审批"},
                                                     below(5))) {
                WorkspaceAccount a;
                a.id = accountId;
                a.department = pick(kTexts);
                a.role = pick(kTexts);
                a.displayName = pick(kTexts);
                // Half the accounts keep the colour of a new account. The others index the palette
                // with 0 to 11, so it must have at least twelve entries.
                a.color = below(2) ? kNewAccountColor : kAccountPalette[below(12)];
                a.entryPath = QStringLiteral("/workbench?tab=%1").arg(below(9));
                a.username = pick(kTexts);
                // Half the accounts get a reference to a stored password, and about half of those
                // also claim to have one configured.
                if (below(2)) {
                    a.secretRef = QStringLiteral("vantrel/%1/%2").arg(id, accountId);
                    a.credentialConfigured = below(2);
                }
                a.allowSharedLease = below(2);
                parts.accounts.append(a);
                allAccountIds.append(accountId);
            }
            projects.append(parts);
        }
        // A second pass, because roles may name accounts of projects that come later in the list;
        // those ids are known only once the first pass is complete.
        for (Parts &parts : projects) {
            // No account has either of these ids, so roles that draw them are dangling. Such
            // catalogs are still expected to restore.
            QStringList candidates = {"gone", "Gone"};
            candidates += allAccountIds;
            for (const WorkspaceAccount &a : parts.accounts)
                candidates << a.id << a.id; // the project's own accounts are likelier
            for (const QString &scenarioId : distinct(
                     {"scenario-1765900000000005", "shared", "Shared", "reviewer"}, below(4))) {
                WorkspaceScenario s;
                s.id = scenarioId;
                s.name = pick(kTexts);
                s.description = below(2) ? QString() : pick(kTexts);
                // One to three roles with different accounts. The candidates hold at least the two
                // "gone" ids, so the list cannot end up empty. Neither the no-roles rule nor the
                // duplicate-role rule is then broken by accident, and breakRule can index the
                // roles.
                for (const QString &accountId : distinct(candidates, 1 + below(3)))
                    s.roles.append({accountId, below(4) != 0,
                                    below(3) ? std::nullopt : std::optional(QStringLiteral("/x"))});
                // Zero, a negative number and the largest 64-bit value are included because the
                // backup has to bring back the number unchanged, however odd it is.
                const qint64 minutes[] = {0, 1, 25, -3, std::numeric_limits<qint64>::max()};
                s.estimatedMinutes = minutes[below(5)];
                // The project may have no environment called "shared"; a scenario that names a
                // missing one is still expected to survive.
                if (below(3) == 0)
                    s.environmentId = QStringLiteral("shared");
                parts.scenarios.append(s);
            }
            for (const QString &runId :
                 distinct({"instance-1765900000000006", "instance-1765900000000007", "shared"},
                          below(4)))
                parts.runs.append(makeRun(runId));
        }

        // Repeats because breakRule gives nothing when the record it chose does not exist, and
        // changes nothing in that case. The loop can end for any catalog, as the project cases
        // need no other records.
        if (breakARule) {
            while (!result.fault)
                result.fault = breakRule(projects, result.faultInRun);
        }
        for (const Parts &parts : projects)
            result.catalog.projects.append(parts.project());
        return result;
    }

private:
    struct Parts {
        QString id, name, description;
        QList<WorkspaceEnvironment> environments;
        QList<WorkspaceAccount> accounts;
        QList<WorkspaceScenario> scenarios;
        QList<WorkspaceRunInstance> runs;

        // The default environment is "shared" whether or not the project has one, so a default
        // that points nowhere is covered as well.
        WorkspaceProject project() const {
            return WorkspaceProject(id, name, description, environments, accounts, scenarios,
                                    QStringLiteral("shared"),
                                    ProjectPasswordStoragePreference::local, runs);
        }
    };

    // None of these texts is blank, since a blank one would break a name rule unasked. The others
    // are there to upset escaping: quotes, a backslash, a tab, an emoji, outer spaces and Qt
    // placeholders such as "%1".
    inline static const QStringList kTexts = {
        "Onboarding", "报销审批演示",     "  Padded  ",  "Reviewer",  "审核员", "Ann Lee",
        "say \"hi\"", "emoji \U0001F600", "tab\tinside", "%1 and %2", "a\\b"};
    // All are absolute http or https addresses and so acceptable, including an upper-case scheme,
    // a port and non-ASCII host and path.
    inline static const QStringList kBaseUrls = {"https://crm.example", "HTTP://A.example:8080/x",
                                                 "http://127.0.0.1:3000/app/",
                                                 "https://演示.example/路径"};
    // Login addresses may be empty or relative, which base addresses may not; compare the bad
    // values in case 3 of breakRule.
    inline static const QStringList kLoginUrls = {"", "/login", "https://sso.example/login",
                                                  "sign-in?next=/"};

    // Gives 0 to bound - 1. The bound must be positive, since zero would be a division by zero.
    int below(int bound) { return int(m_random() % quint32(bound)); }
    const QString &pick(const QStringList &texts) { return texts[below(int(texts.size()))]; }

    // Up to count different texts of the pool, in a random order.
    QStringList distinct(QStringList pool, int count) {
        // Shuffling comes first and removeDuplicates keeps the first copy of each text, so a text
        // that occurs more often in the pool has a better chance of an early place. That is how an
        // account's own project is favoured in the role candidates. When fewer texts remain than
        // asked for, all of them are returned.
        std::shuffle(pool.begin(), pool.end(), m_random);
        pool.removeDuplicates();
        return pool.mid(0, count);
    }

    // The scenario, environment and accounts are fixed ids that the project may not have. Runs
    // with such references are expected to be restored as they are.
    WorkspaceRunInstance makeRun(const QString &id) {
        WorkspaceRunInstance run;
        run.id = id;
        run.scenarioId = QStringLiteral("shared");
        // Half the runs have no scenario name, so code that describes a run must cope with its
        // absence.
        if (below(2))
            run.scenarioName = pick(kTexts);
        run.environmentId = QStringLiteral("gone");
        run.accountIds = {QStringLiteral("reviewer"), QStringLiteral("Reviewer")};
        run.status = RunInstanceStatus(below(4));
        // Days 1 to 28 exist in every month. The second argument is the time of day in
        // microseconds, at most 86,399,999,999. That does not fit 32 bits, so the cast has to come
        // before the multiplication.
        run.startedAt = WorkspaceDateTime(QDate(2026, 1 + below(12), 1 + below(28)),
                                          qint64(below(86400)) * 1000000 + below(1000000));
        // Whole milliseconds: the file keeps no finer duration.
        const qint64 durations[] = {0, 1999, 86400000, std::numeric_limits<qint64>::max() / 1000};
        // The last choice, 9,223,372,036,854,775 ms, is the largest count that still fits a signed
        // 64-bit number once converted to microseconds.
        run.duration = std::chrono::milliseconds(durations[below(4)]);
        const qint64 processes[] = {0, 4242, std::numeric_limits<qint64>::max()};
        run.processId = processes[below(3)];
        if (below(2))
            run.sessions = {{id + QStringLiteral("-reviewer"), QStringLiteral("reviewer"),
                             QStringLiteral("running"), std::nullopt, QStringLiteral("boom")}};
        run.ownedByApp = below(2);
        run.notes = pick(kTexts);
        return run;
    }

    // Breaks one rule in a random project; none when the chosen record does not exist.
    std::optional<WorkspaceBackupPayloadFault> breakRule(QList<Parts> &projects, bool &inRun) {
        using Rule = WorkspaceBackupPayloadRule;
        using Kind = WorkspaceBackupRecordKind;
        // The reference stays valid while the lists inside the project change, but not when the
        // outer list grows, as it does in case 2.
        Parts &parts = projects[below(int(projects.size()))];
        // Reads the project's id and name when it is called, so it describes the project as it is
        // after a change. Projects themselves are reported without it, because their record leaves
        // the two project fields empty.
        const auto fault = [&parts](Kind kind, const QString &id, const QString &name, Rule rule) {
            return WorkspaceBackupPayloadFault{{kind, id, name, parts.id, parts.name}, rule};
        };
        // An empty text and one of three spaces both have to count as blank.
        const QString blank = below(2) ? QString() : QStringLiteral("   ");
        inRun = false;
        // Each case breaks one rule, so the export has a single fault to find and the expected
        // report is unambiguous. A case that needs a record first checks that there is one and
        // returns before changing anything.
        switch (below(13)) {
        case 0:
            parts.id = blank;
            return WorkspaceBackupPayloadFault{{Kind::project, blank, parts.name, {}, {}},
                                               Rule::blankId};
        case 1:
            parts.name = blank;
            return WorkspaceBackupPayloadFault{{Kind::project, parts.id, blank, {}, {}},
                                               Rule::blankName};
        // The second project with the id is the one to be reported, which the name "Copy" makes
        // visible. The fault is built from the copy because append may move the list's elements
        // and leave "parts" dangling.
        case 2: {
            Parts copy = parts;
            copy.name = QStringLiteral("Copy");
            projects.append(copy);
            return WorkspaceBackupPayloadFault{{Kind::project, copy.id, copy.name, {}, {}},
                                               Rule::duplicateId};
        }
        case 3: {
            if (parts.environments.isEmpty())
                return std::nullopt;
            WorkspaceEnvironment &e = parts.environments[below(int(parts.environments.size()))];
            // Decides which address is spoiled. An empty text and "/app" are wrong as a base
            // address though the same forms are fine for a login address, so the login choices are
            // limited to foreign schemes.
            const bool base = below(2);
            if (base)
                e.baseUrl =
                    QStringList{"ftp://a.example", "", "/app", "javascript:alert(1)"}[below(4)];
            else
                e.loginUrl = QStringList{"ftp://a.example/login", "file:///etc/passwd"}[below(2)];
            return fault(Kind::environment, e.id, e.name,
                         base ? Rule::invalidBaseUrl : Rule::invalidLoginUrl);
        }
        case 4: {
            if (parts.environments.isEmpty())
                return std::nullopt;
            WorkspaceEnvironment &e = parts.environments[below(int(parts.environments.size()))];
            e.id = blank;
            return fault(Kind::environment, e.id, e.name, Rule::blankId);
        }
        case 5: {
            if (parts.accounts.isEmpty())
                return std::nullopt;
            WorkspaceAccount copy = parts.accounts[below(int(parts.accounts.size()))];
            // For accounts the role serves as the record's name in a fault, so the changed role
            // tells the duplicate from the first account with that id.
            copy.role = QStringLiteral("Copy");
            parts.accounts.append(copy);
            return fault(Kind::account, copy.id, copy.role, Rule::duplicateId);
        }
        case 6: {
            if (parts.accounts.isEmpty())
                return std::nullopt;
            WorkspaceAccount &a = parts.accounts[below(int(parts.accounts.size()))];
            a.id = blank;
            return fault(Kind::account, a.id, a.role, Rule::blankId);
        }
        case 7: {
            if (parts.scenarios.isEmpty())
                return std::nullopt;
            WorkspaceScenario &s = parts.scenarios[below(int(parts.scenarios.size()))];
            // Spoils the id, the name or the role list. The fault is made after the change, so it
            // carries the blank id or name that the export will see.
            const int which = below(3);
            if (which == 0)
                s.id = blank;
            else if (which == 1)
                s.name = blank;
            else
                s.roles.clear();
            return fault(Kind::scenario, s.id, s.name,
                         which == 0   ? Rule::blankId
                         : which == 1 ? Rule::blankName
                                      : Rule::noRoles);
        }
        case 8: {
            if (parts.scenarios.isEmpty())
                return std::nullopt;
            WorkspaceScenario copy = parts.scenarios[below(int(parts.scenarios.size()))];
            // The copy keeps its valid roles and differs in name alone, so the repeated id is its
            // one fault and the report must name the later record.
            copy.name = QStringLiteral("Copy");
            parts.scenarios.append(copy);
            return fault(Kind::scenario, copy.id, copy.name, Rule::duplicateId);
        }
        case 9: {
            if (parts.scenarios.isEmpty())
                return std::nullopt;
            WorkspaceScenario &s = parts.scenarios[below(int(parts.scenarios.size()))];
            // Repeats the account of a random existing role at any position from the front to the
            // end, so the duplicate need not be next to its twin. The scenario is reported, not
            // the role.
            s.roles.insert(below(int(s.roles.size()) + 1),
                           {s.roles[below(int(s.roles.size()))].accountId, true, std::nullopt});
            return fault(Kind::scenario, s.id, s.name, Rule::duplicateRoleAccount);
        }
        case 10: {
            if (parts.scenarios.isEmpty())
                return std::nullopt;
            WorkspaceScenario &s = parts.scenarios[below(int(parts.scenarios.size()))];
            // Blanks one role's account, so the list has no repeated ids that could be reported
            // instead.
            s.roles[below(int(s.roles.size()))].accountId = blank;
            return fault(Kind::scenario, s.id, s.name, Rule::blankRoleAccount);
        }
        case 11: {
            if (parts.runs.isEmpty())
                return std::nullopt;
            WorkspaceRunInstance &r = parts.runs[below(int(parts.runs.size()))];
            r.id = blank;
            // Marks the fault as one that a team export loses together with the runs. The name
            // falls back to an empty text when the run has no scenario name.
            inRun = true;
            return fault(Kind::run, r.id, r.scenarioName.value_or(QString()), Rule::blankId);
        }
        default: {
            if (parts.runs.isEmpty())
                return std::nullopt;
            WorkspaceRunInstance copy = parts.runs[below(int(parts.runs.size()))];
            // Setting the name also ensures that the optional dereferenced below has a value.
            copy.scenarioName = QStringLiteral("Copy");
            parts.runs.append(copy);
            inRun = true;
            return fault(Kind::run, copy.id, *copy.scenarioName, Rule::duplicateId);
        }
        }
    }

    // The single source of randomness: adding or removing one draw anywhere shifts all catalogs
    // that follow.
    std::mt19937 m_random;
};

// A refusal as the user reads it in English, followed by the record's fields as they are.
QString refusalOf(const WorkspaceBackupPayloadFault &fault) {
    const WorkspaceBackupPayloadRecord &record = fault.record;
    // The four-argument form of arg fills all places in one pass. Chained calls would treat a name
    // such as "%1 and %2" as further placeholders. It applies to the last literal alone, so the
    // translated sentence is not scanned either.
    return QStringLiteral("refused: ") +
           workspaceBackupExportRefusedText(fault).in(AppLanguage::english()) +
           QStringLiteral(" [%1|%2|%3|%4]")
               .arg(record.id, record.name, record.projectId, record.projectName);
}

// What exporting the payload came to: the refusal, or "restored" when the file opens again to
// a payload with the same catalog, purpose and locale. A refused export whose payload a restore
// would accept, or the reverse, is reported as such.
QString exportAndRestore(const WorkspaceBackupPayload &payload) {
    // Encrypts with the cheap parameters. An exception other than a refusal is not caught here and
    // fails the calling test.
    QByteArray file;
    try {
        file = kFastCodec.encryptNow(payload, kPassphrase);
    } catch (const WorkspaceBackupExportRefused &refused) {
        // Reads the same payload as a restore would, from its JSON without encryption. Anything
        // but "invalidPayload" means that the export is stricter than the restore, or that the two
        // disagree about the reason.
        const QString restore =
            outcome([&] { WorkspaceBackupPayload::fromJson(payload.toJson()); });
        if (restore != QLatin1String("invalidPayload"))
            return QStringLiteral("refused, but a restore says ") + restore;
        return refusalOf(refused.fault());
    }
    // Checked before the file is opened, so a payload the restore rejects is reported as such and
    // does not surface as an exception from decryptNow.
    const QString restore = outcome([&] { WorkspaceBackupPayload::fromJson(payload.toJson()); });
    if (restore != QLatin1String("ok"))
        return QStringLiteral("written, but a restore says ") + restore;
    // The comparison is with the payload's catalog, from which create has already removed machine
    // state, and not with the catalog the caller started from.
    const WorkspaceBackupPayload restored = WorkspaceBackupCodec::decryptNow(file, kPassphrase);
    if (restored.catalog != payload.catalog)
        return QStringLiteral("restored to another catalog");
    if (restored.purpose != payload.purpose || restored.locale != payload.locale)
        return QStringLiteral("restored with another purpose or locale");
    return QStringLiteral("restored");
}

} // namespace

// Stands here and not beside the alias because the macro needs global scope, and the alias lives
// in the unnamed namespace that has just closed.
Q_DECLARE_METATYPE(CatalogEdit)

class WorkspaceBackupCodecTest : public QObject {
    Q_OBJECT

private:
    // Written once and then read; tests that alter it work on a copy, so they do not depend on the
    // order in which they run.
    QByteArray m_file; // the Chinese payload, fast parameters, kPassphrase

private slots:
    void initTestCase() {
        // Qt Test runs initTestCase before the test functions and their _data functions, so tables
        // such as envelope_data can already use the file.
        m_file = kFastCodec.encryptNow(test::chineseBackupPayload(), kPassphrase);
    }

    // --- primitives against published vectors ----------------------------------------------

    void argon2idMatchesRfc9106() {
        // RFC 9106, section 5.3: Argon2id v0x13, 32 KiB, 3 passes, 4 lanes, with a secret value
        // and associated data.
        const QByteArray password(32, '\x01');
        const QByteArray salt(16, '\x02');
        // The secret and the associated data are inputs that deriveKey does not offer, so this
        // vector is what covers them.
        const QByteArray secret(8, '\x03');
        const QByteArray ad(12, '\x04');
        const SecureBytes tag =
            argon2id(viewOf(password), viewOf(salt), {32, 3, 4}, 32, viewOf(secret), viewOf(ad));
        QCOMPARE(toBytes(tag).toHex(),
                 QByteArray("0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659"));
    }

    // Pins the passphrase-to-key step for fixed inputs. A change in text encoding, parameter order
    // or output length would still pass the round trips, yet files written before could no longer
    // be opened.
    void deriveKeyMatchesTheReferenceCommand_data() {
        QTest::addColumn<QString>("passphrase");
        QTest::addColumn<int>("memoryKiB");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("parallelism");
        QTest::addColumn<QByteArray>("expected");
        // Values from the reference command line tool: printf %s <passphrase> | argon2
        // 0123456789abcdef -id -t <iterations> -k <memoryKiB> -p <parallelism> -l 32 -r
        QTest::newRow("system parameters")
            << kPassphrase << 19456 << 2 << 1
            << QByteArray("832e52b959b967b570ee4781f6c7bda7ced019ca266ac781fd2d94d4e853b0cd");
        QTest::newRow("Chinese passphrase as UTF-8")
            << QStringLiteral("正确的马电池订书钉") << 1024 << 2 << 1
            << QByteArray("6691bdc51a99769abb3ee7217dc0fe0c90522bb5e0f32361d4c8f083323a0149");
        QTest::newRow("eight spaces, not trimmed, four lanes")
            << QStringLiteral("        ") << 1024 << 1 << 4
            << QByteArray("5831f18fbda462823d4538c52b799bf2bbf864aaf72c5481bd00a6380e4538c2");
    }

    void deriveKeyMatchesTheReferenceCommand() {
        QFETCH(QString, passphrase);
        QFETCH(int, memoryKiB);
        QFETCH(int, iterations);
        QFETCH(int, parallelism);
        QFETCH(QByteArray, expected);
        // The salt is the 16 ASCII characters used with the reference command, passed as raw
        // bytes. Changing it invalidates all three expected keys.
        const SecureBytes key = WorkspaceBackupCodec::deriveKey(
            passphrase, QByteArray("0123456789abcdef"), memoryKiB, iterations, parallelism);
        QCOMPARE(toBytes(key).toHex(), expected);
    }

    void aesGcmMatchesPublishedVectors_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("nonce");
        QTest::addColumn<QByteArray>("aad");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::addColumn<QByteArray>("tag");
        // Published AES-256-GCM known-answer vectors: test cases 13 to 16 of the GCM paper (also
        // NIST gcmEncryptExtIV256).
        const QByteArray zeroKey(32, '\0');
        const QByteArray zeroNonce(12, '\0');
        const QByteArray key =
            hex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
        const QByteArray nonce = hex("cafebabefacedbaddecaf888");
        const QByteArray plain64 =
            hex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
        const QByteArray cipher64 =
            hex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad");
        QTest::newRow("case 13: empty") << zeroKey << zeroNonce << QByteArray() << QByteArray()
                                        << QByteArray() << hex("530f8afbc74536b9a963b4f1c4cb738b");
        QTest::newRow("case 14: one zero block")
            << zeroKey << zeroNonce << QByteArray() << QByteArray(16, '\0')
            << hex("cea7403d4d606b6e074ec5d3baf39d18") << hex("d0d1c8a799996bf0265b98b5d48ab919");
        QTest::newRow("case 15: four blocks") << key << nonce << QByteArray() << plain64 << cipher64
                                              << hex("b094dac5d93471bdec1a502270e3cc6c");
        // 60 bytes are three full 16-byte blocks and 12 bytes of a fourth, which covers a final
        // block that is not full.
        QTest::newRow("case 16: associated data, partial block")
            << key << nonce << hex("feedfacedeadbeeffeedfacedeadbeefabaddad2") << plain64.left(60)
            << cipher64.left(60) << hex("76fc6ece0f4e1768cddf8853bb2d551b");
    }

    void aesGcmMatchesPublishedVectors() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, nonce);
        QFETCH(QByteArray, aad);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        QFETCH(QByteArray, tag);
        const SecureBytes secureKey(key.constData(), std::size_t(key.size()));
        const GcmSealed sealed =
            aes256GcmSeal(secureKey, viewOf(nonce), viewOf(aad), viewOf(plain));
        QCOMPARE(sealed.cipherText.toHex(), cipher.toHex());
        QCOMPARE(sealed.tag.toHex(), tag.toHex());

        const auto opened =
            aes256GcmOpen(secureKey, viewOf(nonce), viewOf(aad), viewOf(cipher), viewOf(tag));
        // The result is an optional, so an authentic empty plaintext, as in case 13, can be told
        // from a failed check.
        QVERIFY(opened);
        QCOMPARE(toBytes(*opened), plain);

        QByteArray badTag = tag;
        // Index 15 is the last byte of a 16-byte tag; a comparison that stopped early would miss
        // this change.
        badTag[15] = char(badTag[15] ^ 0x01);
        QVERIFY(
            !aes256GcmOpen(secureKey, viewOf(nonce), viewOf(aad), viewOf(cipher), viewOf(badTag)));
        // Works for vectors without associated data too, where the changed value becomes "x"
        // instead of nothing.
        const QByteArray otherAad = aad + "x";
        QVERIFY(!aes256GcmOpen(secureKey, viewOf(nonce), viewOf(otherAad), viewOf(cipher),
                               viewOf(tag)));
        // Case 13 has no ciphertext, so there is no byte to change.
        if (!cipher.isEmpty()) {
            QByteArray badCipher = cipher;
            badCipher[0] = char(badCipher[0] ^ 0x80);
            QVERIFY(!aes256GcmOpen(secureKey, viewOf(nonce), viewOf(aad), viewOf(badCipher),
                                   viewOf(tag)));
        }
    }

    void base64_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");
        // RFC 4648, section 10.
        QTest::newRow("empty") << QByteArray("") << true << QByteArray("");
        QTest::newRow("f") << QByteArray("Zg==") << true << QByteArray("f");
        QTest::newRow("fo") << QByteArray("Zm8=") << true << QByteArray("fo");
        QTest::newRow("foo") << QByteArray("Zm9v") << true << QByteArray("foo");
        QTest::newRow("foob") << QByteArray("Zm9vYg==") << true << QByteArray("foob");
        QTest::newRow("fooba") << QByteArray("Zm9vYmE=") << true << QByteArray("fooba");
        QTest::newRow("foobar") << QByteArray("Zm9vYmFy") << true << QByteArray("foobar");
        // "+" and "/" are the alphabet's values 62 and 63. The bits 111110 111111 111110 111111
        // regroup into the bytes fb ff bf.
        QTest::newRow("all byte values, high bits")
            << QByteArray("+/+/") << true << QByteArray("\xfb\xff\xbf");
        QTest::newRow("missing padding") << QByteArray("Zg") << false << QByteArray();
        QTest::newRow("short padding") << QByteArray("Zg=") << false << QByteArray();
        // "h" is value 33, binary 100001. One byte needs just its two upper bits, so the lower
        // four must be zero, as in "g" (32). A lenient decoder would read "f" from both, and one
        // byte sequence would have several spellings.
        QTest::newRow("padding bits set") << QByteArray("Zh==") << false << QByteArray();
        // The same with two spare bits: "9" is 61, binary 111101, while the canonical "8" is 60,
        // binary 111100.
        QTest::newRow("padding bits set, one pad") << QByteArray("Zm9=") << false << QByteArray();
        QTest::newRow("three pads") << QByteArray("Z===") << false << QByteArray();
        QTest::newRow("pad inside") << QByteArray("Zg==Zm9v") << false << QByteArray();
        QTest::newRow("pad before data") << QByteArray("Zm=v") << false << QByteArray();
        QTest::newRow("line break") << QByteArray("Zm9v\nYmFy") << false << QByteArray();
        // The URL-safe spelling of the bytes in the "+/+/" row above; the format accepts one
        // alphabet.
        QTest::newRow("URL alphabet") << QByteArray("-_-_") << false << QByteArray();
        QTest::newRow("space") << QByteArray("Zm9 ") << false << QByteArray();
    }

    void base64() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);
        const auto decoded = base64Decode(viewOf(text));
        // Compared first, because dereferencing an empty result below would be undefined.
        QCOMPARE(bool(decoded), valid);
        if (valid) {
            QCOMPARE(*decoded, bytes);
            QCOMPARE(base64Encode(viewOf(bytes)), text);
        }
    }

    // --- the written file -------------------------------------------------------------------

    void encryptWritesTheDocumentedLayout() {
        const WorkspaceBackupPayload payload = test::chineseBackupPayload();
        // The length is stated because the eighth byte is NUL and would otherwise end the literal
        // early.
        QCOMPARE(m_file.left(8), QByteArray("VNTREL\x01\x00", 8));
        const QByteArray text = m_file.mid(8);
        const Json envelope = envelopeOf(m_file);
        // Compact JSON with non-ASCII written as itself.
        QCOMPARE(text, QByteArray::fromStdString(envelope.dump()));

        // The order of members is part of what is checked, and it is not alphabetical, so the JSON
        // type has to keep insertion order.
        QStringList keys;
        for (auto it = envelope.begin(); it != envelope.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"format", "formatVersion", "appVersion", "createdAt", "kdf",
                                    "cipher", "cipherText"}));
        QCOMPARE(textOf(envelope["format"]), QStringLiteral("vantrel-encrypted-backup"));
        QCOMPARE(numberOf(envelope["formatVersion"]), 1);
        QCOMPARE(textOf(envelope["appVersion"]), QStringLiteral("0.1.0"));
        QCOMPARE(textOf(envelope["createdAt"]), QStringLiteral("2026-03-04T09:15:02.120417Z"));

        const Json &kdf = envelope["kdf"];
        QStringList kdfKeys;
        for (auto it = kdf.begin(); it != kdf.end(); ++it)
            kdfKeys << QString::fromStdString(it.key());
        QCOMPARE(kdfKeys, QStringList({"name", "memoryKiB", "iterations", "parallelism", "salt"}));
        QCOMPARE(textOf(kdf["name"]), QStringLiteral("Argon2id"));
        QCOMPARE(numberOf(kdf["memoryKiB"]), 1024);
        QCOMPARE(numberOf(kdf["iterations"]), 1);
        QCOMPARE(numberOf(kdf["parallelism"]), 1);
        const Json &cipher = envelope["cipher"];
        QStringList cipherKeys;
        for (auto it = cipher.begin(); it != cipher.end(); ++it)
            cipherKeys << QString::fromStdString(it.key());
        QCOMPARE(cipherKeys, QStringList({"name", "nonce", "mac"}));
        QCOMPARE(textOf(cipher["name"]), QStringLiteral("AES-256-GCM"));
        // Base64 turns each started group of 3 bytes into 4 characters: the 16-byte salt and tag
        // take 24, the 12-byte nonce takes 16.
        QCOMPARE(kdf["salt"].get<std::string>().size(), 24u);
        QCOMPARE(cipher["nonce"].get<std::string>().size(), 16u);
        QCOMPARE(cipher["mac"].get<std::string>().size(), 24u);

        // The plaintext is the payload's compact JSON; the ciphertext has its length, and it opens
        // with the key and the associated data described for the format.
        const std::string plain = payload.toJson().dump();
        const QByteArray salt = *base64Decode(kdf["salt"].get<std::string>());
        const QByteArray nonce = *base64Decode(cipher["nonce"].get<std::string>());
        const QByteArray tag = *base64Decode(cipher["mac"].get<std::string>());
        const QByteArray cipherText = *base64Decode(envelope["cipherText"].get<std::string>());
        // GCM adds no padding, and the tag is stored in its own field, so the lengths must be
        // equal.
        QCOMPARE(std::size_t(cipherText.size()), plain.size());
        // Opens the file by hand from the primitives, so an error shared by encryptNow and
        // decryptNow would still be noticed.
        const SecureBytes key = WorkspaceBackupCodec::deriveKey(kPassphrase, salt, 1024, 1, 1);
        // Spelled out and not just taken from associatedData: if that text changed, both
        // directions would still agree with each other but existing files would stop opening.
        const QByteArray aad("vantrel-encrypted-backup:1:AES-256-GCM:Argon2id:1024:1:1");
        QCOMPARE(WorkspaceBackupCodec::associatedData(1024, 1, 1), aad);
        const auto opened =
            aes256GcmOpen(key, viewOf(nonce), viewOf(aad), viewOf(cipherText), viewOf(tag));
        QVERIFY(opened);
        QCOMPARE(std::string(opened->view()), plain);
    }

    void roundTripKeepsChineseText() {
        const WorkspaceBackupPayload payload =
            WorkspaceBackupCodec::decryptNow(m_file, kPassphrase);
        QCOMPARE(payload, test::chineseBackupPayload());
        // Literal texts are compared besides the fixture, so the Chinese text is checked against
        // something that did not pass through the fixture's code.
        QCOMPARE(payload.catalog.companyName, QStringLiteral("奥博伦德科技"));
        QCOMPARE(payload.catalog.projects.first().accounts().first().displayName,
                 QStringLiteral("王小明"));
    }

    void twoExportsDiffer() {
        const WorkspaceBackupPayload payload = smallPayload();
        const Json first = envelopeOf(kFastCodec.encryptNow(payload, kPassphrase));
        const Json second = envelopeOf(kFastCodec.encryptNow(payload, kPassphrase));
        // Salt and nonce have to be fresh for each export. Repeating both would encrypt two
        // payloads under the same key and nonce, which GCM does not tolerate.
        QVERIFY(first["kdf"]["salt"] != second["kdf"]["salt"]);
        QVERIFY(first["cipher"]["nonce"] != second["cipher"]["nonce"]);
        QVERIFY(first["cipher"]["mac"] != second["cipher"]["mac"]);
        QVERIFY(first["cipherText"] != second["cipherText"]);
    }

    void passphraseLength_data() {
        QTest::addColumn<QString>("passphrase");
        QTest::addColumn<QString>("expected");
        QTest::newRow("7 characters") << QStringLiteral("1234567") << "invalidPasswordOrTampered";
        QTest::newRow("empty") << QString() << "invalidPasswordOrTampered";
        // Seven characters are 21 bytes in UTF-8 and still too short: the limit of 8 counts UTF-16
        // code units, not bytes.
        QTest::newRow("7 Chinese characters")
            << QStringLiteral("七个字的密码啊") << "invalidPasswordOrTampered";
        QTest::newRow("8 characters") << QStringLiteral("12345678") << "ok";
        QTest::newRow("8 spaces") << QStringLiteral("        ") << "ok";
        QTest::newRow("4 emoji are 8 UTF-16 code units")
            << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600") << "ok";
    }

    void passphraseLength() {
        QFETCH(QString, passphrase);
        QFETCH(QString, expected);
        QByteArray file;
        // A passphrase that is too short is reported on export with the same error value as a
        // wrong one on restore.
        QCOMPARE(outcome([&] { file = kFastCodec.encryptNow(smallPayload(), passphrase); }),
                 expected);
        if (expected == QLatin1String("ok")) {
            // Used exactly as typed: opens with it, not with a trimmed form.
            QCOMPARE(WorkspaceBackupCodec::decryptNow(file, passphrase), smallPayload());
            QCOMPARE(decryptOutcome(file, passphrase.trimmed() + QStringLiteral("x")),
                     "invalidPasswordOrTampered");
        }
    }

    // --- envelope checks shared by inspect and decrypt --------------------------------------

    void envelope_data() {
        // The two results differ where the operations read different members: inspect checks the
        // version text and creation time but not kdf and cipher, while decrypt does the opposite.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("inspectResult");
        QTest::addColumn<QString>("decryptResult");

        const QByteArray valid = m_file;
        QTest::newRow("valid file") << valid << "ok"
                                    << "ok";
        QTest::newRow("8 bytes") << valid.left(8) << "invalidFormat"
                                 << "invalidFormat";
        QTest::newRow("9 bytes") << valid.left(9) << "invalidFormat"
                                 << "invalidFormat";
        QTest::newRow("empty") << QByteArray() << "invalidFormat"
                               << "invalidFormat";

        // A well-formed envelope padded to the exact size limit passes the size check.
        const QByteArray prefix(
            "{\"format\":\"vantrel-encrypted-backup\",\"formatVersion\":1,\"appVersion\":"
            "\"0.1.0\",\"createdAt\":\"2026-03-04T09:15:02.120Z\",\"padding\":\"");
        const QByteArray suffix("\"}");
        // What is left for the filler once the 8 header bytes and the fixed text around it are
        // subtracted from the limit.
        const qsizetype fill = kBackupMaxFileSize - 8 - prefix.size() - suffix.size();
        const QByteArray atLimit = withHeader(prefix + QByteArray(fill, 'a') + suffix);
        QCOMPARE(atLimit.size(), 67108864);
        QTest::newRow("67,108,864 bytes") << atLimit << "ok"
                                          << "invalidPasswordOrTampered";
        // One byte more tips the result. The text is otherwise as well formed as the one at the
        // limit, so size is the sole reason for the refusal.
        const QByteArray overLimit = withHeader(prefix + QByteArray(fill + 1, 'a') + suffix);
        QTest::newRow("67,108,865 bytes") << overLimit << "fileTooLarge"
                                          << "fileTooLarge";

        // Covers the two bytes after the letters as well: the 0x01 at index 6 becomes 0x00 and
        // gives "invalidFormat", not "unsupportedVersion".
        for (int i = 0; i < 8; ++i) {
            QByteArray bytes = valid;
            bytes[i] = char(bytes[i] ^ 0x01);
            QTest::addRow("header byte %d changed", i) << bytes << "invalidFormat"
                                                       << "invalidFormat";
        }
        QTest::newRow("no header") << valid.mid(8) << "invalidFormat"
                                   << "invalidFormat";
        QTest::newRow("array") << withHeader("[1,2]") << "invalidFormat"
                               << "invalidFormat";
        QTest::newRow("string") << withHeader("\"vantrel-encrypted-backup\"") << "invalidFormat"
                                << "invalidFormat";
        QTest::newRow("not JSON") << withHeader("{format}") << "invalidFormat"
                                  << "invalidFormat";
        QTest::newRow("byte-order mark")
            << withHeader("\xEF\xBB\xBF" + valid.mid(8)) << "invalidFormat"
            << "invalidFormat";
        QTest::newRow("text after the object") << valid + "{}"
                                               << "invalidFormat"
                                               << "invalidFormat";
        // The parser takes a NUL byte for the end of its input; the format has nothing after the
        // envelope.
        QTest::newRow("NUL byte and garbage after the object")
            << valid + QByteArray("\0garbage", 8) << "invalidFormat"
            << "invalidFormat";
        QTest::newRow("NUL byte alone after the object")
            << valid + QByteArray(1, '\0') << "invalidFormat"
            << "invalidFormat";

        Json envelope = envelopeOf(valid);
        // Each row edits its own copy, so changes do not pile up from row to row.
        const auto edited = [&envelope](const EnvelopeEdit &edit) {
            Json copy = envelope;
            edit(copy);
            return fileWith(copy);
        };
        QTest::newRow("other format name")
            << edited([](Json &e) { e["format"] = "vantrel-backup"; }) << "invalidFormat"
            << "invalidFormat";
        QTest::newRow("format missing")
            << edited([](Json &e) { e.erase("format"); }) << "invalidFormat"
            << "invalidFormat";
        QTest::newRow("formatVersion 2")
            << edited([](Json &e) { e["formatVersion"] = 2; }) << "unsupportedVersion"
            << "unsupportedVersion";
        // A version that is text or missing is reported like an unknown version and not as a
        // broken format; the number itself is required.
        QTest::newRow("formatVersion as text")
            << edited([](Json &e) { e["formatVersion"] = "1"; }) << "unsupportedVersion"
            << "unsupportedVersion";
        QTest::newRow("formatVersion missing")
            << edited([](Json &e) { e.erase("formatVersion"); }) << "unsupportedVersion"
            << "unsupportedVersion";
        // decrypt succeeds because the version text is informational: it takes no part in the key
        // or the associated data.
        QTest::newRow("appVersion missing")
            << edited([](Json &e) { e.erase("appVersion"); }) << "invalidFormat"
            << "ok";
        QTest::newRow("appVersion a number")
            << edited([](Json &e) { e["appVersion"] = 1; }) << "invalidFormat"
            << "ok";
        QTest::newRow("createdAt not a date")
            << edited([](Json &e) { e["createdAt"] = "yesterday"; }) << "invalidFormat"
            << "ok";
        QTest::newRow("kdf and cipher hold anything") << edited([](Json &e) {
            e["kdf"] = "scrypt";
            e.erase("cipher");
        }) << "ok"
                                                      << "invalidPasswordOrTampered";

        // Ill-formed UTF-8 inside a string, written after the header as raw bytes.
        QByteArray badUtf8 = valid;
        // Finds the version text, whose first byte is replaced. 0xC3 announces a two-byte
        // character but is followed by a dot, so the sequence is not valid UTF-8. The file's
        // length stays the same.
        const qsizetype at = badUtf8.indexOf("0.1.0");
        badUtf8[at] = '\xC3';
        QTest::newRow("ill-formed UTF-8") << badUtf8 << "invalidFormat"
                                          << "invalidFormat";
        QByteArray surrogate = valid;
        // The escape is plain ASCII and looks harmless until it is decoded: half a surrogate pair
        // has no UTF-8 form.
        surrogate.replace("\"0.1.0\"", "\"\\ud800\"");
        QTest::newRow("lone surrogate escape") << surrogate << "invalidFormat"
                                               << "invalidFormat";
    }

    void envelope() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, inspectResult);
        QFETCH(QString, decryptResult);
        // Both run on the same bytes, so a row documents where the two deliberately differ.
        QCOMPARE(inspectOutcome(bytes), inspectResult);
        QCOMPARE(decryptOutcome(bytes), decryptResult);
    }

    void inspectReadsCreationTimeAndVersion() {
        const WorkspaceBackupEnvelopeInfo info = WorkspaceBackupCodec().inspect(m_file);
        QCOMPARE(info.appVersion, QStringLiteral("0.1.0"));
        // Read back as local time, with its microseconds.
        QCOMPARE(info.createdAt, test::chineseBackupPayload().createdAt);
        // QTime holds milliseconds, so the .120417 seconds of the file appear as 120 here; the
        // comparison above covers the remaining digits.
        QCOMPARE(info.createdAt.toLocal().toUTC(),
                 QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2, 120), QTimeZone::utc()));
    }

    // --- decrypt ----------------------------------------------------------------------------

    void decrypt_data() {
        // The rows fall into three groups. An unknown algorithm name gives unsupportedVersion. An
        // integer out of range, or a salt, nonce or tag of the wrong length, gives invalidFormat.
        // A wrong type, a missing member, bad Base64 or a failed authentication gives
        // invalidPasswordOrTampered.
        QTest::addColumn<EnvelopeEdit>("edit");
        QTest::addColumn<QString>("passphrase");
        QTest::addColumn<QString>("expected");

        // Fills in the right passphrase, since all rows but one change the file and not the
        // passphrase.
        const auto row = [](const char *name, EnvelopeEdit edit, const char *expected) {
            QTest::newRow(name) << edit << kPassphrase << QString::fromLatin1(expected);
        };
        row(
            "unchanged", [](Json &) {}, "ok");
        QTest::newRow("wrong passphrase")
            << EnvelopeEdit([](Json &) {}) << QStringLiteral("correct horse battery stapler")
            << "invalidPasswordOrTampered";
        row(
            "kdf name Argon2i", [](Json &e) { e["kdf"]["name"] = "Argon2i"; },
            "unsupportedVersion");
        row(
            "kdf name missing", [](Json &e) { e["kdf"].erase("name"); }, "unsupportedVersion");
        row(
            "cipher name AES-128-GCM", [](Json &e) { e["cipher"]["name"] = "AES-128-GCM"; },
            "unsupportedVersion");
        row(
            "cipher name ChaCha20-Poly1305",
            [](Json &e) { e["cipher"]["name"] = "ChaCha20-Poly1305"; }, "unsupportedVersion");
        // 1023 and 65537 lie one step outside the accepted range;
        // parametersAtTheBoundsAreUsedAsWritten opens files at its two ends.
        row(
            "memoryKiB 1023", [](Json &e) { e["kdf"]["memoryKiB"] = 1023; }, "invalidFormat");
        row(
            "memoryKiB 65537", [](Json &e) { e["kdf"]["memoryKiB"] = 65537; }, "invalidFormat");
        // This is the largest unsigned 64-bit value. Forced into a signed one it would turn into
        // -1, so it has to be recognised as too large for the range and not as a wrong type.
        row(
            "memoryKiB huge", [](Json &e) { e["kdf"]["memoryKiB"] = 18446744073709551615u; },
            "invalidFormat");
        row(
            "memoryKiB negative", [](Json &e) { e["kdf"]["memoryKiB"] = -1024; }, "invalidFormat");
        row(
            "iterations 0", [](Json &e) { e["kdf"]["iterations"] = 0; }, "invalidFormat");
        row(
            "iterations 5", [](Json &e) { e["kdf"]["iterations"] = 5; }, "invalidFormat");
        row(
            "parallelism 0", [](Json &e) { e["kdf"]["parallelism"] = 0; }, "invalidFormat");
        row(
            "parallelism 5", [](Json &e) { e["kdf"]["parallelism"] = 5; }, "invalidFormat");
        row(
            "memoryKiB as text", [](Json &e) { e["kdf"]["memoryKiB"] = "1024"; },
            "invalidPasswordOrTampered");
        // 1024.0 equals a valid value but is stored as a floating-point number, which counts as a
        // wrong type.
        row(
            "memoryKiB with a fraction", [](Json &e) { e["kdf"]["memoryKiB"] = 1024.0; },
            "invalidPasswordOrTampered");
        row(
            "iterations missing", [](Json &e) { e["kdf"].erase("iterations"); },
            "invalidPasswordOrTampered");
        // 2048 is acceptable in itself. The file fails because the value feeds the key derivation
        // and is part of the associated data, so the tag no longer matches.
        row(
            "memoryKiB changed within the bounds", [](Json &e) { e["kdf"]["memoryKiB"] = 2048; },
            "invalidPasswordOrTampered");
        row(
            "parallelism changed within the bounds", [](Json &e) { e["kdf"]["parallelism"] = 2; },
            "invalidPasswordOrTampered");
        // Correct Base64 of the wrong length differs from text that is not Base64 at all, which
        // has a row further down with another error.
        row(
            "salt of 15 bytes",
            [](Json &e) { e["kdf"]["salt"] = base64Of(QByteArray(15, 'x')).toStdString(); },
            "invalidFormat");
        row(
            "nonce of 16 bytes",
            [](Json &e) { e["cipher"]["nonce"] = base64Of(QByteArray(16, 'x')).toStdString(); },
            "invalidFormat");
        row(
            "tag of 12 bytes",
            [](Json &e) { e["cipher"]["mac"] = base64Of(QByteArray(12, 'x')).toStdString(); },
            "invalidFormat");
        row(
            "salt not Base64", [](Json &e) { e["kdf"]["salt"] = "not base64 at all!!!!!!!"; },
            "invalidPasswordOrTampered");
        row(
            "salt with its padding bits set",
            [](Json &e) {
                std::string salt = e["kdf"]["salt"];
                // 16 bytes end in one character with 4 padding bits, then "==".
                const char last = salt[21];
                const std::string alphabet =
                    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
                // Sets the lowest padding bit. With 4 spare bits the character can only be A, Q, g
                // or w, and it becomes B, R, h or x. A lenient decoder would still get the same 16
                // bytes and open the file, so this row fails unless decoding is strict.
                salt[21] = alphabet[alphabet.find(last) | 1];
                e["kdf"]["salt"] = salt;
            },
            "invalidPasswordOrTampered");
        row(
            "salt a number", [](Json &e) { e["kdf"]["salt"] = 16; }, "invalidPasswordOrTampered");
        row(
            "nonce missing", [](Json &e) { e["cipher"].erase("nonce"); },
            "invalidPasswordOrTampered");
        row(
            "cipherText missing", [](Json &e) { e.erase("cipherText"); },
            "invalidPasswordOrTampered");
        row(
            "cipherText not Base64", [](Json &e) { e["cipherText"] = "%%%%"; },
            "invalidPasswordOrTampered");
        // An empty text is valid Base64 for no bytes, so it passes decoding and is caught by the
        // tag.
        row(
            "cipherText empty", [](Json &e) { e["cipherText"] = ""; }, "invalidPasswordOrTampered");
        row(
            "kdf missing", [](Json &e) { e.erase("kdf"); }, "invalidPasswordOrTampered");
        row(
            "kdf an array", [](Json &e) { e["kdf"] = Json::array(); }, "invalidPasswordOrTampered");
        row(
            "cipher missing", [](Json &e) { e.erase("cipher"); }, "invalidPasswordOrTampered");
        row(
            "one bit of cipherText flipped",
            [](Json &e) { e["cipherText"] = flippedBase64(e["cipherText"]); },
            "invalidPasswordOrTampered");
        row(
            "one bit of mac flipped",
            [](Json &e) { e["cipher"]["mac"] = flippedBase64(e["cipher"]["mac"]); },
            "invalidPasswordOrTampered");
        row(
            "one bit of nonce flipped",
            [](Json &e) { e["cipher"]["nonce"] = flippedBase64(e["cipher"]["nonce"]); },
            "invalidPasswordOrTampered");
        // The salt is not in the associated data. Changing it gives another key, and the tag fails
        // for that reason.
        row(
            "one bit of salt flipped",
            [](Json &e) { e["kdf"]["salt"] = flippedBase64(e["kdf"]["salt"]); },
            "invalidPasswordOrTampered");
        row(
            "ciphertext of another file",
            [](Json &e) {
                // The other file uses the same passphrase and parameters, but its ciphertext
                // belongs to a different salt, nonce and tag.
                const QByteArray other = kFastCodec.encryptNow(smallPayload(), kPassphrase);
                e["cipherText"] = envelopeOf(other)["cipherText"];
            },
            "invalidPasswordOrTampered");
    }

    void decrypt() {
        QFETCH(EnvelopeEdit, edit);
        QFETCH(QString, passphrase);
        QFETCH(QString, expected);
        // Each row takes the shared file apart afresh and writes it back. The "unchanged" row
        // shows that this detour alone does no damage.
        Json envelope = envelopeOf(m_file);
        edit(envelope);
        QCOMPARE(decryptOutcome(fileWith(envelope), passphrase), expected);
    }

    void iterationsChangedFromTwoToThree() {
        // Uses a file of its own because the shared one has 1 iteration. Both 2 and 3 are within
        // the bounds, so no range check can catch the change.
        const QByteArray file =
            WorkspaceBackupCodec(1024, 2, 1).encryptNow(smallPayload(), kPassphrase);
        QCOMPARE(decryptOutcome(file), "ok");
        Json envelope = envelopeOf(file);
        QCOMPARE(numberOf(envelope["kdf"]["iterations"]), 2);
        envelope["kdf"]["iterations"] = 3;
        QCOMPARE(decryptOutcome(fileWith(envelope)), "invalidPasswordOrTampered");
    }

    void parametersAtTheBoundsAreUsedAsWritten_data() {
        QTest::addColumn<int>("memoryKiB");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("parallelism");
        // The largest passes and lanes go with the smallest memory, and the other way round, so
        // every limit is reached while the work stays moderate.
        QTest::newRow("1024 KiB, 4 passes, 4 lanes") << 1024 << 4 << 4;
        QTest::newRow("65536 KiB, 1 pass, 1 lane") << 65536 << 1 << 1;
    }

    void parametersAtTheBoundsAreUsedAsWritten() {
        QFETCH(int, memoryKiB);
        QFETCH(int, iterations);
        QFETCH(int, parallelism);
        // The parameters travel in the file: the codec writes what it was constructed with, and
        // the static decryptNow has nothing but the file to learn them from.
        const QByteArray file = WorkspaceBackupCodec(memoryKiB, iterations, parallelism)
                                    .encryptNow(smallPayload(), kPassphrase);
        const Json envelope = envelopeOf(file);
        QCOMPARE(numberOf(envelope["kdf"]["memoryKiB"]), memoryKiB);
        QCOMPARE(numberOf(envelope["kdf"]["iterations"]), iterations);
        QCOMPARE(numberOf(envelope["kdf"]["parallelism"]), parallelism);
        QCOMPARE(WorkspaceBackupCodec::decryptNow(file, kPassphrase), smallPayload());
    }

    void payloadErrorsPassThrough_data() {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QString>("expected");
        // Once the tag has matched, a JSON object is judged by the payload's own rules and their
        // errors come through unchanged. Plaintext that is no JSON object at all is reported as
        // invalidPasswordOrTampered.
        Json payload = smallPayload().toJson();
        QTest::newRow("valid payload") << QByteArray::fromStdString(payload.dump()) << "ok";
        Json french = payload;
        french["locale"] = "fr";
        QTest::newRow("invalid payload")
            << QByteArray::fromStdString(french.dump()) << "invalidPayload";
        Json newer = payload;
        newer["schemaVersion"] = 2;
        QTest::newRow("newer schema")
            << QByteArray::fromStdString(newer.dump()) << "unsupportedVersion";
        QTest::newRow("JSON array") << QByteArray("[]") << "invalidPasswordOrTampered";
        // The closing brace is missing, as in a text that was cut short.
        QTest::newRow("not JSON") << QByteArray("{\"schemaVersion\":1")
                                  << "invalidPasswordOrTampered";
        QTest::newRow("not UTF-8")
            << QByteArray("{\"locale\":\"\xff\"}") << "invalidPasswordOrTampered";
        QTest::newRow("empty") << QByteArray() << "invalidPasswordOrTampered";
        QTest::newRow("NUL byte and garbage after the payload")
            << QByteArray::fromStdString(payload.dump()) + QByteArray("\0garbage", 8)
            << "invalidPasswordOrTampered";
        QTest::newRow("NUL byte alone after the payload")
            << QByteArray::fromStdString(payload.dump()) + QByteArray(1, '\0')
            << "invalidPasswordOrTampered";
    }

    void payloadErrorsPassThrough() {
        // A file whose authenticated plaintext is the given text, sealed as the codec would.
        QFETCH(QByteArray, plain);
        QFETCH(QString, expected);
        Json envelope = envelopeOf(m_file);
        // Salt, nonce and parameters are those of the shared file, so just the tag and the
        // ciphertext need replacing for the envelope to be consistent again.
        const QByteArray salt = *base64Decode(envelope["kdf"]["salt"].get<std::string>());
        const QByteArray nonce = *base64Decode(envelope["cipher"]["nonce"].get<std::string>());
        const SecureBytes key = WorkspaceBackupCodec::deriveKey(kPassphrase, salt, 1024, 1, 1);
        const QByteArray aad = WorkspaceBackupCodec::associatedData(1024, 1, 1);
        // The associated data must equal what decryptNow computes from the file; otherwise every
        // row would fail authentication and the payload would not be looked at.
        const GcmSealed sealed = aes256GcmSeal(key, viewOf(nonce), viewOf(aad), viewOf(plain));
        envelope["cipher"]["mac"] = base64Encode(viewOf(sealed.tag)).toStdString();
        envelope["cipherText"] = base64Encode(viewOf(sealed.cipherText)).toStdString();
        QCOMPARE(decryptOutcome(fileWith(envelope)), expected);
    }

    void everyFlippedByteGivesABackupError_data() {
        QTest::addColumn<int>("mask");
        QTest::newRow("lowest bit") << 0x01;
        // Swaps upper and lower case of ASCII letters, so a Base64 character stays a valid one
        // with another value and member names change spelling.
        QTest::newRow("case bit") << 0x20;
        // Turns the ASCII of the envelope into bytes that are not valid UTF-8 on their own.
        QTest::newRow("highest bit") << 0x80;
        QTest::newRow("all bits") << 0xFF;
    }

    void everyFlippedByteGivesABackupError() {
        QFETCH(int, mask);
        const WorkspaceBackupPayload payload = smallPayload();
        // The loop below opens and inspects the file once for each of its bytes, hence the small
        // payload and the cheap parameters.
        const QByteArray file = kFastCodec.encryptNow(payload, kPassphrase);
        // The creation time and version are informational and not authenticated: a change there
        // may still open, but must give the same payload.
        const auto memberRange = [&file](const QByteArray &key) {
            // Gives the range from the opening quote of the member's name to the closing quote of
            // its value, both included. The value begins key.size() + 4 after the start, for two
            // quotes, the colon and the value's quote: 14 for "appVersion". The name is included
            // because a misspelt name makes the member missing, which decrypt tolerates.
            const qsizetype begin = file.indexOf("\"" + key + "\":\"");
            const qsizetype valueStart = begin + key.size() + 4;
            return std::pair(begin, file.indexOf('"', valueStart));
        };
        const auto [versionBegin, versionEnd] = memberRange("appVersion");
        const auto [createdBegin, createdEnd] = memberRange("createdAt");
        // indexOf gives -1 for a missing member, and the ranges would then excuse the wrong bytes.
        QVERIFY(versionBegin > 0 && createdBegin > 0);

        for (qsizetype i = 0; i < file.size(); ++i) {
            QByteArray flipped = file;
            flipped[i] = char(flipped[i] ^ mask);
            // A change in these ranges may open or fail, for example when it removes a quote, and
            // both are accepted.
            const bool informational =
                (i >= versionBegin && i <= versionEnd) || (i >= createdBegin && i <= createdEnd);
            // A backup error is the expected end for all other bytes, so its handler is empty. Any
            // other exception leaves the function and fails the test.
            try {
                const WorkspaceBackupPayload opened =
                    WorkspaceBackupCodec::decryptNow(flipped, kPassphrase);
                if (!informational)
                    QFAIL(qPrintable(QStringLiteral("byte %1 flipped still opens").arg(i)));
                QCOMPARE(opened, payload);
            } catch (const WorkspaceBackupException &) {
            }
            // inspect never fails with anything but a backup error either.
            const QString inspected = inspectOutcome(flipped);
            QVERIFY2(!inspected.startsWith(QLatin1String("foreign")), qPrintable(inspected));
        }
    }

    // --- the committed file -----------------------------------------------------------------

    void committedFilesOpen_data() {
        // Round trips cannot notice a format change that writing and reading make together. These
        // stored files can, so a failure here means that existing backups no longer open.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("memoryKiB");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("parallelism");
        QTest::newRow("system parameters")
            << QString::fromLatin1(test::kBackupFixtureFileName) << 19456 << 2 << 1;
        QTest::newRow("smallest parameters")
            << QString::fromLatin1(test::kBackupFastFixtureFileName) << 1024 << 1 << 1;
    }

    void committedFilesOpen() {
        QFETCH(QString, fileName);
        QFETCH(int, memoryKiB);
        QFETCH(int, iterations);
        QFETCH(int, parallelism);
        QFile file(test::testDataDirectory() + QLatin1Char('/') + fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const Json envelope = envelopeOf(bytes);
        // Confirms that each stored file really has the parameters its row claims, before it is
        // used as proof that they work.
        QCOMPARE(numberOf(envelope["kdf"]["memoryKiB"]), memoryKiB);
        QCOMPARE(numberOf(envelope["kdf"]["iterations"]), iterations);
        QCOMPARE(numberOf(envelope["kdf"]["parallelism"]), parallelism);

        // A codec with default parameters opens both files, since reading follows the parameters
        // in the file.
        const WorkspaceBackupCodec codec;
        QCOMPARE(codec.inspect(bytes).createdAt, test::chineseBackupPayload().createdAt);
        const WorkspaceBackupPayload payload =
            test::await(codec.decrypt(bytes, QString::fromLatin1(test::kBackupFixturePassphrase)));
        QCOMPARE(payload, test::chineseBackupPayload());
        QCOMPARE(payload.catalog.projects.first().runs().first().notes,
                 QStringLiteral("## 演示笔记\n- 第一步：提交申请\n- 第二步：审批 ✅"));
    }

    // --- asynchrony -------------------------------------------------------------------------

    void encryptAndDecryptWaitForAWorker() {
        // With every worker of the pool held, the work cannot run: the tasks stay pending while
        // this thread goes on, and finish once the workers are free.
        // The semaphores belong to the tasks as much as to this function: a released worker may
        // still be leaving acquire() after this function has returned.
        QThreadPool *pool = QThreadPool::globalInstance();
        const int workers = pool->maxThreadCount();
        const auto started = std::make_shared<QSemaphore>();
        const auto gate = std::make_shared<QSemaphore>();
        // Fills the pool with one blocking task per worker. Waiting on "started" is essential:
        // until all of them have begun, a free worker could pick up the codec's job and make the
        // checks below depend on timing.
        const auto holdPool = [&] {
            for (int i = 0; i < workers; ++i)
                pool->start([started, gate] {
                    started->release();
                    gate->acquire();
                });
            started->acquire(workers);
        };

        holdPool();
        QCoro::Task<QByteArray> encrypting = kFastCodec.encrypt(smallPayload(), kPassphrase);
        // Also shows that the call returned at all, and so did not do the work on this thread.
        QVERIFY(!encrypting.isReady());
        // Has to come before the await; with the workers still held, the task could not finish and
        // the test would hang.
        gate->release(workers);
        const QByteArray file = test::await(std::move(encrypting));

        // Each worker has used up one permit to leave its first task, so the gate is back at zero
        // and blocks the second round just as it did the first.
        holdPool();
        QCoro::Task<WorkspaceBackupPayload> decrypting = kFastCodec.decrypt(file, kPassphrase);
        QVERIFY(!decrypting.isReady());
        gate->release(workers);
        QCOMPARE(test::await(std::move(decrypting)), smallPayload());
    }

    void asyncFailuresArriveAsBackupErrors() {
        try {
            // The passphrase has 5 characters. The error must reach the awaiting thread with its
            // type and value, and must not be lost on the worker.
            test::await(kFastCodec.encrypt(smallPayload(), QStringLiteral("short")));
            QFAIL("a short passphrase was accepted");
        } catch (const WorkspaceBackupException &error) {
            QCOMPARE(error.error(), WorkspaceBackupError::invalidPasswordOrTampered);
        }
        try {
            // This passphrase is long enough, so here the failure comes from opening the file and
            // not from the length rule.
            test::await(kFastCodec.decrypt(m_file, QStringLiteral("wrong passphrase")));
            QFAIL("a wrong passphrase was accepted");
        } catch (const WorkspaceBackupException &error) {
            QCOMPARE(error.error(), WorkspaceBackupError::invalidPasswordOrTampered);
        }
    }

    // --- exports that a restore would refuse -----------------------------------------------

    void danglingRolesSurviveABackup_data() {
        QTest::addColumn<QStringList>("roles");
        QTest::newRow("a role whose account is gone") << QStringList{"reviewer", "gone"};
        QTest::newRow("a role on an account of another project")
            << QStringList{"reviewer", "buyer"};
        QTest::newRow("a role on an id that differs only in case") << QStringList{"Reviewer"};
        QTest::newRow("every role dangling") << QStringList{"gone", "buyer"};
    }

    void danglingRolesSurviveABackup() {
        // A launch leaves such roles out; the backup keeps them and opens again.
        QFETCH(QStringList, roles);
        const WorkspaceCatalogSnapshot catalog =
            crmCatalog({scenario("onboarding", "Onboarding", roles)});
        // Both purposes are tried because a team export removes more from the catalog, and it must
        // not take dangling roles along.
        for (const auto purpose :
             {WorkspaceBackupPurpose::personal, WorkspaceBackupPurpose::team}) {
            const WorkspaceBackupPayload payload =
                WorkspaceBackupPayload::create(catalog, QStringLiteral("en"), purpose);
            QCOMPARE(exportAndRestore(payload), QStringLiteral("restored"));
            // exportAndRestore compares with the payload and so would not notice roles that create
            // had already dropped. This compares with the original catalog.
            QCOMPARE(payload.catalog.projects.first().scenarios(),
                     catalog.projects.first().scenarios());
        }
    }

    void exportIsRefusedNamingTheRecord_data() {
        QTest::addColumn<CatalogEdit>("edit");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        using Envs = QList<WorkspaceEnvironment>;
        using Accs = QList<WorkspaceAccount>;
        using Scens = QList<WorkspaceScenario>;
        using Runs = QList<WorkspaceRunInstance>;
        // The English and Chinese columns are UTF-8 because of their typographic quotes and
        // Chinese characters. The locale column is the one stored in the payload, not the language
        // in which the refusal is read.
        const auto row = [](const char *name, CatalogEdit edit, const char *english,
                            const char *chinese, const char *locale = "en") {
            QTest::newRow(name) << edit << QString::fromLatin1(locale) << QString::fromUtf8(english)
                                << QString::fromUtf8(chinese);
        };
        // Appended after the valid template with the same id, so the first occurrence stands and
        // the second is the offender.
        row("demo template repeating an id", onCrm([](Envs &, Accs &, Scens &s, Runs &) {
                s.append(scenario("onboarding", "Onboarding", {"clerk"}));
            }),
            "The backup cannot be created: demo template “Onboarding” (onboarding) in project "
            "“CRM” is not valid (duplicate id).",
            "无法创建备份：项目“CRM”中的演示模板“Onboarding”（onboarding）无效（ID 重复）。");
        row("demo template without roles",
            onCrm([](Envs &, Accs &, Scens &s, Runs &) { s[0].roles.clear(); }),
            "The backup cannot be created: demo template “Onboarding” (onboarding) in project "
            "“CRM” is not valid (no roles).",
            "无法创建备份：项目“CRM”中的演示模板“Onboarding”（onboarding）无效（没有角色）。");
        row("demo template with one account in two roles",
            onCrm([](Envs &, Accs &, Scens &s, Runs &) {
                // The repeated "clerk" is not adjacent to its twin, so comparing neighbouring
                // roles would not be enough.
                s[0] = scenario("onboarding", "Onboarding", {"clerk", "reviewer", "clerk"});
            }),
            "The backup cannot be created: demo template “Onboarding” (onboarding) in project "
            "“CRM” is not valid (account used by two roles).",
            "无法创建备份：项目“CRM”中的演示模板“Onboarding”（onboarding）无效（同一账号用于多个角"
            "色）。");
        row("environment with an ftp base URL",
            onCrm([](Envs &e, Accs &, Scens &, Runs &) { e[0].baseUrl = "ftp://crm.example"; }),
            "The backup cannot be created: environment “Staging” (staging) in project “CRM” is "
            "not valid (invalid base URL).",
            "无法创建备份：项目“CRM”中的环境“Staging”（staging）无效（基础地址无效）。");
        // Changes the second account. With a blank id the text has no parentheses after the role,
        // where other rows show the id.
        row("account id of three spaces",
            onCrm([](Envs &, Accs &a, Scens &, Runs &) { a[1].id = "   "; }),
            "The backup cannot be created: account “Clerk” in project “CRM” is not valid (blank "
            "id).",
            "无法创建备份：项目“CRM”中的账号“Clerk”无效（ID 为空）。");
        row("run without an id", onCrm([](Envs &, Accs &, Scens &, Runs &r) {
                WorkspaceRunInstance run;
                run.scenarioId = "onboarding";
                run.scenarioName = "Onboarding";
                r.append(run);
            }),
            "The backup cannot be created: run “Onboarding” in project “CRM” is not valid (blank "
            "id).",
            "无法创建备份：项目“CRM”中的运行实例“Onboarding”无效（ID 为空）。");
        row(
            "project without a name",
            [](WorkspaceCatalogSnapshot &c) {
                // The reverse case: the name is blank, so the id in parentheses alone identifies
                // the project.
                c.projects[1] = WorkspaceProject("erp", "  ", "", {}, {}, {});
            },
            "The backup cannot be created: project (erp) is not valid (blank name).",
            "无法创建备份：项目（erp）无效（名称为空）。");
        row(
            "101 projects",
            [](WorkspaceCatalogSnapshot &c) {
                // 99 projects join the two already there. Their ids p0 to p98 are distinct, so the
                // count of 101 is the only rule broken.
                for (int i = 0; i < 99; ++i)
                    c.projects.append(
                        WorkspaceProject(QStringLiteral("p%1").arg(i), "P", "", {}, {}, {}));
            },
            "The backup cannot be created: the workspace is not valid (more than 100 projects).",
            "无法创建备份：工作区无效（项目超过 100 个）。");
        row("an entry path that is no web address",
            onCrm([](Envs &, Accs &a, Scens &, Runs &) { a[1].entryPath = "javascript:alert(1)"; }),
            "The backup cannot be created: account “Clerk” (clerk) in project “CRM” is not valid. "
            "An "
            "account's entry path or an environment's address is not a web address (http or "
            "https).",
            "无法创建备份：项目“CRM”中的账号“Clerk”（clerk）无效。账号的入口路径或环境地址不是网页"
            "地址（http 或 "
            "https）。");
        row(
            "interface language other than English or Chinese", [](WorkspaceCatalogSnapshot &) {},
            "The backup cannot be created: the workspace is not valid (unsupported interface "
            "language).",
            "无法创建备份：工作区无效（界面语言不受支持）。", "fr");
    }

    void exportIsRefusedNamingTheRecord() {
        QFETCH(CatalogEdit, edit);
        QFETCH(QString, locale);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        WorkspaceCatalogSnapshot catalog = crmCatalog();
        edit(catalog);
        // create accepts the faulty catalog without complaint; the refusal comes with encryption.
        // The personal purpose keeps the runs, without which the run row would have nothing to
        // refuse.
        const WorkspaceBackupPayload payload =
            WorkspaceBackupPayload::create(catalog, locale, WorkspaceBackupPurpose::personal);
        // Installed after the payload is made, with no failing draw, so the count covers the
        // export attempts alone.
        const CountedRandomSource random;
        // Gives the fault, or nothing when the call went through. Other exceptions are not caught
        // and fail the test.
        const auto refusal = [&](auto &&run) -> std::optional<WorkspaceBackupPayloadFault> {
            try {
                run();
            } catch (const WorkspaceBackupExportRefused &refused) {
                return refused.fault();
            }
            return std::nullopt;
        };
        const auto fault = refusal([&] { kFastCodec.encryptNow(payload, kPassphrase); });
        // Must come before the fault is dereferenced for its texts.
        QVERIFY(fault);
        const TranslatableText text = workspaceBackupExportRefusedText(*fault);
        QCOMPARE(text.in(AppLanguage::english()), english);
        QCOMPARE(text.in(AppLanguage(QStringLiteral("zh_CN"))), chinese);
        // Refused before anything is drawn, derived or encrypted.
        QCOMPARE(random.draws(), 0);
        // The awaited export is refused alike; to a caller that knows only the error values it is
        // invalidPayload.
        QCOMPARE(refusal([&] { test::await(kFastCodec.encrypt(payload, kPassphrase)); }), fault);
        QCOMPARE(outcome([&] { kFastCodec.encryptNow(payload, kPassphrase); }),
                 QStringLiteral("invalidPayload"));
        // The count is still zero after two more attempts, one of them awaited, so every route
        // refuses before drawing.
        QCOMPARE(random.draws(), 0);
    }

    void everyExportOpensOrIsRefusedNamingTheRecord() {
        // Generated catalogs, half of them with one rule broken: a broken rule is named by the
        // export (and refused by the restore too), and everything else opens to the same catalog.
        CatalogGenerator generator(20261217);
        // Odd rounds break a rule. The language changes with a period of three, so valid and
        // broken catalogs both occur in either language.
        for (int round = 0; round < 160; ++round) {
            const CatalogGenerator::Generated generated = generator.next(round % 2 == 1);
            for (const auto purpose :
                 {WorkspaceBackupPurpose::personal, WorkspaceBackupPurpose::team}) {
                const WorkspaceBackupPayload payload = WorkspaceBackupPayload::create(
                    generated.catalog, round % 3 ? QStringLiteral("en") : QStringLiteral("zh"),
                    purpose);
                // A team export leaves runs out, so a fault in a run goes with them and the export
                // is expected to succeed.
                const bool dropped =
                    purpose == WorkspaceBackupPurpose::team && generated.faultInRun;
                const QString expected = generated.fault && !dropped ? refusalOf(*generated.fault)
                                                                     : QStringLiteral("restored");
                const QString actual = exportAndRestore(payload);
                // The texts are compared in full, so the right rule reported for the wrong record
                // or project counts as a failure too.
                QVERIFY2(actual == expected,
                         qPrintable(QStringLiteral("round %1, %2 export: %3, expected %4")
                                        .arg(round)
                                        .arg(toName(purpose), actual, expected)));
            }
        }
    }

    void catalogsOfTheCorpusOpenOrAreRefused() {
        // Every catalog file among the test data (the seeds of the catalog fuzz target) that the
        // application loads.
        const QDir data(test::testDataDirectory());
        // Guards against an empty success: without it the test would pass when no file name
        // matches or no file can be parsed.
        int loaded = 0;
        for (const QString &name :
             data.entryList({QStringLiteral("*catalog*.json")}, QDir::Files, QDir::Name)) {
            QFile file(data.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            WorkspaceCatalogSnapshot catalog;
            try {
                // Malformed files belong among the seeds; when parsing throws, the file is skipped
                // and not counted.
                catalog = WorkspaceCatalogStore::parse(file.readAll());
            } catch (const std::exception &) {
                continue;
            }
            ++loaded;
            for (const auto purpose :
                 {WorkspaceBackupPurpose::personal, WorkspaceBackupPurpose::team}) {
                const QString result = exportAndRestore(
                    WorkspaceBackupPayload::create(catalog, QStringLiteral("zh"), purpose));
                // The colon matters: "refused, but a restore says ..." begins with the same word
                // but reports a disagreement, and it must not pass.
                QVERIFY2(result == QLatin1String("restored") ||
                             result.startsWith(QLatin1String("refused: ")),
                         qPrintable(name + QStringLiteral(": ") + result));
            }
        }
        QVERIFY(loaded > 0);
    }

    void exportFailuresArriveAsOperationFailed_data() {
        QTest::addColumn<int>("memoryKiB");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("parallelism");
        QTest::addColumn<int>("failingDraw");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing fails") << 1024 << 1 << 1 << -1 << "ok";
        // Draw 0 is the salt and draw 1 the nonce. Failing each in turn shows that neither result
        // goes unchecked.
        QTest::newRow("random source fails for the salt")
            << 1024 << 1 << 1 << 0 << "operationFailed";
        QTest::newRow("random source fails for the nonce")
            << 1024 << 1 << 1 << 1 << "operationFailed";
        // Parameters outside the bounds are accepted by the constructor, so the failure appears at
        // export time, as operationFailed and not as a complaint about the file.
        QTest::newRow("key derivation refuses 0 KiB") << 0 << 1 << 1 << -1 << "operationFailed";
        QTest::newRow("key derivation refuses no passes")
            << 1024 << 0 << 1 << -1 << "operationFailed";
        QTest::newRow("key derivation refuses no lanes")
            << 1024 << 1 << 0 << -1 << "operationFailed";
    }

    void exportFailuresArriveAsOperationFailed() {
        QFETCH(int, memoryKiB);
        QFETCH(int, iterations);
        QFETCH(int, parallelism);
        QFETCH(int, failingDraw);
        QFETCH(QString, expected);
        const WorkspaceBackupCodec codec(memoryKiB, iterations, parallelism);
        {
            // The block limits the source's lifetime to one export. The second block needs a fresh
            // object to start counting at 0 again; otherwise the awaited export would make draws 2
            // and 3 and the chosen failure would not occur.
            const CountedRandomSource random(failingDraw);
            QCOMPARE(outcome([&] { codec.encryptNow(smallPayload(), kPassphrase); }), expected);
        }
        {
            const CountedRandomSource random(failingDraw);
            QCOMPARE(outcome([&] { test::await(codec.encrypt(smallPayload(), kPassphrase)); }),
                     expected);
        }
    }

    void everyPayloadRuleHasTextsInBothLanguages() {
        QList<TranslatableText> texts;
        // Walks the enumeration by number, which relies on consecutive values with
        // invalidEntryPath as the last. A rule added after it is not covered until this bound is
        // moved.
        for (int i = 0; i <= int(WorkspaceBackupPayloadRule::invalidEntryPath); ++i)
            texts.append(workspaceBackupPayloadRuleText(WorkspaceBackupPayloadRule(i)));
        const QString fault = test::missingOrRepeatedTexts(texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void everyErrorHasTextsInBothLanguages() {
        QList<TranslatableText> texts;
        // The same assumption holds here, with operationFailed as the last error.
        for (int i = 0; i <= int(WorkspaceBackupError::operationFailed); ++i)
            texts.append(workspaceBackupErrorText(WorkspaceBackupError(i)));
        const QString fault = test::missingOrRepeatedTexts(texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // One text is compared literally, so the Chinese side is known to hold the intended
        // sentence and not just some text.
        QCOMPARE(workspaceBackupErrorText(WorkspaceBackupError::fileTooLarge)
                     .in(AppLanguage(QStringLiteral("zh_CN"))),
                 QStringLiteral("备份文件过大。"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed while awaited tasks still have
// an application object and event loop. The include after it brings in the generated meta-object
// code, which a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(WorkspaceBackupCodecTest)
#include "workspace_backup_codec_test.moc"
