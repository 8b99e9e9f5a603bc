// The real executables started the way a tester or CI starts them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/RunCommand.h"
#include "app/ScriptReader.h"

namespace {

namespace fs = std::filesystem;

using RunResult = CommandResult;

// Runs `game` with `options` reading `script` on standard input; stderr goes to `errFile`.
RunResult runGame(const std::string& game, const std::string& options, const std::string& script,
                  const fs::path& errFile) {
    // The script is written beside errFile under a fixed name, so two runs at the same time need
    // errFile in different directories.
    const fs::path scriptFile = errFile.parent_path() / "script.scn";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the shell opens it.
    std::ofstream(scriptFile) << script;
    // The shell splits options into words, so a string such as "--seed 5" reaches the game as two
    // arguments. runCommand collects standard output, which leaves it holding just what the game
    // prints there.
    return runCommand(std::string(GAME_BINARY_DIR) + "/" + game + " --headless " + options +
                      " --script - <" + scriptFile.string() + " 2>" + errFile.string());
}

std::string readAll(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so a failure message can use this
    // without checking first.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side in separate directories. A
        // parameterised test's name holds a slash, as in DumpsTheSameBytesTwice/saltreign, so the
        // path can be nested and create_directories has to make the parents.
        dir = fs::temp_directory_path() /
              ("headless-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have ended before TearDown, so leftovers go
        // first.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call overwrites script.scn and stderr.txt, so err() tells about the latest run and must
    // be read before the next one.
    RunResult run(const std::string& script, const std::string& options = "",
                  const std::string& game = "dunmarch") {
        return runGame(game, options, script, dir / "stderr.txt");
    }
    std::string err() const { return readAll(dir / "stderr.txt"); }
    // Passed just by tests that want settings kept in a place they can reach; the directory itself
    // exists since SetUp.
    std::string dataOption() const { return "--data-dir " + (dir / "data").string(); }

    fs::path dir;
};

TEST_F(HeadlessRunTest, ScriptFromStandardInputPrintsOneJsonDocument) {
    const RunResult result = run("pref int a 3\nexpect prefs.a == 3\ndump\n");
    ASSERT_EQ(result.status, 0) << err();
    // Parsing the whole output also proves that nothing else was printed there, since any text
    // around the document makes parse throw.
    const auto dump = nlohmann::json::parse(result.out);
    EXPECT_EQ(dump["prefs"]["a"], 3);
    EXPECT_EQ(dump["whichGame"], "Dunmarch");
    // The script opens no scene, so there is no manager to describe.
    EXPECT_TRUE(dump["game"].is_null());
}

TEST_F(HeadlessRunTest, EachExecutableIsItsOwnVariant) {
    for (const auto& [game, variant] :
         {std::pair{"saltreign", "Saltreign"}, {"zephra", "Zephra"}, {"dunmarch", "Dunmarch"}}) {
        // The comparison is made by the script inside the game; a variant that does not match
        // shows up here as a status other than 0.
        EXPECT_EQ(run("expect whichGame == " + std::string(variant) + "\n", "", game).status, 0)
            << game << ": " << err();
    }
}

TEST_F(HeadlessRunTest, SettingsLastAcrossRunsInTheSameDataDirectory) {
    // Each run is a process of its own, so the second one can know the value just from the files
    // in the data directory.
    ASSERT_EQ(run("pref string difficulty Hard\n", dataOption()).status, 0) << err();
    EXPECT_EQ(run("expect prefs.difficulty == Hard\n", dataOption()).status, 0) << err();
    EXPECT_EQ(run("expect prefs.difficulty == null\n").status, 0)
        << "without --data-dir every run starts from an empty store";
}

TEST_F(HeadlessRunTest, DamagedSettingsAreMovedAsideAndTheGameStarts) {
    // 4096 copies of one byte stand where the settings store is expected. The script then sets and
    // reads a preference, which shows that a working store took its place within the same run.
    std::ofstream(dir / "data" / "settings.db") << std::string(4096, '\x5a');
    const RunResult result = run("pref int a 1\nexpect prefs.a == 1\n", dataOption());
    EXPECT_EQ(result.status, 0) << err();
    EXPECT_THAT(err(), ::testing::HasSubstr("settings.db"));
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        // Just the start of the new name is fixed, so the directory is searched for that prefix.
        movedAside |= entry.path().filename().string().starts_with("settings.db.damaged-");
    }
    EXPECT_TRUE(movedAside);
}

// Plain log lines stay in the log that dumps carry; the terminal shows the warnings and errors,
// and the plain lines only with --verbose.
TEST_F(HeadlessRunTest, PlainLogLinesReachTheTerminalOnlyWhenVerbose) {
    // A plain file where a directory is needed makes creating the data directory fail, which gives
    // both passes of the loop a known warning to look for.
    const fs::path notADirectory = dir / "file";
    std::ofstream(notADirectory) << "a file where settings would go";
    const std::string options = "--data-dir " + notADirectory.string();
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        const RunResult result = run("scene zephra1\nframes 1\ndump\n",
                                     options + (verbose ? " --verbose" : ""), "zephra");
        ASSERT_EQ(result.status, 0) << err();
        const nlohmann::json expected = {{"level", "log"},
                                         {"text", "ads initialised, game id \"\""}};
        // The dump must carry the plain line in both passes; --verbose changes what the terminal
        // shows and not what is logged.
        EXPECT_THAT(nlohmann::json::parse(result.out)["log"], ::testing::Contains(expected));
        EXPECT_THAT(err(),
                    ::testing::HasSubstr("warning: PlayerPrefs: cannot create data directory"));
        // The find result is compared with verbose itself, so one check demands the line in the
        // verbose pass and its absence in the quiet one.
        EXPECT_EQ(err().find("log: ads initialised") != std::string::npos, verbose) << err();
    }
}

