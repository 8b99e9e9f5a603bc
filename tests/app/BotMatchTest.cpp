// The player bot against the computer on the real Dunmarch battle, with levels from a small level
// file of the test's own: the level is played at the difficulty the bot was made with, and a field
// far larger than the screen is played over its whole depth and width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "ai/PlayerBot.h"
#include "app/BotMatch.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "support/GameFixture.h"
#include "support/ScratchDirectory.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// A small field; one whose nearest neutral factory stands far off the field, as the pieces a
// generated level did not use do; a narrow deep one; and the largest with neutral factories from
// the near flank to the far end.
constexpr const char* kLevels =
    "dmkA1\r\ndmkA1\r\nconf:1:70:20:::\r\n"
    "StructureFactory:0.000,0.000,35.000:0.000,0.000,0.000,1.000:1:1\r\nEND\r\n\r\n"
    "dmkA2\r\ndmkA2\r\nconf:1:70:20:::\r\n"
    "StructureFactory:-100.000,0.000,12.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "StructureFactory:15.000,0.000,40.000:0.000,0.000,0.000,1.000:1:1\r\nEND\r\n\r\n"
    "dmkA3\r\ndmkA3\r\nconf:1:140:20:::\r\n"
    "StructureFactory:0.000,0.000,70.000:0.000,0.000,0.000,1.000:1:1\r\nEND\r\n\r\n"
    "dmkB16\r\ndmkB16\r\nconf:1:210:55:::\r\n"
    "StructureFactory:-48.000,0.000,14.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "StructureFactory:0.000,0.000,60.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "StructureFactory:30.000,0.000,105.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "StructureFactory:-30.000,0.000,150.000:0.000,0.000,0.000,1.000:1:1\r\n"
    "StructureFactory:10.000,0.000,190.000:0.000,0.000,0.000,1.000:1:1\r\nEND\r\n\r\n";

class BotMatchTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Screen::setSize(1280, 720);
        mData = testScratchDirectory("bot-match-levels");
        std::filesystem::create_directories(mData);
        std::ofstream(mData / "levels.txt", std::ios::binary) << kLevels;
        setenv("SHIPPED_DATA_DIR", mData.c_str(), 1);
        resetGameStatics(WhichGame::Dunmarch);
        registerContent(WhichGame::Dunmarch);
        Random::setSeed(1);
    }

    void TearDown() override {
        unsetenv("SHIPPED_DATA_DIR");
        std::filesystem::remove_all(mData);
        GameTest::TearDown();
        // A whole match logs plenty; the scenario runner's first dump in a later test would
        // show it all, as a fresh run never does.
        Debug::clear();
    }

    static void storeLevel(const char* prefix, int number) {
        PlayerPrefs::SetString("levelPrefix", prefix);
        PlayerPrefs::SetInt("levelNum", number);
    }

  private:
    std::filesystem::path mData;
};

TEST_F(BotMatchTest, TheBotPlaysTheLevelAtTheDifficultyItWasMadeWith) {
    for (int difficulty : {1, 3, 5}) {
        SCOPED_TRACE(difficulty);
        storeLevel("dmkA", 1);
        PlayerPrefs::SetInt("levelsPlayeddmkA", 1);  // a replay: no tutorial before the panel
        const MatchResult result = playBotMatch("dunmarch", 5.0f, kFrameSeconds, difficulty);

        EXPECT_EQ(PlayerPrefs::GetInt("newDifficulty"), difficulty);
        EXPECT_FALSE(GameScript::s_Game->panelDifficulty->activeInHierarchy());
        EXPECT_FLOAT_EQ(result.zMax, 70.0f);
        EXPECT_FLOAT_EQ(result.xRange, 20.0f);
    }
}

// A first play of the first level opens with the tutorial, which waits for the player: the bot
// goes through every step and then plays the match.
TEST_F(BotMatchTest, TheBotPlaysThroughTheTutorialOfTheFirstLevel) {
    storeLevel("dmkA", 1);
    PlayerBot bot;
    SceneManager::loadSceneNow("dunmarch");
    int furthestStep = 0;
    bool ended = false;
    for (int frame = 0; frame < 90 * 60 && !ended; ++frame) {
        bot.beforeFrame();
        Application::runFrame(kFrameSeconds);
        const int step = GameScript::s_Game->tutorialStep;
        ended = furthestStep == 17 && step == 0;
        furthestStep = std::max(furthestStep, step);
    }
    ASSERT_TRUE(ended) << "stuck at step " << GameScript::s_Game->tutorialStep;
    const GameScript& game = *GameScript::s_Game;
    while (game.levelTime < 60.0f) {
        bot.beforeFrame();
        Application::runFrame(kFrameSeconds);
    }
    EXPECT_LT(game.timeSinceSpawn1, game.levelTime) << "it launched once the match began";
}

