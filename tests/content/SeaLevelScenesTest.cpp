// Saltreign's campaign scenes from the shipped level data: every level reads without an error and
// loads through the loading scene as its world and number, with the objects and values every
// battle needs; a level whose data is bad sends the player back to the menu with its error.
#include "content/SeaLevelScenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/BattleScenes.h"
#include "content/Content.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneManager.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "levels/SeaLevelFile.h"
#include "support/GameFixture.h"
#include "support/ScratchDirectory.h"
#include "ui/HintIndicator.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The error texts are copied out so that a failure prints the messages themselves. The list must
// be known to hold a level before front() is called, since front() on an empty vector is
// undefined.
TEST(ShippedSeaLevels, EveryFileReadsWithoutAnErrorAndTheFirstWorldStartsAtItsTutorial) {
    const SeaRead<std::vector<SeaLevel>> read = readShippedSeaLevels();
    std::vector<std::string> errors;
    for (const SeaError& error : read.errors)
        errors.push_back(error.text);
    EXPECT_THAT(errors, IsEmpty());
    ASSERT_FALSE(read.value.empty());
    EXPECT_EQ(read.value.front().sceneName(), kSaltreignBattleScene);
}

// The units of `kind` ("Town", ...) on `team`.
int unitsOf(const char* kind, int team) {
    int count = 0;
    // The name must match in full, "(Clone)" included, so "Town" counts only units named
    // "Town(Clone)". Each comparison adds 0 or 1 to the count.
    for (const GameShip* unit : GameUnit::GetAll())
        count += unit->team == team && unit->gameObject().name() == std::string(kind) + "(Clone)";
    return count;
}

class EverySeaLevel : public GameTest, public ::testing::WithParamInterface<SeaLevel> {};

// Takes the route through the stored settings: the level's prefix and number are written first,
// then the loader scene is loaded and has to arrive at that level by itself. Content is registered
// before either, because the loader can only go to a scene that exists.
TEST_P(EverySeaLevel, LoadsThroughTheLoadingSceneWithEverythingABattleNeeds) {
    const SeaLevel& level = GetParam();
    registerContent(WhichGame::Saltreign);
    storeString(Setting::levelPrefix, level.prefix);
    storeInt(Setting::levelNum, level.number);
    ASSERT_TRUE(SceneManager::loadSceneNow(kLoaderScene));
    // The loader scene needs frames to run before it hands over, so the active scene is checked
    // only after these.
    runFrames(3);
    EXPECT_EQ(SceneManager::activeSceneName(), level.sceneName());
    // A fatal check, because the next line dereferences the pointer; the check on conf below is
    // fatal for the same reason.
    ASSERT_NE(GameScript::s_Game.get(), nullptr);
    const GameScript& game = *GameScript::s_Game;
    EXPECT_EQ(game.levelPrefix, level.prefix);
    EXPECT_EQ(game.levelNum, level.number);
    ASSERT_TRUE(game.conf);
    const LevelConf& conf = *game.conf;
    EXPECT_EQ(conf.gameObject().name(), "_Conf");
    EXPECT_EQ(conf.levelType, 1);
    EXPECT_EQ(conf.zMax, level.zMax);
    EXPECT_EQ(conf.xRange, level.xRange);
    EXPECT_EQ(conf.hint1, level.hints[0]);
    EXPECT_EQ(conf.hint2, level.hints[1]);
    EXPECT_EQ(conf.hint3, level.hints[2]);
    for (const char* object : {"_Game", "_Quality", "MainCamera", "UI Root (2D)"})
        EXPECT_NE(GameObject::Find(object), nullptr) << object;
    // One expectation covers all of these references, so a failure says that something is missing
    // but not which one.
    EXPECT_TRUE(game.mainCam && game.uiRoot2d && game.team2Bases && game.firstWorldGuide1 &&
                game.styxWorldGuide2 && game.ShipPrefab1 && game.EnemyPrefabBig1);
    // Both sides need a shipyard and a town in every level, so a level file that leaves either out
    // for team 1 or team 2 fails here.
    for (int team : {1, 2}) {
        EXPECT_GE(unitsOf("Shipyard", team), 1) << "team " << team;
        EXPECT_GE(unitsOf("Town", team), 1) << "team " << team;
    }
}

// The level data is read here while the tests are being registered, outside any fixture. Each
// scene name becomes the suffix of a test name, so the names must be unique and use only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Shipped, EverySeaLevel, ::testing::ValuesIn(readShippedSeaLevels().value),
                         [](const auto& info) { return info.param.sceneName(); });