TEST_F(HeadlessRunTest, BadInvocationsExitWithStatusTwo) {
    const std::string missing = (dir / "no-such.scn").string();
    // The command is put together by hand because run() always adds "--script -", and here the
    // script has to be a file that does not exist.
    const std::string command = std::string(GAME_BINARY_DIR) + "/dunmarch --headless --script " +
                                missing + " 2>" + (dir / "stderr.txt").string();
    const int raw = std::system(command.c_str());
    // std::system returns a raw wait status, from which the exit code must be extracted.
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_THAT(err(), ::testing::HasSubstr("cannot open script " + missing));

    // The script is empty, so a status of 2 can come from the option alone.
    EXPECT_EQ(run("", "--seed twelve").status, 2);
    EXPECT_THAT(err(), ::testing::HasSubstr("--seed: \"twelve\" is not a number"));
    EXPECT_EQ(run("", "--screen 800").status, 2);
}

// A designer opens a Saltreign level by its name; one the data does not hold is a usage error.
TEST_F(HeadlessRunTest, LevelOpensASaltreignLevelTheDataHolds) {
    // No script is fed to this run, so run() does not fit; --frames 5 gives it its length.
    const std::string saltreign = std::string(GAME_BINARY_DIR) + "/saltreign --headless " +
                                  dataOption() + " --frames 5 --level ";
    // runCommand returns standard output only, so the error stream goes to the file that err()
    // reads.
    const std::string toErr = " 2>" + (dir / "stderr.txt").string();
    EXPECT_EQ(runCommand(saltreign + "first2" + toErr).status, 0) << err();
    EXPECT_EQ(runCommand(saltreign + "first99" + toErr).status, 2);
    EXPECT_THAT(err(), ::testing::HasSubstr("--level: there is no scene named \"first99\""));
}

TEST_F(HeadlessRunTest, AScriptTooLargeIsAScriptErrorNotACrash) {
    // One byte past the limit, and made of nothing but line ends, so no command in it could be
    // what causes the error.
    EXPECT_EQ(run(std::string(kMaxScriptBytes + 1, '\n')).status, 2);
    EXPECT_THAT(err(), ::testing::HasSubstr("script - is larger than"));
}

// The line where two outputs first differ, with its number, for a failure message that fits on a
// screen where the whole dumps would not.
std::string firstDifference(const std::string& first, const std::string& second) {
    std::istringstream a(first), b(second);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "no difference";
        // The first test catches an output that stops early although all the lines before that
        // point agree.
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(number) + ": \"" + lineA + "\" against \"" + lineB +
                   "\"";
        }
    }
}

struct MatchCase {
    const char* game;
    const char* scene;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of MatchCase. It
// makes a failure name the game and scene in place of raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.game << " on " << c.scene;
}

// The player bot against the computer for three game minutes, played twice at once with the
// same seed: every dump of the two runs must match byte for byte.
class SameSeedSameMatch : public HeadlessRunTest,
                          public ::testing::WithParamInterface<MatchCase> {};

TEST_P(SameSeedSameMatch, DumpsTheSameBytesTwice) {
    std::string script =
        "pref int 200Hint 1\npref int 500Hint 1\npref int levelsPlayedfirst 1\n"
        "scene " +
        std::string(GetParam().scene) + "\nautoplay on\n";
    // Six steps of 30 seconds make up the three minutes. A dump after each step lets
    // firstDifference point to an early divergence and not just to a changed result.
    for (int dump = 0; dump < 6; ++dump)
        script += "seconds 30\ndump\n";
    // The bot has launched, so the dumps hold a battle rather than an idle field.
    script += "expect game.timeSinceSpawn1 < 170\n";

    // The second run needs a directory of its own, because runGame writes script.scn and
    // stderr.txt next to the error file it is given.
    fs::create_directories(dir / "second");
    // The async policy starts the run on its own thread at once; the default policy could put it
    // off until get() and the two would not overlap. The lambda captures by reference, so script
    // and dir must not change before get().
    auto second = std::async(std::launch::async, [&] {
        return runGame(GetParam().game, "--seed 5", script, dir / "second" / "stderr.txt");
    });
    const RunResult first = run(script, "--seed 5", GetParam().game);
    // Both runs are finished before the first ASSERT, so a failed one cannot end the test while
    // the other still uses the directory.
    const RunResult again = second.get();
    ASSERT_EQ(first.status, 0) << err();
    ASSERT_EQ(again.status, 0) << readAll(dir / "second" / "stderr.txt");
    // EXPECT_EQ would print both outputs in full, so the strings are compared inside EXPECT_TRUE
    // and just the first differing line is shown.
    EXPECT_TRUE(first.out == again.out) << firstDifference(first.out, again.out);
}

INSTANTIATE_TEST_SUITE_P(Variants, SameSeedSameMatch,
                         ::testing::Values(MatchCase{"saltreign", "first1"},
                                           MatchCase{"zephra", "zephra1"},
                                           MatchCase{"dunmarch", "dunmarch"}),
                         [](const auto& info) { return std::string(info.param.game); });

}  // namespace
