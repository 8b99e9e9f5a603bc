// The manager's frame: input hand-off, match timers, the start-of-level pause, the slow-motion
// ending, production and payout, the computer opponent, the resource labels and the push that
// keeps units from standing inside each other. Then the developer keys, after every frame update.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/LevelConf.h"
#include "game/QualityScript.h"
#include "game/SettingKeys.h"
#include "game/VariantTable.h"

namespace {

// Seconds of levelTime. pauseAtLevelStart acts in the frame whose dt carries levelTime over this
// mark.
constexpr float kDifficultyPauseAt = 0.1f;
// Lower than kEndingHoldScale on purpose of the ending: a scale held at 0.2 cannot open the end
// panel, so the panel waits for the camera.
constexpr float kEndPanelBelowScale = 0.05f;
constexpr float kEndingHoldScale = 0.2f;

// Reads conf without a null check, so the level configuration must be set before the first frame
// runs.
bool inMainMenu(const GameScript& game) {
    return game.conf->levelType == 0;
}

// Whole numbers as the labels print them: halves round away from zero.
std::string whole(float value) {
    // A value such as -0.3 rounds to negative zero, which would print as "-0"; the comparison
    // below turns it into plain 0. The buffer holds the longest float, 39 digits with a sign.
    const double rounded = std::round(static_cast<double>(value));
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    return text;
}

// Steps 2-4 -------------------------------------------------------------------------------------

void advanceSceneTimers(GameScript& game, float dt) {
    game.timeSincePeriodicUpdatesTasks += dt;
    game.soundsPlayedRolling = std::max(game.soundsPlayedRolling - dt, 0.0f);
    GameScript::timeSinceAdShown += dt;
}

// A touch counts as a press when it lifts, not when it lands. This runs before trackTwoFingerBox,
// so a cancelTap set in an earlier frame still stands when Pressed is called.
void pressLiftedTouches(GameScript& game) {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Ended) game.Pressed(touch.position);
    }
}

void countDownGroundIndicator(GameScript& game, float dt) {
    // Remembering the state before the subtraction hides the indicator once, in the frame the
    // countdown reaches zero. Afterwards the timer keeps falling below zero without touching the
    // object again.
    const bool wasRunning = game.groundIndicatorTimeout > 0.0f;
    game.groundIndicatorTimeout -= dt;
    if (wasRunning && game.groundIndicatorTimeout <= 0.0f && game.groundIndicator)
        game.groundIndicator->SetActive(false);
}

// Step 5 (Dunmarch) -----------------------------------------------------------------------------

void runPeriodicTasks(GameScript& game) {
    // Gathers frame times until a full second has passed. The reset drops the excess, so 1.03
    // becomes 0 rather than 0.03 and the tasks run slightly less often than once a second.
    if (game.timeSincePeriodicUpdatesTasks < 1.0f) return;
    game.timeSincePeriodicUpdatesTasks = 0.0f;
    game.updateResourceUpgradeButton();
    if (Time::timeScale() > 1.0f) {
        game.showHint(Setting::fastButtonHintShown,
                      "Tapping this button toggles the\ngame speed between slow, normal, and fast");
    }
    game.updateAiTarget();
}

void zoomWithWheel(GameScript& game) {
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel > 0.0f) game.zoomIn();
    if (wheel < 0.0f) game.zoomOut();
}

void finishMouseBox(GameScript& game) {
    // Waits for the release of mouse button 1 after a drag has begun. The flag is cleared before
    // the selection, so one drag selects once.
    if (!GameScript::useMouseInput || !Input::GetMouseButtonUp(1) || !game.dragStarted) return;
    game.dragStarted = false;
    game.selectUnitsBox();
}

void runDunmarchFrame(GameScript& game) {
    // The menu sets normal speed every frame, so a scale left over from a match does not last
    // there. The skirmish button is hidden while the stored count for level "dmkA" is 0, and
    // nothing here shows it again.
    if (inMainMenu(game)) {
        Time::setTimeScale(1.0f);
        if (storedInt({Setting::levelsPlayed, "dmkA"}) == 0) game.skirmishButton->SetActive(false);
    }
    runPeriodicTasks(game);
    // Comes after the periodic tasks because their hint can stop the clock; the interface is then
    // hidden in the same frame.
    if (Time::timeScale() == 0.0f && game.newUi) game.newUi->SetActive(false);
    zoomWithWheel(game);
    finishMouseBox(game);
    game.colourUnitButtons();
}

