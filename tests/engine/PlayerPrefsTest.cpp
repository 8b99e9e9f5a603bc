/*
 * Checks how PlayerPrefs keeps int, float and string settings in memory and in a SQLite file,
 * settings.db, and how it copes when that file is damaged, unreadable or read-only. The store is
 * shared by the whole process, so the fixture closes and empties it around its tests, and tests of
 * persistence save, close and open again before they compare. Warnings and errors are seen through
 * the Debug log, counted from a mark that tests may move forward. Sudden exits and file
 * permissions are tried in forked children, so the test process itself survives and keeps its
 * rights. The last test stands outside the fixture and covers how the data directory follows from
 * the environment.
 */
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "support/CaseNames.h"
#include "support/EngineFixture.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// Picks the setter from the type the variant holds, so tables of mixed values can be stored in one
// loop. Whatever is neither int nor float must be a string, or std::get throws.
void set(const std::string& key, const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) return PlayerPrefs::SetInt(key, *number);
    if (const float* number = std::get_if<float>(&value))
        return PlayerPrefs::SetFloat(key, *number);
    PlayerPrefs::SetString(key, std::get<std::string>(value));
}

// A file that cannot be opened reads as "", which the damage test relies on when there is no
// journal to compare.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Uses a connection of its own, apart from the store's, to put content into the file that the
// setters would not write. Callers run it while the store is closed.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // Close before checking rc: a failed ASSERT returns at once and would leave the connection
    // open.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

