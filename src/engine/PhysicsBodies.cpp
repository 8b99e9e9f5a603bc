#include "engine/PhysicsBodies.h"

#include <algorithm>
#include <string>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Vector.h"

namespace {

constexpr float kRestitution = 0.3f;
// A moving sphere stops this far short of what it meets, so the next step starts outside it.
constexpr float kSkin = 1e-3f;
// A pair stays in contact while this close, so a body at rest makes one contact, not one a step.
constexpr float kContactOffset = 0.01f;
// After meeting something a body slides along it for the rest of the step, meeting at most
// this many things in all.
constexpr int kMaxSweeps = 3;

// A body's collider as the sphere that sweeps through the scene.
struct Mover {
    int slot;
    Vector3 center;
    float radius;
    Vector3 velocity;
};

Vector3 bounced(Vector3 velocity, Vector3 normal) {
    const float into = glm::dot(velocity, normal);
    return into < 0.0f ? velocity - normal * ((1.0f + kRestitution) * into) : velocity;
}

Vector3 velocityOf(const ColliderSlot& slot) {
    return slot.body ? slot.body->velocity : Vector3(0.0f);
}

// The body's first solid collider that can be built; -1 when it has none.
int primarySlot(const Rigidbody& body) {
    const auto& slots = PhysicsScene::slots();
    for (int i = PhysicsScene::firstSlotOf(body); i >= 0; i = slots[i].nextOfBody) {
        if (slots[i].valid && !slots[i].trigger) return i;
    }
    return -1;
}

Aabb sweptBox(const Mover& mover, Vector3 motion) {
    const Vector3 reach(mover.radius + kContactOffset);
    const Vector3 end = mover.center + motion;
    return {glm::min(mover.center, end) - reach, glm::max(mover.center, end) + reach};
}

// The solid colliders the mover may meet this step, its own body's excepted.
void gatherObstacles(const Mover& mover, const Aabb& reach, std::vector<int>& obstacles) {
    const auto& slots = PhysicsScene::slots();
    const ColliderSlot& self = slots[mover.slot];
    obstacles.clear();
    PhysicsScene::tree().visitOverlaps(reach, [&](int index) {
        const ColliderSlot& slot = slots[index];
        if (!slot.valid || slot.trigger || slot.body == self.body) return;
        if (PhysicsScene::ignored(self, slot)) return;
        obstacles.push_back(index);
    });
}

// Records the contact and bounces the mover off the surface with this normal.
void touch(Mover& mover, int obstacle, Vector3 normal, std::vector<ContactRecord>& contacts) {
    const auto& slots = PhysicsScene::slots();
    const ColliderSlot& self = slots[mover.slot];
    const ColliderSlot& other = slots[obstacle];
    contacts.push_back({pairKey(self.id, other.id), Ref<Collider>(self.collider),
                        Ref<Collider>(other.collider), mover.center - normal * mover.radius, normal,
                        velocityOf(other) - mover.velocity});
    mover.velocity = bounced(mover.velocity, normal);
}

// Out of anything it already overlaps (the deck it lay on moved up into it, say).
void pushOut(Mover& mover, const std::vector<int>& obstacles,
             std::vector<ContactRecord>& contacts) {
    const auto& slots = PhysicsScene::slots();
    for (int index : obstacles) {
        const SurfaceDistance gap = distanceTo(slots[index].shape, mover.center);
        if (gap.distance >= mover.radius) continue;
        mover.center += gap.normal * (mover.radius - gap.distance + kSkin);
        touch(mover, index, gap.normal, contacts);
    }
}

void sweep(Mover& mover, float dt, const std::vector<int>& obstacles,
           std::vector<ContactRecord>& contacts) {
    const auto& slots = PhysicsScene::slots();
    Vector3 motion = mover.velocity * dt;
    for (int pass = 0; pass < kMaxSweeps && !isZero(motion); ++pass) {
        const float length = glm::length(motion);
        const Vector3 direction = motion / length;
        int nearest = -1;
        ShapeHit hit;
        float limit = length;
        for (int index : obstacles) {
            ShapeHit candidate;
            if (castAgainst(slots[index].shape, mover.center, direction, limit, mover.radius,
                            candidate)) {
                hit = candidate;
                limit = candidate.distance;
                nearest = index;
            }
        }
        if (nearest < 0) {
            mover.center += motion;
            return;
        }
        const float travel = std::max(0.0f, hit.distance - kSkin);
        mover.center += direction * travel;
        touch(mover, nearest, hit.normal, contacts);
        motion = projectOnPlane(direction * (length - travel), hit.normal);
    }
}

bool stillTouching(const ContactRecord& contact) {
    const Collider* mover = contact.mover.get();
    const Collider* other = contact.other.get();
    if (!mover || !other) return false;
    const int moverSlot = PhysicsScene::slotOf(*mover);
    const int otherSlot = PhysicsScene::slotOf(*other);
    if (moverSlot < 0 || otherSlot < 0) return false;
    const ColliderSlot& m = PhysicsScene::slots()[moverSlot];
    const ColliderSlot& o = PhysicsScene::slots()[otherSlot];
    if (!m.valid || !o.valid || m.trigger || o.trigger || PhysicsScene::ignored(m, o)) {
        return false;
    }
    const Sphere sphere = boundingSphere(m.shape);
    return distanceTo(o.shape, sphere.center).distance <= sphere.radius + kContactOffset;
}

// Last step's contacts that this step did not meet again but that still touch carry on.
void keepLingeringContacts(std::vector<ContactRecord>& contacts) {
    const auto byKey = [](const ContactRecord& a, const ContactRecord& b) { return a.key < b.key; };
    std::stable_sort(contacts.begin(), contacts.end(), byKey);
    const auto fresh = static_cast<std::ptrdiff_t>(contacts.size());
    for (const ContactRecord& previous : PhysicsEvents::contacts()) {
        if (std::binary_search(contacts.begin(), contacts.begin() + fresh, previous, byKey)) {
            continue;
        }
        if (stillTouching(previous)) contacts.push_back(previous);
    }
}

}  // namespace