// Steps 6-7 -------------------------------------------------------------------------------------

void findUiRoot(GameScript& game) {
    // The search by name repeats each frame until the reference is filled, then costs nothing
    // more.
    if (game.uiRoot2d) return;
    if (GameObject* root = GameObject::Find("UI Root (2D)"))
        game.uiRoot2d = Ref<UIRoot>(root->GetComponent<UIRoot>());
}

bool firstPlayOfFirstLevel(const GameScript& game) {
    return game.firstTimePlayingLevel && game.levelPrefix == "first" && game.levelNum == 1;
}

// Opens the choice and stops the clock. The pause and fast-forward buttons are hidden with it, so
// they cannot restart time while the panel waits for an answer.
void showDifficultyPanel(GameScript& game) {
    GameScript::backButtonAction = BackButtonAction::exitToMainMenu;
    game.panelDifficulty->SetActive(true);
    if (GameScript::playing(WhichGame::Dunmarch) && (game.xMax > 25.0f || game.zMax > 75.0f)) {
        game.zoomOut();
        game.zoomOut();
    }
    // Small screens shrink the panel: a height of 280 gives half size, 400 gives three quarters,
    // and 450 or more leaves the scale as it was.
    const int height = Screen::height();
    if (height < 300)
        game.panelDifficulty->transform().setLocalScale(Vector3(0.5f));
    else if (height < 450)
        game.panelDifficulty->transform().setLocalScale(Vector3(0.75f));
    Time::setTimeScale(0.0f);
    game.pauseButton->SetActive(false);
    game.fastForwardButton->SetActive(false);
}

// The level waits, frozen, for the player to choose a difficulty.
void pauseAtLevelStart(GameScript& game, float dt) {
    // Clearing showedMessage makes this stop happen once; left set, it would stop the clock again
    // in the next frame.
    if (game.showedMessage && game.levelTime > 0.05f) {
        Time::setTimeScale(0.0f);
        game.showedMessage = false;
        return;
    }
    if (inMainMenu(game) || game.tutorialStep >= 1) return;
    // Looks ahead, because advanceMatchTimers has not added dt yet. With levelTime 0.09 and dt
    // 0.02 the test holds, since 0.1 lies between 0.09 and 0.11; in the next frame levelTime is
    // already past the mark. Moving this step behind the timers would shift the moment by a frame.
    if (!(game.levelTime < kDifficultyPauseAt && kDifficultyPauseAt <= game.levelTime + dt)) return;
    // The very first level starts at difficulty 3 without asking.
    if (firstPlayOfFirstLevel(game)) {
        game.setNewDifficulty(3);
        return;
    }
    if (!GameScript::playing(WhichGame::Zephra)) showDifficultyPanel(game);
}

// Steps 8-11 ------------------------------------------------------------------------------------

void advanceMatchTimers(GameScript& game, float dt) {
    game.timeSinceSpawn1 += dt;
    game.timeSinceSpawn2 += dt;
    game.timeSinceTap += dt;
    game.levelTime += dt;
    game.AIBlockedLastTime += dt;
    game.timeSinceCannonSfx += dt;
    game.timeSinceCombatVoice += dt;
    // These two run downwards and go on below zero; runNotificationsTutorialAndBackKey acts on the
    // negative values.
    game.timeUntilHideNotifitcationLabel -= dt;
    game.timeUntilNextTutorialStep -= dt;
    if (GameScript::playing(WhichGame::Zephra)) game.chargeGodShots(dt);
    // Counts frames, not seconds, and is held at 0 for the first quarter second of the level.
    game.camMovedFramesAgo += 1;
    if (game.levelTime < 0.25f) game.camMovedFramesAgo = 0;
    // Restarts from 0 in each frame where the clock is stopped, so it measures the time since play
    // resumed.
    game.timeSincePause = Time::timeScale() == 0.0f ? 0.0f : game.timeSincePause + dt;
}