// The store is process-wide: each test starts from an empty in-memory store and its own
// directory, and leaves nothing open behind it.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::setEcho(false);
        // The store may still hold values from an earlier test. It is reset before the log mark is
        // taken, so messages from the reset do not count against this test.
        resetStore();
        directory = testScratchDirectory("prefs-test");
        fs::remove_all(directory);
        logMark = Debug::lastSequence();
    }

    void TearDown() override {
        resetStore();
        fs::remove_all(directory);
    }

    // The order matters. After close, DeleteAll empties only the memory and leaves a database
    // already written as it is; the permission test depends on that when it resets the store and
    // then expects the file to hold its values.
    static void resetStore() {
        PlayerPrefs::close();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
    }

    // Values stay readable after close, so closing alone proves nothing about the file; opening
    // the directory again is what brings the database into the check.
    void reopen() const {
        PlayerPrefs::close();
        PlayerPrefs::open(directory);
    }

    fs::path file() const { return directory / "settings.db"; }

    // Only messages after logMark count. A test that moves the mark forward therefore drops what
    // was logged during its preparation.
    std::vector<std::string> logged(LogLevel level) const { return loggedSince(logMark, level); }

    bool warned(const std::string& fragment) const {
        for (const std::string& text : logged(LogLevel::warning))
            if (text.find(fragment) != std::string::npos) return true;
        return false;
    }

    // Runs `checks` in a child process that file modes bind. Tests run as root in CI, and root
    // may read and write anything, so there the child becomes the unprivileged user and takes the
    // test directory over as its owner would. The test fails when a check in the child fails.
    void asPlainUser(const std::function<void()>& checks) const {
        constexpr uid_t kNobody = 65534;
        const bool root = geteuid() == 0;
        if (root) {
            // The recursive iterator visits what is inside the directory but not the directory
            // itself, which needs its own chown.
            ASSERT_EQ(chown(directory.c_str(), kNobody, kNobody), 0);
            for (const auto& entry : fs::recursive_directory_iterator(directory))
                ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
        }
        // fork copies unflushed output buffers, and text left in them could then be printed by
        // both processes.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The group has to change first, since a process that has given up root may no longer
            // change it. Exit code 2 tells this failure from a failed check, which gives 1.
            if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
            checks();
            // _exit ends the child here, without TearDown, which would delete the directory the
            // parent is still using. Failures recorded in the child's memory never reach the
            // parent, so the exit code carries them.
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WIFEXITED comes first because a child killed by a signal has no exit code to read; such
        // a death fails the test too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    // Lists the databases that were set aside, one entry per damage: the "-wal" and "-shm"
    // companions share the prefix and would otherwise be counted as further copies. The order is
    // whatever the file system gives, and the directory must exist, or the iterator throws.
    std::vector<fs::path> damagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(directory)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path directory;
    // Sequence number of the last log message that no longer counts; logged and warned look only
    // past it.
    std::uint64_t logMark = 0;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheDatabaseSortedByKey) {
    // std::map sorts by key, which gives the order expected from all(). The explicit length 12
    // keeps the embedded zero byte: "before", one zero and "after" are 6 + 1 + 5 bytes. The
    // largest string is exactly 1 << 20 = 1048576 bytes, the most the store accepts;
    // RefusedValuesLeaveTheStoreUnchanged tries one byte more.
    const std::map<std::string, PrefValue> values = {
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.negative", -1234.5f},
        {"string.empty", std::string()},
        {"string.unicode", std::string("Dûnmarch \u2694 \xe6\x97\xa5")},
        {"string.nul", std::string("before\0after", 12)},
        {"string.long", std::string(100000, 'x')},
        {"string.largest", std::string(1 << 20, 'x')},
        {"it's; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
        {std::string("key\0with nul", 12), 7},
    };
    PlayerPrefs::open(directory);
    for (const auto& [key, value] : values)
        set(key, value);
    PlayerPrefs::Save();
    reopen();

    const std::vector<std::pair<std::string, PrefValue>> expected(values.begin(), values.end());
    EXPECT_EQ(PlayerPrefs::all(), expected);
    EXPECT_TRUE(logged(LogLevel::warning).empty());
}

TEST_F(PlayerPrefsTest, ValueReadAsAnotherTypeIsMissing) {
    struct Case {
        PrefValue stored;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // There is no conversion between types: a stored 5 read as a float gives the default -7.5, not
    // 5.0, and the string "5" read as an int gives -7. The rows with 0, 0.0 and "" show that such
    // values count as present and are not mistaken for missing ones. No default equals a stored
    // value, so the two cannot be confused.
    const std::vector<Case> cases = {
        {5, 5, -7.5f, "default"},           {0, 0, -7.5f, "default"},
        {2.5f, -7, 2.5f, "default"},        {0.0f, -7, 0.0f, "default"},
        {std::string("5"), -7, -7.5f, "5"}, {std::string(), -7, -7.5f, ""},
    };
    const auto check = [&](const char* stage) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string key = "key" + std::to_string(i);
            SCOPED_TRACE(std::string(stage) + " " + key);
            EXPECT_TRUE(PlayerPrefs::HasKey(key));
            EXPECT_EQ(PlayerPrefs::GetInt(key, -7), cases[i].asInt);
            EXPECT_EQ(PlayerPrefs::GetFloat(key, -7.5f), cases[i].asFloat);
            EXPECT_EQ(PlayerPrefs::GetString(key, "default"), cases[i].asString);
        }
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        set("key" + std::to_string(i), cases[i].stored);
    check("in memory, before open");

    // The values are set once more after open, so the second check does not depend on what open
    // does with values set before it.
    PlayerPrefs::open(directory);
    for (std::size_t i = 0; i < cases.size(); ++i)
        set("key" + std::to_string(i), cases[i].stored);
    PlayerPrefs::Save();
    reopen();
    check("after reopening");
}

TEST_F(PlayerPrefsTest, MissingKeyReadsAsTheDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheStoredType) {
    PlayerPrefs::open(directory);
    PlayerPrefs::SetInt("volume", 3);
    PlayerPrefs::Save();
    PlayerPrefs::SetString("volume", "loud");
    PlayerPrefs::Save();
    reopen();

    // The default -1 differs from the old 3, so a leftover int would show. A single entry in all()
    // shows that the string took the int's place and was not stored beside it.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("volume"), "loud");
    EXPECT_EQ(PlayerPrefs::all().size(), 1u);
}

TEST_F(PlayerPrefsTest, DeletionsReachTheDatabase) {
    PlayerPrefs::open(directory);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "three");
    PlayerPrefs::Save();

    PlayerPrefs::DeleteKey("b");
    // Deleting a key that was never set must do no harm to the Save that follows.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Save();
    reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteKey("c");
    PlayerPrefs::SetString("c", "again");  // set again after deleting, in the same Save
    PlayerPrefs::Save();
    reopen();
    EXPECT_EQ(PlayerPrefs::GetString("c"), "again");

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::all().empty());
    PlayerPrefs::SetInt("d", 4);  // set after DeleteAll, in the same Save
    PlayerPrefs::Save();
    reopen();
    // Neither "a" nor "c", both saved earlier, may come back: DeleteAll has to clear the rows in
    // the file and still let the later "d" through.
    const std::vector<std::pair<std::string, PrefValue>> expected = {{"d", 4}};
    EXPECT_EQ(PlayerPrefs::all(), expected);
}

