// Launches: the player's, the computer's and the Zephra waves', and where a tap launches.
#include "game/GameScript.h"
#include "levels/ObjectList.h"

void GameScript::spawnShip(Vector3) {}

void GameScript::spawnShip2(float, float) {}

void GameScript::spawnShipEnemyZephra(float, float) {}

float GameScript::findSpawnZForPos(Vector3) const {
    return zMin;
}

float GameScript::roundToMultiple(float n, float) {
    return n;
}

bool GameScript::canSpawnAtPosZephra(Vector3) {
    return true;
}

void GameScript::addLaunchIndicator(float) {}

void GameScript::addLaunchIndicator2(float) {}

void GameScript::addSpawnShipFX(Vector3, ShipController&) {}

float GameScript::distToClosestShipController(Vector3) const {
    return 1000000.0f;
}

bool GameScript::isTooCloseToFeature(Vector3, const ObjectList&) const {
    return false;
}