TEST_F(BotMatchTest, ADifficultyThePanelDoesNotOfferIsRefused) {
    for (int difficulty : {0, 6})
        EXPECT_THROW(PlayerBot{difficulty}, std::invalid_argument) << difficulty;
}

// Plays the stored level with the bot for up to `seconds` of play; true as soon as one of its
// structures, settled with it, is as `wanted`.
bool botGetsStructure(float seconds,
                      const std::function<bool(const GameShip&, const ShipController&)>& wanted) {
    PlayerBot bot(1);
    SceneManager::loadSceneNow("dunmarch");
    for (const GameScript* game = nullptr; !game || game->levelTime < seconds;
         game = GameScript::s_Game.get()) {
        bot.beforeFrame();
        Application::runFrame(kFrameSeconds);
        for (const GameShip* unit : GameUnit::GetAll()) {
            const ShipController* ctrl = unit->mCtrl.get();
            if (ctrl && unit->team == 1 && ctrl->unitType == "building" && !unit->beingCaptured &&
                wanted(*unit, *ctrl))
                return true;
        }
    }
    return false;
}

// A structure no unit can reach is no target: the squads go for the factory on the field rather
// than along the side nearest the one off it.
TEST_F(BotMatchTest, TheBotLeavesStructuresOffTheFieldAlone) {
    storeLevel("dmkA", 2);
    EXPECT_TRUE(botGetsStructure(150.0f, [](const GameShip& unit, const ShipController&) {
        return unit.transform().position().z > 20.0f;
    }));
}

// The start of a narrow deep field leaves the camera high up, where at its nearest bound it
// looks past the headquarters: the bot comes closer and upgrades them all the same.
TEST_F(BotMatchTest, OnANarrowDeepFieldTheBotStillUpgradesItsHeadquarters) {
    storeLevel("dmkA", 3);
    EXPECT_TRUE(botGetsStructure(
        200.0f, [](const GameShip&, const ShipController& ctrl) { return ctrl.level >= 2; }));
}

// From the start the camera shows neither the far flank nor anything past the first stretch of
// the field: the bot swipes to launch toward the flank factory, and later from the factories it
// took far up the field rather than only from the bases it saw at the start. Its squads crowd the
// launch points, and no tap of its own lands on one of its units.
TEST_F(BotMatchTest, OnAFieldFarLargerThanTheScreenTheBotTakesTheFlankAndLaunchesFromFarBases) {
    storeLevel("dmkB", 16);
    PlayerBot bot(1);
    SceneManager::loadSceneNow("dunmarch");
    std::unordered_set<int> launched;
    float furthestLaunch = -1e9f;
    bool flankTaken = false;
    int framesWithSelection = 0;
    for (const GameScript* game = nullptr;
         !game || (game->levelTime < 360.0f && game->teamWon == 0);
         game = GameScript::s_Game.get()) {
        bot.beforeFrame();
        Application::runFrame(kFrameSeconds);
        if (GameScript::s_Game && !GameScript::s_Game->selectedUnits.empty()) ++framesWithSelection;
        for (const GameShip* unit : GameUnit::GetAll()) {
            const ShipController* ctrl = unit->mCtrl.get();
            if (!ctrl || unit->team != 1) continue;
            const Vector3 at = unit->transform().position();
            if (ctrl->unitType == "building" && at.x < -40.0f && !unit->beingCaptured)
                flankTaken = true;
            if (ctrl->unitType == "ship" && ctrl->uniqueId != 0 &&
                launched.insert(ctrl->uniqueId).second)
                furthestLaunch = std::max(furthestLaunch, at.z);
        }
    }

    EXPECT_TRUE(flankTaken);
    EXPECT_GT(furthestLaunch, 100.0f);
    EXPECT_GE(launched.size(), 10u);
    EXPECT_EQ(framesWithSelection, 0) << "a launch tap landed on one of the bot's own units";
}

}  // namespace
