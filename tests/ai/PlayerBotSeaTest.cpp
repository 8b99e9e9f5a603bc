// The player bot at sea, on Saltreign levels of a data folder of the test's own: it races for the
// neutral ground with single ships, leaves the defence of its structures to their guns and
// upgrades a town as soon as it can pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/PlayerBot.h"
#include "app/BotMatch.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "game/ShippedData.h"
#include "support/GameFixture.h"
#include "support/ScratchDirectory.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Level 2: two neutral towns on the player's half. Level 3: nothing neutral, and a town of the
// player's in the middle of the strait. Levels 4 and 5: a neutral obelisk, then a neutral guard
// tower, on the left nearer than a neutral town on the right.
constexpr const char* kFirstWorld = R"({"levels": [
  {"level": 1, "field": {"zMax": 40, "xRange": 12}, "look": "first"},
  {"level": 2, "field": {"zMax": 40, "xRange": 12}, "look": "first",
   "structures": [{"kind": "Town", "x": -8, "z": 12, "team": 0},
                  {"kind": "Town", "x": 8, "z": 14, "team": 0}]},
  {"level": 3, "field": {"zMax": 40, "xRange": 12}, "look": "first",
   "structures": [{"kind": "Town", "x": 0, "z": 18, "team": 1}]},
  {"level": 4, "field": {"zMax": 40, "xRange": 12}, "look": "first",
   "structures": [{"kind": "ObeliskGold", "x": -10, "z": 10, "team": 0},
                  {"kind": "Town", "x": 10, "z": 16, "team": 0}]},
  {"level": 5, "field": {"zMax": 40, "xRange": 12}, "look": "first",
   "structures": [{"kind": "GuardTower", "x": -10, "z": 10, "team": 0},
                  {"kind": "Town", "x": 10, "z": 16, "team": 0}]}
]})";

class PlayerBotSeaTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Screen::setSize(1280, 720);
        std::filesystem::create_directories(mData / "sea");
        std::filesystem::copy_file(shippedDataDir() / "sea" / "looks.json",
                                   mData / "sea" / "looks.json");
        std::ofstream(mData / "sea" / "first.json") << kFirstWorld;
        ::setenv("SHIPPED_DATA_DIR", mData.c_str(), 1);
        registerContent(WhichGame::Saltreign);
        Random::setSeed(1);
    }

    void TearDown() override {
        ::unsetenv("SHIPPED_DATA_DIR");
        std::filesystem::remove_all(mData);
        GameTest::TearDown();
        Debug::clear();
    }

    // Plays first`level` with the bot until `seconds` of level time; `atStart` runs once on the
    // manager on the first frame of play. What the bot launched and took meanwhile.
    static MatchResult play(int level, float seconds,
                            const std::function<void(GameScript&)>& atStart = {},
                            const std::function<void()>& eachFrame = {}) {
        PlayerPrefs::SetString("levelPrefix", "first");
        PlayerPrefs::SetInt("levelNum", level);
        PlayerPrefs::SetInt("levelsPlayedfirst", level);
        PlayerBot bot(1);
        MatchWatch watch;
        EXPECT_TRUE(SceneManager::loadSceneNow("first" + std::to_string(level)));
        bool started = false;
        for (GameScript* game = nullptr; !game || game->levelTime < seconds;
             game = GameScript::s_Game.get()) {
            if (game && game->levelTime > 0.0f && !started) {
                started = true;
                if (atStart) atStart(*game);
            }
            bot.beforeFrame();
            Application::runFrame(kFrameSeconds);
            if (GameScript::s_Game) watch.observe(*GameScript::s_Game);
            if (eachFrame) eachFrame();
        }
        return watch.result();
    }

    // The x of every ship of the player's, where it stood on its first frame, in launch order.
    static void noteLaunches(std::vector<float>& xs, std::unordered_set<int>& seen) {
        for (const GameShip* unit : GameUnit::GetAll()) {
            const ShipController* ctrl = unit->mCtrl.get();
            if (!ctrl || unit->team != 1 || ctrl->unitType != "ship" || ctrl->uniqueId == 0)
                continue;
            if (seen.insert(ctrl->uniqueId).second) xs.push_back(unit->transform().position().x);
        }
    }

    static int highestOwnTownLevel() {
        int highest = 0;
        for (const GameShip* unit : GameUnit::GetAll()) {
            const ShipController* ctrl = unit->mCtrl.get();
            if (ctrl && unit->team == 1 && ctrl->baseEnergyGenRate > 0.0f)
                highest = std::max(highest, ctrl->level);
        }
        return highest;
    }

  private:
    std::filesystem::path mData = testScratchDirectory("bot-sea-levels");
};

// The computer sends single ships from the first seconds; a bot saving up for a squad of four
// would find the near towns taken.
TEST_F(PlayerBotSeaTest, WhileNeutralGroundStandsOnItsHalfEveryShipGoesOutAsSoonAsItIsPaidFor) {
    const MatchResult result = play(2, 15.0f);
    EXPECT_GE(result.launched[0], 2);
}

// An enemy ship beside the town out in the strait draws no lone ship after it: the gold stays in
// hand for a squad.
TEST_F(PlayerBotSeaTest, AnEnemyShipNearItsTownIsLeftToTheTownsGuns) {
    const MatchResult result = play(3, 5.0f, [](GameScript& game) {
        game.energy[1] = 1000.0f;
        game.spawnShip2(2.0f, 20.0f);
    });
    EXPECT_EQ(result.launched[0], 0);
}

// Gold at sea comes from towns, and a guard tower's guns are cannons, whose balls carry the
// damage: the bot takes the town first, though the other structure lies nearer.
TEST_F(PlayerBotSeaTest, ItGoesForATownBeforeANearerStructureThatPaysNothing) {
    for (const int level : {4, 5}) {
        SCOPED_TRACE(level);
        std::vector<float> launchXs;
        std::unordered_set<int> seen;
        play(level, 20.0f, {}, [&] { noteLaunches(launchXs, seen); });
        ASSERT_GE(launchXs.size(), 2u);
        EXPECT_GT(std::count_if(launchXs.begin(), launchXs.end(), [](float x) { return x > 0.0f; }),
                  static_cast<long>(launchXs.size()) / 2);
    }
}

// A level-2 town pays for itself in 40 s; holding back the price of a launch on top of it
// delayed every upgrade past the computer's first push.
TEST_F(PlayerBotSeaTest, ItUpgradesATownOnceItHoldsTheUpgradesPrice) {
    play(3, 4.0f, [](GameScript& game) { game.energy[0] = 210.0f; });
    EXPECT_GE(highestOwnTownLevel(), 2);
}

}  // namespace