// Steps 12-16 -----------------------------------------------------------------------------------

void checkLevelHints(GameScript& game, float dt) {
    // Called in every frame after the first second; checkShowHint keeps its own thresholds and
    // counter, so repeated calls do not repeat a hint.
    if (game.levelTime > 1.0f) {
        game.hasCheckedHint = true;
        game.checkShowHint();
    }
    // Looks back, because dt has been added by now: levelTime 2.26 with dt 0.02 came from 2.24, so
    // this frame passed 2.25. The hint goes to difficulties above 3 outside the tutorial.
    const bool passedHardHintTime = game.levelTime - dt <= 2.25f && 2.25f < game.levelTime;
    if (passedHardHintTime && storedInt(Setting::newDifficulty) > 3 && game.tutorialStep == 0) {
        game.showHint(Setting::hardDifSelectedHintShown,
                      "The enemy produces resources at a\nfaster rate on the hard difficulties");
    }
}

void runNotificationsTutorialAndBackKey(GameScript& game) {
    if (game.timeUntilHideNotifitcationLabel < 0.0f)
        game.notificationLabel->gameObject().SetActive(false);
    // Runs again in each frame while the timer stays below zero, so a step that should last has to
    // raise the timer.
    if (game.tutorialStep > 0 && game.timeUntilNextTutorialStep < 0.0f) game.nextTutorialStep();
    if (Input::GetKeyDown(KeyCode::Escape)) game.handleBackButton();
}

// Steps 17-18 -----------------------------------------------------------------------------------

// The ground under a screen point, raised to where the selection box is drawn.
std::optional<Vector3> groundPointUnder(Vector2 screenPoint) {
    // Without a main camera, or when the ray meets no "renderFirst" surface within 100 units, the
    // result is empty and the caller keeps the corner it had.
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    if (!Physics::Raycast(ray, hit, 100.0f, LayerMask::GetMask({"renderFirst"})))
        return std::nullopt;
    return hit.point + Vector3(0.0f, 1.5f, 0.0f);
}

// A zero dragStartPos is the mark for "no box"; trackTwoFingerBox tests it before selecting.
void clearDragBox(GameScript& game) {
    game.dragStartPos = Vector3(0.0f);
    game.dragEndPos = Vector3(0.0f);
}

void trackTwoFingerBox(GameScript& game) {
    const auto touches = Input::touches();
    // Two fingers must be more than a sixth of the screen width apart, 180 pixels on a screen 1080
    // wide, so a close pair does not begin or move a box.
    if (touches.size() == 2 && glm::distance(touches[0].position, touches[1].position) >
                                   static_cast<float>(Screen::width()) / 6.0f) {
        game.dragStartPos2d = touches[0].position;
        game.dragEndPos2d = touches[1].position;
        if (const auto ground = groundPointUnder(touches[0].position)) game.dragStartPos = *ground;
        if (const auto ground = groundPointUnder(touches[1].position)) game.dragEndPos = *ground;
        game.updateSelectLine();
        game.cancelTap = true;  // the lifting fingers must not launch a unit
        game.prevTouchCount = 2;
        return;
    }
    // The box is taken when the count falls from two or more to at most one. Selection needs the
    // corners, so they are cleared last. The presses of this frame have already been handled, so
    // releasing cancelTap affects later ones.
    if (!isZero(game.dragStartPos) && game.prevTouchCount > 1 && touches.size() <= 1) {
        game.selectUnitsBox();
        game.cancelTap = false;
        clearDragBox(game);
    }
}

// A held mouse button is a press too: a mouse drag stays a drag until its release has been seen,
// so the release does not launch.
void rememberTouchCount(GameScript& game) {
    // Must follow trackTwoFingerBox, which compares this frame's touches with the count stored by
    // the frame before.
    game.prevTouchCount = Input::touchCount();
    if (!GameScript::useMouseInput && Input::touchCount() == 0 && !Input::GetMouseButton(0)) {
        game.dragStarted = false;
        clearDragBox(game);
    }
}

