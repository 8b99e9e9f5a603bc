// Labels, range circles and the torn sail.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "game/GameScript.h"
#include "game/QualityScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "units/StructureHud.h"
#include "units/TeamColours.h"

namespace {

// Draws what accompanies a unit: capture lines, a range ring, the health label, the facing of its
// HUD and a sail that changes with health. Capture lines live in reusable slots: addLine claims or
// refreshes one, and updateLines moves the line ends and releases slots not refreshed lately, so a
// caller has to repeat addLine for as long as the line should stay. The label is placed in two
// steps, GetScreenPos from world to screen pixels and GetGuiPos from pixels to UI units, where a
// depth that is not positive sends it off screen.
constexpr float kCaptureLineWidth = 5.0f;
constexpr Vector3 kLineFromStructure{0.0f, 0.2f, 0.0f};
constexpr Vector3 kLineToUnit{0.0f, 1.0f, 0.0f};
constexpr Vector3 kLineEndAboveTarget{0.0f, 0.5f, 0.0f};

// The last computed angle is 25 * 0.25 = 6.25 radians against a full turn of about 6.283; the 27th
// point repeats the first and closes that gap.
constexpr int kCirclePoints = 27;
constexpr float kCircleStep = 0.25f;  // radians; 26 steps fall just short of a full turn
constexpr float kCircleHeight = 0.1f;
constexpr float kCircleWidth = 5.0f;

constexpr Vector3 kLabelBelowUnit{0.0f, 0.75f, 0.75f};
constexpr float kLabelDepth = 5.0f;
constexpr Vector2 kOffScreen{10000.0f, 0.0f};
constexpr int kLabelTextEvery = 4;

// Line colours are kept at 8 bits a channel, halves rounding to even.
float toByteLevel(float channel) {
    // For example 0.5 becomes 127.5, rounds to 128 and comes back as about 0.502, while 0.6 is
    // exactly level 153 and stays 0.6.
    return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

Color toByteLevels(Color c) {
    return {toByteLevel(c.r), toByteLevel(c.g), toByteLevel(c.b), toByteLevel(c.a)};
}

LineIndicator* slotFor(std::vector<LineIndicator>& lines, const GameObject& target) {
    for (LineIndicator& slot : lines) {
        // Only active slots count, because release leaves the old target in the slot it frees.
        if (slot.active && slot.target == &target) return &slot;
    }
    return nullptr;
}

LineIndicator* freeSlot(std::vector<LineIndicator>& lines) {
    for (LineIndicator& slot : lines) {
        if (!slot.active) return &slot;
    }
    return nullptr;
}

// Lines that nobody asked for in this many frames go: fewer checks at low quality.
int lineTimeoutFrames() {
    // With a timeout of 3 at frame 100, a line last asked for on frame 97 stays and one from frame
    // 96 goes; with a timeout of 1 the limit is frame 99.
    return QualityScript::s_qualityNum <= 3 ? 3 : 1;
}

// The line object is hidden and kept, so that addLine can reuse it for the next target instead of
// creating another.
void release(LineIndicator& slot) {
    slot.active = false;
    if (slot.vectorLine) slot.vectorLine->SetActive(false);
}

Color circleColour(const GameShip& body) {
    // A structure that is being captured or has no health left belongs to neither side for this
    // purpose and gets the white ring.
    const bool held = !body.beingCaptured && body.health.x > 0.0f;
    // The player's ring is asked as (0, 0, 1.2): kept in range, as every line colour is.
    if (held && body.team == 2) return toByteLevels({1.0f, 0.0f, 0.0f, 0.6f});
    if (held && body.team == 1) return toByteLevels({0.0f, 0.0f, 1.2f, 0.6f});
    return toByteLevels({1.0f, 1.0f, 1.0f, 0.6f});
}

// The health rounded to a whole number, as the label prints it.
std::string wholeNumber(float value) {
    // lround has no defined result for NaN or infinity, so these print as 0. Finite halves round
    // away from zero: 99.5 prints as 100.
    if (!std::isfinite(value)) return "0";
    return std::to_string(std::lround(value));
}

std::string labelText(const ShipController& unit, const GameShip& body) {
    const std::string health = wholeNumber(body.health.x);
    // With a single level there is nothing to count. Otherwise health 120.4 at level 2 of 3 gives
    // "120" with "2/3" on the line below.
    if (unit.maxLevel <= 1) return health;
    return health + "\n" + std::to_string(unit.level) + "/" + std::to_string(unit.maxLevel);
}

}  // namespace

void ShipController::updateLines() {
    const int oldest = Time::frameCount() - lineTimeoutFrames();
    for (LineIndicator& slot : lines) {
        if (!slot.active) continue;
        // A target destroyed while it was capturing loses its line at once.
        if (slot.usedOnFrame < oldest || !slot.target || !slot.vectorLine) {
            release(slot);
            continue;
        }
        try {
            // Only the end follows the target; the start stays where addLine put it when the line
            // was created.
            slot.vectorLine->points.back() =
                slot.target->transform().position() + kLineEndAboveTarget;
        } catch (const std::exception& error) {
            // A failure is logged inside the loop, so the remaining slots are still updated.
            Debug::LogError(error.what());
        }
    }
}

void ShipController::makeCircle() {
    // The old ring goes first, so repeated calls do not pile up rings. Radius and colour are read
    // once per call, so a new range or owner shows after the next call.
    if (vectorLine) Destroy(vectorLine->gameObject());
    // Falls back to looking up the component, so the ring can be made even while mStats is unset.
    const GameShip* body = mStats ? mStats.get() : GetComponent<GameShip>();
    if (!body) return;
    // One ring serves both buffs, at the larger of the two ranges.
    const float radius = std::max(attackBuffRange, goldBuffRange);
    const Vector3 centre = transform().position();
    std::vector<Vector3> points;
    points.reserve(kCirclePoints);
    for (int k = 0; k + 1 < kCirclePoints; ++k) {
        const float a = kCircleStep * float(k);
        points.emplace_back(centre.x + radius * std::cos(a), kCircleHeight,
                            centre.z + radius * std::sin(a));
    }
    // A copy of the first point closes the ring, so this has to come after the loop.
    points.push_back(points.front());
    VectorLine& circle =
        VectorLine::Create("rangeCircle", std::move(points), kCircleWidth, LineSpace::world);
    circle.color = circleColour(*body);
    circle.joints = LineJoints::fill;
    circle.transform().SetParent(&transform());
    circle.Draw();
    vectorLine = Ref<VectorLine>(circle);
}

void ShipController::updateLabelHp() {
    if (!labelHp) return;
    if (invulnerable) {
        labelHp->SetActive(false);
        return;
    }
    auto* label = labelHp->GetComponent<UILabel>();
    if (!label) return;
    const GameShip& body = *mStats;
    // The capture countdown is rewritten on every call, while the ordinary text is rebuilt only
    // when frameCount is a multiple of 4. The colour below is set every time, so a change of team
    // shows at once.
    if (body.beingCaptured) {
        label->text = "Capture\n" + wholeNumber(body.health.x);
    } else if (frameCount % kLabelTextEvery == 0) {
        label->text = labelText(*this, body);
    }
    label->color = teamColour(body.team).value_or(kNeutralColour);
}

Vector3 ShipController::GetScreenPos(Vector3 worldPos) const {
    const Camera* camera = Camera::main();
    // A depth of -1 makes GetGuiPos treat the point as behind the camera, so without a camera the
    // label lands off screen.
    if (!camera) return {0.0f, 0.0f, -1.0f};
    return camera->WorldToScreenPoint(worldPos);
}

Vector2 ShipController::GetGuiPos(Vector3 pos) const {
    const GameScript* game = gameScript.get();
    const UIRoot* root = game ? game->uiRoot2d.get() : nullptr;
    // Behind the camera the screen point comes out mirrored: never show it there.
    if (!root || Screen::height() <= 0 || !(pos.z > 0.0f)) return kOffScreen;
    const float h = float(root->activeHeight());
    const float perPixel = h / float(Screen::height());
    // Moves the origin from the bottom left corner to the screen centre and scales pixels to UI
    // units. On a 1920 x 1080 screen with an active height of 720, perPixel is 2/3: the pixel
    // (960, 540) gives (0, 0) and (1920, 1080) gives (640, 360).
    return {(pos.x - float(Screen::width()) * 0.5f) * perPixel, pos.y * perPixel - h * 0.5f};
}

void ShipController::updateLabelHpPos() {
    if (!labelHp) return;
    const Vector2 g = GetGuiPos(GetScreenPos(transform().position() - kLabelBelowUnit));
    labelHp->transform().setLocalPosition({g.x, g.y, kLabelDepth});
}

void ShipController::updateLabelHpVisibility() {
    if (!labelHp || invulnerable || !gameScript) return;
    const int framesAgo = gameScript->camMovedFramesAgo;
    const int quality = QualityScript::s_qualityNum;
    // At quality 2 or less the label is hidden while the camera moves and is shown and placed
    // again once, on the call that finds the count at exactly 2. From quality 3 it stays visible
    // and follows the camera instead.
    if (framesAgo == 2 && quality <= 2) {
        labelHp->SetActive(true);
        updateLabelHpPos();
        return;
    }
    // Once the camera has rested longer, the label is left as it stands.
    if (framesAgo > 1) return;
    if (quality < 3) {
        labelHp->SetActive(false);
    } else {
        updateLabelHpPos();
    }
}

void ShipController::updateHudRotation() {
    if (!hud) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 away = transform().position() - camera->transform().position();
    // Dropping the height difference keeps the HUD upright, so it turns only about the vertical
    // axis.
    away.y = 0.0f;
    // With the camera straight above or below, no horizontal direction is left to build a rotation
    // from.
    if (glm::dot(away, away) < 1e-10f) return;
    const Quaternion facing = lookRotation(away);
    if (GameScript::quatIsValid(facing)) hud->transform().setRotation(facing);
}

void ShipController::updateSailRenderer() {
    if (!sailRenderer || !mStats) return;
    Material* sail = sailRenderer->material(0);
    if (!sail) return;
    const float fraction = mStats->healthFraction();
    // Blends from cutoffRange.y at no health to cutoffRange.x at full health: with x = 0.1, y =
    // 0.9 and a fraction of 0.5 the cutoff is 0.5.
    sail->SetFloat("_Cutoff", cutoffRange.y + (cutoffRange.x - cutoffRange.y) * fraction);
    if (sailDecalTexture) sail->SetTexture("_SymbolMap", sailDecalTexture);
}

void ShipController::OnEnable() {
    // An invulnerable unit shows no label, so enabling it must not bring the label back.
    if (labelHp && !invulnerable) labelHp->SetActive(true);
}

// The label lives in the UI, away from its unit: it goes and hides with the unit.
void ShipController::OnDisable() {
    if (labelHp) labelHp->SetActive(false);
}

void ShipController::OnDestroy() {
    if (labelHp) Destroy(*labelHp);
}

void ShipController::setShadowMat(const MaterialPtr& mat, float timeout) {
    if (!shadow) return;
    if (auto* renderer = shadow->gameObject().GetComponent<MeshRenderer>())
        renderer->setSharedMaterials({mat});
    // The timer restarts with each material, so a later marker replaces the time left from an
    // earlier one.
    timerResetShadow = timeout;
}

void ShipController::addLine(GameObject& go, Color color) {
    const ShipController* capturer = go.GetComponent<ShipController>();
    const Transform* from = capturer ? capturer->captureFromPos.get() : nullptr;
    // The line aims at the capturer's captureFromPos object if it has one. Slots are matched on
    // this resolved object, so repeated calls for the same unit find the same slot.
    GameObject& target = from ? from->gameObject() : go;
    const int frame = Time::frameCount();
    if (LineIndicator* used = slotFor(lines, target)) {
        // Refreshing the stamp is what keeps the line alive in updateLines; the colour given with
        // a repeated call is not applied.
        used->usedOnFrame = frame;
        return;
    }
    LineIndicator* slot = freeSlot(lines);
    // With every slot taken the request is dropped, and a later call gets a line once a slot is
    // free.
    if (!slot) return;
    if (!slot->vectorLine) {
        const Vector3 end = from ? from->position() : go.transform().position() + kLineToUnit;
        VectorLine& line =
            VectorLine::Create("captureLine", {transform().position() + kLineFromStructure, end},
                               kCaptureLineWidth, LineSpace::world);
        // Goes with its structure instead of staying behind on the field.
        line.transform().SetParent(&transform());
        slot->vectorLine = Ref<VectorLine>(line);
    }
    slot->vectorLine->color = toByteLevels(color);
    slot->vectorLine->SetActive(true);
    slot->vectorLine->Draw();
    // The new stamp has to go in along with active: a reused slot still carries its old frame, and
    // updateLines would release it at once.
    slot->usedOnFrame = frame;
    slot->active = true;
    slot->target = Ref<GameObject>(target);
}
