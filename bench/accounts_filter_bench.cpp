// Times the account list's search as it is typed: 10,000 accounts, 50 queries fed one prefix
// per keystroke. For each keystroke, the time from setQuery to the model updated, against a
// bare loop of containsQuery over the same accounts' display texts (built ahead of timing) in
// the same run. Goal: the model's median at most twice the baseline's, with the model's median
// in milliseconds beside it (a frame is 16 ms).
//
// Then the same keystrokes on the real accounts page: the application in a 1360×840 window with
// the 10,000 accounts, the query set as the search field sets it, until the next frame is
// swapped (the table relaid and drawn). Goal: the page's median at most twice the model's from
// the first part. Drawing any frame at all has a fixed cost that has nothing to do with the page
// (with the software renderer here about twenty times the model's keystroke), so the page's own
// work is also given net of the median frame with nothing changed, timed in the same window; the
// goal is read on that figure. The window uses the offscreen platform unless QT_QPA_PLATFORM
// says otherwise.
//   bench_accounts_filter [rounds] [page rounds]
#include "app/application.h"
#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "features/workspace/data/storage/workspace_data_directory.h"
#include "features/workspace/presentation/models/account_list_model.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "kit/l10n/app_localizations.h"
#include "kit/theme/app_theme.h"
#include "platform/platform_services.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstdio>

using namespace vantrel;

