// Effects, positional sound and screenshots.
#include "game/GameScript.h"

#include <ctime>

void GameScript::showNotification(const std::string&) {}

void GameScript::PlayClipAtPoint(const ClipPtr&, Vector3, float) {}

void GameScript::playSoundCannonBlast(Vector3, GameShip*) {}

void GameScript::createSplashFX(Vector3) {}

GameObject* GameScript::addHealthLabel() {
    return nullptr;
}

void GameScript::addUpgradeFX(Vector3) {}

void GameScript::playSoundBuildingUpgrade(Vector3) {}

void GameScript::createDestroyedFX(Vector3) {}

void GameScript::createSplashBigFX(Vector3) {}

void GameScript::audioMuteChanged() {}

void GameScript::musicMuteChanged() {}

std::string GameScript::ScreenShotName(int, int) {
    return {};
}
