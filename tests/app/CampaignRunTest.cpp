// The headless run through a world's levels, through the real executables: a line per
// match and the exit status when every level was won, a level did not load, a match stayed
// undecided or the world does not exist.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunCommand.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Two open fields with a pair of neutral factories: the bot wins each in about five minutes of
// play, which a coarse frame step runs in seconds.
// The first levels are played with infantry alone, which cannot break the five home bases a
// field 30 wide gets, so the fields are as narrow as the shipped first levels.
constexpr const char* kLevels =
    "dmkA1\r\ndmkA1\r\nconf:1:70:20:::\r\n"
    "StructureFactory:-8.000,0.000,30.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "StructureFactory:8.000,0.000,30.000:0.000,0.000,0.000,1.000:1:1\r\nEND\r\n\r\n"
    "dmkA2\r\ndmkA2\r\nconf:1:70:20:::\r\n"
    "StructureFactory:-8.000,0.000,30.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "StructureFactory:8.000,0.000,30.000:0.000,0.000,0.000,1.000:1:1\r\nEND\r\n\r\n";

class CampaignRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mDir = testScratchDirectory("campaign-run");
        fs::remove_all(mDir);
        fs::create_directories(mDir / "shipped");
        std::ofstream(mDir / "shipped" / "levels.txt", std::ios::binary) << kLevels;
    }
    void TearDown() override { fs::remove_all(mDir); }

    // Standard error follows standard output into `out`.
    CommandResult run(const std::string& game, const std::string& options) {
        return runCommand("SHIPPED_DATA_DIR=" + (mDir / "shipped").string() + " " +
                          GAME_BINARY_DIR + "/" + game + " --headless " + options + " 2>&1");
    }

  private:
    fs::path mDir;
};

TEST_F(CampaignRunTest, TheBotWinsTheFirstTwoLevelsOfAWorldThroughTheNextLevelButton) {
    const CommandResult result = run("dunmarch", "--dt 0.05 --campaign dmkA:2");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_THAT(result.out, HasSubstr("the player bot plays the first 2 levels of \"dmkA\"\n"));
    EXPECT_THAT(result.out, HasSubstr("\ndmkA1 (attempt 1): won by the player bot after "));
    EXPECT_THAT(result.out, HasSubstr("\ndmkA2 (attempt 1): won by the player bot after "));
    EXPECT_THAT(result.out, HasSubstr("\ndmkA: 2 of 2 levels won in 2 matches, "));
    EXPECT_THAT(result.out, Not(HasSubstr("dmkA3")));
    EXPECT_THAT(result.out, Not(HasSubstr("error")));
}

TEST_F(CampaignRunTest, ALevelWithoutASceneIsAnErrorNotALoopThroughTheMenu) {
    const CommandResult result = run("saltreign", "--campaign styx:2");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out,
                HasSubstr("saltreign: --campaign: styx1 did not load; the game went back "
                          "to the main menu"));
    EXPECT_THAT(result.out, HasSubstr("\nstyx: 0 of 2 levels won in 0 matches"));
}

// Each decided wave is followed by the end panel's next button: the next wave after a win, the
// same one again after a loss.
TEST_F(CampaignRunTest, TheBotPlaysWavesToTheirEndAndGoesOnWithNext) {
    const CommandResult result = run("zephra", "--dt 0.1 --campaign zephra:2");
    EXPECT_THAT(result.out, HasSubstr("\nzephra wave 1 (attempt 1): won by the player bot after "));
    EXPECT_THAT(result.out, HasSubstr("\nzephra wave 2 (attempt 1): "));
    EXPECT_THAT(result.out, Not(HasSubstr("undecided")));
    EXPECT_THAT(result.out, Not(HasSubstr("error")));
}

TEST_F(CampaignRunTest, AWaveCutShortIsReportedUndecidedAfterTheTimeCap) {
    const CommandResult result = run("zephra", "--dt 0.05 --campaign zephra:1:0.5");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(
        result.out,
        HasSubstr("\nzephra wave 1 (attempt 1): undecided when the time ran out after 0:30"));
    EXPECT_THAT(result.out, HasSubstr("; stopped\n"));
}

TEST_F(CampaignRunTest, AWorldTheVariantDoesNotHaveIsAUsageError) {
    struct Case {
        const char* game;
        const char* request;
        const char* message;
    };
    const Case cases[] = {
        {"dunmarch", "first:1", "dunmarch: --campaign: there is no world \"first\""},
        {"saltreign", "dmkA:1", "saltreign: --campaign: there is no world \"dmkA\""},
        {"saltreign", "dmkrand:1", "there is no world \"dmkrand\""},
        {"zephra", "first:1", "there is no world \"first\""},
        {"dunmarch", "dmkB:17", "\"dmkB\" has 16 levels, not 17"},
    };
    for (const Case& c : cases) {
        const CommandResult result = run(c.game, std::string("--campaign ") + c.request);
        EXPECT_EQ(result.status, 2) << c.request;
        EXPECT_THAT(result.out, HasSubstr(c.message));
    }
}

}  // namespace
