// The unit registry and the body's start.
#include "units/GameUnit.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "units/GameShip.h"

GameUnit* GameUnit::Find(const Transform* t) {
    for (; t; t = t->parent()) {
        if (auto* unit = t->gameObject().GetComponent<GameUnit>()) return unit;
    }
    return nullptr;
}

bool GameUnit::IsParentOf(const Transform& t) const {
    const Transform* own = &transform();
    for (const Transform* at = &t; at; at = at->parent()) {
        if (at == own) return true;
    }
    return false;
}

void GameUnit::Start() {
    timeSinceSpawn = 0.0f;
    mTrans = Ref<Transform>(transform());
    collectColliders();
    OnStart();
}

// Only bodies are listed: every search reads a GameShip's production and limits.
void GameUnit::OnEnable() {
    auto* ship = dynamic_cast<GameShip*>(this);
    if (!ship || std::find(mList.begin(), mList.end(), ship) != mList.end()) return;
    mList.push_back(ship);
}

// Erasing in place keeps the enabling order that ties between search candidates rely on.
void GameUnit::OnDisable() {
    std::erase(mList, dynamic_cast<GameShip*>(this));
}

void GameUnit::collectColliders() {
    colliders.clear();
    for (Collider* collider : GetComponentsInChildren<Collider>())
        colliders.emplace_back(collider);
}
