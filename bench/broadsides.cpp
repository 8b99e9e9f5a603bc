// Cost of ten simulated seconds of a Saltreign sea battle: 60 ships, 30 a side in three columns
// each, sailing past one another close enough that every ship trades broadsides with the enemy
// column beside it. Cannons, pooled cannonballs under physics, hull and sail hits and damage all
// take part; the time reported is for the whole 600 frames.
//
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true and read the medians.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "Launch.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Pool.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Vector.h"
#include "engine/World.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/GameUnit.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerRun = 600;
constexpr int kShipsPerSide = 30;
constexpr int kColumns = 3;

// The player's columns west of the centre line heading north, the computer's east heading south,
// 4 apart so each ship has an enemy within cannon range on one beam.
void launchSide(int team) {
    const float side = team == 1 ? -1.0f : 1.0f;
    for (int i = 0; i < kShipsPerSide; ++i) {
        const float x = side * (2.0f + 4.0f * float(i % kColumns));
        const float row = float(i / kColumns) * 4.5f;
        const float z = team == 1 ? 2.0f + row : 48.0f - row;
        launch(team == 1 ? "ShipPrefab1" : "EnemyPrefab1", Vector3(x, 0.0f, z), team);
    }
}

void buildBattle() {
    GameScript::whichGame = WhichGame::Saltreign;
    registerContent(WhichGame::Saltreign);
    SceneManager::loadSceneNow("first1");
    for (int i = 0; i < 10; ++i)
        Application::runFrame(kFrameSeconds);
    Time::setTimeScale(1.0f);
    launchSide(1);
    launchSide(2);
    Application::runFrame(kFrameSeconds);
}

int shipsAfloat() {
    int afloat = 0;
    for (const GameShip* ship : GameUnit::GetAll())
        afloat += ship->health.x > 0.0f ? 1 : 0;
    return afloat;
}

void BM_Broadsides60Ships10Seconds(benchmark::State& state) {
    Debug::setEcho(false);
    Application::setHeadless(true);
    int sunk = 0;
    std::size_t inFlight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Application::reset();
        buildBattle();
        const int afloatAtStart = shipsAfloat();
        state.ResumeTiming();
        for (int frame = 0; frame < kFramesPerRun; ++frame)
            Application::runFrame(kFrameSeconds);
        state.PauseTiming();
        sunk = afloatAtStart - shipsAfloat();
        inFlight = PoolManager::Pools("main").spawnedCount();
        World::destroyAll();
        Application::reset();
        state.ResumeTiming();
    }
    state.counters["sunk"] = double(sunk);
    state.counters["ballsOut"] = double(inFlight);
}
BENCHMARK(BM_Broadsides60Ships10Seconds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
