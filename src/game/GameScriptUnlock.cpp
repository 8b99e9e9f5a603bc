// Unit unlocking (Dunmarch): the locked buttons of the command bar, and spending unlock points on
// them through the yes/no dialog.
#include <cstddef>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"

namespace {

constexpr int kNoUnitBeingUnlocked = -1;
constexpr const char* kSkirmishPrefix = "dmkrand";  // every unit is free in a skirmish

bool validUnitId(int id) {
    return id >= 0 && id < GameScript::kUnitCount;
}

SettingKey unlockedKey(int id) {
    return SettingKey(Setting::unitUnlocked, std::to_string(id));
}

bool storedUnlocked(int id) {
    return storedInt(unlockedKey(id)) == 1;
}

std::string notEnoughPointsText(const std::string& name, int points) {
    return "You don't have enough Unlock-Points\nto unlock the " + name + "\nYou have " +
           std::to_string(points) +
           " Unlock-Points\nYou get one each time you win a campaign level";
}

std::string payQuestion(const std::string& name, int cost, int points) {
    return "Do you want to pay " + std::to_string(cost) + " Unlock-Points\nto unlock the " + name +
           "?\n(You have " + std::to_string(points) + " unlock points)";
}

}  // namespace

// The tap that pressed the button must not also launch, whatever the answer.
void GameScript::unlockUnit(int unitId) {
    timeSinceTap = 0.0f;
    if (!validUnitId(unitId) || storedUnlocked(unitId)) {
        Debug::LogWarning("no locked unit " + std::to_string(unitId) + " to unlock");
        return;
    }
    unitBeingUnlocked = unitId;
    const auto id = static_cast<std::size_t>(unitId);
    const int points = storedInt(Setting::unlockPoints);
    const int cost = unitUnlockCosts[id];
    if (points < cost) {
        showHint(Setting::force, notEnoughPointsText(unitNames[id], points));
        return;
    }
    if (GameObject* prompt = unlockUnitPrompt.get()) prompt->SetActive(false);
    showConfirmDialog(payQuestion(unitNames[id], cost, points), "unlockUnitConfirmed");
}

// Pays from the points stored now, not those the question showed, and only once per question.
void GameScript::unlockUnitConfirmed() {
    const int unitId = std::exchange(unitBeingUnlocked, kNoUnitBeingUnlocked);
    if (!validUnitId(unitId) || storedUnlocked(unitId)) return;
    const int points = storedInt(Setting::unlockPoints);
    const int cost = unitUnlockCosts[static_cast<std::size_t>(unitId)];
    if (points < cost) {
        Debug::LogWarning("not enough unlock points left for unit " + std::to_string(unitId));
        return;
    }
    storeInt(Setting::unlockPoints, points - cost);
    storeInt(unlockedKey(unitId), 1);
    saveSettings();
    initUnitButtons();
}

// The computer reads the same flags, so it launches only what the player has unlocked. The first
// unit is open even before the start-up stores its flag, which a fresh install's first level
// reads too early.
void GameScript::loadUnitUnlocks() {
    const bool skirmish = levelPrefix == kSkirmishPrefix;
    for (int id = 0; id < kUnitCount; ++id)
        unitUnlocked[static_cast<std::size_t>(id)] = skirmish || id == 0 || storedUnlocked(id);
}
