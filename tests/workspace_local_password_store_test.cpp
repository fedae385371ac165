/*
 * Exercises a password store that keeps its members as one JSON object in a single file. Each case
 * starts in a fresh temporary support directory, builds store values over it, starts reads, writes
 * and removals as coroutine tasks, waits for them with test::await, and then checks the results,
 * the raw bytes or the permission bits on disk. Damaged content is planted directly in the file,
 * so the cases show which text is recovered and which is refused with its bytes left as they were.
 * The static functions readAll and firstJsonObject are also called directly, without a store
 * value.
 */
#include "features/workspace/data/storage/workspace_local_password_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <vector>

using namespace vantrel;

using Members = WorkspaceLocalPasswords;
// Members is the type of a data column in recoversTheFirstObject_data, and QTest keeps column
// values as meta types. The macro specialises a Qt template, so it has to stand at global scope,
// ahead of the anonymous namespace.
Q_DECLARE_METATYPE(Members)

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. Cases about
// absence therefore ask QFileInfo::exists instead of comparing bytes.
QByteArray readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Throws instead of using QVERIFY, because QVERIFY would only return from this helper and let the
// caller go on with a wrong fixture. A short write counts as a failure too.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a fixture file");
}

// The mask drops the file type and the set-id bits: a regular file with mode 0100600 gives 0600.
// The failure value -1 can never equal a masked mode, so a missing file fails the comparison.
int permissionBits(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 0777);
}

// Pairs are appended in the order given and duplicates are not merged, so a comparison with the
// result checks the order of members as well as their values. The texts are decoded as UTF-8
// because some rows hold non-ASCII passwords.
Members members(std::initializer_list<std::pair<const char *, const char *>> pairs) {
    Members result;
    for (const auto &[key, value] : pairs)
        result.emplace_back(QString::fromUtf8(key), QString::fromUtf8(value));
    return result;
}

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

} // namespace

class WorkspaceLocalPasswordStoreTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> m_support;

    // The path is copied into the callback, so a store value does not refer back to m_support.
    // Each call gives a new store value over the same directory.
    WorkspaceLocalPasswordStore store() const {
        return WorkspaceLocalPasswordStore([path = m_support->path()] { return path; });
    }
    // Must name the same place that the store derives from its support directory. The subdirectory
    // does not exist after init(); a store write or putFile() makes it.
    QString filePath() const {
        return m_support->path() + QStringLiteral("/Vantrel/workspace-local-passwords.json");
    }
    // Creates the directory first because QFile does not. A failing QVERIFY leaves only this
    // helper; the test function itself runs on, already marked as failed.
    void putFile(const QByteArray &bytes) const {
        QVERIFY(QDir().mkpath(QFileInfo(filePath()).absolutePath()));
        writeBytes(filePath(), bytes);
    }

