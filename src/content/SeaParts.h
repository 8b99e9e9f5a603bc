// The parts only the sea variants' units are built from, on top of the shared unit parts: the
// sea palette, the hull and sail colliders, the avoid zone, broadside cannons and the whole
// sailing ship both variants launch. Models float with their waterline on y = 0.
#pragma once

#include "content/UnitParts.h"
#include "engine/Color.h"
#include "engine/MathTypes.h"

class GameObject;
class ShipController;

namespace sea {

inline constexpr Color kHullWood{0.46f, 0.27f, 0.14f};
inline constexpr Color kDeckWood{0.72f, 0.55f, 0.35f};
inline constexpr Color kDarkWood{0.33f, 0.21f, 0.12f};
inline constexpr Color kCanvas{0.97f, 0.94f, 0.84f};
inline constexpr Color kWall{0.95f, 0.91f, 0.82f};
inline constexpr Color kStone{0.62f, 0.60f, 0.57f};
inline constexpr Color kDarkStone{0.38f, 0.37f, 0.40f};
inline constexpr Color kSand{0.90f, 0.81f, 0.58f};
inline constexpr Color kGunMetal{0.22f, 0.22f, 0.24f};

// The solid box cannonballs hit and taps find ("Hull", a direct child so the tap finds its unit).
void addHull(GameObject& root, Vector3 center, Vector3 size);
// A trigger sphere "AvoidZone" that mobile units steer around.
void addAvoidZone(GameObject& root, float radius);
// A trigger box "AvoidZone" `halfWidth` either side of the unit and `halfWidth` + `lead` ahead of
// and behind it: ships sail along the strait and turn only slowly, so they must start turning
// well before they reach what they steer around.
void addAvoidLane(GameObject& root, float halfWidth, float lead);
// A cannon mount "Cannon" at `at`, its forward turned `yawDegrees` from the unit's, firing the
// pooled "cannonball" (none when that template is not registered).
void addCannon(GameObject& root, Vector3 at, float yawDegrees);
// Gives every cannon of the unit its controller's cannonTypeAiming and cannonTypeVisual, as the
// controller's setCannonType does for a launch, so the template's own mounts start with them.
void applyCannonTypes(const ShipController& ctrl);
// `perSide` mounts on each beam at half-width `halfBeam`, spread over `spread` along the hull,
// facing straight out: the broadside the unit's fire search aims.
void addBroadside(GameObject& root, int perSide, float halfBeam, float spread, float y);

// A square-rigged wooden ship. `scale` 1 is 4 long and 1.5 wide.
struct SailingShip {
    float scale = 1.0f;
    int masts = 2;
    int cannonsPerSide = 2;
};
// Hull and sail with their colliders, sensors, shadow, broadside and a kinematic body for the
// trigger callbacks; the controller's sailRenderer, forwardPoint and centerPoint are filled.
void buildSailingShip(parts::Unit unit, const SailingShip& ship);

}  // namespace sea
