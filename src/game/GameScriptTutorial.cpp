// Tutorial, hints and unit unlocking.
#include "game/GameScript.h"

#include "game/NotBuiltYet.h"

void GameScript::nextTutorialStep() {
    notBuiltYet("GameScript::nextTutorialStep");
}

void GameScript::showHint(const std::string&, const std::string&) {
    notBuiltYet("GameScript::showHint");
}

void GameScript::checkShowHint() {
    notBuiltYet("GameScript::checkShowHint");
}

void GameScript::updateHintLabelSize() {
    notBuiltYet("GameScript::updateHintLabelSize");
}

void GameScript::initUnitButtons() {
    notBuiltYet("GameScript::initUnitButtons");
}
