/*
 * Lets game code push a body and ties its membership of the physics scene to being enabled.
 * AddForce either changes velocity at once or saves up acceleration for the next step.
 */
#include "engine/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/PhysicsGeometry.h"
#include "engine/PhysicsScene.h"
#include "engine/Vector.h"

namespace {

bool needsMass(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Impulse;
}

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Checked before anything is added, since one NaN would stay in the velocity through every
    // later sum.
    if (!isFinite(force)) {
        Debug::LogError("Rigidbody.AddForce on \"" + name() + "\": the force is not finite");
        return;
    }
    // Written as a negated > so that a NaN mass is refused as well.
    if (needsMass(mode) && !(mass > 0.0f && std::isfinite(mass))) {
        Debug::LogError("Rigidbody.AddForce on \"" + name() + "\": the mass is not positive");
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            // Calls add up until the step: 10 newtons on mass 2 add 5 here, while an impulse of 10
            // adds 5 to velocity immediately.
            mPendingAcceleration += force / mass;
            break;
        case ForceMode::Acceleration:
            mPendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    PhysicsScene::addBody(*this);
}

void Rigidbody::OnDisable() {
    PhysicsScene::removeBody(*this);
}

void Rigidbody::describe(FieldVisitor& visitor) const {
    visitor.field("velocity", velocity);
    visitor.field("useGravity", useGravity);
    visitor.field("isKinematic", isKinematic);
    visitor.field("mass", mass);
    visitor.field("drag", drag);
}
