/*
 * Recycles prefab instances by keeping two tables in step: records keyed by instance id, and
 * stacks of parked instances keyed by prefab address. Spawn pops a parked instance or instantiates
 * one, and Despawn pushes it back, deactivated, under a holder object. Objects can die outside the
 * pool, so references are checked on use and stale entries are swept as the records grow. The
 * pools themselves sit in one name-keyed map.
 */
#include "engine/Pool.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/Debug.h"
#include "engine/Tween.h"

namespace {

std::map<std::string, std::unique_ptr<Pool>, std::less<>>& pools() {
    static std::map<std::string, std::unique_ptr<Pool>, std::less<>> byName;
    return byName;
}

// Alive and not on its way out at the end of this frame.
GameObject* usable(const Ref<GameObject>& ref) {
    GameObject* object = ref.get();
    return object && !object->destroyRequested() ? object : nullptr;
}

}  // namespace

GameObject& Pool::Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation) {
    if (mRecords.size() >= mSweepAt) forgetDead();
    GameObject* instance = takeParked(prefab);
    if (instance) {
        // A parked instance still has its record, since Despawn parks only recorded ones and
        // sweeps drop only dead ones, so at() finds it.
        mRecords.at(instance->instanceId()).spawned = true;
        instance->transform().SetParent(nullptr);
        instance->SetActive(true);
        instance->transform().setPositionAndRotation(position, rotation);
    } else {
        instance = &Instantiate(prefab, position, rotation);
        mRecords.emplace(instance->instanceId(), Record{Ref<GameObject>(*instance), &prefab, true});
    }
    // Sent last, with the record and pose in place, so a handler can already query the pool or
    // despawn the instance.
    instance->SendMessage("OnSpawned");
    return *instance;
}

void Pool::Despawn(GameObject& instance) {
    const std::uint64_t id = instance.instanceId();
    auto found = mRecords.find(id);
    if (found == mRecords.end()) {
        Debug::LogWarning("pool " + mName + ": " + instance.name() +
                          " was not spawned by this pool; destroying it instead");
        Destroy(instance);
        return;
    }
    if (!found->second.spawned) {
        Debug::LogWarning("pool " + mName + ": " + instance.name() + " is already despawned");
        return;
    }
    // Marked first, so a handler that despawns it again only gets the warning.
    found->second.spawned = false;
    // Copied now because a Spawn inside the handler can rehash the records and invalidate the
    // iterator; the erase below goes by id for the same reason.
    const Prefab* prefab = found->second.prefab;
    if (!instance.destroyRequested()) instance.SendMessage("OnDespawned");
    // The handler may have spawned (moving the records) or destroyed it.
    if (instance.destroyRequested()) {
        mRecords.erase(id);
        return;
    }
    Tween::Stop(instance);
    instance.SetActive(false);
    instance.transform().SetParent(&holder());
    mParked[prefab].emplace_back(instance);
}

bool Pool::IsSpawned(const GameObject& instance) const {
    auto found = mRecords.find(instance.instanceId());
    return found != mRecords.end() && found->second.spawned;
}

std::size_t Pool::spawnedCount() const {
    return std::count_if(mRecords.begin(), mRecords.end(), [](const auto& entry) {
        return entry.second.spawned && usable(entry.second.object);
    });
}

std::size_t Pool::despawnedCount() const {
    return std::count_if(mRecords.begin(), mRecords.end(), [](const auto& entry) {
        return !entry.second.spawned && usable(entry.second.object);
    });
}

GameObject* Pool::takeParked(const Prefab& prefab) {
    auto found = mParked.find(&prefab);
    if (found == mParked.end()) return nullptr;
    auto& parked = found->second;
    while (!parked.empty()) {
        const Ref<GameObject> ref = parked.back();
        parked.pop_back();
        if (GameObject* instance = usable(ref)) return instance;
        // A doomed object still resolves, so its id can be read and its record dropped here; one
        // already gone leaves its record to forgetDead.
        if (GameObject* doomed = ref.get()) mRecords.erase(doomed->instanceId());
    }
    return nullptr;
}

Transform& Pool::holder() {
    // Made again when the old holder is dead or doomed, so nothing gets parked under an object
    // about to vanish.
    GameObject* parkingLot = usable(mHolder);
    if (!parkingLot) {
        parkingLot = &GameObject::Create("Pool(" + mName + ")");
        mHolder = Ref<GameObject>(*parkingLot);
    }
    return parkingLot->transform();
}

// Instances destroyed rather than despawned leave records behind; sweeping whenever the table
// has doubled keeps that at a constant cost per spawn.
void Pool::forgetDead() {
    std::erase_if(mRecords, [](const auto& entry) { return !entry.second.object; });
    for (auto& [prefab, parked] : mParked)
        std::erase_if(parked, [](const Ref<GameObject>& ref) { return !ref; });
    // With 50 survivors the next sweep waits for 100 records; with 10 it waits for the minimum of
    // 64.
    mSweepAt = std::max(kFirstSweep, 2 * mRecords.size());
}

Pool& PoolManager::Pools(std::string_view name) {
    auto& byName = pools();
    auto found = byName.find(name);
    if (found != byName.end()) return *found->second;
    auto pool = std::make_unique<Pool>(std::string(name));
    // The map owns the pool through a pointer, so this reference outlives the move and later
    // insertions.
    Pool& made = *pool;
    byName.emplace(std::string(name), std::move(pool));
    return made;
}

void PoolManager::reset() {
    pools().clear();
}
