// The tutorial, and the fold of the unit bar.
#include <array>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIAnchor.h"
#include "engine/UILabel.h"
#include "engine/Vector.h"
#include "game/GameScript.h"

namespace {

constexpr float kWaitForEvent = 1000000.0f;
constexpr int kLastStep = 18;
constexpr float kNextButtonDebounce = 0.25f;  // real seconds: a double tap is one press
constexpr int kShortScreen = 420;             // Dunmarch: pixels high
constexpr float kShortScreenNextScale = 0.8f;
constexpr float kShortScreenNextOffset = -0.05f;  // of the screen width
constexpr int kNarrowScreen = 600;                // Dunmarch: pixels wide
constexpr float kNarrowScreenTextSize = 17.0f;

// One step of the lesson. A null text leaves the line as the previous step wrote it.
struct TutorialRow {
    std::array<const char*, 2> text;  // Saltreign, Dunmarch
    std::array<float, 2> timer;       // kWaitForEvent: the player's action takes the next step
    bool next = false;                // waits for the next button
    const char* shows = nullptr;      // a pointer ("Tut1".."Tut5") shown or hidden
    const char* hides = nullptr;
};

constexpr float kWait = kWaitForEvent;

// Indexed by step - 1; the end (step 18) has a row of its own in endTutorial.
const std::array<TutorialRow, kLastStep - 1> kTutorial{{
    {{nullptr, nullptr}, {1.0f, 1.0f}},
    {{"Welcome captain!\nLet's go through a few basics...\n(Tap the 'next' button to the right)",
      "Welcome commander!\nLet's go through a few basics...\n(Tap the 'next' button to the "
      "right)"},
     {kWait, kWait},
     true},
    {{"Drag up and down\nto move your view", "Drag up and down\nto move your view"},
     {kWait, kWait},
     false,
     "Tut1"},
    {{nullptr, nullptr}, {kWait, kWait}},
    {{"The amount of gold you have is\nshown in the lower-left corner. Towns you\nown (shown "
      "with blue text) produce gold",
      "Both teams resources and production rates are\nshown in the lower-left corner. "
      "Factories/bases you\nown produce resources for you."},
     {kWait, kWait},
     true,
     nullptr,
     "Tut1"},
    {{"With 100 gold you can launch\na ship from your home island\nTap in the water to launch",
      "With 100 resources you can recruit\na soldier from your home base\nTap anywhere ahead "
      "of your base to recruit"},
     {kWait, kWait},
     false,
     "Tut2"},
    {{nullptr,
      "During play you can select the type of\nunit you want to recruit using\nthe buttons on "
      "the right"},
     {1.5f, 2.0f},
     false,
     nullptr,
     "Tut2"},
    {{"Ships will automatically attack\nenemy ships and capture\nenemy towns",
      "Units will automatically attack\nenemy units and capture\nenemy structures"},
     {5.0f, 5.0f}},
    {{"With 200 gold you can upgrade a\ntown to level 2.  Tap on one of your\ntowns at the "
      "bottom of the level",
      "With 200 gold you can upgrade a\nfactory or base to level 2.  Tap on one of your\nbases "
      "at the bottom of the level"},
     {kWait, kWait},
     false,
     "Tut3"},
    {{"This level 2 town will\nnow produce more gold",
      "This level 2 base will\nnow produce more resources"},
     {kWait, kWait},
     true,
     nullptr,
     "Tut3"},
    {{nullptr, nullptr}, {0.0f, 0.0f}},
    {{"Once you get 500 gold you can\nupgrade a town to level 3",
      "Once you get 500 resources you can\nupgrade structures to level 3"},
     {kWait, kWait},
     true},
    {{"Scroll up to view the enemy's home island", "Scroll up to view the enemy's home base"},
     {kWait, kWait},
     false,
     "Tut4"},
    {{"This is your enemy's home island\nCapture either of these towns to win",
      "This is your enemy's home base\nCapture either of these bases to win"},
     {kWait, kWait},
     true,
     nullptr,
     "Tut4"},
    {{"The battle is about to begin!", "The battle is about to begin!"}, {kWait, kWait}, true},
    {{"Start by launching a ship to capture\nthe neutral town on the island\nin the middle of "
      "this map",
      "Start by recruiting a soldier to capture\nthe neutral factory in the\nmiddle of this map"},
     {kWait, kWait},
     false,
     "Tut5"},
    {{"The battle begins!", "The battle begins!"}, {2.0f, 2.0f}, false, nullptr, "Tut5"},
}};

// The pointers are level objects found by name; a level without one simply shows none.
void showPointer(const char* name, bool shown) {
    if (!name) return;
    if (GameObject* pointer = GameObject::FindIncludingInactive(name))
        pointer->SetActiveRecursively(shown);
}

void showObject(const Ref<GameObject>& object, bool shown) {
    if (GameObject* found = object.get()) found->SetActiveRecursively(shown);
}

// Dunmarch's next button and text line would cover the command bar on small screens.
void fitTutorialToScreen(const GameScript& game) {
    if (Screen::height() < kShortScreen) {
        GameObject& next = *game.tutorialNextButton;
        next.transform().setLocalScale(Vector3(kShortScreenNextScale));
        if (UIAnchor* anchor = next.GetComponent<UIAnchor>())
            anchor->relativeOffset.x = kShortScreenNextOffset;
    }
    if (Screen::width() < kNarrowScreen) {
        game.hintLabelInGame->transform().setLocalScale(
            Vector3(kNarrowScreenTextSize, kNarrowScreenTextSize, 1.0f));
    }
}

// What a step does to the field and the purse, beyond its text and pointers.
void applyStepAction(GameScript& game) {
    switch (game.tutorialStep) {
        case 1:
            game.pauseButton->SetActive(false);
            game.fastForwardButton->SetActive(false);
            showObject(game.tutorialBackdrop, true);
            showObject(game.tutorialBackdrop2, true);
            game.energy = {0.0f, 0.0f};
            return;
        case 6:
        case 16:
            game.energy[0] = 100.0f;
            game.timeSincePause = 0.0f;
            return;
        case 9:
            game.removeAllShips();
            game.energy[0] = 200.0f;
            return;
        default:
            return;
    }
}

// The match proper starts here, as if the level had just begun.
void endTutorial(GameScript& game) {
    game.energy = {0.0f, 100.0f};
    game.hintLabelInGame->text.clear();
    game.tutorialStep = 0;
    game.lastAITime = 0.0f;
    game.levelTime = 0.0f;
    showObject(game.tutorialBackdrop, false);
    showObject(game.tutorialBackdrop2, false);
    game.pauseButton->SetActive(true);
    game.fastForwardButton->SetActive(true);
    if (GameScript::playing(WhichGame::Dunmarch)) showObject(game.newUi, true);
}

}  // namespace