// Step 19 ---------------------------------------------------------------------------------------

std::string unlockPointsText(const GameScript& game) {
    // The empty text clears the label when units 10 and 11 are both unlocked, or in "dmkrand"
    // levels.
    if (game.levelPrefix == "dmkrand" || (game.unitUnlocked[10] && game.unitUnlocked[11]))
        return {};
    return "Unit unlock points: " + std::to_string(storedInt(Setting::unlockPoints));
}

void showVictory(GameScript& game, Vector3 cameraAt) {
    game.nextLevelButton->SetActiveRecursively(true);
    // A message already set for the level wins; the variant's text is the fallback.
    if (game.endMessage.empty()) game.endMessage = thisVariant().victoryText;
    game.labelEndLevelMessage->text = game.endMessage;
    if (game.labelEndLevelMessage2) game.labelEndLevelMessage2->text = unlockPointsText(game);
    game.PlayClipAtPoint(game.audioWin, cameraAt, 0.3f);
    game.PlayClipAtPoint(game.audioWin2, cameraAt, 0.3f);
}

void showDefeat(GameScript& game, Vector3 cameraAt) {
    game.nextLevelButton->SetActiveRecursively(false);
    // An empty defeat text leaves the label with the words it already has.
    const std::string_view defeat = thisVariant().defeatText;
    if (!defeat.empty()) game.labelEndLevelMessage->text = defeat;
    game.PlayClipAtPoint(game.audioLose, cameraAt, 0.3f);
    game.PlayClipAtPoint(game.audioShipDestroyed3, cameraAt, 0.3f);
}

void openEndPanel(GameScript& game) {
    GameScript::backButtonAction = BackButtonAction::exitToMainMenu;
    // The whole panel comes on before the result is filled in, because showDefeat then switches
    // the next-level button off; the reverse order could bring it back.
    game.panelEndLevel->SetActiveRecursively(true);
    if (game.panelInGame) game.panelInGame->SetActiveRecursively(false);
    if (game.newUi) game.newUi->SetActive(false);
    const Vector3 cameraAt = game.mainCam->transform().position();
    if (game.teamWon == 1)
        showVictory(game, cameraAt);
    else
        showDefeat(game, cameraAt);
}

// The ending plays slowly until the camera shows the losing side's home.
bool cameraShortOfLosersHome(const GameScript& game) {
    // After a win with zMax 75 the camera must reach depth 55; after a loss with zMin 0 it must
    // come down to -13.5. Other values of teamWon do not wait.
    const float depth = game.mainCam->transform().position().z;
    if (game.teamWon == 1) return depth < game.zMax - 20.0f;
    if (game.teamWon == 2) return depth > game.zMin - 13.5f;
    return false;
}

void playMatchEnding(GameScript& game, float dt) {
    // A stopped clock ends the work here, so an open end panel is not opened again in each frame.
    if (game.teamWon <= 0 || Time::timeScale() <= 0.0f) return;
    float newScale = Time::timeScale() - 2.0f * dt;
    // Tests the scale as it stood before this frame's reduction, not newScale.
    if (Time::timeScale() < kEndPanelBelowScale) {
        openEndPanel(game);
        newScale = 0.0f;
    }
    Time::setTimeScale(std::max(newScale, 0.0f));
    // From 0.21 with dt 0.02 the scale would drop to 0.17; while the camera is still short of its
    // goal it is put back to 0.2.
    if (Time::timeScale() < kEndingHoldScale && cameraShortOfLosersHome(game))
        Time::setTimeScale(kEndingHoldScale);
    game.panTowardLoser(dt);
}

// Steps 20-22 -----------------------------------------------------------------------------------

void recomputeProduction(GameScript& game) {
    // A failure is logged and the frame goes on to the payout. The rates are zeroed before they
    // are summed, so they may then be incomplete until the next frame.
    try {
        game.updateEnergyGenRates();
    } catch (const std::exception&) {
        Debug::LogError("Exception in updateEnergyGenRates();");
    }
}

