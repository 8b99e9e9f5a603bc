// The battlefield camera's bounds and zoom, and its pan at the end of a match.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "units/ShipController.h"

namespace {

constexpr float kZoomStep = 10.0f;
constexpr float kZoomFarthest = -30.0f;
constexpr float kZoomNearest = 0.0f;
constexpr float kDepthShiftPerZoom = 0.6f;
constexpr float kSideMargin = 5.0f;
constexpr float kNearBehindField = 15.5f;
constexpr float kFarBeforeEnd = 15.0f;
constexpr float kLowestZoomInFrom = 15.0f;
constexpr float kHighestZoomOutFrom = 40.0f;

// A field too small for the margins keeps the camera at its middle instead of an inverted range.
float clampOrCentre(float value, float low, float high) {
    if (low > high) return 0.5f * (low + high);
    return std::clamp(value, low, high);
}

void moveAlongView(GameScript& game, float distance) {
    Transform& camera = game.mainCam->transform();
    camera.setPosition(camera.position() + camera.forward() * distance);
    game.clampCamPos();
    game.camMovedFramesAgo = 0;
}

}  // namespace

void GameScript::clampCamPos() {
    if (!mainCam) return;
    Transform& camera = mainCam->transform();
    // Zoomed out the view reaches further ahead, so the camera may stand further back.
    const float shift = kDepthShiftPerZoom * zoom;
    Vector3 at = camera.position();
    at.x = clampOrCentre(at.x, xMin + kSideMargin, xMax - kSideMargin);
    at.z = clampOrCentre(at.z, zMin - kNearBehindField + shift, zMax - kFarBeforeEnd + shift);
    camera.setPosition(at);
}

void GameScript::zoomIn() {
    zoom = std::clamp(zoom + kZoomStep, kZoomFarthest, kZoomNearest);
    if (mainCam && mainCam->transform().position().y > kLowestZoomInFrom)
        moveAlongView(*this, kZoomStep);
}

void GameScript::zoomOut() {
    zoom = std::clamp(zoom - kZoomStep, kZoomFarthest, kZoomNearest);
    if (mainCam && mainCam->transform().position().y < kHighestZoomOutFrom)
        moveAlongView(*this, -kZoomStep);
}

void GameScript::zoomInButtonPressed() {
    zoomIn();
    cancelTap = true;
}

void GameScript::zoomOutButtonPressed() {
    zoomOut();
    cancelTap = true;
}

void GameScript::panTowardLoser(float dt) {
    Transform& camera = mainCam->transform();
    Vector3 at = camera.position();
    // Scaled frame time over the time scale: the pan keeps real-time speed while time slows.
    const float k = 400.0f * dt / (Time::timeScale() + 0.001f);
    float lateral = 0.0f;
    if (gameWinUnit) {
        const float unitX = gameWinUnit->transform().position().x;
        if (unitX > at.x + 10.0f)
            lateral = -k;
        else if (unitX < at.x - 10.0f)
            lateral = k;
    }
    lateral = std::clamp(lateral, -3.0f, 3.0f);
    at.x += -0.15f * lateral;
    at.z += teamWon == 1 ? 0.15f * k : -0.15f * k;
    at.z = std::clamp(at.z, zMin - 15.5f, zMax - 15.0f);
    camera.setPosition(at);
    camMovedFramesAgo = 0;
}
