// The parts the sea variants' unit templates are built from: the unit's body and controller, its
// team-coloured models, hull and sail colliders, sensors, shadow, broadside cannons, avoid zone
// and level models, and the whole sailing ship both variants launch. Models face +z, float with
// their waterline on y = 0 and keep the team colour on sub-mesh meshes::kTeamColour.
#pragma once

#include <array>
#include <vector>

#include "content/MeshBuilder.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"

class GameObject;
class GameShip;
class MeshRenderer;
class ShipController;

namespace sea {

inline constexpr Color kNeutralWhite{1.0f, 1.0f, 1.0f};
inline constexpr Color kPlayerBlue{0.2f, 0.4f, 1.0f};
inline constexpr Color kComputerRed{1.0f, 0.0f, 0.0f};

inline constexpr Color kHullWood{0.46f, 0.27f, 0.14f};
inline constexpr Color kDeckWood{0.72f, 0.55f, 0.35f};
inline constexpr Color kDarkWood{0.33f, 0.21f, 0.12f};
inline constexpr Color kCanvas{0.97f, 0.94f, 0.84f};
inline constexpr Color kWall{0.95f, 0.91f, 0.82f};
inline constexpr Color kStone{0.62f, 0.60f, 0.57f};
inline constexpr Color kDarkStone{0.38f, 0.37f, 0.40f};
inline constexpr Color kSand{0.90f, 0.81f, 0.58f};
inline constexpr Color kGunMetal{0.22f, 0.22f, 0.24f};

// White for neutral (and anything unknown), blue for the player, red for the computer.
Color teamColour(int team);

// A transform for MeshBuilder::add: moved, then turned (Euler degrees), then scaled.
Matrix4x4 place(Vector3 offset, Vector3 eulerDegrees = Vector3(0.0f),
                Vector3 scale = Vector3(1.0f));

// Keeps the team-colour material of its renderers in the owner's colour. Captures and falls to
// zero health change the owner without any message, so it compares every frame.
class TeamTint : public Component {
  public:
    std::vector<Ref<MeshRenderer>> renderers;

    void Update() override;

  private:
    Ref<GameShip> mBody;
    int mShown = -1;  // the team whose colour is on the materials; -1 before the first frame
};

// The body and controller on `root`, the body on `team`, and the TeamTint the models join.
struct Unit {
    GameShip& body;
    ShipController& ctrl;
};
Unit addUnit(GameObject& root, int team);
// Sets the level-1 health (current and maximum, and the controller's baseHealth) and fire rate.
void setHealthAndFireRate(Unit unit, float health, float fireRate);

// A renderer for `builder` on `object`: vertex colours on a white material, the team sub-mesh on
// a material of its own, kept in the owner's colour by the TeamTint of `unitRoot`.
MeshRenderer& addModel(GameObject& unitRoot, GameObject& object, const MeshBuilder& builder);
// A child named `name` of `unitRoot` with that model.
GameObject& addModelChild(GameObject& unitRoot, const char* name, const MeshBuilder& builder);

// The solid box cannonballs hit and taps find ("Hull", a direct child so the tap finds its unit).
void addHull(GameObject& root, Vector3 center, Vector3 size);
// A flat dark quad just above the water, `size` across (x) and along (z).
void addShadow(GameObject& root, Vector2 size, Vector3 offset = Vector3(0.0f));
// Trigger sensors "FrontSensor" at depth `front` and "CenterSensor" at the middle.
void addSensors(Unit unit, float front, float radius);
// A trigger sphere "AvoidZone" that mobile units steer around.
void addAvoidZone(GameObject& root, float radius);
// A cannon mount "Cannon" at `at`, its forward turned `yawDegrees` from the unit's.
void addCannon(GameObject& root, Vector3 at, float yawDegrees);
// `perSide` mounts on each beam at half-width `halfBeam`, spread over `spread` along the hull,
// facing straight out: the broadside the unit's fire search aims.
void addBroadside(GameObject& root, int perSide, float halfBeam, float spread, float y);
// "Level1", "Level2", "Level3" with these models, as the controller's levelModels; only the
// first is active, so a unit that never changes level shows level 1.
void addLevelModels(Unit unit, const std::array<MeshBuilder, 3>& models);

// A square-rigged wooden ship. `scale` 1 is 4 long and 1.5 wide.
struct SailingShip {
    float scale = 1.0f;
    int masts = 2;
    int cannonsPerSide = 2;
};
// Hull and sail with their colliders, sensors, shadow, broadside and a kinematic body for the
// trigger callbacks; the controller's sailRenderer, forwardPoint and centerPoint are filled.
void buildSailingShip(Unit unit, const SailingShip& ship);

}  // namespace sea
