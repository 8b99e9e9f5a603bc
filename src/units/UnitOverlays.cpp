// Labels, range circles and the torn sail.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/VectorLine.h"
#include "game/NotBuiltYet.h"
#include "units/ShipController.h"

namespace {

constexpr float kCaptureLineWidth = 5.0f;
constexpr Vector3 kLineFromStructure{0.0f, 0.2f, 0.0f};
constexpr Vector3 kLineToUnit{0.0f, 1.0f, 0.0f};

// Line colours are kept at 8 bits a channel, halves rounding to even.
float toByteLevel(float channel) {
    return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

Color toByteLevels(Color c) {
    return {toByteLevel(c.r), toByteLevel(c.g), toByteLevel(c.b), toByteLevel(c.a)};
}

LineIndicator* slotFor(std::vector<LineIndicator>& lines, const GameObject& target) {
    for (LineIndicator& slot : lines) {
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

}  // namespace

void ShipController::updateLabelHpPos() {
    notBuiltYet("ShipController::updateLabelHpPos");
}

void ShipController::updateSailRenderer() {
    notBuiltYet("ShipController::updateSailRenderer");
}

void ShipController::makeCircle() {
    notBuiltYet("ShipController::makeCircle");
}

void ShipController::updateLabelHp() {
    notBuiltYet("ShipController::updateLabelHp");
}

void ShipController::updateHudRotation() {
    notBuiltYet("ShipController::updateHudRotation");
}

void ShipController::updateLabelHpVisibility() {
    notBuiltYet("ShipController::updateLabelHpVisibility");
}

void ShipController::updateLines() {
    notBuiltYet("ShipController::updateLines");
}

void ShipController::setShadowMat(const MaterialPtr& mat, float timeout) {
    if (!shadow) return;
    if (auto* renderer = shadow->gameObject().GetComponent<MeshRenderer>())
        renderer->setSharedMaterials({mat});
    timerResetShadow = timeout;
}

void ShipController::addLine(GameObject& go, Color color) {
    const ShipController* capturer = go.GetComponent<ShipController>();
    const Transform* from = capturer ? capturer->captureFromPos.get() : nullptr;
    GameObject& target = from ? from->gameObject() : go;
    const int frame = Time::frameCount();
    if (LineIndicator* used = slotFor(lines, target)) {
        used->usedOnFrame = frame;
        return;
    }
    LineIndicator* slot = freeSlot(lines);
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
    slot->usedOnFrame = frame;
    slot->active = true;
    slot->target = Ref<GameObject>(target);
}
