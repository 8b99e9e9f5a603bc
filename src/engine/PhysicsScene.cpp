/*
 * Holds the colliders and bodies taking part in physics and derives from them the shapes, tree and
 * lists the queries read. Adding or removing one edits the arrays and marks the state stale; sync
 * then rebuilds everything derived in one pass. Slot numbers tie the results together, as ids in
 * the tree, entries in the trigger list and links in each body's list. A removal renumbers a slot,
 * so syncIfStale has to run before those numbers are used again. Ignored pairs and layers live
 * apart from the slots and take effect without a sync.
 */
#include "engine/PhysicsScene.h"

#include <array>
#include <bit>
#include <set>
#include <string>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/PhysicsEvents.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Vector.h"

namespace {

struct SceneState {
    std::vector<ColliderSlot> slots;
    std::vector<Rigidbody*> bodies;
    std::vector<int> firstSlotOfBody;  // by body index, as of the last sync
    BoundingTree tree;
    std::vector<BoundingTree::Input> treeInputs;
    std::vector<int> triggers;
    std::set<PairKey> ignored;
    // Starts at 1 because a new slot carries 0, so its first readBody cannot mistake the empty
    // cache for a current one.
    std::uint32_t bodyEpoch = 1;  // moves on whenever a body comes or goes
    bool stale = true;
    int syncedFrame = -1;
};

SceneState& state() {
    static SceneState instance;
    return instance;
}

// Bit b of row a: layers a and b never meet.
std::array<std::uint32_t, LayerMask::kLayerCount>& layerIgnores() {
    static std::array<std::uint32_t, LayerMask::kLayerCount> rows{};
    return rows;
}

const Transform* rootOf(const Transform& transform) {
    const Transform* top = &transform;
    while (top->parent())
        top = top->parent();
    return top;
}

}  // namespace