TEST_F(PlayerPrefsTest, CloseSavesPendingChanges) {
    PlayerPrefs::open(directory);
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("pending", 2);
    PlayerPrefs::close();
    EXPECT_EQ(PlayerPrefs::GetInt("pending"), 2);  // still readable after close

    PlayerPrefs::open(directory);
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("pending"), 2);
}

// The child saves twice and then makes two changes it never saves. The first Save writes kept = 1
// and doomed = "x", the second makes kept 2 and removes doomed. The later "unsaved" and the
// deletion of "kept" are lost on exit, so kept = 2 is all that remains.
TEST_F(PlayerPrefsTest, KilledProcessKeepsWhatItSavedAndOnlyThat) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child opens the database itself, after the fork, because a SQLite connection must
        // not be carried across one. SetUp left the store closed.
        PlayerPrefs::open(directory);
        PlayerPrefs::SetInt("kept", 1);
        PlayerPrefs::SetString("doomed", "x");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("kept", 2);
        PlayerPrefs::DeleteKey("doomed");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("unsaved", 3);
        PlayerPrefs::DeleteKey("kept");
        _exit(0);  // no close, no destructors: as good as a kill for the files
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PlayerPrefs::open(directory);
    const std::vector<std::pair<std::string, PrefValue>> expected = {{"kept", 2}};
    EXPECT_EQ(PlayerPrefs::all(), expected);
}

// Each case leaves a settings.db the store must refuse to read.
struct Damage {
    const char* name;
    // Starts with no directory, as SetUp removed it, and must return with the store closed and
    // empty in this process, so the test's own open is the first to meet the damage.
    void (*apply)(const fs::path& directory);
};

// googletest finds this overload by name and uses it to show the parameter as its name instead of
// raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Writes a sound database and then forgets the values in memory, so that anything found later can
// only come from the file. A count of 100 gives 100 × 200 = 20000 bytes of values alone, enough to
// spread over several 4096-byte pages.
void writeSavedSettings(const fs::path& directory, int count) {
    PlayerPrefs::open(directory);
    for (int i = 0; i < count; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& directory) {
         fs::create_directories(directory);
         // The file does not start with SQLite's header text, so it is not recognised as a
         // database at all.
         writeBytes(directory / "settings.db", std::string(4096, '\x5a') + "not a database");
     }},
    {"CorruptedPage",
     [](const fs::path& directory) {
         writeSavedSettings(directory, 100);
         // Opening for both reading and writing keeps the existing content; ios::out alone would
         // truncate the file.
         std::fstream file(directory / "settings.db",
                           std::ios::binary | std::ios::in | std::ios::out);
         // The first 4096 bytes, with the database header, stay whole, so the file still looks
         // like a database until the overwritten part, bytes 4096 to 8191, is read.
         file.seekp(4096);
         file << std::string(4096, '\xff');
     }},
    {"ForeignTable",
     [](const fs::path& directory) {
         fs::create_directories(directory);
         // This is a valid SQLite file. Only the columns of prefs differ from what the store uses,
         // so the refusal has to come from the layout and not from broken bytes.
         runSql(directory / "settings.db", "CREATE TABLE prefs(name TEXT, setting BLOB)");
     }},
    {"GarbageHeaderWithLeftoverJournal",
     [](const fs::path& directory) {
         writeSavedSettings(directory, 100);
         const pid_t child = fork();
         if (child == 0) {  // leaves settings.db-wal behind holding this change
             PlayerPrefs::open(directory);
             PlayerPrefs::SetString("key50", "changed");
             PlayerPrefs::Save();
             // A normal close would let SQLite fold the journal into the database and delete it;
             // leaving this way keeps it on disk.
             _exit(0);
         }
         waitpid(child, nullptr, 0);
         ASSERT_TRUE(fs::exists(directory / "settings.db-wal"));
         std::fstream file(directory / "settings.db",
                           std::ios::binary | std::ios::in | std::ios::out);
         // A SQLite database header is 100 bytes long, so this overwrites exactly the header and
         // leaves the pages and the journal as they were.
         file << std::string(100, '\x01');
     }},
};

