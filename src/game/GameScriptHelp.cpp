// The help screens: a main page, three topic pages, and the way back from each.
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"

namespace {

// Just past the near plane: the 3-D menu behind the help draws nothing.
constexpr float kMenuHiddenClip = 0.1f;

bool inBattle(const GameScript& game) {
    return game.conf && game.conf->levelType != 0;
}

Camera* menuCamera(const GameScript& game) {
    GameObject* camera = game.mainCam.get();
    return camera ? camera->GetComponent<Camera>() : nullptr;
}

void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* present = object.get()) present->SetActive(active);
}

}  // namespace

// Also the way back from a topic page, when the help is open already: the far clip is then the
// hidden one, so only the first opening remembers the camera's own.
void GameScript::showHelpPanel() {
    backButtonAction = BackButtonAction::hideHelp;
    setActive(helpPanel, true);
    if (inBattle(*this)) {
        setActive(panelPause, false);
    } else if (Camera* camera = menuCamera(*this)) {
        if (!farClipBeforeHelp) farClipBeforeHelp = camera->farClipPlane;
        camera->farClipPlane = camera->nearClipPlane + kMenuHiddenClip;
    }
    if (GameObject* main = helpPanelMain.get()) main->SetActiveRecursively(true);
    for (const Ref<GameObject>* page : {&helpPanelBasics, &helpPanelAdvanced, &helpPanelUnits})
        setActive(*page, false);
}

// Done on the main page closes the help as the back key does, so neither leaves the back key
// pointing at a help that is no longer open.
void GameScript::hideHelpPanel() {
    backButtonAction = inBattle(*this) ? BackButtonAction::pause : BackButtonAction::quit;
    setActive(helpPanel, false);
    if (inBattle(*this)) {
        setActive(panelPause, true);
    } else if (Camera* camera = menuCamera(*this); camera && farClipBeforeHelp) {
        camera->farClipPlane = *farClipBeforeHelp;
    }
    farClipBeforeHelp.reset();
}

void GameScript::helpPanelDonePressed() {
    if (backButtonAction == BackButtonAction::hideHelp)
        hideHelpPanel();
    else
        showHelpPanel();
}

// The topic buttons switch the pages themselves; the manager only learns where back leads.
void GameScript::showHelpBasics() {
    backButtonAction = BackButtonAction::goToHelpMain;
}

void GameScript::showHelpAdvanced() {
    backButtonAction = BackButtonAction::goToHelpMain;
}

void GameScript::showHelpUnits() {
    backButtonAction = BackButtonAction::goToHelpMain;
}
