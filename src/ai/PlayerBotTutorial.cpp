// The player bot in a tutorial: it does what each step asks, as a new player would, so a first
// level with its lesson still ends in a match. The next button on the steps that wait for it, a
// downward drag and then an upward one for the view, a launch when asked, an upgrade of a base,
// and downward drags until the camera reaches the enemy's side.
#include <optional>

#include "ai/PlayerBot.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UIControl.h"
#include "game/GameScript.h"

namespace {

constexpr float kTutorialPause = 0.6f;  // real seconds between two actions: past the debounces
// A step that an action did not end is tried again after this long; the view drag of step 4
// waits for the step's own timer, which a second drag would restart.
constexpr float kTutorialRetry = 2.5f;
constexpr float kDragHigh = 0.7f;  // of the screen height
constexpr float kDragLow = 0.35f;
constexpr int kDragDownStep = 3;
constexpr int kDragUpStep = 4;
constexpr int kFirstLaunchStep = 6;
constexpr int kUpgradeStep = 9;
constexpr int kScrollStep = 13;
constexpr int kLastLaunchStep = 16;

Vector2 onMiddleLine(float heightFraction) {
    return Vector2(0.5f * static_cast<float>(Screen::width()),
                   heightFraction * static_cast<float>(Screen::height()));
}

}  // namespace

bool PlayerBot::followTutorial(GameScript& game) {
    if (game.tutorialStep <= 0) return false;
    // The match's decisions count from the level time the tutorial's end starts again at 0.
    mLevel.nextDecision = 0.0f;
    const float now = Time::realtimeSinceStartup();
    if (now < mLevel.nextTutorialAct) return true;
    if (game.tutorialStep == mLevel.tutorialStepActed && now < mLevel.tutorialRetryAt) return true;
    if (!actOnTutorialStep(game)) return true;
    mLevel.tutorialStepActed = game.tutorialStep;
    mLevel.nextTutorialAct = now + kTutorialPause;
    mLevel.tutorialRetryAt = now + kTutorialRetry;
    return true;
}

// True when it did something; the steps that wait for a timer need nothing.
bool PlayerBot::actOnTutorialStep(GameScript& game) {
    if (game.waitsForNextButton()) return pressButton("tutorialNextButton");
    switch (game.tutorialStep) {
        // The field follows the finger: a downward drag brings the enemy's side into view.
        case kDragDownStep:
        case kScrollStep:
            swipe(onMiddleLine(kDragHigh), onMiddleLine(kDragLow));
            return true;
        case kDragUpStep:
            swipe(onMiddleLine(kDragLow), onMiddleLine(kDragHigh));
            return true;
        case kFirstLaunchStep:
        case kLastLaunchStep: {
            const std::optional<Vector2> at = aimLaunch(game, 0.0f);
            if (at) tap(*at);
            return at.has_value();
        }
        case kUpgradeStep:
            return upgrade(game);
        default:
            return false;
    }
}