class PlayerPrefsDamageTest : public PlayerPrefsTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(PlayerPrefsDamageTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
    GetParam().apply(directory);
    // Both files are read before open, which moves them away.
    const std::string damagedBytes = readBytes(file());
    const std::string journalBytes = readBytes(directory / "settings.db-wal");
    // Preparing the damage opens the store in some cases, and messages from that must not satisfy
    // the check for a warning below.
    logMark = Debug::lastSequence();

    PlayerPrefs::open(directory);
    const std::vector<fs::path> damaged = damagedFiles();
    // The lines below index damaged[0], so the test has to stop here if nothing was set aside.
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(readBytes(damaged[0]) == damagedBytes);                    // too long to print
    // The journal has to move along under the matching name, since SQLite looks for it at the
    // database name plus "-wal". Changes such as the one to key50 exist only there.
    EXPECT_TRUE(readBytes(damaged[0].string() + "-wal") == journalBytes);  // "" when none
    EXPECT_TRUE(warned(damaged[0].string()));
    EXPECT_TRUE(PlayerPrefs::all().empty());

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_EQ(PlayerPrefs::all().size(), 1u);
    // Still one copy: the fresh file was accepted on reopening and not set aside in turn.
    EXPECT_EQ(damagedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PlayerPrefsDamageTest, ::testing::ValuesIn(kDamages), caseName);

TEST_F(PlayerPrefsTest, RepeatedDamageKeepsEveryDamagedCopy) {
    fs::create_directories(directory);
    writeBytes(file(), std::string(1000, 'a'));
    PlayerPrefs::open(directory);
    PlayerPrefs::close();
    // Replaces the fresh database that the first open made with a second damaged one. Its
    // different content shows whether the later copy overwrote the earlier.
    writeBytes(file(), std::string(1000, 'b'));
    PlayerPrefs::open(directory);

    std::vector<std::string> contents;
    for (const fs::path& damaged : damagedFiles())
        contents.push_back(readBytes(damaged));
    // Directory order is not fixed, so the contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(1000, 'a'), std::string(1000, 'b')}));
}

TEST_F(PlayerPrefsTest, DamagedRowsAreSkippedWithAWarning) {
    // Each entry gives a key and the SQL text for the two columns after it, type and value. As the
    // row names show, type 0 is an int, 1 a float and 2 text. 1099511627776 is 2 to the power 40,
    // too large for a 32-bit int, and 1e300 is far above the largest float, about 3.4e38.
    const std::map<std::string, std::string> rows = {
        {"unknownType", "9, 1"},         {"intOutOfRange", "0, 1099511627776"},
        {"textInIntRow", "0, 'seven'"},  {"floatTooLarge", "1, 1e300"},
        {"blobInTextRow", "2, x'00ff'"}, {"typeNotANumber", "'int', 5"},
        {"negativeType", "-1, 'x'"},     {"intInFloatRow", "1, 3"},
    };
    PlayerPrefs::open(directory);
    PlayerPrefs::SetInt("good", 1);
    PlayerPrefs::close();
    for (const auto& [key, values] : rows)
        runSql(file(), "INSERT INTO prefs VALUES('" + key + "', " + values + ")");

    PlayerPrefs::open(directory);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    for (const auto& [key, values] : rows) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        // The quotes belong to the expected message, so a warning counts only if it names this
        // exact key.
        EXPECT_TRUE(warned("'" + key + "'")) << key;
    }
    // Bad rows cost only themselves: the file stays in place and "good" is still read from it.
    EXPECT_TRUE(damagedFiles().empty());
}

TEST_F(PlayerPrefsTest, UnusableDirectoryFallsBackToMemory) {
    fs::create_directories(directory);
    writeBytes(directory / "blocker", "a regular file");
    // Neither path can become a directory, since one is a regular file and the other lies beneath
    // it. Unlike file modes, this stops root as well, so no child process is needed.
    for (const fs::path& target : {directory / "blocker", directory / "blocker" / "game"}) {
        SCOPED_TRACE(target.string());
        logMark = Debug::lastSequence();
        PlayerPrefs::open(target);
        EXPECT_TRUE(warned(target.string()));
        PlayerPrefs::SetInt("resolution", 1080);
        PlayerPrefs::Save();
        EXPECT_EQ(PlayerPrefs::GetInt("resolution"), 1080);
        // Save with no database behind it must not report an error; the warning from open is the
        // only notice expected.
        EXPECT_TRUE(logged(LogLevel::error).empty());
        PlayerPrefs::close();
    }
    EXPECT_EQ(readBytes(directory / "blocker"), "a regular file");
}

