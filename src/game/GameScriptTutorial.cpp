// The tutorial, and the fold of the unit bar.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/NotBuiltYet.h"

void GameScript::nextTutorialStep() {
    notBuiltYet("GameScript::nextTutorialStep");
}

// The fold button's arrow turns with the bar, pointing the way the next press moves it.
void GameScript::showHideUnitButtons() {
    const bool folding = unitButtonsPanel->activeSelf();
    unitButtonsPanel->SetActive(!folding);
    unitPanelButtonIcon->transform().setLocalRotation(euler(0.0f, 0.0f, folding ? 0.0f : 180.0f));
}