void PhysicsBodies::warn(Rigidbody& body, const char* problem) {
    if (body.mWarned) return;
    body.mWarned = true;
    Debug::LogWarning("Physics: the Rigidbody on \"" + body.name() + "\" " + problem);
}

Vector3 PhysicsBodies::integrate(Rigidbody& body, float dt) {
    Vector3 velocity = body.velocity;
    if (!isFinite(velocity)) {
        warn(body, "had a velocity that is not finite; it starts again from rest");
        velocity = Vector3(0.0f);
    }
    if (body.useGravity) velocity += Physics::gravity * dt;
    velocity += body.mPendingAcceleration * dt;
    body.mPendingAcceleration = Vector3(0.0f);
    if (!(body.drag >= 0.0f)) {
        warn(body, "has a drag that is negative or not a number; it is ignored");
    } else if (body.drag > 0.0f) {
        velocity /= 1.0f + body.drag * dt;
    }
    return velocity;
}

void PhysicsBodies::step(float dt, std::vector<ContactRecord>& contacts) {
    static std::vector<int> obstacles;
    contacts.clear();
    for (Rigidbody* body : PhysicsScene::bodies()) {
        if (body->isKinematic) {
            // Forces do not move what its owner moves, and must not wait to hit it later.
            body->mPendingAcceleration = Vector3(0.0f);
            continue;
        }
        Transform& transform = body->transform();
        const Vector3 position = transform.position();
        if (!isFinite(position)) {
            warn(*body, "has a position that is not finite; it is not moved");
            continue;
        }
        const Vector3 velocity = integrate(*body, dt);
        const int primary = primarySlot(*body);
        if (primary < 0) {
            body->velocity = velocity;
            transform.setPosition(position + velocity * dt);
        } else {
            const Sphere sphere = boundingSphere(PhysicsScene::slots()[primary].shape);
            Mover mover{primary, sphere.center, sphere.radius, velocity};
            gatherObstacles(mover, sweptBox(mover, velocity * dt), obstacles);
            pushOut(mover, obstacles, contacts);
            sweep(mover, dt, obstacles, contacts);
            body->velocity = mover.velocity;
            transform.setPosition(position + (mover.center - sphere.center));
        }
        PhysicsScene::refreshBody(*body);
    }
    keepLingeringContacts(contacts);
}