// What the player cannot write to is read all the same, and changes live for the session only.
TEST_F(PlayerPrefsTest, SettingsThatCannotBeWrittenAreReadAndChangesStayInMemory) {
    struct Case {
        const char* name;
        fs::path target;
        fs::perms mode;
    };
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // The execute bits let the child reach files inside the folder. Without them it could not open
    // settings.db even for reading.
    const fs::perms readOnlyFolder =
        readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // In the first case no file can be created beside settings.db, though its own mode is
    // unchanged; in the second the folder accepts new files but the database itself refuses
    // writes.
    const Case cases[] = {
        {"read-only directory", directory, readOnlyFolder},
        {"read-only file", file(), readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(directory);
        PlayerPrefs::open(directory);
        PlayerPrefs::SetInt("levelsUnlockedfirst", 7);
        PlayerPrefs::SetString("difficulty", "Hard");
        PlayerPrefs::close();
        // After close the memory still holds 7 and "Hard". Without this reset the child would
        // inherit them, and its reads would prove nothing about the file.
        resetStore();
        const std::string saved = readBytes(file());
        fs::permissions(c.target, c.mode);
        logMark = Debug::lastSequence();

        asPlainUser([&] {
            PlayerPrefs::open(directory);
            EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 7);
            EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Hard");
            PlayerPrefs::SetInt("levelsUnlockedfirst", 8);
            PlayerPrefs::Save();
            PlayerPrefs::close();
            EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 8);
            const std::vector<std::string> warnings = logged(LogLevel::warning);
            // Exactly one warning for the whole session: setting, saving and closing must not
            // repeat the one about the file.
            EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
            EXPECT_TRUE(warned(file().string()));
            EXPECT_TRUE(logged(LogLevel::error).empty());
        });
        // Write permission has to return before the next round's or TearDown's remove_all, which a
        // user other than root could not do in a read-only folder.
        fs::permissions(c.target, fs::perms::owner_write, fs::perm_options::add);
        // The child changed 7 to 8 in its own memory only, so the file must match byte for byte.
        EXPECT_TRUE(readBytes(file()) == saved);  // too long to print
        EXPECT_TRUE(damagedFiles().empty());
    }
}

TEST_F(PlayerPrefsTest, FileThatMayNotBeReadIsLeftAloneAndTheSessionRunsInMemory) {
    writeSavedSettings(directory, 3);
    // Read before the permissions go, as this process may be bound by them too.
    const std::string saved = readBytes(file());
    fs::permissions(file(), fs::perms::none);

    asPlainUser([&] {
        PlayerPrefs::open(directory);
        EXPECT_TRUE(warned(file().string()));
        EXPECT_TRUE(warned("permission denied"));
        EXPECT_TRUE(PlayerPrefs::all().empty());
        PlayerPrefs::SetInt("resolution", 1080);
        PlayerPrefs::Save();
        EXPECT_EQ(PlayerPrefs::GetInt("resolution"), 1080);
        EXPECT_TRUE(logged(LogLevel::error).empty());
    });
    // A file that cannot be read is not taken for a damaged one, so it must keep its name.
    EXPECT_TRUE(damagedFiles().empty());
    // Needed before the comparison: without read permission readBytes would return "" for a user
    // other than root.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(readBytes(file()) == saved);
}

TEST_F(PlayerPrefsTest, EmptyFileStartsFreshSettingsWithAWarning) {
    fs::create_directories(directory);
    writeBytes(file(), "");
    PlayerPrefs::open(directory);
    // SQLite itself accepts a zero-length file as an empty database, so a successful open alone
    // does not reveal that the settings are gone; the warning does.
    EXPECT_TRUE(warned(file().string()));
    EXPECT_TRUE(PlayerPrefs::all().empty());

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    // Leaves the first warning behind, so the check below shows that the file, once saved to,
    // opens without one.
    logMark = Debug::lastSequence();
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_TRUE(logged(LogLevel::warning).empty());
}

