// Pause, the back key, and the buttons that pause or change the game's speed.
#include <exception>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameScript.h"

namespace {

constexpr float kStartVolume = 0.3f;  // the level-start sound as the preview closes
constexpr const char* kMenuCamera = "Main Camera";

Transform* placeOf(const Ref<GameObject>& node) {
    return node ? &node->transform() : nullptr;
}

}  // namespace

// A missing node or camera makes this a no-op; the camera is looked up by name on each call.
void GameScript::flyMenuCamera(Transform* node) {
    if (!node) return;
    if (GameObject* camera = GameObject::Find(kMenuCamera)) camera->SendMessage("setNewNode", node);
}

// Stops the clock and arms the back key to resume, so repeated presses alternate between pause and
// unpause. Of the objects touched here, just the command bar may be absent.
void GameScript::pause() {
    backButtonAction = BackButtonAction::unpause;
    Time::setTimeScale(0.0f);
    panelPause->SetActiveRecursively(true);
    if (GameObject* commandBar = newUi.get()) commandBar->SetActive(false);
}

// A pause does not remember the speed, so this resumes at normal speed unless a hint saved one.
void GameScript::unpause() {
    backButtonAction = BackButtonAction::pause;
    Time::setTimeScale(timeScaleBeforeHint);
    // Spent after one use, so a later pause resumes at 1 and not at the speed an old hint had
    // saved.
    timeScaleBeforeHint = 1.0f;
    panelPause->SetActive(false);
    panelHint->SetActive(false);
    // Tested before the preview is hidden below; afterwards the start of play could not be told
    // from an ordinary resume.
    if (panelPreview->activeSelf() && audioStart)
        PlayClipAtPoint(audioStart, mainCam->transform().position(), kStartVolume);
    panelPreview->SetActive(false);
    pauseButton->SetActive(true);
    fastForwardButton->SetActive(true);
    if (GameObject* commandBar = newUi.get()) commandBar->SetActive(true);
}

void GameScript::handleBackButton() {
    // A running tutorial overrides the stored action: back leaves for the menu at once.
    if (tutorialStep > 0) {
        loadMainMenu();
        return;
    }
    switch (backButtonAction) {
        case BackButtonAction::quit:
            Application::Quit();
            return;
        case BackButtonAction::pause:
            pause();
            return;
        case BackButtonAction::unpause:
            unpause();
            return;
        case BackButtonAction::exitToMainMenu:
            loadMainMenu();
            return;
        // Each press arms the next: world choice, then main menu, then quitting. The action
        // advances even when the node is unset and the camera stays put.
        case BackButtonAction::goToWorldSelect:
            flyMenuCamera(placeOf(worldSelectNode));
            backButtonAction = BackButtonAction::goToMainMenu;
            return;
        case BackButtonAction::goToMainMenu:
            flyMenuCamera(placeOf(mainMenuNode));
            backButtonAction = BackButtonAction::quit;
            return;
        case BackButtonAction::goToHelpMain:
            showHelpPanel();
            return;
        case BackButtonAction::hideHelp:
            hideHelpPanel();
            return;
    }
}