void payOut(GameScript& game, float dt) {
    if (game.tutorialStep != 0 || inMainMenu(game)) return;
    // The clamp keeps the index inside the array whatever maxTeams says. A rate of 12 with dt 0.02
    // adds 0.24, and what exceeds the cap is lost.
    const int teams = std::clamp(game.maxTeams, 0, static_cast<int>(game.energy.size()));
    for (int i = 0; i < teams; ++i) {
        game.energy[i] += game.energyRate[i] * dt;
        game.energy[i] = std::min(game.energy[i], thisVariant().resourceCap);
    }
}

// The hint stops time without remembering it: closing it restores timeScaleBeforeHint. Zephra has
// no words for these hints, so it shows none rather than a blank panel that stops the game.
void showThresholdHint(GameScript& game, Setting key, const char* saltreignText,
                       const char* dunmarchText) {
    game.hintLabel->transform().setLocalScale(Vector3(28.0f, 28.0f, 1.0f));
    // Stored before the Zephra return, so crossing the threshold there uses the hint up as well.
    storeInt(key, 1);
    if (GameScript::playing(WhichGame::Zephra)) return;
    game.openHintPanel(GameScript::playing(WhichGame::Saltreign) ? saltreignText : dunmarchText);
}

// True for the step that reaches the threshold: 200.8 to 201.1 crosses 201, while 201 to 202 does
// not. Spending and earning again can cross twice, which is why the callers also check the stored
// key.
bool crossed(float before, float threshold, float now) {
    return before < threshold && threshold <= now;
}

void showResourceHints(GameScript& game, float before) {
    const float now = game.energy[0];
    if (crossed(before, 201.0f, now) && !isStored(Setting::hint200)) {
        showThresholdHint(game, Setting::hint200,
                          "Remember that with 200 gold you can\nupgrade a town to level 2 and "
                          "increase\nit's gold production by tapping on it",
                          "Remember that with 200 resources you can\nupgrade a factory to level 2 "
                          "to increase\nit's production by tapping on it");
    }
    if (crossed(before, 500.0f, now) && !isStored(Setting::hint500)) {
        showThresholdHint(game, Setting::hint500,
                          "With 500 gold you can\nlaunch a super-ship!\n\nOr upgrade a level 2 "
                          "town to level 3",
                          "With 500 resources you can\nupgrade a level 2 structure to level 3");
    }
}

// Step 23 ---------------------------------------------------------------------------------------

// A developer setting: designers and the scenario tests try a level's units without the computer
// launching into the field.
bool opponentSwitchedOff() {
    // Only a stored value of 1 switches the opponent off.
    return storedInt(Setting::debugOpponentOff) == 1;
}

void runOpponent(GameScript& game) {
    if (game.levelTime - game.lastAITime <= 1.0f || opponentSwitchedOff()) return;
    // Stamped before the call, so a runAI that throws is tried again after more than a second of
    // level time, not in the next frame.
    game.lastAITime = game.levelTime;
    try {
        game.runAI();
    } catch (const std::exception& failure) {
        Debug::LogError(std::string("Exception in runAI():") + failure.what());
    }
}

void showComputerResources(const GameScript& game) {
    // The Dunmarch object and both of its labels are optional; whatever is absent is skipped.
    GameScriptDmk* dmk = GameScriptDmk::s_Game.get();
    if (!dmk) return;
    if (dmk->labelRedCurrentRes) dmk->labelRedCurrentRes->text = whole(game.energy[1]);
    if (dmk->labelRedEnergyRate) dmk->labelRedEnergyRate->text = whole(game.energyRate[1]) + "/s";
}

void refreshResourceLabels(GameScript& game) {
    game.resourceLabel->text = whole(game.energy[0]);
    if (GameScript::playing(WhichGame::Zephra)) {
        // One label carries three figures: the player's rate, godShots and the other side's
        // energy, for example "12/s 3 450".
        game.resourceLabel2->text =
            whole(game.energyRate[0]) + "/s " + whole(game.godShots) + " " + whole(game.energy[1]);
        return;
    }
    game.resourceLabel2->text = whole(game.energyRate[0]) + "/s";
    if (GameScript::playing(WhichGame::Dunmarch)) showComputerResources(game);
}