// Sorts the two ids so that (7, 3) and (3, 7) both give {3, 7} and one set entry serves either
// order.
PairKey pairKey(std::uint64_t a, std::uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

void PhysicsScene::addCollider(Collider& collider) {
    if (collider.mSlot >= 0) return;
    auto& s = state();
    collider.mSlot = static_cast<int>(s.slots.size());
    ColliderSlot slot;
    slot.collider = &collider;
    slot.id = collider.instanceId();
    s.slots.push_back(slot);
    s.stale = true;
}

void PhysicsScene::removeCollider(Collider& collider) {
    if (collider.mSlot < 0) return;
    auto& s = state();
    const int index = collider.mSlot;
    // The last slot fills the gap, so removal costs the same at any index. When the collider is
    // itself the last, the slot is copied onto itself and mSlot is rewritten, which is why mSlot
    // becomes -1 only after the pop.
    s.slots[index] = s.slots.back();
    s.slots[index].collider->mSlot = index;
    s.slots.pop_back();
    collider.mSlot = -1;
    s.stale = true;
    PhysicsEvents::colliderRemoved(collider);
}

void PhysicsScene::addBody(Rigidbody& body) {
    if (body.mIndex >= 0) return;
    auto& s = state();
    body.mIndex = static_cast<int>(s.bodies.size());
    s.bodies.push_back(&body);
    ++s.bodyEpoch;
    s.stale = true;
}

void PhysicsScene::removeBody(Rigidbody& body) {
    if (body.mIndex < 0) return;
    auto& s = state();
    const int index = body.mIndex;
    s.bodies[index] = s.bodies.back();
    s.bodies[index]->mIndex = index;
    s.bodies.pop_back();
    body.mIndex = -1;
    // The new epoch no longer matches the one stored in the slots, so the next sync looks up each
    // attached body again.
    ++s.bodyEpoch;
    s.stale = true;
}

// Refreshes the slot's shape, box, trigger flag and layer bit. valid drops to false first and
// returns only at the end, so a failure on the way leaves the slot out.
void PhysicsScene::readShape(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    slot.valid = false;
    slot.trigger = collider.isTrigger;
    const int layer = collider.gameObject().layer();
    const char* problem =
        layer < 0 || layer >= LayerMask::kLayerCount
            ? "its layer is outside 0..31"
            : collider.buildShape(collider.transform().localToWorldMatrix(), slot.shape);
    // A shape can be built and still have bounds that overflow to infinity, so the box is checked
    // as well.
    if (!problem) {
        slot.box = boundsOf(slot.shape);
        if (!isFinite(slot.box.min) || !isFinite(slot.box.max)) problem = "it is too large";
    }
    if (problem) {
        // Shapes are read again at every sync, so the flag keeps a lasting problem to one warning
        // per collider.
        if (!collider.mWarned) {
            collider.mWarned = true;
            Debug::LogWarning("Physics: the collider on \"" + collider.name() +
                              "\" takes no part in physics: " + problem);
        }
        return;
    }
    slot.layerBit = 1u << layer;
    slot.valid = true;
}

void PhysicsScene::readBody(ColliderSlot& slot) {
    auto& s = state();
    const Transform& transform = slot.collider->transform();
    const Transform* root = rootOf(transform);
    if (slot.parent == transform.parent() && slot.root == root && slot.bodyEpoch == s.bodyEpoch) {
        return;
    }
    slot.parent = transform.parent();
    slot.root = root;
    slot.bodyEpoch = s.bodyEpoch;
    // A body that has not woken yet is not moved, so it does not count either.
    Rigidbody* body = slot.collider->attachedRigidbody();
    // sync uses mIndex to index firstSlotOfBody, so a body at -1 must not get through.
    slot.body = body && body->mIndex >= 0 ? body : nullptr;
}

void PhysicsScene::sync() {
    auto& s = state();
    const int count = static_cast<int>(s.slots.size());
    s.treeInputs.clear();
    s.triggers.clear();
    s.firstSlotOfBody.assign(s.bodies.size(), -1);
    // Backwards, so each body's list comes out in slot order.
    for (int i = count - 1; i >= 0; --i) {
        ColliderSlot& slot = s.slots[i];
        readShape(slot);
        readBody(slot);
        slot.nextOfBody = -1;
        // Each slot is pushed onto the front of its body's list. With slots 2 and 5 on one body, 5
        // is linked first, then 2 points to 5 and becomes the head.
        if (slot.body) {
            int& first = s.firstSlotOfBody[slot.body->mIndex];
            slot.nextOfBody = first;
            first = i;
        }
        // Invalid slots are already linked to their body by now, so refreshBody can still read
        // them again and pick them up once their shape builds.
        if (!slot.valid) continue;
        s.treeInputs.push_back({slot.box, i});
        if (slot.trigger) s.triggers.push_back(i);
    }
    s.tree.build(s.treeInputs, count);
    s.stale = false;
    s.syncedFrame = Time::frameCount();
}

void PhysicsScene::syncIfStale() {
    const auto& s = state();
    if (s.stale || s.syncedFrame != Time::frameCount()) sync();
}

void PhysicsScene::refreshBody(const Rigidbody& body) {
    auto& s = state();
    for (int i = firstSlotOf(body); i >= 0; i = s.slots[i].nextOfBody) {
        ColliderSlot& slot = s.slots[i];
        readShape(slot);
        // One that was left out of the tree joins it at the next rebuild.
        if (slot.valid && !s.tree.grow(i, slot.box)) s.stale = true;
    }
}

const std::vector<ColliderSlot>& PhysicsScene::slots() {
    return state().slots;
}
const std::vector<int>& PhysicsScene::triggers() {
    return state().triggers;
}
const std::vector<Rigidbody*>& PhysicsScene::bodies() {
    return state().bodies;
}
const BoundingTree& PhysicsScene::tree() {
    return state().tree;
}

// A body added since the last sync can have an index past the end of the list, and it gets -1 like
// one that is not registered.
int PhysicsScene::firstSlotOf(const Rigidbody& body) {
    const auto& first = state().firstSlotOfBody;
    return body.mIndex >= 0 && body.mIndex < static_cast<int>(first.size()) ? first[body.mIndex]
                                                                            : -1;
}

int PhysicsScene::slotOf(const Collider& collider) {
    return collider.mSlot;
}

void PhysicsScene::setIgnored(const Collider& a, const Collider& b, bool ignore) {
    const PairKey key = pairKey(a.instanceId(), b.instanceId());
    if (ignore) {
        state().ignored.insert(key);
    } else {
        state().ignored.erase(key);
    }
}

bool PhysicsScene::ignoredPair(std::uint64_t a, std::uint64_t b) {
    const auto& pairs = state().ignored;
    return !pairs.empty() && pairs.count(pairKey(a, b)) > 0;
}

void PhysicsScene::setLayersIgnored(int a, int b, bool ignore) {
    auto& rows = layerIgnores();
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    // Both rows are written so that a lookup needs only one: layers 2 and 5 set bit 5 of row 2 and
    // bit 2 of row 5. Both arguments must lie in 0..31.
    rows[a] = ignore ? rows[a] | bitB : rows[a] & ~bitB;
    rows[b] = ignore ? rows[b] | bitA : rows[b] & ~bitA;
}

bool PhysicsScene::layersIgnored(int a, int b) {
    return (layerIgnores()[a] >> b) & 1u;
}

bool PhysicsScene::ignored(const ColliderSlot& a, const ColliderSlot& b) {
    // countr_zero turns the bit back into the layer, 8 into 3. A bit of 0 would give 32, one past
    // the last row, hence the test before it.
    if (a.layerBit && (layerIgnores()[std::countr_zero(a.layerBit)] & b.layerBit)) return true;
    return ignoredPair(a.id, b.id);
}

void PhysicsScene::forgetIgnored(const Collider& collider) {
    const std::uint64_t id = collider.instanceId();
    // The id may be in either half of a key, so the whole set is scanned rather than searched by
    // order.
    std::erase_if(state().ignored,
                  [id](const PairKey& key) { return key.low == id || key.high == id; });
}

void PhysicsScene::reset() {
    auto& s = state();
    s.ignored.clear();
    s.stale = true;
}
