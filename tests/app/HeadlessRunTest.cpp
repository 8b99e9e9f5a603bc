// The real executables started the way a tester or CI starts them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/RunCommand.h"
#include "app/ScriptReader.h"

namespace {

namespace fs = std::filesystem;

using RunResult = CommandResult;

// Runs `game` with `options` reading `script` on standard input; stderr goes to `errFile`.
RunResult runGame(const std::string& game, const std::string& options, const std::string& script,
                  const fs::path& errFile) {
    const fs::path scriptFile = errFile.parent_path() / "script.scn";
    std::ofstream(scriptFile) << script;
    return runCommand(std::string(GAME_BINARY_DIR) + "/" + game + " --headless " + options +
                      " --script - <" + scriptFile.string() + " 2>" + errFile.string());
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("headless-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run(const std::string& script, const std::string& options = "",
                  const std::string& game = "dunmarch") {
        return runGame(game, options, script, dir / "stderr.txt");
    }
    std::string err() const { return readAll(dir / "stderr.txt"); }
    std::string dataOption() const { return "--data-dir " + (dir / "data").string(); }

    fs::path dir;
};

TEST_F(HeadlessRunTest, ScriptFromStandardInputPrintsOneJsonDocument) {
    const RunResult result = run("pref int a 3\nexpect prefs.a == 3\ndump\n");
    ASSERT_EQ(result.status, 0) << err();
    const auto dump = nlohmann::json::parse(result.out);
    EXPECT_EQ(dump["prefs"]["a"], 3);
    EXPECT_EQ(dump["whichGame"], "Dunmarch");
    EXPECT_TRUE(dump["game"].is_null());
}

TEST_F(HeadlessRunTest, EachExecutableIsItsOwnVariant) {
    for (const auto& [game, variant] :
         {std::pair{"saltreign", "Saltreign"}, {"zephra", "Zephra"}, {"dunmarch", "Dunmarch"}}) {
        EXPECT_EQ(run("expect whichGame == " + std::string(variant) + "\n", "", game).status, 0)
            << game << ": " << err();
    }
}

TEST_F(HeadlessRunTest, SettingsLastAcrossRunsInTheSameDataDirectory) {
    ASSERT_EQ(run("pref string difficulty Hard\n", dataOption()).status, 0) << err();
    EXPECT_EQ(run("expect prefs.difficulty == Hard\n", dataOption()).status, 0) << err();
    EXPECT_EQ(run("expect prefs.difficulty == null\n").status, 0)
        << "without --data-dir every run starts from an empty store";
}

TEST_F(HeadlessRunTest, DamagedSettingsAreMovedAsideAndTheGameStarts) {
    std::ofstream(dir / "data" / "settings.db") << std::string(4096, '\x5a');
    const RunResult result = run("pref int a 1\nexpect prefs.a == 1\n", dataOption());
    EXPECT_EQ(result.status, 0) << err();
    EXPECT_THAT(err(), ::testing::HasSubstr("settings.db"));
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        movedAside |= entry.path().filename().string().starts_with("settings.db.damaged-");
    }
    EXPECT_TRUE(movedAside);
}

// Plain log lines stay in the log that dumps carry; the terminal shows the warnings and errors,
// and the plain lines only with --verbose.
TEST_F(HeadlessRunTest, PlainLogLinesReachTheTerminalOnlyWhenVerbose) {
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
        EXPECT_THAT(nlohmann::json::parse(result.out)["log"], ::testing::Contains(expected));
        EXPECT_THAT(err(),
                    ::testing::HasSubstr("warning: PlayerPrefs: cannot create data directory"));
        EXPECT_EQ(err().find("log: ads initialised") != std::string::npos, verbose) << err();
    }
}

TEST_F(HeadlessRunTest, BadInvocationsExitWithStatusTwo) {
    const std::string missing = (dir / "no-such.scn").string();
    const std::string command = std::string(GAME_BINARY_DIR) + "/dunmarch --headless --script " +
                                missing + " 2>" + (dir / "stderr.txt").string();
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_THAT(err(), ::testing::HasSubstr("cannot open script " + missing));

    EXPECT_EQ(run("", "--seed twelve").status, 2);
    EXPECT_THAT(err(), ::testing::HasSubstr("--seed: \"twelve\" is not a number"));
    EXPECT_EQ(run("", "--screen 800").status, 2);
}

TEST_F(HeadlessRunTest, AScriptTooLargeIsAScriptErrorNotACrash) {
    EXPECT_EQ(run(std::string(kMaxScriptBytes + 1, '\n')).status, 2);
    EXPECT_THAT(err(), ::testing::HasSubstr("script - is larger than"));
}

TEST_F(HeadlessRunTest, SameSeedSameOutput) {
    const std::string script = "frames 30\ndump\n";
    const RunResult first = run(script, "--seed 5");
    const RunResult second = run(script, "--seed 5");
    ASSERT_EQ(first.status, 0) << err();
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
