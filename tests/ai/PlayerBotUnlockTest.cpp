// The player bot spends its unlock points at the start of a level through the locked unit buttons
// and the question they raise, in its order of preference, and only what it holds.
#include <gtest/gtest.h>

#include <string>

#include "ai/PlayerBot.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/GameScript.h"
#include "support/GameFixture.h"

namespace {

// The start-of-level panels, a second of play and room for each unlock's question.
constexpr int kFrames = 300;

class PlayerBotUnlockTest : public GameTest {
  protected:
    void startLevel(int unlockPoints) {
        Screen::setSize(1280, 720);
        resetGameStatics(WhichGame::Dunmarch);
        registerContent(WhichGame::Dunmarch);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("200Hint", 1);
        PlayerPrefs::SetInt("500Hint", 1);
        PlayerPrefs::SetString("levelPrefix", "dmkA");
        PlayerPrefs::SetInt("levelNum", 2);
        PlayerPrefs::SetInt("unlockPoints", unlockPoints);
        SceneManager::loadSceneNow("dunmarch");
        PlayerBot bot;
        for (int i = 0; i < kFrames; ++i) {
            bot.beforeFrame();
            Application::runFrame(kFrameSeconds);
        }
    }

    static bool unlocked(int unitId) {
        return PlayerPrefs::GetInt("unitUnlocked" + std::to_string(unitId)) == 1;
    }
};

TEST_F(PlayerBotUnlockTest, ItBuysTheNextUnitOfItsOrderThatItsPointsCover) {
    struct Case {
        int points;
        bool tank, grenadier, sniper;
        int left;
    };
    const Case cases[] = {
        {1, false, false, false, 1},  // short of the tank: it keeps the point for it
        {2, false, false, false, 2},  // nor does it buy a cheaper kind out of turn
        {3, true, false, false, 0},  {4, true, false, false, 1}, {7, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        startLevel(c.points);
        EXPECT_EQ(unlocked(4), c.tank);
        EXPECT_EQ(unlocked(2), c.grenadier);
        EXPECT_EQ(unlocked(1), c.sniper);
        EXPECT_EQ(PlayerPrefs::GetInt("unlockPoints"), c.left);
        // The answered question leaves the game running and the bought kind on its button.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        const GameScript* game = GameScript::s_Game.get();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->unitUnlocked[4], c.tank);
    }
}

}  // namespace
