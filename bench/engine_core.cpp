// Costs of the engine calls every frame leans on: messages by name, template copies and their
// end-of-frame removal, cached world poses, and walks over a thousand live components.
//
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true and read the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"

namespace {

// Every benchmark builds its objects in a fresh world and leaves it empty, so one benchmark's
// objects never show up in another's update walk.
class BenchWorld {
  public:
    // The world is emptied here as well as in the destructor, because objects left by code that
    // does not use this class would otherwise join the first measurement.
    BenchWorld() {
        Debug::setEcho(false);
        World::destroyAll();
    }
    // Each benchmark declares its BenchWorld first, so this runs after its other locals are gone,
    // and references to objects stay usable until the last statement of the benchmark.
    ~BenchWorld() { World::destroyAll(); }
    // A copy's destructor would empty the world while the original was still in use.
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
};

// Three receivers of "hit", each converting the argument differently, as real handlers do.
class Health : public Component {
  public:
    static const MessageTable& messageTable() {
        // Built on the first call and shared by every Health from then on. It must be static,
        // since messages() hands out a reference to it.
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&Health::onHit>("hit");
        return table;
    }
    // The override lets a sender that holds only a Component reach the table of the concrete
    // class.
    const MessageTable& messages() const override { return messageTable(); }

    // Takes the benchmark's int 1 as it is: the first send brings points from 1000 to 999.
    void onHit(int damage) { points -= damage; }
    int points = 1000;
};

class Armor : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&Armor::onHit>("hit");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    // The int argument has to become a float first: a sent 1 arrives as 1.0 and adds 0.5.
    void onHit(float damage) { absorbed += damage * 0.5f; }
    float absorbed = 0.0f;
};

class HitFlash : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&HitFlash::onHit>("hit");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    // Declares no parameter, so the sent value has to be dropped for this handler.
    void onHit() { ++flashes; }
    int flashes = 0;
};

// Handles other messages only: the sender still has to look it up and skip it.
class Steering : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&Steering::onStop>("stop");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void onStop() { speed = 0.0f; }
    float speed = 1.0f;
};

// Has no table of its own and answers with Component's, which covers the case of a component that
// adds no handlers.
class Marker : public Component {};

// Five components sit on the target and three of them handle "hit", with Steering and Marker
// placed between them, so each send mixes calls with skips.
void BM_SendMessage(benchmark::State& state) {
    BenchWorld world;
    GameObject& target = GameObject::Create("target");
    target.AddComponent<Health>();
    target.AddComponent<Steering>();
    target.AddComponent<Armor>();
    target.AddComponent<Marker>();
    target.AddComponent<HitFlash>();
    for (auto _ : state) {
        bool received = SendMessage(target, "hit", 1);
        benchmark::DoNotOptimize(received);
    }
    // Reading the total after the loop keeps the handler's subtractions observable, so they cannot
    // be optimized away.
    benchmark::DoNotOptimize(target.GetComponent<Health>()->points);
}
BENCHMARK(BM_SendMessage);

// A unit-sized template: root with three branches, ten objects, two components each.
const Prefab& tankTemplate() {
    // Static, so the template is set up once and the returned reference stays valid across
    // repeated runs of the benchmark.
    static const Prefab prefab("Tank", [](GameObject& root) {
        auto dress = [](GameObject& object) {
            object.AddComponent<Health>();
            object.AddComponent<Steering>();
        };
        // Parents the new object at creation and returns it, so deeper levels can be hung on it.
        // The longest path is root, turret, barrel, muzzle.
        auto child = [&](GameObject& parent, const char* name) -> GameObject& {
            GameObject& made = GameObject::Create(name, &parent.transform());
            dress(made);
            return made;
        };
        dress(root);
        GameObject& hull = child(root, "hull");
        GameObject& turret = child(root, "turret");
        GameObject& tracks = child(root, "tracks");
        GameObject& barrel = child(turret, "barrel");
        child(barrel, "muzzle");
        child(turret, "sight");
        child(hull, "engine");
        child(hull, "hatch");
        child(tracks, "dust");
    });
    return prefab;
}

void BM_InstantiateDestroy(benchmark::State& state) {
    BenchWorld world;
    // Fetched before the loop so that the template's one-time construction is not timed.
    const Prefab& prefab = tankTemplate();
    for (auto _ : state) {
        GameObject* copy = &Instantiate(prefab, Vector3(1.0f, 0.0f, 2.0f));
        benchmark::DoNotOptimize(copy);
        Destroy(*copy);
        // Destroy leaves the removal to the end of the frame, and no frame runs here, so the flush
        // has to be asked for. After it, copy must not be used.
        World::flushDestroyed();
        // The frame's start pass drops the queued starts of copies that died before their first
        // frame; without it they would pile up across iterations.
        World::runStarts();
    }
}
BENCHMARK(BM_InstantiateDestroy)->Unit(benchmark::kMicrosecond);

