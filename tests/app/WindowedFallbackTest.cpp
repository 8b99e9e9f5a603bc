// Starting the real executables without --headless where no window can be had: one clear line
// on standard error, then the plain headless run of the same scene, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The status starts at -1, which none of the tests expects, so a result that was never filled in
// cannot pass for a finished run.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Gives each test its own directory for settings and output. The process id and the test's name
// are both part of the path, so tests running at the same time, in one process or several, do not
// touch each other's files.
class WindowedFallbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("windowed-fallback-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs dunmarch with `environment` (an `env` argument list) and `options`, settings in `dir`.
    RunResult run(const std::string& environment, const std::string& options = "") const {
        // Standard error goes to a file so it can be checked apart from standard output, which
        // comes back from runCommand. The file is read only after the command has returned.
        const fs::path errFile = dir / "stderr.txt";
        // The shell splits this string at spaces, so `options` can carry several arguments, as in
        // "--frames 1". The settings directory is added to every run, which keeps the tests away
        // from the user's own settings.
        const std::string command = "env " + environment + " " + GAME_BINARY_DIR + "/dunmarch " +
                                    options + " --data-dir " + dir.string() + " 2>" +
                                    errFile.string();
        const CommandResult ran = runCommand(command);
        RunResult result{ran.status, ran.out, ""};
        std::ifstream in(errFile);
        result.err.assign(std::istreambuf_iterator<char>(in), {});
        return result;
    }

    fs::path dir;
};

// `env -u` removes a variable, so these tests see no display even when they are started from a
// desktop session.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";

// A missing display is not a failure: the status stays 0 and the scene still runs. The expected
// text also pins the singular, "1 frame", where the test with three expects "3 frames".
TEST_F(WindowedFallbackTest, WithoutADisplayTheStartRunsHeadlessAfterOneClearLine) {
    // Without a frame count the headless run would play a whole match.
    const RunResult result = run(kNoDisplay, "--frames 1");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("dunmarch: no display (neither DISPLAY nor WAYLAND_DISPLAY "
                                      "is set); running headless instead\n"));
    EXPECT_THAT(result.out, HasSubstr("headless, scene \"Splash\" loaded and 1 frame run"));
}

// scripts/play.sh from a copy of the tree whose installing and building do nothing: the game is
// the one these tests built.
TEST_F(WindowedFallbackTest, ThePlayScriptWithoutADisplayGetsTheSameLine) {
    // Only the folders the script's run needs are made, inside the test's own directory, so the
    // real tree and its build folder stay untouched.
    const fs::path tree = dir / "tree";
    fs::create_directories(tree / "scripts");
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "build-play");
    fs::copy_file(fs::path(GAME_SOURCE_DIR) / "scripts" / "play.sh", tree / "scripts" / "play.sh");
    for (const fs::path& stub : {tree / "scripts" / "setup.sh", tree / "bin" / "cmake"}) {
        std::ofstream(stub) << "#!/bin/sh\nexit 0\n";
        fs::permissions(stub, fs::perms::owner_all);
    }
    // The link puts the already built executable where the copied tree keeps its build.
    fs::create_symlink(fs::path(GAME_BINARY_DIR) / "dunmarch", tree / "build-play" / "dunmarch");

    const fs::path errFile = dir / "stderr.txt";
    // The stub folder comes first in PATH, so its cmake is found before an installed one. The
    // escaped quotes leave $PATH for the shell to fill in, which keeps bash and the other tools
    // reachable.
    const CommandResult ran =
        runCommand("env " + std::string(kNoDisplay) + " PATH=" + (tree / "bin").string() +
                   ":\"$PATH\" bash " + (tree / "scripts" / "play.sh").string() +
                   " dunmarch --frames 1 --data-dir " + dir.string() + " 2>" + errFile.string());
    std::ifstream in(errFile);
    const std::string err(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(ran.status, 0) << err;
    EXPECT_THAT(err, HasSubstr("dunmarch: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                               "running headless instead\n"));
    EXPECT_THAT(ran.out, HasSubstr("headless, scene \"Splash\" loaded and 1 frame run"));
}

// Here DISPLAY is set, so the check for missing variables passes and it is the attempt to open the
// display that fails. The message differs and names the value tried, but the run still ends with
// 0.
TEST_F(WindowedFallbackTest, ADisplayThatDoesNotAnswerFallsBackTheSameWay) {
    const RunResult result = run("-u WAYLAND_DISPLAY DISPLAY=:65000", "--frames 3");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("dunmarch: cannot open the display (DISPLAY=:65000)"));
    EXPECT_THAT(result.err, HasSubstr("running headless instead"));
    EXPECT_THAT(result.out, HasSubstr("scene \"Splash\" loaded and 3 frames run"));
}

// Falling back to headless is no success when a picture was asked for: the status is 1, apart from
// the 2 of a usage error, and no file is left behind.
TEST_F(WindowedFallbackTest, AScreenshotThatCannotBeTakenFailsTheRunWithAReason) {
    const RunResult result = run(kNoDisplay, "--screenshot " + (dir / "shot.png").string());
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("shot.png not written: nothing is drawn without a window"));
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

TEST_F(WindowedFallbackTest, AnUnknownSceneIsAUsageError) {
    const RunResult result = run(kNoDisplay, "--scene Atlantis");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("--scene: there is no scene named \"Atlantis\""));
}

// The empty environment leaves the display variables as they are, so standard error must not
// mention a display whether the machine has one or not.
TEST_F(WindowedFallbackTest, AskingForHeadlessOpensNoWindowAndSaysNothingAboutIt) {
    const RunResult result = run("", "--headless --scene Showcase --frames 2");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, ::testing::Not(HasSubstr("display")));
    EXPECT_THAT(result.out, HasSubstr("scene \"Showcase\" loaded and 2 frames run"));
}

}  // namespace
