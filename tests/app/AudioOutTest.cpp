// --audio-out through the real executables: the file holds what the mixer played for as long as
// the run lasted, the music is in it, a muted game writes silence, a loud battle never leaves full
// scale, and a file that cannot be written ends the run with a clear message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunCommand.h"
#include "support/ScratchDirectory.h"
#include "support/WavFile.h"

namespace {

namespace fs = std::filesystem;

class AudioOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testScratchDirectory("audio-out");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `game` headless on `script`, writing the sound to `wav`.
    CommandResult run(const std::string& game, const std::string& script, const fs::path& wav) {
        std::ofstream(dir / "script.scn") << script;
        return runCommand(std::string(GAME_BINARY_DIR) + "/" + game + " --headless --audio-out " +
                          wav.string() + " --script " + (dir / "script.scn").string() + " 2>" +
                          (dir / "stderr.txt").string());
    }
    // The sound of a run that should pass; an invalid file when it did not.
    WavFile played(const std::string& game, const std::string& script) {
        const CommandResult result = run(game, script, dir / "out.wav");
        EXPECT_EQ(result.status, 0) << err();
        return result.status == 0 ? readWav(dir / "out.wav") : WavFile{};
    }
    std::string err() const {
        std::ifstream in(dir / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
};

float peak(const std::vector<float>& samples) {
    float most = 0.0f;
    for (float s : samples)
        most = std::max(most, std::fabs(s));
    return most;
}

TEST_F(AudioOutTest, TheBattleMusicIsInTheFileForAsLongAsTheRunLasted) {
    const WavFile wav =
        played("saltreign", "scene first1\nseconds 2\nexpect music[name=_Game].playing == true\n");
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.samples.size(), 2u * 2u * 48000u) << "120 frames of 1/60 s";
    EXPECT_GT(peak(wav.samples), 0.05f) << "the music is heard";
}

TEST_F(AudioOutTest, AMutedGameWritesSilence) {
    const WavFile wav = played("dunmarch",
                               "pref int muted 1\npref string levelPrefix dmkA\n"
                               "pref int levelNum 1\nscene dunmarch\nseconds 2\n"
                               "expect listener.paused == true\n");
    ASSERT_TRUE(wav.valid);
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_EQ(peak(wav.samples), 0.0f);
}

TEST_F(AudioOutTest, ALoudBattleNeverLeavesFullScale) {
    const WavFile wav =
        played("saltreign", "scene first1\nautoplay on\nseconds 25\nexpect audio.count > 0\n");
    ASSERT_TRUE(wav.valid);
    EXPECT_TRUE(std::all_of(wav.samples.begin(), wav.samples.end(),
                            [](float s) { return std::isfinite(s); }));
    EXPECT_LE(peak(wav.samples), 1.0f);
    EXPECT_GT(peak(wav.samples), 0.1f);
}

TEST_F(AudioOutTest, AFileThatCannotBeWrittenEndsTheRunWithTheReason) {
    const CommandResult result = run("zephra", "quit\n", dir / "no" / "such" / "dir.wav");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(err(), ::testing::HasSubstr("--audio-out: cannot write the sound file"));
}

}  // namespace
