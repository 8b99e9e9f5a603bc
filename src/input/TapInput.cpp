// Taps, drags and the selection rectangle.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Strings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UICamera.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

constexpr float kTapDebounce = 0.1f;
constexpr float kAfterUnpause = 0.1f;
constexpr float kAfterLaunch = 0.2f;
constexpr float kFrozenBelowScale = 0.05f;
constexpr float kDebugTapMaxX = 100.0f;
constexpr int kDebugTapsToToggle = 21;
constexpr float kLeftMarginBeyondField = 2.0f;
constexpr float kZephraGrid = 5.0f;
constexpr float kZephraBottomStrip = 100.0f;
constexpr float kLaunchHeight = -4.0f;
constexpr float kDragCancelsTapAfter = 40.0f;
// Negative, so the camera moves against the finger and the ground appears to follow it: at the
// reference height a 10-pixel drag to the right moves the camera 1 unit left.
constexpr float kPanPerPixel = -0.1f;
constexpr float kPanReferenceHeight = 1080.0f;
constexpr float kSelectLineWidth = 5.0f;

// Only these surfaces take launches; elsewhere a tap would drop units onto scenery.
bool isLaunchSurface(std::string_view name) {
    return contains(name, "Plane") || contains(name, "Ground") || contains(name, "Launch");
}

// The hidden developer switch: 21 taps down the left edge of the settings panel.
void countDebugTap(GameScript& game, Vector2 pos) {
    if (!game.inSettingsPanel || pos.x >= kDebugTapMaxX) return;
    if (++game.tapSeqLen < kDebugTapsToToggle) return;
    game.tapSeqLen = 0;
    storeInt(Setting::debugMode, storedInt(Setting::debugMode) == 1 ? 0 : 1);
    game.reloadLevel();
}

// Comes back empty when there is no camera or the ray meets nothing. A returned hit may still lack
// a collider, which Pressed checks before using it.
std::optional<RaycastHit> fieldUnder(const GameScript& game, Vector2 pos) {
    const Camera* camera = game.mainCam ? game.mainCam->GetComponent<Camera>() : nullptr;
    if (!camera) return std::nullopt;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(pos, 0.0f)), hit)) return std::nullopt;
    return hit;
}

// A unit's colliders may sit on its own object or on children of it, one level down.
GameShip* unitHit(GameObject& hitObject) {
    // Looks nearest first: the hit object itself, then the root of its hierarchy, then its direct
    // parent, which covers units that are themselves grouped under another object.
    if (GameShip* ship = hitObject.GetComponent<GameShip>()) return ship;
    if (GameShip* ship = hitObject.transform().root().gameObject().GetComponent<GameShip>())
        return ship;
    const Transform* parent = hitObject.transform().parent();
    return parent ? parent->gameObject().GetComponent<GameShip>() : nullptr;
}

// The unit's own "tapped" message goes out first in each game, and unitTapped counts on that
// having happened. Selection and targeting follow only in Dunmarch, for units with a controller.
void tapUnit(GameScript& game, GameShip& ship) {
    ship.gameObject().SendMessage("tapped");
    if (!GameScript::playing(WhichGame::Dunmarch)) return;
    if (ShipController* ctrl = ship.GetComponent<ShipController>()) game.unitTapped(*ctrl);
}

// A reference in the list can be empty, so a list holding only such references counts as no
// selection and the tap may still launch.
bool hasSelection(const GameScript& game) {
    return std::any_of(game.selectedUnits.begin(), game.selectedUnits.end(),
                       [](const Ref<ShipController>& unit) { return static_cast<bool>(unit); });
}

// Launches go to whole grid cells in Zephra, so placed units line up and never overlap.
Vector3 zephraCell(const GameScript& game, float x, Vector3 hitPoint) {
    // std::clamp requires zMin to be no greater than zMax.
    const float z = std::clamp(hitPoint.z, game.zMin, game.zMax);
    return Vector3(GameScript::roundToMultiple(x, kZephraGrid), kLaunchHeight,
                   GameScript::roundToMultiple(z, kZephraGrid));
}

void launchAt(GameScript& game, Vector2 pos, Vector3 hitPoint) {
    // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow: with xMin 10 and xMax 4, x becomes 10.
    const float x = std::clamp(hitPoint.x, game.xMin, std::max(game.xMin, game.xMax));
    // With units selected, a ground tap is a move order and not a launch. It uses the raw hit
    // point, so the field limits on x do not apply to it.
    if (GameScript::playing(WhichGame::Dunmarch) && hasSelection(game)) {
        game.sendSelectedUnitsTo(hitPoint);
        return;
    }
    const Vector3 at = GameScript::playing(WhichGame::Zephra)
                           ? zephraCell(game, x, hitPoint)
                           : Vector3(x, kLaunchHeight, game.findSpawnZForPos(hitPoint));
    // Tests the raw hit, because the clamped x can't fall below xMin. With xMin at -50, a hit at
    // -51.5 launches at -50, while one at -52.5 does nothing.
    if (hitPoint.x < game.xMin - kLeftMarginBeyondField) return;
    if (GameScript::playing(WhichGame::Zephra) && pos.y < kZephraBottomStrip) return;
    game.spawnShip(at);
}

