#include "input/CamLerp.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "input/NodeData.h"

namespace {

constexpr float kGlideSeconds = 1.0f;

}  // namespace

const MessageTable& CamLerp::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&CamLerp::setNewNode>("setNewNode");
    return table;
}

// Only the panel itself: what the menu hid inside it on purpose, the lock over an open world or a
// button not yet earned, must stay hidden when the camera comes back.
void CamLerp::showPanelOf(const Transform* node, bool show) {
    const NodeData* place = node ? node->GetComponent<NodeData>() : nullptr;
    if (Transform* panel = place ? place->show.get() : nullptr) panel->gameObject().SetActive(show);
}

void CamLerp::setNewNode(Transform* node) {
    if (!node) {
        Debug::LogWarning("the menu camera was sent to no place; it stays where it is");
        return;
    }
    Transform* from = newNode.get();
    oldNode = Ref<Transform>(from);
    newNode = Ref<Transform>(node);
    timeSinceChangeNode = 0.0f;
    // A glide started mid-glide starts at the place the running one was heading to; the very
    // first starts where the scene put the camera.
    const Transform& start = from ? *from : transform();
    mFromPosition = start.position();
    mFromRotation = start.rotation();
    showPanelOf(node, true);
    // Flying to the place it is already at must not hide the panel it just showed.
    if (from != node) showPanelOf(from, false);
}

void CamLerp::Update() {
    timeSinceChangeNode += Time::unscaledDeltaTime();
    const Transform* target = newNode.get();
    if (!target) return;
    if (timeSinceChangeNode >= kGlideSeconds) {
        transform().setPositionAndRotation(target->position(), target->rotation());
        return;
    }
    const float t = timeSinceChangeNode / kGlideSeconds;
    transform().setPositionAndRotation(lerp(mFromPosition, target->position(), t),
                                       slerp(mFromRotation, target->rotation(), t));
}

void CamLerp::describe(FieldVisitor& fields) const {
    fields.field("timeSinceChangeNode", timeSinceChangeNode);
    fields.field("newNode", newNode ? newNode->name() : std::string());
}