namespace {

// Counts the samples too: makeAccounts puts the six of kSamples first and generates the other
// 9,994.
constexpr int kAccounts = 10000;

// The generator draws by list size, so adding or removing an entry in any list it picks from
// changes the accounts generated from then on, and with them the figures. Compare runs only with
// the same lists.
const QStringList kDepartments = {
    QStringLiteral("会员中心"),     QStringLiteral("Member Services"), QStringLiteral("财务部"),
    QStringLiteral("Finance"),      QStringLiteral("客户服务部"),      QStringLiteral("Operations"),
    QStringLiteral("审批中心"),     QStringLiteral("Human Resources"), QStringLiteral("信息技术部"),
    QStringLiteral("Procurement"),  QStringLiteral("法务合规部"),      QStringLiteral("Sales East"),
    QStringLiteral("市场营销中心"), QStringLiteral("Logistics"),
};
const QStringList kRoles = {
    QStringLiteral("Reviewer"),        QStringLiteral("部门主管"),
    QStringLiteral("Clerk"),           QStringLiteral("系统管理员"),
    QStringLiteral("Account Manager"), QStringLiteral("结算专员"),
    QStringLiteral("Approver"),        QStringLiteral("客服专员"),
    QStringLiteral("Auditor"),         QStringLiteral("预订专员"),
    QStringLiteral("Team Lead"),       QStringLiteral("财务总监"),
    QStringLiteral("Support Agent"),   QStringLiteral("采购经理"),
    QStringLiteral("Data Analyst"),    QStringLiteral("值班经理"),
};
const QStringList kChineseSurnames = {
    QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("赵"),
    QStringLiteral("陈"), QStringLiteral("刘"), QStringLiteral("杨"), QStringLiteral("黄")};
// Parallel to kChineseSurnames: the same index must mean the same surname in both, since
// makeAccounts draws one index and uses it for the name and the username.
const QStringList kChineseSurnamesLatin = {QStringLiteral("zhang"), QStringLiteral("wang"),
                                           QStringLiteral("li"),    QStringLiteral("zhao"),
                                           QStringLiteral("chen"),  QStringLiteral("liu"),
                                           QStringLiteral("yang"),  QStringLiteral("huang")};
const QStringList kChineseGiven = {
    QStringLiteral("伟"),   QStringLiteral("芳"),  QStringLiteral("娜"), QStringLiteral("敏"),
    QStringLiteral("静"),   QStringLiteral("强"),  QStringLiteral("磊"), QStringLiteral("洋"),
    QStringLiteral("秀英"), QStringLiteral("建华")};
// Parallel to kChineseGiven in the same way; an entry added to one list needs its partner at the
// same place in the other.
const QStringList kChineseGivenLatin = {QStringLiteral("wei"),     QStringLiteral("fang"),
                                        QStringLiteral("na"),      QStringLiteral("min"),
                                        QStringLiteral("jing"),    QStringLiteral("qiang"),
                                        QStringLiteral("lei"),     QStringLiteral("yang"),
                                        QStringLiteral("xiuying"), QStringLiteral("jianhua")};
const QStringList kGivenNames = {
    QStringLiteral("Ann"),   QStringLiteral("Marco"),  QStringLiteral("Sofia"),
    QStringLiteral("James"), QStringLiteral("Priya"),  QStringLiteral("Lukas"),
    QStringLiteral("Emma"),  QStringLiteral("Omar"),   QStringLiteral("Chloé"),
    QStringLiteral("Mateo"), QStringLiteral("Hannah"), QStringLiteral("Kenji")};
const QStringList kFamilyNames = {
    QStringLiteral("Lee"),     QStringLiteral("Rossi"),   QStringLiteral("García"),
    QStringLiteral("Smith"),   QStringLiteral("Patel"),   QStringLiteral("Müller"),
    QStringLiteral("Johnson"), QStringLiteral("Haddad"),  QStringLiteral("Dubois"),
    QStringLiteral("Silva"),   QStringLiteral("Schmidt"), QStringLiteral("Tanaka")};
const QStringList kEntryPaths = {
    QStringLiteral("/workbench"),
    QStringLiteral("/workbench/tasks?view=mine"),
    QStringLiteral("/approvals/pending"),
    QStringLiteral("/finance/invoices?status=open"),
    QStringLiteral("/members/onboarding"),
    QStringLiteral("/bookings/calendar"),
    QStringLiteral("/admin/users"),
    QStringLiteral("/reports/monthly"),
    QStringLiteral("/support/tickets?queue=vip"),
    QStringLiteral("/procurement/orders"),
};

// The sample accounts keep their stored Chinese texts, so the translated path is timed too.
const struct {
    const char *id, *department, *role, *name, *username;
} kSamples[] = {
    {"member-auditor", "会员中心", "入会审核员", "李娜", "auditor"},
    {"member-director", "会员中心", "会员中心总监", "周杰", "director"},
    {"butler", "会员服务中心", "白班管家", "王强", "butler"},
    {"booking", "会员服务中心", "预订专员", "陈静", "booking"},
    {"settlement", "会员服务中心", "结算财务", "刘洋", "settlement"},
    {"super-admin", "系统", "系统管理员", "赵敏", "admin"},
};

// Builds the same accounts in the same order on each run: the samples first, then generated ones
// until kAccounts is reached. The order of the random draws is part of the result, so moving one
// changes the accounts after it.
QList<WorkspaceAccount> makeAccounts() {
    // The fixed seed keeps the data equal from run to run, so a change in the figures does not
    // come from different accounts.
    QRandomGenerator random(20240506);
    const auto pick = [&random](const QStringList &list) {
        // bounded(n) gives 0 to n - 1, so each entry can be drawn and the index stays in range;
        // the list must not be empty.
        return list[int(random.bounded(quint32(list.size())))];
    };
    QList<WorkspaceAccount> accounts;
    accounts.reserve(kAccounts);
    for (const auto &sample : kSamples) {
        WorkspaceAccount account;
        account.id = QString::fromUtf8(sample.id);
        account.department = QString::fromUtf8(sample.department);
        account.role = QString::fromUtf8(sample.role);
        account.displayName = QString::fromUtf8(sample.name);
        account.username = QString::fromUtf8(sample.username);
        account.entryPath = QStringLiteral("/workbench");
        accounts.append(account);
    }
    // Continues from the number of samples, so i runs from 6 to 9999 and is both the account's
    // position and the part that makes its id unique.
    for (int i = int(accounts.size()); i < kAccounts; ++i) {
        WorkspaceAccount account;
        // The LL suffix makes the sum 64-bit, as the value does not fit a 32-bit int. The first
        // generated id is account-1700000000006.
        account.id = QStringLiteral("account-%1").arg(1700000000000LL + i);
        account.department = pick(kDepartments);
        account.role = pick(kRoles);
        // Draws 0 or 1, so about half of the accounts get a Chinese name and the others a Latin
        // one.
        if (random.bounded(2)) {
            // The indexes are drawn here instead of through pick because each is used twice. With
            // surname 1 and given 1 at i = 42, the name is 王芳 and the username wang.fang42, which
            // the query "wang.fang" is there to find.
            const int surname = int(random.bounded(quint32(kChineseSurnames.size())));
            const int given = int(random.bounded(quint32(kChineseGiven.size())));
            account.displayName = kChineseSurnames[surname] + kChineseGiven[given];
            // The first arg call fills %1 and %2 together and the second fills %3, so text from
            // the names is not searched for place markers.
            account.username = QStringLiteral("%1.%2%3")
                                   .arg(kChineseSurnamesLatin[surname], kChineseGivenLatin[given])
                                   .arg(i);
        } else {
            const QString given = pick(kGivenNames), family = pick(kFamilyNames);
            account.displayName = given + QLatin1Char(' ') + family;
            account.username = QStringLiteral("%1.%2%3@example.com")
                                   .arg(given.toLower(), family.toLower())
                                   .arg(i % 100);
        }
        account.entryPath = pick(kEntryPaths);
        account.secretRef = QStringLiteral("vantrel.bench.%1").arg(account.id);
        account.credentialConfigured = true;
        // Cycles through the first twelve colours (i = 12 takes entry 0 again), so kAccountPalette
        // must have at least twelve entries.
        account.color = kAccountPalette[i % 12];
        accounts.append(account);
    }
    return accounts;
}

// Both parts of the benchmark feed these one UTF-16 unit at a time, so "finance" gives seven
// keystrokes and 张伟 two, and long queries weigh more in the medians. A character outside the basic
// plane would be cut in half by a prefix; none is used here. "day concierge" and "settlement
// finance" occur in no stored text above, only the samples' Chinese roles come near them.
const QStringList kQueries = {
    QStringLiteral("finance"),
    QStringLiteral("张伟"),
    QStringLiteral("reviewer"),
    QStringLiteral("marco rossi"),
    QStringLiteral("审批"),
    QStringLiteral("/workbench"),
    QStringLiteral("admin"),
    QStringLiteral("客户服务部"),
    QStringLiteral("operations"),
    QStringLiteral("wang.fang"),
    QStringLiteral("系统管理员"),
    QStringLiteral("account manager"),
    QStringLiteral("priya"),
    QStringLiteral("/finance/invoices"),
    QStringLiteral("结算"),
    QStringLiteral("team lead"),
    QStringLiteral("会员中心"),
    QStringLiteral("zhao.min"),
    QStringLiteral("Müller"),
    QStringLiteral("support agent"),
    QStringLiteral("approver"),
    QStringLiteral("李娜"),
    QStringLiteral("procurement"),
    QStringLiteral("/admin/users"),
    QStringLiteral("member"),
    QStringLiteral("chloé"),
    QStringLiteral("财务总监"),
    QStringLiteral("data analyst"),
    QStringLiteral("example.com"),
    QStringLiteral("human resources"),
    QStringLiteral("sales east"),
    QStringLiteral("客服"),
    QStringLiteral("booking"),
    QStringLiteral("liu.yang"),
    QStringLiteral("/reports"),
    QStringLiteral("onboarding"),
    QStringLiteral("Kenji Tanaka"),
    QStringLiteral("值班经理"),
    QStringLiteral("logistics"),
    QStringLiteral("auditor"),
    QStringLiteral("queue=vip"),
    QStringLiteral("day concierge"),
    QStringLiteral("陈静"),
    QStringLiteral("clerk"),
    QStringLiteral("法务"),
    QStringLiteral("emma johnson"),
    QStringLiteral("信息技术"),
    QStringLiteral("hannah"),
    QStringLiteral("bookings/calendar"),
    QStringLiteral("settlement finance"),
};

// Takes the list by value, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

// Runs the event loop until the condition holds or the time-out passes.
bool spinUntil(const std::function<bool()> &condition, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // running any event. The time-out is looked at only between passes, so a slow event handler
    // can overrun it.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Does not wait for new events: it returns once none are pending or after about 5 ms, so
        // the loop polls and keeps a core busy while it waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// All times are in milliseconds. Each entry of firstKeys is also in keystrokes. ok turns true only
// at the end of timePage, so after an early return the lists may be partly filled and must not be
// read as results.
struct PageTimes {
    QList<double> keystrokes;
    QList<double> firstKeys;
    QList<double> idleFrames;
    bool ok = false;
};

// The keystrokes on the real page, each from setQuery to the next frame swapped.
PageTimes timePage(const QList<WorkspaceAccount> &accounts, int rounds) {
    PageTimes times;
    // Declared before the view, so it is destroyed after it: the directory outlives the window
    // that was started on it.
    QTemporaryDir data;
    // The provider, the directory and the catalog file all have to be in place before
    // startApplication, so that the application finds the 10,000 accounts in the temporary
    // directory when it loads.
    PlatformServices::setApplicationSupportDirectoryProvider([&data] { return data.path(); });
    QDir(data.path()).mkpath(QString::fromLatin1(kDataDirectoryName));
    WorkspaceCatalogSnapshot catalog;
    catalog.defaultPasswordStorage = PasswordStorageMode::local;
    const WorkspaceEnvironment environment{QStringLiteral("demo"), QStringLiteral("Demo"),
                                           EnvironmentKind::demo,
                                           QStringLiteral("https://demo.example"),
                                           QStringLiteral("/login")};
    catalog.projects.append(WorkspaceProject(QStringLiteral("bench"), QStringLiteral("Bench"),
                                             QString(), {environment}, accounts, {},
                                             environment.id));
    WorkspaceCatalogStore::writeSnapshot(data.path() + QLatin1Char('/') +
                                             QLatin1String(kDataDirectoryName) +
                                             QLatin1Char('/') + QLatin1String(kCatalogFileName),
                                         catalog);

    QQuickView view;
    view.resize(1360, 840);
    Theme::forEngine(view.engine())->setMotion(0);
    const ApplicationRoot root = startApplication(&view);
    // Written by the frameSwapped handler, which runs on the render thread when Qt uses its
    // threaded render loop, and read by the main thread, hence atomic. Starting at -1 keeps it
    // below any time read from the clock, so no wait can end before a first swap.
    std::atomic<qint64> swappedAt{-1};
    // Started once and not restarted: the starts of keystrokes and the swaps are read from this
    // one clock, so they can be subtracted.
    QElapsedTimer clock;
    clock.start();
    // The direct connection takes the time at the swap itself. An automatic one would be queued
    // when the signal comes from the render thread, and the time would then include the wait for
    // the main thread.
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&] { swappedAt.store(clock.nsecsElapsed()); }, Qt::DirectConnection);
    view.show();
    WorkspaceScreenState *state = root.screenState;
    // A null state never satisfies the condition, so it ends in the time-out and a result with ok
    // false, as a catalog that does not load does.
    if (!spinUntil([&] { return state && state->loaded(); }))
        return times;
    state->selectSectionByIndex(int(WorkspaceSection::accounts));
    // Waits for a swap recorded later than `after`. The explicit update() matters when nothing
    // changed: an idle window draws no frame by itself, and the wait would run into the time-out.
    const auto nextFrame = [&](qint64 after) {
        view.update();
        return spinUntil([&] { return swappedAt.load() > after; });
    };
    // Two frames pass after the change of section, the second requested only once the first was
    // swapped, so that showing the page for the first time stays out of the idle figures.
    if (!nextFrame(clock.nsecsElapsed()) || !nextFrame(clock.nsecsElapsed()))
        return times;