private slots:
    // QtTest calls this before every test function and again before every data row. Emplacing
    // destroys the previous QTemporaryDir, which deletes its directory, so no row sees the file of
    // another.
    void init() {
        m_support.emplace();
        QVERIFY(m_support->isValid());
    }

    void firstWriteCreatesTheDirectoryAndTheFile() {
        auto passwords = store();
        test::await(passwords.write(QStringLiteral("vantrel/p/a"), QStringLiteral("密码 \"1\"")));
        // Two-space layout, non-ASCII as itself, no newline after the closing brace.
        QCOMPARE(readBytes(filePath()), QByteArray("{\n  \"vantrel/p/a\": \"密码 \\\"1\\\"\"\n}"));
        // Once the write has completed, no file may be left behind under the .tmp name next to the
        // real one.
        QVERIFY(!QFileInfo::exists(filePath() + QStringLiteral(".tmp")));
        QCOMPARE(test::await(passwords.read(QStringLiteral("vantrel/p/a"))),
                 std::optional(QStringLiteral("密码 \"1\"")));
    }

    void membersKeepTheOrderOfFirstInsertion() {
        auto passwords = store();
        test::await(passwords.write(QStringLiteral("A"), QStringLiteral("a-1")));
        test::await(passwords.write(QStringLiteral("B"), QStringLiteral("b-1")));
        // Writing an existing member replaces its value in place: A stays ahead of B although it
        // was written last.
        test::await(passwords.write(QStringLiteral("A"), QStringLiteral("a-2")));
        QCOMPARE(readBytes(filePath()), QByteArray("{\n  \"A\": \"a-2\",\n  \"B\": \"b-1\"\n}"));
        // Removing a member also gives up its position, so the next write of A appends it and the
        // order becomes B, A.
        test::await(passwords.remove(QStringLiteral("A")));
        test::await(passwords.write(QStringLiteral("A"), QStringLiteral("a-3")));
        QCOMPARE(WorkspaceLocalPasswordStore::readAll(filePath()),
                 members({{"B", "b-1"}, {"A", "a-3"}}));
        test::await(passwords.remove(QStringLiteral("A")));
        test::await(passwords.remove(QStringLiteral("B")));
        // The file stays, as an empty object.
        QCOMPARE(readBytes(filePath()), QByteArray("{}"));
    }

    // The expected bytes also pin the separators: with C removed, the line of B must lose its
    // comma, since B is now the last member.
    void removeKeepsTheOtherMembersInOrder_data() {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("first of three")
            << "A" << QByteArray("{\n  \"B\": \"b\",\n  \"C\": \"c\"\n}");
        QTest::newRow("middle of three")
            << "B" << QByteArray("{\n  \"A\": \"a\",\n  \"C\": \"c\"\n}");
        QTest::newRow("last of three")
            << "C" << QByteArray("{\n  \"A\": \"a\",\n  \"B\": \"b\"\n}");
    }
    void removeKeepsTheOtherMembersInOrder() {
        QFETCH(QString, removed);
        QFETCH(QByteArray, expected);
        auto passwords = store();
        test::await(passwords.write(QStringLiteral("A"), QStringLiteral("a")));
        test::await(passwords.write(QStringLiteral("B"), QStringLiteral("b")));
        test::await(passwords.write(QStringLiteral("C"), QStringLiteral("c")));
        test::await(passwords.remove(removed));
        QCOMPARE(readBytes(filePath()), expected);
    }

    void readOfMissingFileOrMemberGivesNone() {
        auto passwords = store();
        QCOMPARE(test::await(passwords.read(QStringLiteral("A"))), std::nullopt);
        // Reading must not create the file as a side effect.
        QVERIFY(!QFileInfo::exists(filePath()));
        test::await(passwords.write(QStringLiteral("A"), QStringLiteral("a")));
        QCOMPARE(test::await(passwords.read(QStringLiteral("B"))), std::nullopt);
    }

    // Removing an absent member must not rewrite the file, even where a rewrite would change its
    // layout. Only a removal that takes something out may do that.
    void deleteOfAbsentMemberLeavesTheBytesUnchanged_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("clean file") << QByteArray("{\n  \"A\": \"a\"\n}");
        QTest::newRow("other layout") << QByteArray("{\"A\":\"a\"}\n");
        // The first object ends at the first closing brace, so the later "B" is not a member.
        // Removing B finds nothing, and the tail stays in place.
        QTest::newRow("trailing text") << QByteArray("{\"A\": \"a\"}\n}\"B\": \"old\"\n}");
    }
    void deleteOfAbsentMemberLeavesTheBytesUnchanged() {
        QFETCH(QByteArray, content);
        putFile(content);
        test::await(store().remove(QStringLiteral("B")));
        QCOMPARE(readBytes(filePath()), content);
    }

    void deleteWithoutFileCreatesNothing() {
        test::await(store().remove(QStringLiteral("A")));
        QVERIFY(!QFileInfo::exists(filePath()));
    }

    void recoversTheFirstObject_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Members>("expected");
        QTest::newRow("stray brace and text after the object")
            << QByteArray("{\n  \"A\": \"a\",\n  \"B\": \"b\"\n}\n}\n  \"C\": \"old\"\n}")
            << members({{"A", "a"}, {"B", "b"}});
        // Only the first object counts: A reads as "a", and the value in the second object neither
        // replaces it nor causes an error.
        QTest::newRow("second object after the object")
            << QByteArray("{\"A\": \"a\"}{\"A\": \"other\"}") << members({{"A", "a"}});
        QTest::newRow("byte-order mark before the object")
            << kByteOrderMark + QByteArray("{\"A\": \"a\"}") << members({{"A", "a"}});
        QTest::newRow("byte-order mark, object, stray brace")
            << kByteOrderMark + QByteArray("\n {\"A\": \"a\"}}") << members({{"A", "a"}});
        // Braces inside strings do not change the depth. Here the depth goes to 1 at the start and
        // back to 0 at the brace after "{", and everything from the second closing brace on is
        // dropped.
        QTest::newRow("brace inside a string") << QByteArray("{\"A\": \"x}y\", \"B\": \"{\"}}tail")
                                               << members({{"A", "x}y"}, {"B", "{"}});
        QTest::newRow("escaped quote inside a string")
            << QByteArray("{\"A\": \"say \\\"}\\\" now\", \"B\": \"b\"}\"}")
            << members({{"A", "say \"}\" now"}, {"B", "b"}});
        // The two backslashes in the file are one escaped backslash, so the quote after them does
        // end the string. Treating every quote that follows a backslash as escaped would run on
        // into member B.
        QTest::newRow("escaped backslash before the closing quote")
            << QByteArray("{\"A\": \"back\\\\\", \"B\": \"b\"} }")
            << members({{"A", "back\\"}, {"B", "b"}});
        QTest::newRow("square bracket inside a string")
            << QByteArray("{\"A\": \"[\"}]") << members({{"A", "["}});
        QTest::newRow("empty object") << QByteArray("{}") << Members();
        QTest::newRow("non-ASCII password, stray brace")
            << QByteArray("{\"A\": \"密码 ✅\"}}") << members({{"A", "密码 ✅"}});
        // Whatever follows the object is never read, bytes that are not UTF-8 included.
        QTest::newRow("bytes that are not UTF-8 after the object")
            << QByteArray("{\"A\": \"a\"}\xff\xfe\"B\": \"\xc3\"}") << members({{"A", "a"}});
        // The length is given because a plain C string would stop at the NUL: 10 bytes of object,
        // 1 NUL and 7 letters make 18. The row below has 10 + 1 = 11.
        QTest::newRow("NUL byte and garbage after the object")
            << QByteArray("{\"A\": \"a\"}\0garbage", 18) << members({{"A", "a"}});
        QTest::newRow("NUL byte alone after the object")
            << QByteArray("{\"A\": \"a\"}\0", 11) << members({{"A", "a"}});
    }
    void recoversTheFirstObject() {
        QFETCH(QByteArray, content);
        QFETCH(Members, expected);
        putFile(content);
        auto passwords = store();
        QCOMPARE(WorkspaceLocalPasswordStore::readAll(filePath()), expected);
        // The queued read must agree with readAll for each expected member. For the empty object
        // this loop has no rounds, and the case rests on the comparisons around it.
        for (const auto &[key, value] : expected)
            QCOMPARE(test::await(passwords.read(key)), std::optional(value));
        // Reading never rewrites the file.
        QCOMPARE(readBytes(filePath()), content);
    }

    void nextWriteOrEffectiveDeleteRepairsTheFile_data() {
        QTest::addColumn<bool>("viaDelete");
        QTest::newRow("write") << false;
        QTest::newRow("delete") << true;
    }
    void nextWriteOrEffectiveDeleteRepairsTheFile() {
        QFETCH(bool, viaDelete);
        // The object ends after B. The "C" in the tail is leftover text and must not come back as
        // a member in either branch.
        putFile(kByteOrderMark + QByteArray("{\"A\": \"a\", \"B\": \"b\"}\n}\n\"C\": \"c\"}"));
        auto passwords = store();
        if (viaDelete) {
            // B is a real member, so this removal rewrites the file in the standard layout,
            // without the byte-order mark and the tail.
            test::await(passwords.remove(QStringLiteral("B")));
            QCOMPARE(readBytes(filePath()), QByteArray("{\n  \"A\": \"a\"\n}"));
        } else {
            // C is new to the object and goes to the end, with "c2" as its value and not the "c"
            // from the tail.
            test::await(passwords.write(QStringLiteral("C"), QStringLiteral("c2")));
            QCOMPARE(readBytes(filePath()),
                     QByteArray("{\n  \"A\": \"a\",\n  \"B\": \"b\",\n  \"C\": \"c2\"\n}"));
        }
    }

    void unrepairableFileRaisesAndIsNotOverwritten_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("number member") << QByteArray("{\"A\": 1}");
        QTest::newRow("nested object") << QByteArray("{\"A\": {\"x\": \"y\"}}");
        QTest::newRow("null member") << QByteArray("{\"A\": null}");
        QTest::newRow("cut off") << QByteArray("{\"A\": \"a\", \"B\": \"b");
        // Only a byte-order mark and white space may come before the object; other text makes the
        // file damaged instead of being skipped.
        QTest::newRow("text before the object") << QByteArray("x{\"A\": \"a\"}");
        // A file that exists but is empty counts as damaged, while a missing file simply has no
        // members.
        QTest::newRow("empty file") << QByteArray();
        // The braces balance, so an object is found, but its text lacks the colon and does not
        // parse.
        QTest::newRow("damaged first object") << QByteArray("{\"A\" \"a\"}}");
        // Read as text with replacement characters, such a password would come back changed and
        // be written back changed for good with the next password of another account.
        QTest::newRow("password holding a byte that is not UTF-8")
            << QByteArray("{\"A\": \"pass\xffword\", \"B\": \"b\"}");
        // 0xE5 opens a three-byte sequence, but only one continuation byte follows before the
        // closing quote.
        QTest::newRow("password cut inside a UTF-8 sequence")
            << QByteArray("{\"A\": \"\xe5\xaf\"}");
        // Being recoverable past the closing brace does not excuse bad bytes inside the object:
        // 0xE9 stands in the value itself, so the whole file is refused.
        QTest::newRow("password not UTF-8, older content after the object")
            << QByteArray("{\"A\": \"caf\xe9\"}\n  \"B\": \"old\"\n}");
        QTest::newRow("member name holding a byte that is not UTF-8")
            << QByteArray("{\"vantrel/p/\xc0\xaf\": \"a\"}");
    }
    void unrepairableFileRaisesAndIsNotOverwritten() {
        QFETCH(QByteArray, content);
        putFile(content);
        auto passwords = store();
        // True only for the damagedFile error. A task that finishes without throwing gives false,
        // and an exception of another type leaves the lambda and fails the test.
        const auto damaged = [](auto task) {
            try {
                test::await(std::move(task));
            } catch (const WorkspacePasswordStoreException &error) {
                return error.error() == WorkspacePasswordStoreError::damagedFile;
            }
            return false;
        };
        QVERIFY(damaged(passwords.read(QStringLiteral("A"))));
        QVERIFY(damaged(passwords.write(QStringLiteral("A"), QStringLiteral("new"))));
        // A write to an unrelated member has to fail as well, because it would rewrite the whole
        // file, including the part that could not be read.
        QVERIFY(damaged(passwords.write(QStringLiteral("Other"), QStringLiteral("other"))));
        QVERIFY(damaged(passwords.remove(QStringLiteral("A"))));
        QCOMPARE(readBytes(filePath()), content);
        QVERIFY(!QFileInfo::exists(filePath() + QStringLiteral(".tmp")));
    }

    void writesStartedTogetherCompleteInOrderWithAllMembers() {
        // Two store values share the one queue of the application.
        auto first = store();
        auto second = store();
        std::vector<int> completed;
        // The coroutines reach completed through the captures of this lambda, which live in the
        // lambda object and not in the coroutine frames. The lambda, both stores and the vector
        // must therefore outlive every task.
        const auto writeAndRecord = [&completed](WorkspaceLocalPasswordStore *target,
                                                 int index) -> QCoro::Task<void> {
            co_await target->write(QStringLiteral("ref-%1").arg(index),
                                   QStringLiteral("pw-%1").arg(index));
            completed.push_back(index);
        };
        std::vector<QCoro::Task<void>> writes;
        const int count = 12;
        // A QCoro::Task runs as soon as it is called, so all twelve writes are started before the
        // first is awaited. Even indices use the first store and odd ones the second, which makes
        // neighbouring writes cross store values.
        for (int index = 0; index < count; ++index)
            writes.push_back(writeAndRecord(index % 2 == 0 ? &first : &second, index));
        for (auto &write : writes)
            test::await(std::move(write));

        // The writes must finish as 0 to 11, and the members must stand in the same order. A lost
        // update between the two stores would leave a member out.
        std::vector<int> expectedOrder(count);
        Members expectedMembers;
        for (int index = 0; index < count; ++index) {
            expectedOrder[std::size_t(index)] = index;
            expectedMembers.emplace_back(QStringLiteral("ref-%1").arg(index),
                                         QStringLiteral("pw-%1").arg(index));
        }
        QCOMPARE(completed, expectedOrder);
        QCOMPARE(WorkspaceLocalPasswordStore::readAll(filePath()), expectedMembers);
    }

    // All four operations are started before any is awaited, and the last one is awaited first. By
    // then A has been removed, yet the earlier read must still give "a", the state at its own
    // place in the queue.
    void aReadQueuedAfterAWriteSeesIt() {
        auto passwords = store();
        auto write = passwords.write(QStringLiteral("A"), QStringLiteral("a"));
        auto read = passwords.read(QStringLiteral("A"));
        auto remove = passwords.remove(QStringLiteral("A"));
        auto readAgain = passwords.read(QStringLiteral("A"));
        QCOMPARE(test::await(std::move(readAgain)), std::nullopt);
        QCOMPARE(test::await(std::move(read)), std::optional(QStringLiteral("a")));
        test::await(std::move(write));
        test::await(std::move(remove));
    }

    void aFailedOperationDoesNotStopTheQueue() {
        // A support directory below a regular file cannot be created.
        const QString blocker = m_support->path() + QStringLiteral("/blocker");
        writeBytes(blocker, "x");
        WorkspaceLocalPasswordStore broken(
            [blocker] { return blocker + QStringLiteral("/support"); });
        auto passwords = store();
        // Both writes are started before either is awaited, so the second is already queued when
        // the first fails.
        auto failing = broken.write(QStringLiteral("A"), QStringLiteral("a"));
        auto following = passwords.write(QStringLiteral("A"), QStringLiteral("a"));
        try {
            test::await(std::move(failing));
            QFAIL("writing without a data directory succeeded");
        } catch (const WorkspacePasswordStoreException &error) {
            QCOMPARE(error.error(), WorkspacePasswordStoreError::noDataDirectory);
        }
        test::await(std::move(following));
        QCOMPARE(test::await(passwords.read(QStringLiteral("A"))),
                 std::optional(QStringLiteral("a")));
        // A missing file would read as none, but without a usable directory even a read has to
        // raise an error.
        QVERIFY_THROWS_EXCEPTION(WorkspacePasswordStoreException,
                                 test::await(broken.read(QStringLiteral("A"))));
        QVERIFY_THROWS_EXCEPTION(WorkspacePasswordStoreException,
                                 test::await(broken.remove(QStringLiteral("A"))));
    }

    void theFileIsReadableByItsOwnerOnly() {
        auto passwords = store();
        test::await(passwords.write(QStringLiteral("A"), QStringLiteral("a")));
        QCOMPARE(permissionBits(filePath()), 0600);
        // An older file with wider rights gets narrowed when it is replaced.
        QVERIFY(QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther));
        // Confirms that the fixture took effect: 0600 for the owner plus 0040 and 0004 make 0644.
        // Otherwise the check after the next write would prove nothing.
        QCOMPARE(permissionBits(filePath()), 0644);
        test::await(passwords.write(QStringLiteral("B"), QStringLiteral("b")));
        QCOMPARE(permissionBits(filePath()), 0600);
        // The directory needs the owner's execute bit as well, or the file inside could not be
        // reached.
        QCOMPARE(permissionBits(QFileInfo(filePath()).absolutePath()), 0700);
    }

    void firstJsonObject_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("found");
        QTest::newRow("object and tail")
            << QStringLiteral("{\"a\":\"b\"} tail") << QStringLiteral("{\"a\":\"b\"}") << true;
        QTest::newRow("byte-order mark and white space")
            << QStringLiteral("\uFEFF \t\n{}x") << QStringLiteral("{}") << true;
        // The depth rises to 3 and the third closing brace brings it back to 0, so the fourth is
        // left out. Nested objects are fine here, since this function only finds the extent of the
        // text; readers of the file refuse them as member values.
        QTest::newRow("nested braces") << QStringLiteral("{\"a\":{\"b\":{}}}}")
                                       << QStringLiteral("{\"a\":{\"b\":{}}}") << true;
        QTest::newRow("only white space") << QStringLiteral(" \uFEFF ") << QString() << false;
        QTest::newRow("array first") << QStringLiteral("[{}]") << QString() << false;
        // The only closing brace lies inside a string that never ends, so it does not close the
        // object.
        QTest::newRow("never closed") << QStringLiteral("{\"a\":\"}") << QString() << false;
        // The escaped quote keeps the brace inside the string. The last quote ends the string, but
        // the depth is still 1 when the text runs out.
        QTest::newRow("brace in string never closed")
            << QStringLiteral("{\"a\":\"\\\"}\"") << QString() << false;
    }
    void firstJsonObject() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        const auto object = WorkspaceLocalPasswordStore::firstJsonObject(text);
        // Checked before the dereference below, since an empty optional has no value to compare;
        // rows that find nothing leave the expected text empty.
        QCOMPARE(object.has_value(), found);
        if (found)
            QCOMPARE(*object, expected);
    }
};

// Runs the slots with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(WorkspaceLocalPasswordStoreTest)
#include "workspace_local_password_store_test.moc"
