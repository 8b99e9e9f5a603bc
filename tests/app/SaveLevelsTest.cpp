// The designer's command line: the levels laid out in a scene, written as level-file blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/RunCommand.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::StartsWith;

class SaveLevelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mDir = testScratchDirectory("save-levels");
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The options follow the file name, and 2>&1 joins the error stream to the output, so a test
    // can look for a message without knowing which stream it went to.
    CommandResult saveLevels(const std::string& options) const {
        return runCommand(std::string(GAME_BINARY_DIR) + "/dunmarch --headless --save-levels " +
                          (mDir / "levels.txt").string() + " " + options + " 2>&1");
    }
    std::string written() const {
        // Binary mode keeps the "\r\n" line ends as they are in the file. A file that was never
        // written reads as an empty string.
        std::ifstream in(mDir / "levels.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    fs::path mDir;
};

TEST_F(SaveLevelsTest, TheBattleScenesHandLaidLevelIsWrittenAsOneBlock) {
    const CommandResult result = saveLevels("");

    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_THAT(result.out, HasSubstr("written to"));
    const std::string text = written();
    // The lines end in "\r\n" in the file, so the expected text spells them out.
    EXPECT_THAT(text, StartsWith("dunmarch1\r\ndunmarch1\r\nconf:1:60:22:::\r\n"));
    EXPECT_THAT(text,
                HasSubstr("\r\nStructureFactory:-9.000,0.000,8.000:0.000,0.000,0.000,1.000:"));
    // The four numbers after the position are the rotation as x, y, z, w. 0,0,0,1 above is no
    // turn, and 0,1,0,0 is a half turn about y, so the two factories face each other.
    EXPECT_THAT(text,
                HasSubstr("\r\nStructureFactory:9.000,0.000,52.000:0.000,1.000,0.000,0.000:"));
    EXPECT_THAT(text,
                HasSubstr("\r\nObstacleWall:0.000,0.000,30.000:0.000,0.000,0.000,1.000:1:1\r\n"));
    // The block closes with END and one empty line.
    EXPECT_TRUE(text.ends_with("\r\nEND\r\n\r\n"));
}

TEST_F(SaveLevelsTest, ASceneWithoutALevelLoaderWritesNothing) {
    const CommandResult result = saveLevels("--scene Showcase");

    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, HasSubstr("no level loader"));
    // SetUp made a directory for the test, so an empty result means the file is absent or has
    // nothing in it.
    EXPECT_EQ(written(), "");
}

TEST_F(SaveLevelsTest, HelpDescribesTheOption) {
    const CommandResult result = runCommand(std::string(GAME_BINARY_DIR) + "/dunmarch --help");

    EXPECT_THAT(result.out, HasSubstr("--save-levels FILE"));
}

}  // namespace
