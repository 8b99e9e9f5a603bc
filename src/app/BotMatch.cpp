/*
 * Plays a match with the player bot frame by frame and reads its course off the game manager's
 * state. Each turn of the loop lets the bot act, runs a frame and hands the manager to the watch,
 * which compares it with the previous reading. Launches and captures are known only from such
 * differences, so the watch has to see every frame.
 */
#include "app/BotMatch.h"

#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// The first reading only sets the mark: a level starts its timers where it likes.
void countLaunch(float since, float& before, int& count) {
    // A timer that reads lower than before has restarted: readings of 1.2, 1.3 and 0.0 count one
    // launch. Two restarts between readings would count once.
    if (before >= 0.0f && since < before) ++count;
    before = since;
}

}  // namespace

bool matchDecided(const GameScript& game) {
    return game.teamWon != 0 && game.panelEndLevel && game.panelEndLevel->activeSelf();
}

std::string playClock(float seconds) {
    // Rounds before splitting off the minutes, so 59.6 gives 1:00 rather than 0:60.
    const int whole = static_cast<int>(std::lround(seconds));
    const int rest = whole % 60;
    return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void MatchWatch::observe(const GameScript& game) {
    countLaunch(game.timeSinceSpawn1, mSince[0], mResult.launched[0]);
    countLaunch(game.timeSinceSpawn2, mSince[1], mResult.launched[1]);
    for (const GameShip* unit : GameUnit::GetAll())
        observeOwner(*unit);
    mResult.seconds = game.levelTime;
    mResult.winner = game.teamWon;
    mResult.zMax = game.zMax;
    mResult.xRange = game.xMax;
}

void MatchWatch::observeOwner(const GameShip& unit) {
    const ShipController* ctrl = unit.mCtrl.get();
    // A structure still being captured is passed over, so a change of team counts only once the
    // capture has settled.
    if (!ctrl || ctrl->unitType != "building" || unit.beingCaptured) return;
    // For a known unit try_emplace leaves the entry alone, so owner still holds the old team; a
    // first sighting records the team and counts nothing.
    const auto [owner, first] = mOwners.try_emplace(&unit, unit.team);
    if (first || owner->second == unit.team) return;
    // Stored for a team other than 1 or 2 as well, so a structure going from 1 to 0 and back to 1
    // counts one capture for team 1.
    owner->second = unit.team;
    if (unit.team == 1 || unit.team == 2)
        ++mResult.captured[static_cast<std::size_t>(unit.team - 1)];
}

MatchResult playBotMatch(const std::string& scene, float maxSeconds, double frameSeconds,
                         int difficulty, const std::function<void()>& started) {
    PlayerBot bot(difficulty);
    SceneManager::loadSceneNow(scene);
    MatchWatch watch;
    bool over = false;
    bool firstFrame = true;
    while (!over && !Application::quitRequested()) {
        bot.beforeFrame();
        Application::runFrame(frameSeconds);
        if (std::exchange(firstFrame, false) && started) started();
        const GameScript* game = GameScript::s_Game.get();
        if (!game) break;
        watch.observe(*game);
        // Tested before the time limit, so a match decided on the very frame that reaches the
        // limit keeps its winner.
        over = matchDecided(*game);
        if (game->levelTime >= maxSeconds) break;
    }
    MatchResult result = watch.result();
    // A match whose ending has begun but not finished has no winner yet.
    if (!over) result.winner = 0;
    return result;
}

void printSummary(std::ostream& out, std::string_view game, const MatchResult& result) {
    static const char* const kWinners[] = {"nobody yet (time ran out)", "the player bot",
                                           "the computer"};
    // A winner other than 1 or 2 takes the first text, which keeps the index inside the table.
    out << game << ": player bot against the computer\n"
        << "  winner:               "
        << kWinners[result.winner == 1 || result.winner == 2 ? result.winner : 0] << '\n'
        << "  length:               " << playClock(result.seconds) << " of play\n"
        << "  units launched:       bot " << result.launched[0] << ", computer "
        << result.launched[1] << '\n'
        << "  structures captured:  bot " << result.captured[0] << ", computer "
        << result.captured[1] << '\n';
}

void printPlayed(std::ostream& out, std::string_view game, int frames, const MatchResult& result) {
    out << game << ": " << frames << " frames in a window; units launched: player "
        << result.launched[0] << ", computer " << result.launched[1]
        << "; structures captured: player " << result.captured[0] << ", computer "
        << result.captured[1] << '\n';
}
