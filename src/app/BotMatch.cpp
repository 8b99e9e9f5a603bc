#include "app/BotMatch.h"

#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "ai/PlayerBot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Counts launches by their timers restarting and captures by structures settling with a new
// owner.
class MatchWatch {
  public:
    void observe(const GameScript& game, MatchResult& result) {
        countLaunch(game.timeSinceSpawn1, mSince[0], result.launched[0]);
        countLaunch(game.timeSinceSpawn2, mSince[1], result.launched[1]);
        for (const GameShip* unit : GameUnit::GetAll())
            observeOwner(*unit, result);
    }

  private:
    static void countLaunch(float since, float& before, int& count) {
        if (since < before) ++count;
        before = since;
    }

    void observeOwner(const GameShip& unit, MatchResult& result) {
        const ShipController* ctrl = unit.mCtrl.get();
        if (!ctrl || ctrl->unitType != "building" || unit.beingCaptured) return;
        const auto [owner, first] = mOwners.try_emplace(&unit, unit.team);
        if (first || owner->second == unit.team) return;
        owner->second = unit.team;
        if (unit.team == 1 || unit.team == 2)
            ++result.captured[static_cast<std::size_t>(unit.team - 1)];
    }

    float mSince[2] = {1e9f, 1e9f};
    std::unordered_map<const GameShip*, int> mOwners;
};

bool decided(const GameScript& game) {
    return game.teamWon != 0 && game.panelEndLevel && game.panelEndLevel->activeSelf();
}

std::string clock(float seconds) {
    const int whole = static_cast<int>(std::lround(seconds));
    const int rest = whole % 60;
    return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace

MatchResult playBotMatch(const std::string& scene, float maxSeconds, double frameSeconds) {
    SceneManager::loadSceneNow(scene);
    PlayerBot bot;
    MatchWatch watch;
    MatchResult result;
    while (!Application::quitRequested()) {
        bot.beforeFrame();
        Application::runFrame(frameSeconds);
        const GameScript* game = GameScript::s_Game.get();
        if (!game) break;
        watch.observe(*game, result);
        result.seconds = game->levelTime;
        if (decided(*game)) {
            result.winner = game->teamWon;
            break;
        }
        if (game->levelTime >= maxSeconds) break;
    }
    return result;
}

void printSummary(std::ostream& out, std::string_view game, const MatchResult& result) {
    static const char* const kWinners[] = {"nobody yet (time ran out)", "the player bot",
                                           "the computer"};
    out << game << ": player bot against the computer\n"
        << "  winner:               "
        << kWinners[result.winner == 1 || result.winner == 2 ? result.winner : 0] << '\n'
        << "  length:               " << clock(result.seconds) << " of play\n"
        << "  units launched:       bot " << result.launched[0] << ", computer "
        << result.launched[1] << '\n'
        << "  structures captured:  bot " << result.captured[0] << ", computer "
        << result.captured[1] << '\n';
}