    // What a frame costs when nothing changed, for reading the figures.
    for (int i = 0; i < 60; ++i) {
        // Goes through nextFrame exactly as a keystroke does, so the cost of requesting and
        // awaiting a frame is in both figures and cancels when main subtracts them.
        const qint64 start = clock.nsecsElapsed();
        if (!nextFrame(start))
            return times;
        times.idleFrames.append(double(swappedAt.load() - start) / 1e6);
    }
    for (int round = 0; round < rounds; ++round) {
        for (const QString &query : kQueries) {
            // Clearing gets a frame of its own before the clock is read again; otherwise the
            // return to the full list would be charged to the query's first keystroke.
            state->setQuery(QString());
            if (!nextFrame(clock.nsecsElapsed()))
                return times;
            for (qsizetype length = 1; length <= query.size(); ++length) {
                // The field's edit passes the whole text; the frame after it shows the rows.
                const qint64 start = clock.nsecsElapsed();
                // The start is read before this call, so work done inside setQuery counts as well
                // as the drawing after it.
                state->setQuery(query.left(length));
                if (!nextFrame(start))
                    return times;
                // Uses the time stored at the swap, not the present time, so the delay until
                // spinUntil notices it is left out.
                const double elapsed = double(swappedAt.load() - start) / 1e6;
                // With several rounds the first is driven in full but not recorded, so the default
                // of two leaves one that counts. A single round is kept, or there would be nothing
                // to take a median of.
                if (round == 0 && rounds > 1)
                    continue;
                times.keystrokes.append(elapsed);
                if (length == 1)
                    times.firstKeys.append(elapsed);
            }
        }
    }
    // The provider set above refers to `data`, which ends with this function, so an empty one
    // replaces it here.
    PlatformServices::setApplicationSupportDirectoryProvider({});
    times.ok = true;
    return times;
}

} // namespace

