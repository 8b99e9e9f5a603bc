// Placeholder until the unit model lands.
#include "units/GameShip.h"

GameShip* GameShip::Find(const Transform*) {
    return nullptr;
}

void GameShip::Update() {}

void GameShip::OnStart() {}

void GameShip::UpdateSafe() {}
