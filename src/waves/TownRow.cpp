// Zephra's row of towns across the near end of the wave sea.
#include <algorithm>

#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "waves/GameZephra.h"

namespace {

// Nine slots across the near end, pushed back in steps of the launch grid.
constexpr int kTownSlots = 9;
constexpr float kTownSpacing = 5.0f;
constexpr float kTownRowLeft = -20.0f;
constexpr float kTownDepthGrid = 5.0f;
constexpr int kWideGapLevel = 16;
constexpr int kEveryTownDrawsLevel = 50;
constexpr int kMaxTownBudget = 27;
constexpr int kMaxTownStep = 5;

void placeTown(const Prefab& town, int slot, float depth) {
    Instantiate(town, Vector3(kTownRowLeft + kTownSpacing * float(slot), 0.0f, depth));
}

void placeStraightTownRow(const Prefab& town) {
    for (int slot = 0; slot < kTownSlots; ++slot)
        placeTown(town, slot, 0.0f);
}

// An even level seeds with its number, so it always lays out the same row: one gap (two from
// level 16), and towns pushed back at random until the level's depth budget is spent.
void placeStaggeredTownRow(const Prefab& town, int level) {
    Random::setSeed(level);
    int gapStart = 0;
    int gapWidth = 0;
    if (level >= 1) {
        gapStart = Random::range(0, kTownSlots - 1);
        gapWidth = level < kWideGapLevel ? 1 : 2;
    }
    const float budget = float(std::min(level / 4, kMaxTownBudget) + 1);
    const float step = float(std::min(level / 7, kMaxTownStep) + 1);
    float spent = 0.0f;
    for (int slot = 0; slot < kTownSlots; ++slot) {
        if (slot >= gapStart && slot < gapStart + gapWidth) continue;
        float depth = 0.0f;
        if (spent < budget && (level > kEveryTownDrawsLevel || Random::value() < 0.5f)) {
            const float r = Random::range(0.0f, step);
            spent += r;
            depth = GameScript::roundToMultiple(r * kTownDepthGrid, kTownDepthGrid);
        }
        placeTown(town, slot, depth);
    }
}

}  // namespace

void GameScript::placeTownsZephra() {
    // The main menu shows the wave sea with nothing on it.
    if (const LevelConf* level = conf.get(); level && level->levelType == 0) return;
    const GameZephra* waves = GameZephra::s_GameZephra.get();
    const Prefab* town = waves ? waves->town : nullptr;
    if (!town) {
        Debug::LogWarning(waves ? "placeTownsZephra: the wave state has no town template"
                                : "placeTownsZephra: the scene has no wave state");
        return;
    }
    const int level = waves->level;
    if (level % 2 != 0)
        placeStraightTownRow(*town);
    else
        placeStaggeredTownRow(*town, level);
    // The row's draws must not leave the rest of the wave replaying the same stream each level.
    Random::setSeed(static_cast<int>(Time::time()));
}
