// Match outcome, difficulty and stored progress: who won, what the win opens, how hard the
// computer plays next, and the three ways out of a level.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "game/StoredCount.h"

namespace {

constexpr const char* kLoaderScene = "SceneLoader";
constexpr const char* kMainMenuPrefix = "MainMenu";
constexpr const char* kSkirmishPrefix = "dmkrand";
constexpr float kGameEndedVolume = 0.1f;
// A win before any difficulty was chosen counts as beaten at the easiest.
constexpr int kEasiestDifficulty = 1;

// A restart is taken as the player struggling: the computer eases off, a full step after a long
// try and a quarter step after a quick one, but never below the factor where easing stops.
constexpr float kLongRestartAfter = 60.0f;
constexpr float kQuickRestartShare = 0.25f;
constexpr float kRestartPenaltyFloor = 0.75f;

// A player far below the usual factor who wins climbs back faster.
constexpr float kLowFactor = 0.8f;
constexpr float kLowFactorClimb = 1.2f;
constexpr float kStreakClimb = 1.5f;

// The adaptive steps of the older difficulty `d` (1 to 5): the harder the setting, the smaller
// the step down after a loss and the larger the step up after a win.
float stepDown(int d) {
    return static_cast<float>(6 - d) * (d <= 4 ? 0.025f : 0.02f);
}

float stepUp(int d, int wonInARow) {
    const float step = static_cast<float>(d) * 0.01f;
    const bool streak = (wonInARow >= 2 && d >= 5) || (wonInARow >= 4 && d >= 3);
    return streak ? step * kStreakClimb : step;
}

// Level records -----------------------------------------------------------------------------------

void recordDifficultyBeaten(const std::string& prefix, int levelNum) {
    const int beatenAt = storedIntIfAny(Setting::newDifficulty).value_or(kEasiestDifficulty);
    const SettingKey key(Setting::difBeaten, prefix + std::to_string(levelNum));
    if (storedInt(key) < beatenAt) storeInt(key, beatenAt);
}

// What a first win opens besides the next level: a world, or only a message.
struct Unlock {
    const char* world = nullptr;
    const char* message = "";
};

bool closed(const char* world) {
    return storedInt({Setting::levelsUnlocked, world}) <= 0;
}

std::optional<Unlock> saltreignUnlock(const std::string& p, int n) {
    if (p == "first" && n > 9 && closed("styx")) return Unlock{"styx", "Styx World\nUnlocked"};
    if (((p == "first" && n >= 20) || (p == "styx" && n > 6)) && closed("sea"))
        return Unlock{"sea", "Open Sea World\nUnlocked"};
    if (p == "sea" && n == 18 && closed("rand")) return Unlock{"rand", "Chaos Ocean\nUnlocked"};
    return std::nullopt;
}

std::optional<Unlock> dunmarchUnlock(const std::string& p, int n) {
    if (p == "dmkA" && n > 4 && closed("dmkB"))
        return Unlock{"dmkB", "Scorched Warfare Campaign Unlocked"};
    if (p == "dmkB" && n == 16 && closed("dmkrandB"))
        return Unlock{"dmkrandB", "Rocky Conquest Campaign Unlocked"};
    if (p == "dmkA" && n == 21 && closed("dmkrandA"))
        return Unlock{"dmkrandA", "Frozen Offensive Campaign Unlocked"};
    // The skirmish button shows itself once the first campaign has been played.
    if (p == "dmkA" && n == 1 && storedInt({Setting::levelsPlayed, "dmkA"}) == 1)
        return Unlock{nullptr, "Skirmish Mode Unlocked"};
    return std::nullopt;
}

// Match results ---------------------------------------------------------------------------------

void countDefeat() {
    storeInt(Setting::wonInARow, 0);
    countStored(Setting::lostInARow);
    storeInt(Setting::restartedInARow, 0);
    countStored(Setting::totalLost);
}

void countVictory(GameScript& game) {
    game.endMessage = game.checkUnlockLevel();
    if (GameScript::playing(WhichGame::Zephra)) game.finishWonWave();
    countStored(Setting::wonInARow);
    storeInt(Setting::lostInARow, 0);
    storeInt(Setting::restartedInARow, 0);
    countStored(Setting::totalWon);
    if (game.levelPrefix != kSkirmishPrefix) countStored(Setting::unlockPoints);
}

// Difficulty by field -----------------------------------------------------------------------------

enum class FieldExtent { small, medium, large };

FieldExtent fieldExtent(const LevelConf& conf) {
    if (conf.xRange <= 45.0f || conf.zMax <= 135.0f) return FieldExtent::small;
    return conf.zMax > 200.0f ? FieldExtent::large : FieldExtent::medium;
}

// The computer's production factor by difficulty 1..5 and field extent; bigger fields give the
// computer more to gain from producing faster at the hard settings.
struct FactorsByExtent {
    std::array<float, 3> saltreign;
    std::array<float, 3> dunmarch;
};

constexpr std::array<FactorsByExtent, 5> kFactors{{
    {{0.7f, 0.7f, 0.7f}, {0.8f, 0.8f, 0.8f}},
    {{0.92f, 0.92f, 0.92f}, {0.92f, 0.92f, 0.92f}},
    {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
    {{1.06f, 1.08f, 1.1f}, {1.1f, 1.11f, 1.13f}},
    {{1.12f, 1.16f, 1.2f}, {1.2f, 1.22f, 1.3f}},
}};

bool knownDifficulty(int dif) {
    return dif >= 1 && dif <= static_cast<int>(kFactors.size());
}

void chooseFactor(GameScript& game, int dif) {
    if (!knownDifficulty(dif) || GameScript::playing(WhichGame::Zephra)) return;
    const FactorsByExtent& row = kFactors[static_cast<std::size_t>(dif - 1)];
    const auto& factors = GameScript::playing(WhichGame::Dunmarch) ? row.dunmarch : row.saltreign;
    game.AIScaleFactor = factors[static_cast<std::size_t>(fieldExtent(*game.conf))];
}

bool firstPlayOfFirstLevel(const GameScript& game) {
    return game.firstTimePlayingLevel && game.levelPrefix == "first" && game.levelNum == 1;
}

// Leaving the scene ------------------------------------------------------------------------------

// Hands `prompt` to the prompt panel's components, shown or hidden. A panel that cannot show it
// must not strand the player on the end panel, so the caller then goes on without it.
bool openPrompt(const GameScript& game, std::string_view prompt) {
    const MessageId id = messageId(prompt);
    std::vector<Component*> takers;
    for (const auto& component : game.panelFeedback->components())
        takers.push_back(component.get());
    bool taken = false;
    for (Component* taker : takers)
        taken = SendMessageToComponent(*taker, id, {}) || taken;
    if (!taken)
        Debug::LogWarning("the prompt panel has no " + std::string(prompt) +
                          "; going on to the next scene");
    return taken;
}

// Messages reach the manager by name at any time: before its start-up has found the scene parts
// an operation needs, or after the scene has lost them. True, with one warning naming the first
// missing part, when the operation must not go on.
bool lacksAny(const std::string& call, std::initializer_list<std::pair<const char*, bool>> needs) {
    for (const auto& [part, present] : needs) {
        if (present) continue;
        Debug::LogWarning(call + ": the manager has no " + part +
                          " (it has not started yet, or the part is gone); nothing changes");
        return true;
    }
    return false;
}

}  // namespace

void GameScript::notifyTeamWon(int team) {
    if (team != 1 && team != 2) {
        Debug::LogWarning("notifyTeamWon(" + std::to_string(team) + "): only team 1 or 2 can win");
        return;
    }
    // A second report of the same match would count it twice, or as won and lost.
    if (teamWon != 0) {
        Debug::LogWarning("notifyTeamWon(" + std::to_string(team) + "): team " +
                          std::to_string(teamWon) + " has already won this match");
        return;
    }
    if (lacksAny("notifyTeamWon(" + std::to_string(team) + ")",
                 {{"main camera", static_cast<bool>(mainCam)}}))
        return;
    teamWon = team;
    if (team == 2)
        countDefeat();
    else
        countVictory(*this);
    updateAIScaleFactor();
    PlayClipAtPoint(audioGameEnded, mainCam->transform().position(), kGameEndedVolume);
}

std::string GameScript::checkUnlockLevel() {
    const int n = storedInt(Setting::levelNum);
    if (n <= 0) return {};
    const std::string p = storedString(Setting::levelPrefix);
    const SettingKey unlockedKey(Setting::levelsUnlocked, p);
    const int unlocked = storedInt(unlockedKey);
    if (useNewDifficulty) recordDifficultyBeaten(p, n);
    if (n < unlocked) return {};
    std::optional<Unlock> unlock;
    if (!GameScript::playing(WhichGame::Zephra)) {
        storeInt(unlockedKey, plusOneSaturated(n));
        unlock = GameScript::playing(WhichGame::Saltreign) ? saltreignUnlock(p, n)
                                                           : dunmarchUnlock(p, n);
    }
    if (unlock && unlock->world) storeInt({Setting::levelsUnlocked, unlock->world}, 1);
    saveSettings();
    return unlock ? unlock->message : "";
}

void GameScript::updateAIScaleFactor() {
    const int d = difficulty;
    if (d == 0) return;
    float factor = AIScaleFactor;
    if (teamWon == 1) {
        const float up = stepUp(d, storedInt(Setting::wonInARow));
        factor += AIScaleFactor < kLowFactor && d >= 3 ? up * kLowFactorClimb : up;
    } else {
        factor -= stepDown(d);
    }
    // The next level's start-up reads it back; this level keeps its factor.
    storeFloat(Setting::AIScaleFactor, factor);
    saveSettings();
}

void GameScript::setNewDifficulty(int dif) {
    if (lacksAny("setNewDifficulty(" + std::to_string(dif) + ")",
                 {{"level settings", static_cast<bool>(conf)},
                  {"panelDifficulty", static_cast<bool>(panelDifficulty)},
                  {"panelPreview", static_cast<bool>(panelPreview)}}))
        return;
    if (!knownDifficulty(dif))
        Debug::LogWarning("setNewDifficulty(" + std::to_string(dif) +
                          "): difficulties run from 1 to 5; the factor stays");
    if (useNewDifficulty) {
        storeInt(Setting::newDifficulty, dif);
        chooseFactor(*this, dif);
    }
    // The first level's first play picks its difficulty itself, with no panel up.
    if (firstPlayOfFirstLevel(*this)) return;
    panelDifficulty->SetActive(false);
    panelPreview->SetActiveRecursively(true);
}

void GameScript::reloadLevel() {
    if (teamWon <= 0 && conf->levelType > 0 && difficulty > 0 &&
        AIScaleFactor > kRestartPenaltyFloor) {
        const float step = stepDown(difficulty);
        const float penalty = levelTime > kLongRestartAfter ? step : step * kQuickRestartShare;
        storeFloat(Setting::AIScaleFactor, AIScaleFactor - penalty);
    }
    saveSettings();
    unpause();
    SceneManager::LoadScene(SceneManager::activeSceneName());
}

void GameScript::loadMainMenu() {
    unpause();
    // The level stays frozen underneath until the loading scene replaces it.
    Time::setTimeScale(0.0f);
    storeString(Setting::levelPrefix, kMainMenuPrefix);
    SceneManager::LoadSceneAdditive(kLoaderScene);
}

void GameScript::loadSceneLoader() {
    // The prompt calls this again once the player is done with it.
    if (feedbackPromptDue() && openPrompt(*this, "promptForFeedback")) return;
    if (sharePromptDue() && openPrompt(*this, "promptToShare")) return;
    SceneManager::LoadSceneAdditive(kLoaderScene);
}