// Each one a blinking arrow that shows over the field, in both variants' first levels.
TEST_F(GameTest, FirstLevelsKeepTheFivePointersTheirTutorialShows) {
    for (const auto& [variant, scene] : {std::pair{WhichGame::Saltreign, kSaltreignBattleScene},
                                         std::pair{WhichGame::Dunmarch, "dunmarch"}}) {
        // The static variant is switched along with the registered content, so both agree by the
        // time the scene loads.
        GameScript::whichGame = variant;
        registerContent(variant);
        ASSERT_TRUE(SceneManager::loadSceneNow(scene));
        for (const char* name : {"Tut1", "Tut2", "Tut3", "Tut4", "Tut5"}) {
            // The pointers start switched off, as the activeSelf() check below demands, so the
            // lookup has to include inactive objects.
            const GameObject* marker = GameObject::FindIncludingInactive(name);
            ASSERT_NE(marker, nullptr) << scene << " " << name;
            EXPECT_FALSE(marker->activeSelf()) << name << " waits for its tutorial step";
            EXPECT_NE(marker->GetComponent<HintIndicator>(), nullptr) << name;
            EXPECT_NE(marker->GetComponent<MeshRenderer>(), nullptr) << name;
            EXPECT_GT(marker->transform().position().y, 0.0f) << name << " stands over the field";
        }
    }
}

// A data folder of its own whose "first" world has a good level 1 and a level 2 with a bad team.
class BadSeaLevelData : public GameTest {
  protected:
    // Builds the folder first and points SHIPPED_DATA_DIR at it last, so the looks file is still
    // copied from the shipped data. Content must be registered after this, not before, or it would
    // not be read from this folder.
    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::create_directories(mDir / "sea");
        std::filesystem::copy_file(seaLevelDir() / "looks.json", mDir / "sea" / "looks.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before anything reads it.
        std::ofstream(mDir / "sea" / "first.json") << R"({"levels": [
          {"level": 1, "field": {"zMax": 40, "xRange": 12}, "look": "first"},
          {"level": 2, "field": {"zMax": 40, "xRange": 12}, "look": "first",
           "structures": [{"kind": "Town", "x": 0, "z": 20, "team": 4}]}
        ]})";
        ::setenv("SHIPPED_DATA_DIR", mDir.c_str(), 1);
    }
    // The variable is cleared before the folder goes, because it belongs to the whole process and
    // later tests would otherwise look for data in a deleted folder.
    void TearDown() override {
        ::unsetenv("SHIPPED_DATA_DIR");
        std::filesystem::remove_all(mDir);
        GameTest::TearDown();
    }

    std::filesystem::path mDir = testScratchDirectory("sea-level-scenes");
};

TEST_F(BadSeaLevelData, IsNotBuiltAndItsLevelGoesBackToTheMenuWithTheError) {
    registerContent(WhichGame::Saltreign);
    // Registration reports the bad level once, and taking the errors here keeps that expected one
    // apart from what the load logs later.
    const std::vector<std::string> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    // Positions in the message count from 1: the town is the first entry of "structures", so it is
    // structure 1.
    EXPECT_THAT(errors[0], HasSubstr("first.json: level 2, structure 1 (Town): team 4"));
    // A bad level drops out alone: level 1 of the same file still gets its scene.
    EXPECT_TRUE(SceneManager::hasScene("first1"));
    EXPECT_FALSE(SceneManager::hasScene("first2"));

    storeString(Setting::levelPrefix, "first");
    storeInt(Setting::levelNum, 2);
    // Marked after registration, so only messages logged by the load itself are collected below.
    const std::uint64_t mark = Debug::lastSequence();
    ASSERT_TRUE(SceneManager::loadSceneNow(kLoaderScene));
    runFrames(3);
    EXPECT_EQ(SceneManager::activeSceneName(), kMainMenuScene);
    const std::vector<std::string> warnings = loggedSince(mark, LogLevel::warning);
    ASSERT_FALSE(warnings.empty());
    // The same warning carries both the missing scene and the data error behind it, so the cause
    // can be read where the player was turned back.
    EXPECT_THAT(warnings[0], HasSubstr("no scene \"first2\""));
    EXPECT_THAT(warnings[0], HasSubstr("team 4 is not 0, 1 or 2"));
    // The fallback also rewrites the stored prefix, so it no longer names the level that could not
    // be loaded.
    EXPECT_EQ(storedString(Setting::levelPrefix), kMainMenuScene);
}

}  // namespace
