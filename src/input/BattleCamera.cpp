// The battlefield camera's bounds and zoom.
#include "game/GameScript.h"

void GameScript::clampCamPos() {}

void GameScript::zoomIn() {}

void GameScript::zoomOut() {}

void GameScript::zoomInButtonPressed() {}

void GameScript::zoomOutButtonPressed() {}
