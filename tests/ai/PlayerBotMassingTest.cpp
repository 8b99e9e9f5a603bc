// Without tanks the player bot holds its foot soldiers short of the computer's guns until enough
// have gathered, then sends them on together; with the tank open it sends its squads on at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ai/PlayerBot.h"
#include "ai/PlayerBotLevel.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

constexpr float kPlaySeconds = 240.0f;
// A hold pressed at the bot's next decision leaves a walking unit this far past the line.
constexpr float kLateHold = 2.5f;

struct Play {
    float furthestHeld = -1e9f;   // the furthest own unit, while the army was short of a strike
    bool wentOnGathered = false;  // a unit passed the line once the army was big enough
    bool passedEarly = false;     // a unit passed the line while the army was short of a strike
};

class PlayerBotMassingTest : public GameTest {
  protected:
    // dmkA2 at the easiest difficulty; three points buy the tank as the level starts.
    static Play play(int unlockPoints) {
        loadDunmarchLevel(2, unlockPoints);
        PlayerBot bot(1);
        Play seen;
        bool struck = false;
        while (true) {
            bot.beforeFrame();
            Application::runFrame(kFrameSeconds);
            const GameScript* game = GameScript::s_Game.get();
            if (!game || game->levelTime > kPlaySeconds || game->teamWon != 0) break;
            const std::optional<float> line = PlayerBot::gatherLine(*game);
            if (!line) continue;
            struck = struck || game->numShipsOnTeam(1) >= PlayerBot::strikeSize(*game);
            const float front = furthestOwnUnit();
            if (front <= *line) continue;
            if (struck) seen.wentOnGathered = true;
            if (!struck) seen.passedEarly = true;
            if (!struck) seen.furthestHeld = std::max(seen.furthestHeld, front - *line);
        }
        return seen;
    }

    static float furthestOwnUnit() {
        float front = -1e9f;
        for (const GameShip* unit : GameUnit::GetAll()) {
            if (unit->team != 1 || unit->health.x <= 0.0f || !unit->mCtrl || !unit->mCtrl->canMove)
                continue;
            front = std::max(front, unit->transform().position().z);
        }
        return front;
    }
};

TEST_F(PlayerBotMassingTest, WithoutTanksItHoldsItsSoldiersShortOfTheGunsUntilEnoughHaveGathered) {
    const Play seen = play(0);
    EXPECT_LE(seen.furthestHeld, kLateHold);
    EXPECT_TRUE(seen.wentOnGathered);
}

TEST_F(PlayerBotMassingTest, WithTheTankOpenItsSquadsGoOnWithoutWaiting) {
    EXPECT_TRUE(play(3).passedEarly);
}

}  // namespace
