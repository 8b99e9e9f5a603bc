// Placeholder until the unit model lands.
#include "units/GameUnit.h"

GameUnit* GameUnit::Find(const Transform*) {
    return nullptr;
}

bool GameUnit::IsParentOf(const Transform&) const {
    return false;
}

void GameUnit::Start() {}

void GameUnit::OnEnable() {}

void GameUnit::OnDisable() {}

void GameUnit::collectColliders() {}
