// Tutorial, hints and unit unlocking.
#include "game/GameScript.h"

void GameScript::nextTutorialStep() {}

void GameScript::showHint(Setting, const std::string&) {}

void GameScript::checkShowHint() {}

void GameScript::updateHintLabelSize() {}

void GameScript::initUnitButtons() {}
