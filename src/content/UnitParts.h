// The parts every variant's units and structures are built from: body and controller,
// team-coloured models whose team texture SetTeamTexture switches, the "Shadow" child, front and
// centre sensors, the three level models, and for land a structure's base and a barrier's three
// coloured pieces. Models face +z, stand on y = 0 (ships with their waterline there) and keep the
// team colour on sub-mesh meshes::kTeamColour.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "content/MeshBuilder.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"

class GameObject;
class GameShip;
class MeshRenderer;
class SetTeamTexture;
class ShipController;

namespace parts {

inline constexpr Color kNeutralWhite{1.0f, 1.0f, 1.0f};
inline constexpr Color kPlayerBlue{0.2f, 0.4f, 1.0f};
inline constexpr Color kComputerRed{1.0f, 0.0f, 0.0f};

// A transform for MeshBuilder::add: moved, then turned (Euler degrees), then scaled.
Matrix4x4 place(Vector3 offset, Vector3 eulerDegrees = Vector3(0.0f),
                Vector3 scale = Vector3(1.0f));
MaterialPtr litMaterial(std::string name, Color color = Color::white());

// Small generated textures tinted per side, shared by every model: entry team - 1, as
// SetTeamTexture's teamTextures take them.
const std::vector<TexturePtr>& teamTextures();
// The texture of a model nobody owns; no team entry covers team 0.
const TexturePtr& neutralTexture();
// The texture a model of `team` shows: its team entry, the neutral one otherwise.
const TexturePtr& textureForTeam(int team);

// Keeps every team texture of the unit on its owner's side. Captures and the fall to zero
// health change the owner without a message, and inactive level models miss the setTeam
// broadcast, so it compares every frame. A switcher whose setTo forces a side is left alone.
class TeamTextureFollow : public Component {
  public:
    void Start() override;
    void Update() override;

  private:
    Ref<GameShip> mBody;
    std::vector<Ref<SetTeamTexture>> mSwitchers;
};

struct Unit {
    GameShip& body;
    ShipController& ctrl;
};
// The body (on `team`), the controller and the TeamTextureFollow on `root`.
Unit addUnit(GameObject& root, int team = 0);
// The level-1 health (current and maximum, and the controller's baseHealth) and fire rate.
void setHealthAndFireRate(Unit unit, float health, float fireRate);
// A kinematic body without gravity, so the unit's sensors raise trigger callbacks as it moves.
void addMoverBody(GameObject& root);

// A child of `parent` at a local position.
GameObject& addChild(GameObject& parent, const char* name, Vector3 at = Vector3(0.0f));
// A renderer for `builder` on `object` coloured by its vertices. When the model has a team
// sub-mesh, that sub-mesh gets a material of its own showing the neutral texture and a
// SetTeamTexture on `object` switches it.
MeshRenderer& addModel(GameObject& object, const MeshBuilder& builder);
// A child named `name` of `parent` with that model.
GameObject& addModelChild(GameObject& parent, const char* name, const MeshBuilder& builder,
                          Vector3 at = Vector3(0.0f));

// "Shadow": a flat dark quad `size` across (x) and along (z) just above the ground or the water
// under the unit; `offset` places it (a flier's shadow sits its cruising height below it).
GameObject& addShadow(GameObject& root, Vector2 size, Vector3 offset = Vector3(0.0f));
// Trigger sensors "FrontSensor" at depth `front` and "CenterSensor" at the middle, `height` above
// the unit's origin, as the controller's forwardPoint and centerPoint.
void addSensors(Unit unit, float front, float radius, float height = 0.5f);
// "TapTarget": a solid box around what the player sees of the unit, that only the player's taps
// meet: it sits on the layer "tapTarget", which touches nothing in the physics and which sight
// lines look through.
void addTapTarget(GameObject& root, Vector3 center, Vector3 size);
// "Level1", "Level2", "Level3" with these models, as the controller's levelModels; only the
// first is active, so a unit that never changes level shows level 1.
void addLevelModels(Unit unit, const std::array<MeshBuilder, 3>& models);

// A capturable, immobile unit of unitType "building" (body class building) that upgrades up to
// `maxLevel`.
void makeBuilding(Unit unit, int maxLevel);
// A land structure: a building of three levels of the land kind, a solid box `footprint` for hits
// and taps, and a ground shadow a little larger than it.
void makeStructure(Unit unit, Vector3 footprint);
// Makes the unit a barrier across the field (blockShips): trans1, trans2 and trans3 are `shape`
// in the player's, the computer's and the neutral colour, one shown at a time by whose it is.
void addBarrier(Unit unit, const std::function<MeshBuilder(Color)>& shape);

}  // namespace parts
