// Taps, drags and the selection box.
#include "game/GameScript.h"

void GameScript::Pressed(Vector2) {}

void GameScript::dragging(const DragInfo&) {}

void GameScript::selectUnitsBox() {}

void GameScript::updateSelectLine() {}
