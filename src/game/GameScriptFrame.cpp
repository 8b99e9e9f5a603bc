// Placeholder until the frame loop lands.
#include "game/GameScript.h"

void GameScript::Update() {
    UpdateSafe();
}

void GameScript::LateUpdate() {}

void GameScript::UpdateSafe() {}