// Takes z as it was before clampCamPos, so step 13 can complete on the pull towards the far edge
// even where the clamp holds the camera back. Step 4 sets a countdown instead of advancing at
// once.
void runDragTutorial(GameScript& game, Vector2 delta, float unclampedZ) {
    if (game.tutorialStep == 3 && delta.y < 0.0f) {
        game.nextTutorialStep();
    } else if (game.tutorialStep == 4 && delta.y > 0.0f) {
        game.timeUntilNextTutorialStep = 0.75f;
    } else if (game.tutorialStep == 13 && unclampedZ > game.zMax - 18.0f) {
        game.nextTutorialStep();
    }
}

// A release that is not looked at as a tap still ends the press it belongs to: the button, drag
// or selection that claimed the press is done with it, and the next tap must find nothing claimed.
void endClaimedPress(GameScript& game) {
    game.dragStarted = false;
    game.cancelTap = false;
}

}  // namespace

float GameScript::panPerDragPixel() {
    const int height = Screen::height();
    return height > 0 ? kPanPerPixel * kPanReferenceHeight / static_cast<float>(height) : 0.0f;
}

void GameScript::Pressed(Vector2 pos) {
    // Every press ends in a release, so the next drag is measured from nothing.
    totalDragDist = 0.0f;
    // Closing a hint or the pause panel unpauses under the very release that pressed the button.
    if (timeSinceTap < kTapDebounce || timeSincePause < kAfterUnpause) {
        endClaimedPress(*this);
        return;
    }
    timeSinceTap = 0.0f;
    if (dragStarted) {
        endClaimedPress(*this);
        return;
    }
    countDebugTap(*this, pos);
    // A press that went down on a button, or on a panel's shade, is the UI's alone.
    if (UICamera::lastPressConsumed()) {
        endClaimedPress(*this);
        return;
    }
    if (conf->levelType != 1 || Time::timeScale() < kFrozenBelowScale) return;
    dragStarted = false;
    if (cancelTap) {
        cancelTap = false;
        return;
    }
    if (timeSinceSpawn1 < kAfterLaunch) return;
    const std::optional<RaycastHit> hit = fieldUnder(*this, pos);
    if (!hit || !hit->collider) return;
    GameObject& hitObject = hit->collider->gameObject();
    if (GameShip* ship = unitHit(hitObject); ship && ship->enabled()) {
        tapUnit(*this, *ship);
        return;
    }
    if (!GameScript::playing(WhichGame::Zephra) && !isLaunchSurface(hitObject.name())) return;
    launchAt(*this, pos, hit->point);
}

void GameScript::dragging(const DragInfo& dragInfo) {
    if (GameScript::playing(WhichGame::Dunmarch)) {
        if (!dragStarted) {
            dragStarted = true;
            totalDragDist = 0.0f;
            dragStartPos2d = dragInfo.pos;
        }
        dragEndPos2d = dragInfo.pos;
    }
    totalDragDist += glm::length(dragInfo.delta);
    if (!mainCam || conf->levelType == 0) return;
    if (useMouseInput && GameScript::playing(WhichGame::Dunmarch) && Input::GetMouseButton(1)) {
        updateSelectLine();
        return;
    }
    if (totalDragDist > kDragCancelsTapAfter) cancelTap = true;

    Transform& camera = mainCam->transform();
    const float scale = panPerDragPixel();
    const Vector3 moved =
        camera.position() + Vector3(dragInfo.delta.x * scale, 0.0f, dragInfo.delta.y * scale);
    camera.setPosition(moved);
    clampCamPos();
    runDragTutorial(*this, dragInfo.delta, moved.z);
    camMovedFramesAgo = 0;
}

void GameScript::updateSelectLine() {
    const Vector2 a = dragStartPos2d;
    const Vector2 b = dragEndPos2d;
    // Goes round the rectangle and repeats the first corner, since a line through four points
    // would leave one side open.
    std::vector<Vector3> corners{Vector3(a, 0.0f), Vector3(b.x, a.y, 0.0f), Vector3(b, 0.0f),
                                 Vector3(a.x, b.y, 0.0f), Vector3(a, 0.0f)};
    // The line is created once and reused by later drags, which only replace its points.
    if (!selectLine) {
        VectorLine& line =
            VectorLine::Create("selectLine", corners, kSelectLineWidth, LineSpace::screen);
        line.color = Color::white();
        selectLine = Ref<VectorLine>(line);
    }
    VectorLine& line = *selectLine;
    line.width = kSelectLineWidth;
    line.points = std::move(corners);
    // selectUnitsBox hides the line after a selection, so it has to be switched on again here.
    line.SetActive(true);
    line.Draw();
}

// Makes Pressed swallow the coming release, so using a button does not also launch a unit behind
// it.
void GameScript::buttonPressed() {
    cancelTap = true;
}
