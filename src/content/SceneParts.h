// The pieces every battle scene and the main menu are built from: the manager and its companions,
// the camera and the sun, the sea or the land, the field groups and guides the start-up moves, and
// units placed from their templates with their team already set.
#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/MathTypes.h"
#include "game/GameTypes.h"

class GameObject;
class GameScript;
class GameScriptDmk;
class GameZephra;
class LevelConf;
class MeshBuilder;
class Transform;

// How deep and wide a field is; the camera, the ground and the guides are fitted to it.
struct FieldSize {
    float zMax = 70.0f;
    float xRange = 20.0f;
};

// The scene's level description on "_Conf".
LevelConf& buildConf(int levelType, FieldSize field);
// A LevelConf on `object` with the same values.
LevelConf& addLevelConf(GameObject& object, int levelType, FieldSize field);

// "_Game": the manager with its music source, every template and clip it refers to, and the
// scene's ambient light. Dunmarch also gets its GameScriptDmk there.
GameScript& buildManager(WhichGame variant, Color ambientLight);
// "_LevelLoader": the level loader holding the template of every record kind of the level file.
// Built before the manager, whose start-up reads the level through it.
void buildLevelLoader();
// "_Zephra": the wave state with the templates the waves and the towns are made from.
GameZephra& buildWaveState();
// The Dunmarch companion on the manager's object; nullptr in the other variants.
GameScriptDmk* dunmarchCompanion(GameScript& game);
// The UI of the scene, every UI reference of the manager filled.
void buildUi(GameScript& game, WhichGame variant, bool mainMenu);

// "MainCamera" behind the player's side, above the field's middle line, pitched down toward +z.
GameObject& buildCamera(Vector3 position, float pitchDegrees, Color sky);
// The sun and the scene's ambient light.
void buildSun(float yawDegrees);

// Open sea on the ground layer: one collider for taps and the four water surfaces the quality
// setting chooses from ("_Quality" is made here too, holding them).
void buildSea(FieldSize field, Color deep, Color shallow);
// Land of colour `ground` on the ground layer with its collider; "_Quality" without water.
void buildLand(FieldSize field, Color ground);
// Sizes the land's ground, collider and darker verge to `field`, as when it was built for it.
void fitLand(GameObject& land, FieldSize field);
// Both come before the manager: components start in creation order, and the Dunmarch start-up
// sets the quality level over the one the quality component applies.

// The groups the start-up and the level code move, toggle or fill: team2Bases (at (0, 0, zMax)),
// team1WideBases, team2WideBases (under team2Bases), randLevelParent (inactive) and the four
// themeParents. Returns team2Bases.
GameObject& buildFieldGroups(GameScript& game, FieldSize field);
// The markers at the field's sides the tutorial points to: firstWorldGuide1/2 at depth `z`,
// styxWorldGuide1/2 a little further on.
void buildWorldGuides(GameScript& game, FieldSize field, float z);

// Builds template `name` at `position` under `parent` (the scene root when null), facing the
// computer's side for team 1 and neutral, the player's for team 2, and broadcasts `setTeam` before
// anything starts. nullptr, with an error logged, when the template is not registered.
GameObject* placeUnit(std::string_view name, Vector3 position, int team,
                      Transform* parent = nullptr);
// A tutorial pointer named `name` ("Tut1".."Tut5"): a bright arrow standing over `ground`, its tip
// just above what it points at, blinking (HintIndicator); inactive until a tutorial step shows it.
GameObject& addHintPointer(std::string name, Vector3 ground);
// The template `name`; nullptr with an error logged when it is not registered.
const class Prefab* requireTemplate(std::string_view name);

// Flat-shaded scenery with no behaviour: rocks, trees, islands, shore lines. Each is one object
// with a mesh, placed at `position` under `parent` when given.
inline constexpr Color kSceneryStone{0.58f, 0.56f, 0.53f};
// Scenery of any vertex-coloured shape: one object named `name`.
GameObject& addProp(std::string name, Vector3 position, const MeshBuilder& shape,
                    Transform* parent = nullptr);
void addRock(Vector3 position, float size, Transform* parent = nullptr,
             Color stone = kSceneryStone);
void addTree(Vector3 position, float height, Color leaves, Transform* parent = nullptr);
void addCactus(Vector3 position, float height, Color skin, Transform* parent = nullptr);
void addIsland(Vector3 position, float radius, Color sand, Color grass,
               Transform* parent = nullptr);
