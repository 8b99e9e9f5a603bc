// The manager's start-up builds a Dunmarch campaign level from the level file, and its designer
// switches read a named level or write the scene's own.
#include <string>

#include "engine/PlayerPrefs.h"
#include "levels/LevelFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The two levels differ in prefix, kind of record and field size (112 by 31 against 90 by 25), so
// the kind built and the depth tell which one was read.
constexpr const char* kFile =
    "dmkA3\r\ndmkA3\r\n"
    "conf:1:112:31:::\r\n"
    "StructureBunker:4.000,0.000,60.000:0.000,0.000,0.000,1.000:1:2\r\n"
    "END\r\n\r\n"
    "dmkB7\r\ndmkB7\r\n"
    "conf:1:90:25:::\r\n"
    "StructureMortar:-6.000,0.000,45.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "END\r\n\r\n";

class LevelStartupTest : public LevelTest {
  protected:
    // A Dunmarch battle whose stored level is dmkA `number`, with the loader reading kFile.
    GameScript& start(int number, const std::function<void(TestLevel&)>& configure = {}) {
        writeFile("levels.txt", kFile);
        PlayerPrefs::SetString("levelPrefix", "dmkA");
        PlayerPrefs::SetInt("levelNum", number);
        // The callback gives the scene a field of 64 by 18, sizes that kFile does not contain, so
        // a value from the scene cannot be mistaken for one from the file. `configure` runs last
        // and can override what was set before it.
        TestLevel level = loadLevel(WhichGame::Dunmarch, 1, "level1", [&](TestLevel& built) {
            built.conf->zMax = 64.0f;
            built.conf->xRange = 18.0f;
            loader().text = path("levels.txt");
            if (configure) configure(built);
        });
        runFrames(1);
        return *level.game;
    }
};

TEST_F(LevelStartupTest, TheStoredCampaignLevelIsBuiltAndItsConfSizesTheField) {
    GameScript& game = start(3);

    EXPECT_THAT(builtKinds(), ElementsAre("StructureBunker"));
    EXPECT_FLOAT_EQ(game.zMax, 112.0f);
    // xRange is half the width: 31 gives a field from -31 to 31.
    EXPECT_FLOAT_EQ(game.xMin, -31.0f);
    EXPECT_FLOAT_EQ(game.xMax, 31.0f);
}

TEST_F(LevelStartupTest, ALevelTheFileLacksKeepsTheScenesFieldAndBuildsNothing) {
    // The stored level becomes dmkA21, which kFile lacks, so the 64 by 18 from start() must
    // survive.
    GameScript& game = start(21);

    EXPECT_THAT(builtKinds(), IsEmpty());
    EXPECT_FLOAT_EQ(game.zMax, 64.0f);
    EXPECT_FLOAT_EQ(game.xMax, 18.0f);
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(LevelStartupTest, TheLoadLevelSwitchReadsTheNamedLevelInsteadAndIsCleared) {
    GameScript& game = start(3, [](TestLevel& built) {
        // dmkA3 is still the stored level and is in the file as well, so building the mortar shows
        // that the switch takes precedence.
        built.game->loadLevel = true;
        built.game->loadLevelName = "dmkB7";
    });

    EXPECT_FALSE(game.loadLevel);
    EXPECT_THAT(builtKinds(), ElementsAre("StructureMortar"));
    EXPECT_FLOAT_EQ(game.zMax, 90.0f);
}

TEST_F(LevelStartupTest, TheSaveLevelsSwitchWritesTheScenesLevelsAndIsCleared) {
    GameScript& game = start(3, [this](TestLevel& built) {
        built.game->saveLevels = true;
        loader().fileName = path("written.txt").string();
        // The writer looks for the levels under an object named "Levels". Only zMax is set here;
        // the type 1 and the width 20 in the expected text are the conf's defaults.
        GameObject& level = GameObject::Create("dmkA9", &GameObject::Create("Levels").transform());
        level.AddComponent<LevelConf>().zMax = 140.0f;
    });

    EXPECT_FALSE(game.saveLevels);
    // The file holds the stored level dmkA3, yet it is not built: with this switch on, start-up
    // writes instead of loading.
    EXPECT_THAT(builtKinds(), IsEmpty());
    EXPECT_EQ(readFile("written.txt"), "dmkA9\r\ndmkA9\r\nconf:1:140:20:::\r\nEND\r\n\r\n");
}

}  // namespace
