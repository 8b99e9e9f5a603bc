// The battlefield camera's zoom.
#include "game/GameScript.h"

void GameScript::zoomIn() {}

void GameScript::zoomOut() {}
