// Costs of the physics: one ray cast into a busy scene, and one fixed step of a battle with
// triggers and flying shot, at two sizes so the growth with the number of colliders shows.
//
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true and read the medians.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Vector.h"

namespace {

// Every benchmark builds its scene in a fresh world and leaves it empty.
class BenchWorld {
  public:
    BenchWorld() {
        Debug::setEcho(false);
        Application::reset();
    }
    ~BenchWorld() { Application::reset(); }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
};

struct Battle {
    std::vector<Transform*> ships;  // kinematic, moved by their transforms every step
    float side = 0.0f;              // the square the scene covers
};

// A ground under a square sized so every scene is as crowded as every other: rocks, crates and
// posts at rest, trigger zones (one in four on a kinematic ship that sails), and falling balls.
Battle buildBattle(int colliders, int triggers, int bodies, unsigned seed) {
    Battle battle;
    battle.side = 4.0f * std::sqrt(float(colliders));
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> across(-battle.side * 0.5f, battle.side * 0.5f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto spot = [&](float height) { return Vector3(across(random), height, across(random)); };

    GameObject& ground = GameObject::Create("ground");
    ground.transform().setPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().size = Vector3(battle.side * 2.0f, 1.0f, battle.side * 2.0f);

    const int solids = colliders - 1 - triggers - bodies;
    for (int i = 0; i < solids; ++i) {
        GameObject& object = GameObject::Create("solid");
        object.transform().setPosition(spot(0.5f));
        object.transform().setRotation(euler(0.0f, 360.0f * unit(random), 0.0f));
        switch (i % 3) {
            case 0:
                object.AddComponent<SphereCollider>().radius = 0.3f + unit(random);
                break;
            case 1:
                object.AddComponent<BoxCollider>().size = Vector3(0.5f + 2.0f * unit(random));
                break;
            default:
                object.AddComponent<CapsuleCollider>().height = 1.0f + 2.0f * unit(random);
                break;
        }
    }
    for (int i = 0; i < triggers; ++i) {
        GameObject& zone = GameObject::Create("zone");
        zone.transform().setPosition(spot(1.0f));
        SphereCollider& area = zone.AddComponent<SphereCollider>();
        area.radius = 1.0f + 2.0f * unit(random);
        area.isTrigger = true;
        if (i % 4 == 0) {
            zone.AddComponent<Rigidbody>().isKinematic = true;
            battle.ships.push_back(&zone.transform());
        }
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject& shot = GameObject::Create("shot");
        shot.transform().setPosition(spot(2.0f + 10.0f * unit(random)));
        shot.AddComponent<SphereCollider>().radius = 0.15f;
        Rigidbody& body = shot.AddComponent<Rigidbody>();
        body.velocity = Vector3(20.0f * unit(random) - 10.0f, 5.0f, 20.0f * unit(random) - 10.0f);
    }
    return battle;
}

void BM_RaycastIntoAThousandColliders(benchmark::State& state) {
    BenchWorld world;
    const Battle battle = buildBattle(1000, 100, 0, 7);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-battle.side * 0.5f, battle.side * 0.5f);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        // Aimed low across the field, as a gunner's ray is.
        rays.emplace_back(
            Vector3(across(random), 1.0f + 3.0f * (turn(random) + 1.0f), across(random)),
            Vector3(turn(random), -0.1f + 0.1f * turn(random), turn(random)));
    }
    Physics::SyncTransforms();
    std::size_t next = 0;
    int hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += Physics::Raycast(rays[next++ & 1023], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastIntoAThousandColliders);

// Arguments: colliders, of which triggers, and dynamic bodies.
void BM_FixedStep(benchmark::State& state) {
    BenchWorld world;
    const Battle battle =
        buildBattle(int(state.range(0)), int(state.range(1)), int(state.range(2)), 3);
    // Past the first bounces, into the steady state of a running battle.
    for (int i = 0; i < 50; ++i)
        Physics::simulate(0.02f);
    float heading = 0.0f;
    for (auto _ : state) {
        heading += 0.02f;
        const Vector3 drift(std::cos(heading) * 0.1f, 0.0f, std::sin(heading) * 0.1f);
        for (Transform* ship : battle.ships)
            ship->setPosition(ship->position() + drift);
        Physics::simulate(0.02f);
    }
}
BENCHMARK(BM_FixedStep)
    ->Args({500, 100, 50})
    ->Args({2000, 400, 200})
    ->Args({2000, 100, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
