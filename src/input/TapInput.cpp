// Taps, drags and the selection rectangle.
#include "game/GameScript.h"

void GameScript::Pressed(Vector2) {}

void GameScript::dragging(const DragInfo&) {}

void GameScript::updateSelectLine() {}

void GameScript::buttonPressed() {
    cancelTap = true;
}