TEST_F(PlayerPrefsTest, AChangeTheDatabaseRefusesLeavesTheOthersSaved) {
    // Opening and closing once creates the prefs table, which has to exist before a trigger can be
    // attached to it.
    PlayerPrefs::open(directory);
    PlayerPrefs::close();
    runSql(file(),
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm.refused' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    PlayerPrefs::open(directory);
    // By key the refused change falls between the other two, so changes on either side of the
    // failure are covered. RAISE(ABORT) undoes only the statement that caused it and leaves the
    // rest of a transaction standing.
    PlayerPrefs::SetInt("a.before", 1);
    PlayerPrefs::SetString("m.refused", "x");
    PlayerPrefs::SetInt("z.after", 2);
    PlayerPrefs::Save();
    const std::vector<std::string> errors = logged(LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'m.refused'"), std::string::npos) << errors[0];
    // The refused value lives on in memory for this session; after the reopen below it is gone.
    EXPECT_EQ(PlayerPrefs::GetString("m.refused"), "x");
    PlayerPrefs::Save();  // the refused change is not tried again
    EXPECT_EQ(logged(LogLevel::error).size(), 1u);

    reopen();
    const std::vector<std::pair<std::string, PrefValue>> expected = {{"a.before", 1},
                                                                     {"z.after", 2}};
    EXPECT_EQ(PlayerPrefs::all(), expected);
}

TEST_F(PlayerPrefsTest, RefusedValuesLeaveTheStoreUnchanged) {
    struct Case {
        const char* name;
        void (*set)();
    };
    const Case cases[] = {
        {"empty key int", [] { PlayerPrefs::SetInt("", 1); }},
        {"empty key string", [] { PlayerPrefs::SetString("", "x"); }},
        {"nan", [] { PlayerPrefs::SetFloat("gamma", std::nanf("")); }},
        {"infinity", [] { PlayerPrefs::SetFloat("gamma", INFINITY); }},
        {"negative infinity", [] { PlayerPrefs::SetFloat("gamma", -INFINITY); }},
        {"value above a megabyte",
         [] { PlayerPrefs::SetString("gamma", std::string((1 << 20) + 1, 'x')); }},
        {"key above a megabyte", [] { PlayerPrefs::SetInt(std::string((1 << 20) + 1, 'k'), 1); }},
    };
    // An existing value under the key most cases use makes either mistake visible: overwriting it
    // changes 2.2, and accepting a bad key adds an entry. The sizes tried are 1048577 bytes, one
    // above the limit.
    PlayerPrefs::SetFloat("gamma", 2.2f);
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        logMark = Debug::lastSequence();
        refused.set();
        EXPECT_EQ(logged(LogLevel::error).size(), 1u);
        const std::vector<std::pair<std::string, PrefValue>> expected = {{"gamma", 2.2f}};
        EXPECT_EQ(PlayerPrefs::all(), expected);
    }
}

TEST(DefaultDataDirectoryTest, FollowsTheXdgRule) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        fs::path expected;
    };
    // An empty XDG_DATA_HOME counts the same as an unset one and falls back to .local/share under
    // HOME. With neither variable set, the result is the relative path "saltreign".
    const Case cases[] = {
        {"/xdg/data", "/home/ada", "/xdg/data/saltreign"},
        {"", "/home/ada", "/home/ada/.local/share/saltreign"},
        {std::nullopt, "/home/ada", "/home/ada/.local/share/saltreign"},
        {std::nullopt, std::nullopt, "saltreign"},
    };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // The value is copied because the pointer from getenv may stop being valid once the
        // variable is changed below.
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // An empty string sets the variable to nothing, while nullopt removes it; the cases need both
    // states.
    const auto assign = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    const std::optional<std::string> dataHome = saved("XDG_DATA_HOME");
    const std::optional<std::string> home = saved("HOME");
    for (const Case& c : cases) {
        assign("XDG_DATA_HOME", c.dataHome);
        assign("HOME", c.home);
        EXPECT_EQ(defaultDataDirectory("saltreign"), c.expected)
            << c.dataHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
    // The environment belongs to the whole process, so later tests would see the changes.
    // EXPECT_EQ does not leave the test, so a failed case still gets here.
    assign("XDG_DATA_HOME", dataHome);
    assign("HOME", home);
}

}  // namespace