bool GameScript::waitsForNextButton() const {
    if (tutorialStep < 1 || tutorialStep >= kLastStep) return false;
    return kTutorial[static_cast<std::size_t>(tutorialStep - 1)].next;
}

void GameScript::nextTutorialStep() {
    if (playing(WhichGame::Zephra)) return;
    if (playing(WhichGame::Dunmarch)) fitTutorialToScreen(*this);
    ++tutorialStep;
    timeUntilNextTutorialStep = kWaitForEvent;
    tutorialNextButton->SetActiveRecursively(false);
    if (tutorialStep >= kLastStep) {
        endTutorial(*this);
        return;
    }
    const TutorialRow& row = kTutorial[static_cast<std::size_t>(tutorialStep - 1)];
    const std::size_t variant = playing(WhichGame::Dunmarch) ? 1 : 0;
    if (const char* text = row.text[variant]) hintLabelInGame->text = text;
    timeUntilNextTutorialStep = row.timer[variant];
    showPointer(row.shows, true);
    showPointer(row.hides, false);
    if (row.next) tutorialNextButton->SetActiveRecursively(true);
    applyStepAction(*this);
}

// Only a step that asks for the button takes it, and a double tap counts once, so a quick second
// press cannot skip the lesson that the first one opened.
void GameScript::nextTutorialStepButtonPressed() {
    if (!waitsForNextButton()) return;
    if (!Time::realtimeDebounce(lastNextButtonPress, kNextButtonDebounce)) return;
    nextTutorialStep();
}

// The fold button's arrow turns with the bar, pointing the way the next press moves it.
void GameScript::showHideUnitButtons() {
    const bool folding = unitButtonsPanel->activeSelf();
    unitButtonsPanel->SetActive(!folding);
    unitPanelButtonIcon->transform().setLocalRotation(euler(0.0f, 0.0f, folding ? 0.0f : 180.0f));
}
