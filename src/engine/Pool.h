// Named pools of reusable template instances, so a volley of shells does not build and tear down
// an object per shot.
//
//   GameObject& shell = PoolManager::Pools("main").Spawn(*shellPrefab, muzzle, aim);
//   ...
//   PoolManager::Pools("main").Despawn(shell);
//
// A despawned instance is told "OnDespawned", its tweens are stopped, it is deactivated and
// parked under the pool's holder object (a root named "Pool(<name>)", at the origin, so the
// parked world pose is its local pose). Spawn hands back a parked instance of the same template
// when there is one: moved to the roots, reactivated (OnEnable runs again, Start does not), put
// at the pose and told "OnSpawned"; otherwise it instantiates a new one and tells it
// "OnSpawned". An instance destroyed instead of despawned, or lost with its scene, is forgotten:
// the pool never hands out a dead one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"
#include "engine/Prefab.h"

class Pool {
  public:
    explicit Pool(std::string name) : mName(std::move(name)) {}
    const std::string& name() const { return mName; }

    // A live, active instance of `prefab` at the world pose, a parked one when available.
    GameObject& Spawn(const Prefab& prefab, Vector3 position = Vector3(0.0f),
                      Quaternion rotation = kIdentityRotation);
    // Parks an instance for reuse. Despawning one already parked only warns; one this pool did
    // not spawn is destroyed with a warning.
    void Despawn(GameObject& instance);
    // Whether this pool spawned `instance` and it has not been despawned since.
    bool IsSpawned(const GameObject& instance) const;

    // Live instances out in the game / parked, over all templates.
    std::size_t spawnedCount() const;
    std::size_t despawnedCount() const;

  private:
    struct Record {
        Ref<GameObject> object;
        const Prefab* prefab;
        bool spawned;
    };

    GameObject* takeParked(const Prefab& prefab);
    Transform& holder();
    void forgetDead();

    std::string mName;
    std::unordered_map<std::uint64_t, Record> mRecords;  // by instance id, which is never reused
    std::unordered_map<const Prefab*, std::vector<Ref<GameObject>>> mParked;  // newest last
    Ref<GameObject> mHolder;
    std::size_t mSweepAt = kFirstSweep;

    static constexpr std::size_t kFirstSweep = 64;
};

class PoolManager {
  public:
    // The pool named `name`, made on first use; "main" is the game's pool. References stay valid
    // until reset.
    static Pool& Pools(std::string_view name);
    // Forgets every pool (their instances go with the scene).
    static void reset();
};