// Steps 24-25 -----------------------------------------------------------------------------------

bool skipsThisFrame() {
    // At quality 2 or lower the odd frames are skipped: frame 7 leaves out the push, frame 8 does
    // it.
    return QualityScript::s_qualityNum <= 2 && Time::frameCount() % 2 != 0;
}

// Developer keys --------------------------------------------------------------------------------

void saveDoubleSizeScreenshot() {
    // The doubled size goes into the file name and matches the factor 2 given to the capture.
    const int width = Screen::width() * 2;
    const int height = Screen::height() * 2;
    const std::filesystem::path folder = PlayerPrefs::dataDirectory();
    ScreenCapture::CaptureScreenshot((folder / GameScript::ScreenShotName(width, height)).string(),
                                     2);
}

void runDeveloperKeys(GameScript& game) {
    // Key 1 stops a running clock and, pressed again, lets it creep at 0.1 instead of restoring
    // the earlier speed.
    if (Input::GetKeyDown(KeyCode::Alpha1))
        Time::setTimeScale(Time::timeScale() == 0.0f ? 0.1f : 0.0f);
    if (Input::GetKeyDown(KeyCode::Alpha2)) Time::setTimeScale(0.25f);
    if (Input::GetKeyDown(KeyCode::Alpha3)) Time::setTimeScale(1.0f);
    if (Input::GetKeyDown(KeyCode::Alpha4)) Time::setTimeScale(2.0f);
    if (Input::GetKeyDown(KeyCode::Alpha5)) saveDoubleSizeScreenshot();
    if (Input::GetKeyDown(KeyCode::W)) game.notifyTeamWon(1);
    if (Input::GetKeyDown(KeyCode::L)) game.notifyTeamWon(2);
}

}  // namespace

// An exception abandons the remaining steps of this frame, and the next frame starts again from
// the top. Production and the opponent have their own handlers, so their failures do not cost the
// later steps.
void GameScript::Update() {
    try {
        UpdateSafe();
    } catch (const std::exception& failure) {
        Debug::LogError(std::string("exception in GameScript Update: ") + failure.what());
    }
}

void GameScript::LateUpdate() {
    if (DEBUG_BUILD) runDeveloperKeys(*this);
}

void GameScript::UpdateSafe() {
    // Read once and passed on, so the timers and the threshold tests before and after them work
    // with the same step.
    const float dt = Time::deltaTime();
    if (firstUpdate) {
        // Cleared before the report, so a report that throws is not repeated in every frame.
        firstUpdate = false;
        if (inMainMenu(*this)) reportBuild();
    }
    advanceSceneTimers(*this, dt);
    // The mouse-only paths follow the pointer in use: the start-up clears the flag, a mouse
    // event sets it, a touch clears it again, so a desktop gets its box and a phone does not.
    useMouseInput = Input::pointerIsMouse();
    pressLiftedTouches(*this);
    countDownGroundIndicator(*this, dt);
    if (GameScript::playing(WhichGame::Dunmarch)) runDunmarchFrame(*this);
    findUiRoot(*this);
    pauseAtLevelStart(*this, dt);
    advanceMatchTimers(*this, dt);
    checkLevelHints(*this, dt);
    runNotificationsTutorialAndBackKey(*this);
    if (GameScript::playing(WhichGame::Dunmarch)) trackTwoFingerBox(*this);
    rememberTouchCount(*this);
    playMatchEnding(*this, dt);
    recomputeProduction(*this);
    // Taken between production and payout: the resource hints compare the player's energy just
    // before and just after this frame's payment.
    const float before = energy[0];
    payOut(*this, dt);
    showResourceHints(*this, before);
    if (conf->levelType == 1) {
        runOpponent(*this);
        if (GameScript::playing(WhichGame::Zephra)) checkWaveOutcome();
        refreshResourceLabels(*this);
    }
    // Whatever must happen in each frame belongs above this return.
    if (skipsThisFrame()) return;
    pushOverlappingUnits(dt);
}
