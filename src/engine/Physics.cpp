/*
 * Answers ray and line queries and runs the fixed simulation step. The Raycast and Linecast
 * overloads check their input and reduce it to a unit direction and a length, then meet in
 * castRay, which walks the bounding tree for the nearest solid hit. A simulation step reads the
 * scene, moves the bodies, gathers trigger overlaps and dispatches events last. Colliders are
 * reached through PhysicsScene's slots, by index. Ignored pairs matter to the trigger search here
 * but not to the queries.
 */
#include "engine/Physics.h"

#include <cmath>
#include <string>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/PhysicsBodies.h"
#include "engine/PhysicsEvents.h"
#include "engine/PhysicsScene.h"
#include "engine/Rigidbody.h"
#include "engine/Vector.h"

namespace {

bool isLayer(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

enum class QueryProblem { notFinite, noDirection, badDistance, count };

struct QueryWarnings {
    bool given[static_cast<int>(QueryProblem::count)] = {};
};

QueryWarnings& queryWarnings() {
    static QueryWarnings warnings;
    return warnings;
}

// Once per kind of mistake, so a caller that repeats it every frame does not flood the log.
bool refuse(QueryProblem problem, const char* text) {
    bool& given = queryWarnings().given[static_cast<int>(problem)];
    if (!given) {
        given = true;
        Debug::LogWarning(std::string("Physics: ") + text + "; the query hits nothing");
    }
    return false;
}

bool castRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
    // Must come before the slots and the tree are read, or the ray would meet outdated poses.
    PhysicsScene::syncIfStale();
    const auto& slots = PhysicsScene::slots();
    const auto mask = static_cast<std::uint32_t>(layerMask);
    int nearest = -1;
    ShapeHit best;
    // limit is shared with the tree walk: each accepted hit shortens it, so later shapes are
    // tested only up to the nearest distance so far. After a hit at 4, a shape is cast against
    // with a limit of 4, not maxDistance.
    PhysicsScene::tree().visitRay(origin, direction, maxDistance, [&](int index, float& limit) {
        const ColliderSlot& slot = slots[index];
        // The mask has one bit per layer, so a collider passes when its own bit is set in it.
        if (!slot.valid || slot.trigger || !(slot.layerBit & mask)) return;
        ShapeHit candidate;
        if (!castAgainst(slot.shape, origin, direction, limit, 0.0f, candidate)) return;
        best = candidate;
        limit = candidate.distance;
        nearest = index;
    });
    if (nearest < 0) return false;
    const Vector3 point = origin + direction * best.distance;
    // A far origin or a long distance can overflow the point; that counts as a miss, and hit is
    // left as the caller had it.
    if (!isFinite(point) || !isFinite(best.normal)) return false;
    hit = {point, best.normal, best.distance, slots[nearest].collider, slots[nearest].body};
    return true;
}

void findTriggerPairs(std::vector<TriggerRecord>& pairs) {
    const auto& slots = PhysicsScene::slots();
    const BoundingTree& tree = PhysicsScene::tree();
    pairs.clear();
    for (int i : PhysicsScene::triggers()) {
        const ColliderSlot& x = slots[i];
        if (!x.valid || !x.trigger) continue;
        // With triggers in slots 3 and 7, the pass for 3 records the pair and the pass for 7 skips
        // it. A solid collider is never the outer one, so its pair is kept whatever its slot.
        tree.visitOverlaps(x.box, [&](int j) {
            const ColliderSlot& y = slots[j];
            // Two triggers meet from both sides; the lower slot speaks for the pair.
            if (j == i || !y.valid || (y.trigger && j < i)) return;
            // One comparison covers two rules: colliders of the same body never pair, and neither
            // do two without a body, whose null bodies are equal.
            if (x.body == y.body) return;
            // The tree compares boxes only, so the real shapes are tested here, after the cheaper
            // checks.
            if (PhysicsScene::ignored(x, y) || !overlaps(x.shape, y.shape)) return;
            pairs.push_back(
                {pairKey(x.id, y.id), Ref<Collider>(x.collider), Ref<Collider>(y.collider)});
        });
    }
}

}  // namespace

Transform* RaycastHit::transform() const {
    // The body comes first, so a hit on a child collider leads to the object that moves as a
    // whole.
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    if (!isFinite(origin) || !isFinite(direction)) {
        return refuse(QueryProblem::notFinite,
                      "a ray cast from or along a vector that is not finite");
    }
    const Vector3 unit = normalized(direction);
    if (isZero(unit)) return refuse(QueryProblem::noDirection, "a ray cast along no direction");
    // NaN needs its own test, because the comparison with zero below would let it through.
    // Infinity is a valid distance.
    if (std::isnan(maxDistance)) {
        return refuse(QueryProblem::badDistance, "a ray cast with a distance that is not a number");
    }
    // A negative distance is an ordinary miss and logs nothing.
    if (maxDistance < 0.0f) return false;
    return castRay(origin, unit, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask) {
    if (!isFinite(start) || !isFinite(end)) {
        return refuse(QueryProblem::notFinite, "a line cast between points that are not finite");
    }
    const Vector3 line = end - start;
    const float length = glm::length(line);
    // Also guards the division by length below. Points that coincide miss without a warning,
    // unlike a ray without direction.
    if (length <= kDirectionEpsilon) return false;
    return castRay(start, line / length, length, layerMask, hit);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    PhysicsScene::setIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsScene::ignoredPair(a.instanceId(), b.instanceId());
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!isLayer(layer1) || !isLayer(layer2)) {
        Debug::LogError("Physics::IgnoreLayerCollision: layers " + std::to_string(layer1) +
                        " and " + std::to_string(layer2) + " are not both within 0..31");
        return;
    }
    PhysicsScene::setLayersIgnored(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // The range checks come first, so PhysicsScene is asked only about valid layers; others read
    // as not ignored, without an error.
    return isLayer(layer1) && isLayer(layer2) && PhysicsScene::layersIgnored(layer1, layer2);
}

void Physics::SyncTransforms() {
    PhysicsScene::sync();
}

void Physics::simulate(float dt) {
    // Static so that the buffers keep their capacity from step to step.
    static std::vector<ContactRecord> contacts;
    static std::vector<TriggerRecord> triggers;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (!isFinite(gravity)) {
        Debug::LogError("Physics::gravity is not finite; it goes back to (0, -9.81, 0)");
        gravity = Vector3(0.0f, -9.81f, 0.0f);
    }
    PhysicsScene::sync();
    PhysicsBodies::step(dt, contacts);
    PhysicsEvents::updateContacts(contacts);
    // Runs after the bodies have moved and before dispatch, so the pairs are gathered before any
    // handler called from there can change the scene.
    findTriggerPairs(triggers);
    PhysicsEvents::updateTriggers(triggers);
    PhysicsEvents::dispatch();
}

void Physics::reset() {
    gravity = Vector3(0.0f, -9.81f, 0.0f);
    queryWarnings() = {};
    PhysicsEvents::reset();
    PhysicsScene::reset();
}
