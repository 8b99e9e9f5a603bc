// Cost of one frame of a crowded Dunmarch battle: the hand-built field (44 by 60, ground on
// "renderFirst", its structures, obstacles and manager) with 200 mobile units of both sides
// spread over it, marching, steering round avoid zones and checked against the field bounds.
//
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true and read the medians.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "Launch.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Vector.h"
#include "engine/World.h"
#include "game/GameScript.h"
#include "units/GameUnit.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kUnitsPerSide = 100;
constexpr int kColumns = 10;
constexpr std::array<const char*, 6> kKinds{"unitGuy",  "unitGirl",       "unitGrenadier",
                                            "unitTank", "unitMortarTank", "unitChopper"};

// Each side in ten columns across x -20..20, its rows filling its own half of the field.
void launchSide(int team) {
    for (int i = 0; i < kUnitsPerSide; ++i) {
        const float x = -20.0f + 40.0f * float(i % kColumns) / float(kColumns - 1);
        const float row = float(i / kColumns) * 2.3f;
        const float z = team == 1 ? 5.0f + row : 55.0f - row;
        launch(kKinds[std::size_t(i) % kKinds.size()], Vector3(x, 0.0f, z), team);
    }
}

void buildBattle() {
    GameScript::whichGame = WhichGame::Dunmarch;
    // A reset forgets the scenes, so the content registers again; it replaces what it had.
    registerContent(WhichGame::Dunmarch);
    SceneManager::loadSceneNow("dunmarch");
    // The manager's start-up and its difficulty pause come first, as in a played level.
    for (int i = 0; i < 10; ++i)
        Application::runFrame(kFrameSeconds);
    Time::setTimeScale(1.0f);
    launchSide(1);
    launchSide(2);
    Application::runFrame(kFrameSeconds);
}

void BM_DunmarchFrame200Units(benchmark::State& state) {
    Debug::setEcho(false);
    Application::setHeadless(true);
    Application::reset();
    buildBattle();
    const std::size_t units = GameUnit::GetAll().size();
    if (units < std::size_t(2 * kUnitsPerSide)) state.SkipWithError("the units did not all start");
    for (auto _ : state)
        Application::runFrame(kFrameSeconds);
    state.counters["registry"] = double(units);  // the structures count too
    World::destroyAll();
    Application::reset();
}
BENCHMARK(BM_DunmarchFrame200Units)->Unit(benchmark::kMicrosecond);

}  // namespace