int main(int argc, char **argv) {
    // Has to come before QGuiApplication is constructed, which is when Qt picks its platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // atoi gives 0 for text that is not a number, so "abc", "0" and "-4" all mean one round; the
    // default applies only when the argument is absent.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int pageRounds = argc > 2 ? std::max(1, atoi(argv[2])) : 2;
    const AppLocalizations *l10n = &AppLocalizations::of(AppLanguage::english());
    const QList<WorkspaceAccount> accounts = makeAccounts();

    // The baseline's fields: the display texts the model searches, in the same order.
    QList<QStringList> fields;
    fields.reserve(accounts.size());
    for (const WorkspaceAccount &account : accounts)
        fields.append({accountRole(*l10n, account), account.displayName,
                       accountDepartment(*l10n, account), account.username, account.entryPath});

    AccountListModel model;
    // Must be the language of l10n above: the baseline's roles and departments are translated with
    // that, and other texts in the model would show up as mismatches and end the run.
    model.setLanguage(AppLanguage::english());
    model.setAccounts(accounts);

    QList<double> modelTimes, baselineTimes, firstKeyModelTimes, firstKeyBaselineTimes;
    qint64 mismatches = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const QString &query : kQueries) {
            // The field is cleared before each query; clearing is not a keystroke of it.
            model.setQuery(QString());
            for (qsizetype length = 1; length <= query.size(); ++length) {
                // Cut before the timer starts, so neither side pays for making the prefix.
                const QString prefix = query.left(length);
                QElapsedTimer timer;
                timer.start();
                // The model gets the prefixes in growing order, each on top of the state the
                // previous one left, while the baseline goes through all the accounts afresh each
                // time.
                model.setQuery(prefix);
                const double modelTime = double(timer.nsecsElapsed()) / 1e6;

                timer.restart();
                int matching = 0;
                for (const QStringList &accountFields : fields)
                    matching += containsQuery(prefix, accountFields);
                const double baselineTime = double(timer.nsecsElapsed()) / 1e6;

                // Runs outside both timings and before the warm-up round is skipped, so that round
                // is checked too. It compares the number of matches, not which accounts matched.
                // Using `matching` here also keeps the compiler from dropping the baseline loop.
                if (matching != model.count())
                    ++mismatches;
                if (round == 0 && rounds > 1)
                    continue; // the first round warms caches and the allocator
                modelTimes.append(modelTime);
                baselineTimes.append(baselineTime);
                if (length == 1) {
                    firstKeyModelTimes.append(modelTime);
                    firstKeyBaselineTimes.append(baselineTime);
                }
            }
        }
    }
    // Stops before any figure is printed: a speed ratio means nothing if the two sides find
    // different numbers of accounts.
    if (mismatches != 0) {
        std::fprintf(stderr, "the model and the baseline disagree on %lld keystrokes\n",
                     mismatches);
        return 1;
    }

    // The ratios printed below are quotients of two medians, not medians of the ratios of single
    // keystrokes.
    const double modelMedian = median(modelTimes), baselineMedian = median(baselineTimes);
    const double firstModel = median(firstKeyModelTimes);
    const double firstBaseline = median(firstKeyBaselineTimes);
    std::printf("accounts filter: %d accounts, %lld queries, %lld timed keystrokes (%d rounds, "
                "the first one untimed when there are several)\n",
                kAccounts, qint64(kQueries.size()), qint64(modelTimes.size()), rounds);
    std::printf("first keystroke of a query: model %.3f ms, containsQuery loop %.3f ms, ratio "
                "%.2f\n",
                firstModel, firstBaseline, firstModel / firstBaseline);
    std::printf("every keystroke: model %.3f ms, containsQuery loop %.3f ms, ratio %.2f "
                "(goal: ratio at most 2; model median %.3f ms against a 16 ms frame)\n",
                modelMedian, baselineMedian, modelMedian / baselineMedian, modelMedian);

    // Runs after the model's figures are printed, so they are still reported if the page fails to
    // draw.
    const PageTimes page = timePage(accounts, pageRounds);
    if (!page.ok) {
        std::fprintf(stderr, "the accounts page never showed a frame\n");
        return 1;
    }
    const double pageMedian = median(page.keystrokes);
    // Compared with firstModel, not with modelMedian, so that first keystrokes are set against
    // first keystrokes.
    const double firstPage = median(page.firstKeys);
    std::printf("accounts page, keystroke to frame swapped (%lld timed keystrokes, %s): first "
                "keystroke %.3f ms (ratio to the model %.2f); every keystroke %.3f ms, ratio to "
                "the model %.2f (goal: at most 2)\n",
                qint64(page.keystrokes.size()), qPrintable(QGuiApplication::platformName()),
                firstPage, firstPage / firstModel, pageMedian, pageMedian / modelMedian);
    const double idleFrame = median(page.idleFrames);
    std::printf("a frame of the page with nothing changed: %.3f ms\n", idleFrame);
    // For example, a page median of 23 ms with an idle frame of 20 ms leaves 3 ms, which against a
    // model median of 2 ms is a ratio of 1.5. Noise can put the idle frame above the page's
    // median; the difference is then held at 0 instead of going negative.
    const double pageWork = std::max(0.0, pageMedian - idleFrame);
    const double firstPageWork = std::max(0.0, firstPage - idleFrame);
    std::printf("the page's own work, net of that frame: first keystroke %.3f ms (ratio to the "
                "model %.2f); every keystroke %.3f ms, ratio to the model %.2f (goal: at most 2)\n",
                firstPageWork, firstPageWork / firstModel, pageWork, pageWork / modelMedian);
    // The goals are printed but do not affect the exit code: 1 means only that the two sides
    // disagreed or that the page part did not finish.
    return 0;
}
