// Encrypted backup benchmark: encrypts and decrypts a catalog at the payload's limits, times the
// key derivation against the reference argon2 command with the same parameters in the same run
// (goal: ours at most 1.1 times the command's time), and measures the cipher's throughput.

#include "features/workspace/data/backup/workspace_backup.h"
#include "features/workspace/data/backup/workspace_backup_file_gateway.h"
#include "features/workspace/presentation/drafts/backup_dialog_draft.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"
#include "platform/memory_arena.h"
#include "platform/platform_services.h"
#include "support/one_path_file_dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace vantrel;

namespace {

// Timed passes of the key derivation. The loop in main runs one more, 11 in all, and drops the
// first.
constexpr int kRepetitions = 10;

// Averages the two middle values when the count is even, so 1, 2, 3, 4 gives 2.5. There must be at
// least one sample, since an empty vector would be indexed before its start. The copy keeps the
// caller's order.
double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// Processor time of this thread, which, unlike the wall clock, does not count the time the
// thread waits for a processor on a loaded machine.
double threadCpuMs() {
    // This clock belongs to the calling thread, so both readings of a pair must be taken on the
    // same thread, and work done by other threads or by a child process is not in the difference.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Times a single call. The work has to be complete when it returns, which is why the lambda that
// starts the argon2 process also waits for it to finish.
double timeMs(const std::function<void()> &work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The number is appended without padding, so ids differ in length but stay distinct within a
// project: text("account-17000000000", 7) gives account-170000000007, and 42 gives
// account-1700000000042.
QString text(const char *prefix, int i, int repeat = 1) {
    return QString::fromUtf8(prefix).repeated(repeat) + QString::number(i);
}

// 100 projects with 1,000 environments, 10,000 accounts, 10,000 scenarios and 50,000 runs in
// total, with realistic text lengths (Chinese and ASCII) and run notes.
WorkspaceBackupPayload payloadAtTheLimits() {
    WorkspaceBackupPayload payload;
    payload.createdAt = WorkspaceDateTime::now();
    payload.locale = QStringLiteral("zh");
    payload.purpose = WorkspaceBackupPurpose::personal;
    payload.catalog.companyName = QStringLiteral("奥博伦德科技");
    const QString notes =
        QStringLiteral("## 演示笔记\n- 客户关注审批流程与报表导出。\n- Follow up on "
                       "single sign-on and the audit log.\n");
    // Each pass adds one project with 10 environments, 100 accounts, 100 scenarios and 500 runs.
    // Ids inside a project start again at 0, so they are unique within their project and not
    // across the catalog.
    for (int p = 0; p < kBackupMaxProjects; ++p) {
        QList<WorkspaceEnvironment> environments;
        // The kind cycles through the values 0 to 3, so it relies on EnvironmentKind having those
        // four.
        for (int i = 0; i < 10; ++i)
            environments.append({text("environment-", i), text("测试环境 ", i),
                                 EnvironmentKind(i % 4),
                                 QStringLiteral("https://demo%1.example.cn/app/").arg(i),
                                 QStringLiteral("/login")});
        QList<WorkspaceAccount> accounts;
        for (int i = 0; i < 100; ++i) {
            WorkspaceAccount account;
            account.id = text("account-17000000000", i);
            account.department = text("财务部 ", i);
            account.role = text("Finance approver ", i);
            account.displayName = text("王小明 ", i);
            // The top byte makes the colour opaque, and the rest differs for each account in the
            // catalog. The last one, p = 99 and i = 99, gets 10,000, or 0xFF002710, well within
            // the lower 24 bits.
            account.color = 0xFF000000u | ArgbColor(p * 100 + i + 1);
            account.entryPath = QStringLiteral("/workspace/finance/approvals?tab=%1").arg(i);
            account.username = text("user.name.", i);
            accounts.append(account);
        }
        QList<WorkspaceScenario> scenarios;
        for (int i = 0; i < 100; ++i) {
            WorkspaceScenario scenario;
            scenario.id = text("scenario-17000000000", i);
            scenario.name = text("采购审批流程 ", i);
            scenario.description = QStringLiteral("从申请、审批到付款的完整演示，覆盖三个角色。");
            // Three accounts seven places apart, wrapping at 100, so they are always three
            // different ones. Scenario 95 gets accounts 95, 2 and 9.
            for (int r = 0; r < 3; ++r)
                scenario.roles.append({accounts[(i + r * 7) % 100].id, true, std::nullopt});
            scenario.estimatedMinutes = 15 + i % 30;
            scenarios.append(scenario);
        }
        QList<WorkspaceRunInstance> runs;
        runs.reserve(500);
        // Runs go through the 100 scenarios five times and copy the scenario's id, name and
        // account ids, so their references point to entries of the same project.
        for (int i = 0; i < 500; ++i) {
            WorkspaceRunInstance run;
            run.id = text("instance-1700000000", i);
            run.scenarioId = scenarios[i % 100].id;
            run.scenarioName = scenarios[i % 100].name;
            run.environmentId = environments[i % 10].id;
            run.accountIds = scenarios[i % 100].accountIds();
            // Every tenth run has failed and the others are stopped. None is still running, which
            // agrees with the process id of 0 and ownedByApp being false.
            run.status = i % 10 ? RunInstanceStatus::stopped : RunInstanceStatus::failed;
            run.startedAt = WorkspaceDateTime::now();
            // The first three factors make one minute in microseconds, so durations run from 0 to
            // 39 minutes: run 45 lasts 5. The LL suffix keeps the product in 64 bits, as 39
            // minutes in microseconds exceeds 32.
            run.duration = Microseconds(1000LL * 60 * 1000 * (i % 40));
            run.processId = 0;
            run.ownedByApp = false;
            run.notes = notes;
            runs.append(run);
        }
        payload.catalog.projects.append(WorkspaceProject(
            text("project-17000000000", p), text("智慧园区演示 ", p),
            QStringLiteral("面向客户的演示"), environments, accounts, scenarios,
            environments.first().id, ProjectPasswordStoragePreference::followGlobal, runs));
    }
    return payload;
}

// From pressing the dialog's export button to the file written, as the window runs it: the
// payload made and encrypted on a worker, the save dialog, the file written on a worker.
double dialogExportMs(const WorkspaceBackupPayload &payload, const QString &passphrase) {
    // The save step goes through the file dialogs registered in PlatformServices, so main puts in
    // its one-path replacement before calling this.
    BackupDialogRequest request{payload.catalog, payload.locale, false,
                                std::make_shared<FileSelectorWorkspaceBackupFileGateway>(),
                                WorkspaceBackupCodec()};
    WorkspaceBackupDialogDraft draft(std::move(request), nullptr);
    draft.setPassphrase(passphrase);
    draft.setRepeat(passphrase);
    bool done = false;
    QObject::connect(&draft, &WorkspaceBackupDialogDraft::finishRequested, [&] { done = true; });
    // Started after the draft is built and both passphrase fields are set, so the time covers the
    // export alone.
    QElapsedTimer timer;
    timer.start();
    draft.triggerPrimary();
    // The workers report back through this thread's event loop, so it has to be kept running. The
    // loop also ends when the draft is no longer busy without having asked to finish, as after a
    // failed export.
    while (!done && draft.busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // An export that did not finish must not enter the median as a short time, so the benchmark
    // stops here.
    if (!done)
        std::abort();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// The parts build on each other. The key derived first is checked against the command and later
// used for the cipher alone, and the file from the encrypt loop is what the write timing puts on
// disk.
int main(int argc, char **argv) {
    // As the app does: the dialog path builds the backup on a worker thread.
    useOneMemoryArena();
    QCoreApplication app(argc, argv);
    const QString passphrase = QStringLiteral("correct horse battery staple");
    // Sixteen plain ASCII characters, because the same salt is handed to deriveKey as bytes and to
    // the command as a text argument.
    const QByteArray salt("0123456789abcdef");
    const int memoryKiB = WorkspaceBackupCodec::kDefaultMemoryKiB;
    const int iterations = WorkspaceBackupCodec::kDefaultIterations;
    const int parallelism = WorkspaceBackupCodec::kDefaultParallelism;

    // Key derivation: ours against the reference command, alternating so that both see the same
    // machine load.
    const QString command = QStandardPaths::findExecutable(QStringLiteral("argon2"));
    // Without the command there is nothing to measure against or to check the key with, so the run
    // ends before any timing.
    if (command.isEmpty()) {
        std::fprintf(stderr, "the argon2 command is not installed (Debian package argon2)\n");
        return 1;
    }
    // -k gives the memory in KiB, matching memoryKiB, and -l asks for a 32-byte key. -r limits the
    // output to the key in hex. It must stay the last argument, because the second loop removes
    // the last one to get the normal output.
    const QStringList arguments = {
        QString::fromLatin1(salt),   QStringLiteral("-id"),        QStringLiteral("-t"),
        QString::number(iterations), QStringLiteral("-k"),         QString::number(memoryKiB),
        QStringLiteral("-p"),        QString::number(parallelism), QStringLiteral("-l"),
        QStringLiteral("32"),        QStringLiteral("-r")};
    std::vector<double> ours, oursCpu, reference;
    QByteArray ourKey, referenceKey;
    for (int i = 0; i < kRepetitions + 1; ++i) {
        const double cpuBefore = threadCpuMs();
        const double ourMs = timeMs([&] {
            const auto key = WorkspaceBackupCodec::deriveKey(passphrase, salt, memoryKiB,
                                                             iterations, parallelism);
            ourKey = QByteArray(reinterpret_cast<const char *>(key.data()), qsizetype(key.size()));
        });
        const double ourCpuMs = threadCpuMs() - cpuBefore;
        // The passphrase goes in through standard input, and closing the channel tells the command
        // that the input is complete. Without that it would go on reading and the wait, which has
        // no time limit, would not end. Trimming removes the line break after the hex digits so
        // that the keys can be compared.
        const double referenceMs = timeMs([&] {
            QProcess process;
            process.start(command, arguments);
            process.write(passphrase.toUtf8());
            process.closeWriteChannel();
            process.waitForFinished(-1);
            referenceKey = process.readAllStandardOutput().trimmed();
        });
        if (i == 0)
            continue; // warm-up
        ours.push_back(ourMs);
        oursCpu.push_back(ourCpuMs);
        reference.push_back(referenceMs);
    }
    // The command's own measurement of its hashing (CPU time, without the process start), read
    // from its normal output, which also verifies the hash afterwards and is therefore not timed
    // from outside.
    std::vector<double> referenceInternal;
    for (int i = 0; i < kRepetitions; ++i) {
        QProcess process;
        // Leaves out the trailing -r, so the command prints its report with the time it measured.
        process.start(command, arguments.mid(0, arguments.size() - 1));
        process.write(passphrase.toUtf8());
        process.closeWriteChannel();
        process.waitForFinished(-1);
        // Looks for a line such as "0.250 seconds", takes the part before the space and turns it
        // into 250 ms. If no line ends that way, the list stays empty and the comparison is left
        // out of the output.
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            if (line.endsWith(" seconds"))
                referenceInternal.push_back(line.split(' ').first().trimmed().toDouble() * 1e3);
        }
    }
    // Both sides are lower-case hex of the last pass. Different keys would mean that the two did
    // not do the same computation, and the ratio would say nothing.
    if (ourKey.toHex() != referenceKey) {
        std::fprintf(stderr, "the keys differ: %s against %s\n", ourKey.toHex().constData(),
                     referenceKey.constData());
        return 1;
    }
    const double ourMedian = medianMs(ours);
    const double referenceMedian = medianMs(reference);
    const double ratio = ourMedian / referenceMedian;

    // The payload at the limits, encrypted and decrypted with the system's parameters.
    const WorkspaceBackupPayload payload = payloadAtTheLimits();
    validatePayload(payload);
    // The JSON text that the cipher alone is timed on further down. Its size is also the basis of
    // the throughput figures.
    const std::string plain = payload.toJson().dump();
    const WorkspaceBackupCodec codec;
    QByteArray file;
    std::vector<double> encryptMs, decryptMs;
    // Each pass decrypts the file it has just encrypted. Both calls derive the key from the
    // passphrase again, so both medians contain the cost of one derivation.
    for (int i = 0; i < 3; ++i) {
        encryptMs.push_back(timeMs([&] { file = codec.encryptNow(payload, passphrase); }));
        decryptMs.push_back(timeMs([&] {
            const WorkspaceBackupPayload opened =
                WorkspaceBackupCodec::decryptNow(file, passphrase);
            // A cheap check that decrypting returned the catalog. It is inside the timed call but
            // compares just two counts.
            if (opened.catalog.projects.size() != payload.catalog.projects.size())
                std::abort();
        }));
    }

    // The same export through the dialog, beside the codec alone in the same run.
    QTemporaryDir folder;
    // Has to come before the first dialogExportMs call. The passes share one path, so the second
    // and third replace a file that already exists.
    PlatformServices::setFileDialogs(
        std::make_shared<test::OnePathFileDialogs>(folder.filePath(QStringLiteral("bench.vntrel"))));
    std::vector<double> dialogMs;
    for (int i = 0; i < 3; ++i)
        dialogMs.push_back(dialogExportMs(payload, passphrase));
    // What the dialog does beyond the codec: the payload made from the catalog (secrets taken
    // out), and the file written, synced and renamed.
    std::vector<double> createMs, writeMs;
    for (int i = 0; i < 3; ++i) {
        createMs.push_back(timeMs([&] {
            const WorkspaceBackupPayload made = WorkspaceBackupPayload::create(
                payload.catalog, payload.locale, WorkspaceBackupPurpose::personal);
            if (made.catalog.projects.size() != payload.catalog.projects.size())
                std::abort();
        }));
        // Writes the finished backup bytes from the encrypt loop, despite the target's name, so
        // the amount written is that of a real export.
        writeMs.push_back(timeMs(
            [&] { writeFileAtomically(folder.filePath(QStringLiteral("plain.vntrel")), file); }));
    }

    // The cipher alone over the same plaintext.
    const backup_crypto::SecureBytes key(ourKey.constData(), std::size_t(ourKey.size()));
    // Twelve bytes is the usual nonce length for GCM. The value is constant so that the passes do
    // equal work. Real messages must not share a nonce under one key; here the same text is sealed
    // each time and the result stays in memory.
    const QByteArray nonce(12, '\x07');
    const QByteArray aad = WorkspaceBackupCodec::associatedData(memoryKiB, iterations, parallelism);
    // The views own nothing, so nonce and aad must live until the loop below is done. Opening
    // needs the same nonce and associated data as sealing, or the tag does not match.
    const std::string_view nonceView(nonce.constData(), std::size_t(nonce.size()));
    const std::string_view aadView(aad.constData(), std::size_t(aad.size()));
    std::vector<double> sealMs, openMs;
    backup_crypto::GcmSealed sealed;
    for (int i = 0; i < 5; ++i) {
        sealMs.push_back(
            timeMs([&] { sealed = backup_crypto::aes256GcmSeal(key, nonceView, aadView, plain); }));
        // Opens what this pass has just sealed. An empty result means the tag did not match, and
        // timing a rejected open would be meaningless, so the run stops.
        openMs.push_back(timeMs([&] {
            const auto opened = backup_crypto::aes256GcmOpen(
                key, nonceView, aadView,
                std::string_view(sealed.cipherText.constData(),
                                 std::size_t(sealed.cipherText.size())),
                std::string_view(sealed.tag.constData(), std::size_t(sealed.tag.size())));
            if (!opened)
                std::abort();
        }));
    }
    const double megabytes = double(plain.size()) / 1e6;

    std::printf("backup benchmark\n");
    std::printf("key derivation, Argon2id %d KiB, %d passes, %d lane, median of %d:\n", memoryKiB,
                iterations, parallelism, kRepetitions);
    // The command's time includes starting a process, which ours does not have. A median of 105 ms
    // against 100 ms is a ratio of 1.05 and counts as met.
    std::printf("  ours %.1f ms, argon2 command %.1f ms (process start included), ratio %.2f "
                "(goal <= 1.10: %s)\n",
                ourMedian, referenceMedian, ratio, ratio <= 1.1 ? "met" : "missed");
    // medianMs needs at least one value, so this part is skipped when no time was found in the
    // command's output.
    if (!referenceInternal.empty()) {
        const double internal = medianMs(referenceInternal);
        const double ourCpu = medianMs(oursCpu);
        std::printf(
            "  processor time: ours %.1f ms, the command's own figure %.1f ms, ratio %.2f\n",
            ourCpu, internal, ourCpu / internal);
    }
    // The other counts come from the payload's preview, but the 50,000 runs are written into the
    // text and must be changed by hand if payloadAtTheLimits changes.
    std::printf(
        "catalog at the payload limits: %lld projects, %lld environments, %lld accounts, "
        "%lld scenarios, 50000 runs\n",
        qlonglong(payload.preview().projectCount), qlonglong(payload.preview().environmentCount),
        qlonglong(payload.preview().accountCount), qlonglong(payload.preview().scenarioCount));
    std::printf("  plaintext %.1f MB, backup file %.1f MB (limit 67.1 MB)\n", megabytes,
                double(file.size()) / 1e6);
    std::printf("  encrypt (serialise, derive, seal, encode) median of 3: %.0f ms\n",
                medianMs(encryptMs));
    std::printf("  decrypt (decode, derive, open, parse, validate) median of 3: %.0f ms\n",
                medianMs(decryptMs));
    std::printf("  dialog path (press export to file written) median of 3: %.0f ms, %.2f times "
                "the codec's encrypt\n",
                medianMs(dialogMs), medianMs(dialogMs) / medianMs(encryptMs));
    std::printf("    of which beyond the codec: payload made from the catalog %.0f ms, file written "
                "and synced %.0f ms\n",
                medianMs(createMs), medianMs(writeMs));
    // Megabytes divided by seconds, so 60 MB sealed in 50 ms prints 1200 MB/s.
    std::printf("AES-256-GCM over the plaintext, median of 5: seal %.0f MB/s, open %.0f MB/s\n",
                megabytes / (medianMs(sealMs) / 1e3), megabytes / (medianMs(openMs) / 1e3));
    // Reached whether the goal was met or missed. A failing status is kept for a missing command
    // or differing keys.
    return 0;
}