constexpr int kChainDepth = 5;

// Builds a root with five nested links and returns the deepest one. Each link is turned 15 degrees
// about y relative to its parent, so the leaf ends up turned 75 degrees and 5 units above the
// root. The turns mean the leaf's position depends on the rotations above it and is not a plain
// sum of offsets.
Transform& buildChain() {
    GameObject& root = GameObject::Create("root");
    Transform* leaf = &root.transform();
    for (int level = 0; level < kChainDepth; ++level) {
        GameObject& next = GameObject::Create("link", leaf);
        next.transform().setLocalPosition(Vector3(0.0f, 1.0f, 0.5f));
        next.transform().setLocalEulerAngles(Vector3(0.0f, 15.0f, 0.0f));
        leaf = &next.transform();
    }
    return *leaf;
}

void BM_DeepPositionAfterRootMoved(benchmark::State& state) {
    BenchWorld world;
    Transform& leaf = buildChain();
    Transform& root = leaf.root();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.25f;
        // Moving the root makes the leaf's cached pose stale, so the read below has to work
        // through the chain again.
        root.setLocalPosition(Vector3(x, 0.0f, 0.0f));
        Vector3 position = leaf.position();
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_DeepPositionAfterRootMoved);

void BM_DeepPositionCached(benchmark::State& state) {
    BenchWorld world;
    Transform& leaf = buildChain();
    // The first read fills the cache outside the timing. Nothing moves afterwards, so the loop
    // measures only cached reads.
    Vector3 warm = leaf.position();
    benchmark::DoNotOptimize(warm);
    for (auto _ : state) {
        Vector3 position = leaf.position();
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_DeepPositionCached);

// The shape game registries take: units list themselves while enabled, in enabling order.
class RegisteredUnit : public Component {
  public:
    // Holds plain pointers and owns nothing, so a unit must get its OnDisable before it is freed,
    // or the list keeps a dangling entry.
    static std::vector<RegisteredUnit*>& all() {
        static std::vector<RegisteredUnit*> units;
        return units;
    }
    void OnEnable() override { all().push_back(this); }
    // Searches the whole list, so disabling costs time in proportion to its length. The remaining
    // units keep their order.
    void OnDisable() override { std::erase(all(), this); }
    void Update() override { ++ticks; }
    int ticks = 0;
};

constexpr int kUnitCount = 1000;

// Lays the units out on a grid 40 wide and 3 apart: unit 999 lands in column 39, row 24, at x 117,
// z 72.
void spawnUnits() {
    for (int i = 0; i < kUnitCount; ++i) {
        GameObject& unit = GameObject::Create("unit");
        const float x = static_cast<float>(i % 40) * 3.0f;
        const float z = static_cast<float>(i / 40) * 3.0f;
        unit.transform().setLocalPosition(Vector3(x, 0.0f, z));
        unit.AddComponent<RegisteredUnit>();
    }
    // Runs the queued starts now, so they do not fall into the timed loops.
    World::runStarts();
}

// Compares squared distances, which gives the same order without a square root. Returns null when
// no unit is registered; on a tie the unit enabled earlier wins.
RegisteredUnit* nearestUnit(Vector3 point) {
    RegisteredUnit* best = nullptr;
    float bestDistance = 0.0f;
    for (RegisteredUnit* unit : RegisteredUnit::all()) {
        const Vector3 offset = unit->transform().position() - point;
        const float distance = glm::dot(offset, offset);
        // The test of best comes first because bestDistance means nothing until one unit has been
        // taken; its initial 0 would otherwise reject them all.
        if (best && distance >= bestDistance) continue;
        best = unit;
        bestDistance = distance;
    }
    return best;
}

void BM_RegistryNearest(benchmark::State& state) {
    BenchWorld world;
    spawnUnits();
    // Lies between grid points: the closest is x 60, z 36, which is unit 500 (column 20, row 12)
    // at squared distance 2.
    const Vector3 point(61.0f, 0.0f, 37.0f);
    for (auto _ : state) {
        RegisteredUnit* nearest = nearestUnit(point);
        benchmark::DoNotOptimize(nearest);
    }
    // Counts units scanned, not searches, so the reported rate is per unit.
    state.SetItemsProcessed(state.iterations() * kUnitCount);
}
BENCHMARK(BM_RegistryNearest)->Unit(benchmark::kMicrosecond);

void BM_RunUpdates(benchmark::State& state) {
    BenchWorld world;
    spawnUnits();
    for (auto _ : state) {
        World::runUpdates();
        // Makes the compiler treat the tick counts as read after each pass, so the writes of one
        // pass cannot be merged into the next.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(RegisteredUnit::all().front()->ticks);
    state.SetItemsProcessed(state.iterations() * kUnitCount);
}
BENCHMARK(BM_RunUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
