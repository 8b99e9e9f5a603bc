/*
 * Supplies the pieces that scenes are assembled from: the manager, camera, sun, sea or land,
 * marker groups, guides, placed units and scenery. The GameScript that buildManager returns comes
 * first, because buildFieldGroups and buildWorldGuides store their objects in it and buildUi reads
 * its companion. Templates are resolved by name through requireTemplate, so they have to be
 * registered before a scene is built. FieldSize is the shared measure: zMax is the depth from z =
 * 0 and xRange is half the width. Props pass through createAt and addScenery, which turn a
 * MeshBuilder into one vertex-coloured mesh.
 */
#include "content/SceneParts.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "content/GameUi.h"
#include "content/MeshBuilder.h"
#include "content/ProjectileTemplates.h"
#include "content/UnitParts.h"
#include "engine/AudioLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/Prefab.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/LevelConf.h"
#include "game/QualityScript.h"
#include "game/UnitCatalogue.h"
#include "levels/LevelLoader.h"
#include "ui/HintIndicator.h"
#include "waves/GameZephra.h"

namespace {

using parts::litMaterial;
using parts::place;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kBark{0.36f, 0.24f, 0.14f};
constexpr Color kGuidePost{0.95f, 0.93f, 0.88f};
constexpr Color kFirstGuide{1.0f, 0.78f, 0.15f};
constexpr Color kStyxGuide{0.62f, 0.35f, 0.85f};
constexpr Color kPointerFace{1.0f, 0.86f, 0.1f};
constexpr float kPointerTip = 4.0f;  // above the ground: clear of the structures' roofs
// The ground reaches this far past the field on every side, so no edge shows from the camera.
constexpr float kGroundMargin = 60.0f;
// How much darker the verge beyond the field's sides is than the field.
constexpr float kVergeShade = 0.28f;

GameObject& createAt(std::string name, Vector3 position, Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.transform().setPosition(position);
    return object;
}

// Vertex-coloured scenery on one white material.
void addScenery(GameObject& object, const MeshBuilder& builder) {
    object.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(builder.build(object.name())),
                                      std::vector<MaterialPtr>{litMaterial("scenery")});
}

// Blends the colour channels and forces alpha to 1. t is not clamped here, so the caller has to
// keep it between 0 and 1.
Color mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// The ground's extent: the field and its margin, centred on the field's middle.
Vector2 groundSize(FieldSize field) {
    // The result's y is the extent along z. A field 50 deep with an xRange of 18 gives 156 by 170:
    // xRange is doubled because it counts from the centre line, while zMax is already the full
    // depth.
    return Vector2(2.0f * (field.xRange + kGroundMargin), field.zMax + 2.0f * kGroundMargin);
}
Vector3 fieldCentre(FieldSize field) {
    return Vector3(0.0f, 0.0f, field.zMax * 0.5f);
}

// The thin solid slab taps land on: the whole ground, its top at y = 0.
void sizeGroundCollider(BoxCollider& collider, FieldSize field) {
    const Vector2 size = groundSize(field);
    collider.size = Vector3(size.x, 0.2f, size.y);
    collider.center = Vector3(0.0f, -0.1f, 0.0f);
}

void addGroundCollider(GameObject& ground, FieldSize field) {
    sizeGroundCollider(ground.AddComponent<BoxCollider>(), field);
}

// Makes one of the interchangeable water sheets under the sea object. The name serves the object
// and its material alike.
GameObject& addWaterSurface(const char* name, Transform& parent, Mesh mesh, Color colour,
                            Shading shading) {
    GameObject& water = GameObject::Create(name, &parent);
    // Copied from the parent at this moment, so the parent's layer has to be set before its
    // surfaces are added.
    water.setLayer(parent.gameObject().layer());
    // The swell rides a little under the waterline taps land on, so no hull sits in it.
    water.transform().setLocalPosition(Vector3(0.0f, -0.15f, 0.0f));
    water.AddComponent<MeshRenderer>(
        std::make_shared<const Mesh>(std::move(mesh)),
        std::vector<MaterialPtr>{std::make_shared<Material>(name, colour, shading)});
    return water;
}

Ref<GameObject> group(const char* name, Transform* parent = nullptr) {
    return Ref<GameObject>(GameObject::Create(name, parent));
}

// A striped post with a pennant: what the tutorial's arrows point at on either side.
GameObject& addGuide(const char* name, Vector3 position, Color flag) {
    GameObject& guide = createAt(name, position);
    MeshBuilder post;
    post.add(meshes::cylinder(0.55f, 0.5f, 8, kSceneryStone), Vector3(0.0f));
    // The four bands start at 0.5, 1.4, 2.3 and 3.2, each 0.9 tall, so they stack without gaps up
    // to 4.1. Even bands are pale and odd ones take the flag's colour.
    for (int band = 0; band < 4; ++band) {
        post.add(meshes::cylinder(0.22f, 0.9f, 8, band % 2 ? flag : kGuidePost),
                 Vector3(0.0f, 0.5f + 0.9f * float(band), 0.0f));
    }
    post.add(meshes::box({0.08f, 0.9f, 1.3f}, flag), Vector3(0.0f, 3.6f, 0.7f));
    addScenery(guide, post);
    return guide;
}

// Saltreign and Zephra both count as sea variants and get the same clips; Dunmarch differs in the
// first shot, the third destruction sound and the launch sound.
void setClips(GameScript& game, WhichGame variant) {
    const bool atSea = variant != WhichGame::Dunmarch;
    game.audioCannon1 = AudioLibrary::get(atSea ? "cannon" : "musket");
    game.audioCannon2 = AudioLibrary::get("cannon");
    game.audioShipDestroyed = AudioLibrary::get("explosionSmall");
    game.audioShipDestroyed2 = AudioLibrary::get("explosionBig");
    game.audioShipDestroyed3 = AudioLibrary::get(atSea ? "splash" : "explosionSmall");
    game.audioCaptured = AudioLibrary::get("capture");
    game.audioCombat = AudioLibrary::get("battleCry");
    game.audioCombat2 = AudioLibrary::get("battleCall");
    game.audioBuildingDestroyed = AudioLibrary::get("explosionBig");
    // Ships are launched into the water; soldiers and vehicles roll out of their base.
    game.audioSpawnShip = AudioLibrary::get(atSea ? "splash" : "upgrade");
    game.audioSpawnShip2 = game.audioSpawnShip;
    game.audioBuildingUpgrade = AudioLibrary::get("upgrade");
    game.audioWin = AudioLibrary::get("win");
    game.audioWin2 = game.audioWin;
    game.audioLose = AudioLibrary::get("lose");
    game.audioStart = AudioLibrary::get("levelStart");
    game.audioGameEnded = AudioLibrary::get("capture");
    game.bgMusic1 = AudioLibrary::get("musicMenu");
    game.bgMusic = {AudioLibrary::get("musicBattle1"), AudioLibrary::get("musicBattle2")};
}

// The launchable units by the manager's names. Zephra's swarm comes in waves of its own, so the
// computer's launches there are its smallest bug and its first ship; Dunmarch launches from its
// catalogue, and its templates take the team they are sent.
void setLaunchTemplates(GameScript& game, WhichGame variant) {
    switch (variant) {
        case WhichGame::Saltreign:
            game.ShipPrefab1 = requireTemplate("ShipPrefab1");
            game.ShipPrefabBig1 = requireTemplate("ShipPrefabBig1");
            game.EnemyPrefab1 = requireTemplate("EnemyPrefab1");
            game.EnemyPrefabBig1 = requireTemplate("EnemyPrefabBig1");
            break;
        case WhichGame::Zephra:
            // The player has a single ship here, so both launch slots hold the same template and
            // neither is left null.
            game.ShipPrefab1 = game.ShipPrefabBig1 = requireTemplate("ShipPrefab1");
            game.EnemyPrefab1 = requireTemplate("bug1");
            game.EnemyPrefabBig1 = requireTemplate("ship1");
            break;
        case WhichGame::Dunmarch:
            // Both sides share these templates; which side a unit belongs to is decided when it is
            // launched, not by the template.
            game.ShipPrefab1 = game.EnemyPrefab1 = requireTemplate("unitGuy");
            game.ShipPrefabBig1 = game.EnemyPrefabBig1 = requireTemplate("unitTank");
            break;
    }
}

void setTemplates(GameScript& game, WhichGame variant) {
    setLaunchTemplates(game, variant);
    game.LaunchIndicator = requireTemplate("LaunchIndicator");
    game.LaunchIndicator2 = requireTemplate("LaunchIndicator2");
    game.SpawnShipFX = requireTemplate("SpawnShipFX");
    game.UpgradeFX = requireTemplate("UpgradeFX");
    game.destroyedFX = requireTemplate("destroyedFX");
    game.buildingDestroyedFX = requireTemplate("buildingDestroyedFX");
    game.splashFX = requireTemplate("splashFX");
    game.splashBigFX = requireTemplate("splashBigFX");
    game.healthLabelPrefab = requireTemplate("healthLabelPrefab");
    // Only Dunmarch units carry bars; the sea variants float health labels instead.
    game.hudPrefab = variant == WhichGame::Dunmarch ? requireTemplate("hudPrefab") : nullptr;
    game.uiLevelBeatenPrefab = requireTemplate("uiLevelBeatenPrefab");
}

// Markers under the units: a dark disc for the shadow, rings of the selection and order colours.
void setDunmarchCompanion(GameScriptDmk& dmk) {
    for (const UnitKind& kind : unitCatalogue()) {
        // The catalogue entry holds a pointer to a member of GameScriptDmk, so this line fills
        // whichever field the entry names. The plain dot binds tighter than the pointer-to-member
        // operator, so kind.prefab is read first. Heroes are passed over and their field is left
        // as it was.
        if (!kind.hero) dmk.*kind.prefab = requireTemplate(kind.templateName);
    }
    // Unlit keeps the marker colours the same whatever the scene's light, and the transparent flag
    // goes with the alpha below 1 that all five colours have.
    auto marker = [](const char* name, Color colour) {
        auto material = std::make_shared<Material>(name, colour, Shading::unlit);
        material->transparent = true;
        return material;
    };
    dmk.unitShadow = marker("unitShadow", Color(0.0f, 0.0f, 0.0f, 0.45f));
    dmk.unitSelected = marker("unitSelected", Color(0.3f, 1.0f, 0.4f, 0.85f));
    dmk.unitArrow = marker("unitArrow", Color(1.0f, 1.0f, 1.0f, 0.85f));
    dmk.unitTarget = marker("unitTarget", Color(1.0f, 0.25f, 0.2f, 0.85f));
    dmk.unitStop = marker("unitStop", Color(1.0f, 0.85f, 0.2f, 0.85f));
}

}  // namespace

LevelConf& addLevelConf(GameObject& object, int levelType, FieldSize field) {
    auto& conf = object.AddComponent<LevelConf>();
    conf.levelType = levelType;
    conf.zMax = field.zMax;
    conf.xRange = field.xRange;
    return conf;
}

LevelConf& buildConf(int levelType, FieldSize field) {
    return addLevelConf(GameObject::Create("_Conf"), levelType, field);
}

// Templates must be registered before the call: a missing one is logged and its slot stays null,
// while the rest of the manager is still built.
GameScript& buildManager(WhichGame variant, Color ambientLight) {
    GameObject& object = GameObject::Create("_Game");
    auto& music = object.AddComponent<AudioSource>();
    music.setLoop(true);
    auto& game = object.AddComponent<GameScript>();
    game.ambientLight = ambientLight;
    setTemplates(game, variant);
    setClips(game, variant);
    // The companion sits on the same object as the GameScript, which is how dunmarchCompanion
    // finds it later.
    if (variant == WhichGame::Dunmarch) setDunmarchCompanion(object.AddComponent<GameScriptDmk>());
    return game;
}

void buildLevelLoader() {
    auto& loader = GameObject::Create("_LevelLoader").AddComponent<LevelLoader>();
    // Each kind pairs a template name with the LevelLoader member that receives it, so a new entry
    // in the table needs no change here.
    for (const LevelLoader::Kind& kind : LevelLoader::kinds())
        loader.*(kind.prefab) = requireTemplate(kind.name);
}

GameZephra& buildWaveState() {
    auto& zephra = GameObject::Create("_Zephra").AddComponent<GameZephra>();
    zephra.town = requireTemplate("town");
    zephra.goldGen = requireTemplate("goldGen");
    zephra.blocking = requireTemplate("blocking");
    zephra.bug1 = requireTemplate("bug1");
    zephra.bug2 = requireTemplate("bug2");
    zephra.bug3 = requireTemplate("bug3");
    zephra.bug4 = requireTemplate("bug4");
    zephra.ship1 = requireTemplate("ship1");
    zephra.ship2 = requireTemplate("ship2");
    zephra.ship3 = requireTemplate("ship3");
    zephra.ship4 = requireTemplate("ship4");
    zephra.cannonBallBig = requireTemplate(projectiles::kCannonBallBig);
    zephra.gooSplashSmall = requireTemplate(projectiles::kGooSplashSmall);
    return zephra;
}

// Null unless buildManager was called for Dunmarch; buildUi hands that null on to buildGameUi.
GameScriptDmk* dunmarchCompanion(GameScript& game) {
    return game.GetComponent<GameScriptDmk>();
}

void buildUi(GameScript& game, WhichGame variant, bool mainMenu) {
    buildGameUi(game, dunmarchCompanion(game), variant, mainMenu);
}

// The pitch tilts the view down towards the field. From a height of 35.5 at z = -20.5 with a pitch
// of 50, as the Saltreign scenes pass, the middle of the view meets the ground near z = 9.3, since
// 35.5 / tan 50 is about 29.8.
GameObject& buildCamera(Vector3 position, float pitchDegrees, Color sky) {
    GameObject& view = createAt("MainCamera", position);
    view.transform().setRotation(euler(pitchDegrees, 0.0f, 0.0f));
    auto& camera = view.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.farClipPlane = 400.0f;
    camera.backgroundColor = sky;
    return view;
}

// The light's pitch is fixed at 55 degrees; a scene chooses just the direction the light comes
// from around the vertical.
void buildSun(float yawDegrees) {
    GameObject& sun = createAt("Sun", Vector3(0.0f, 40.0f, 0.0f));
    sun.transform().setRotation(euler(55.0f, yawDegrees, 0.0f));
    auto& light = sun.AddComponent<Light>();
    light.color = Color(1.0f, 0.96f, 0.88f);
    light.intensity = 0.8f;
}

// Builds one tappable slab with four alternative water surfaces as children. The collider belongs
// to the parent, so switching surfaces on and off leaves taps working. The surfaces are handed to
// the QualityScript made here.
void buildSea(FieldSize field, Color deep, Color shallow) {
    // Taps launch on surfaces whose name says so.
    GameObject& sea = createAt("WaterPlane", fieldCentre(field));
    sea.setLayer(LayerMask::NameToLayer("renderFirst"));
    addGroundCollider(sea, field);
    const Vector2 size = groundSize(field);
    auto swell = [](float x, float z) {
        // The two waves sum to at most 0.20 either way. With the surface lowered by 0.15, crests
        // end no higher than 0.05 above y = 0 and troughs no lower than 0.35 below it.
        return 0.12f * std::sin(0.7f * x + 1.3f * z) + 0.08f * std::sin(1.1f * z - 0.5f * x);
    };
    auto flat = [](float, float) { return 0.0f; };
    // Lighter water over the field itself, so its extent reads against the open sea.
    auto depth = [&](float x, float) {
        // Squaring t keeps the middle light and darkens quickly towards the sides. With an xRange
        // of 18, the field's edge gives t = 18 / 26, about 0.69, so the mix there is about 0.48;
        // from x = 26 outwards the water is fully deep.
        const float t = std::clamp(std::abs(x) / (field.xRange + 8.0f), 0.0f, 1.0f);
        return mix(shallow, deep, t * t);
    };
    // White vertices leave the colour to the material in the two fast surfaces. The detailed ones
    // do the reverse: a white material under vertices that carry the depth colours.
    auto plain = [](float, float) { return Color::white(); };
    Transform& parent = sea.transform();
    auto& quality = GameObject::Create("_Quality").AddComponent<QualityScript>();
    quality.waterHigh = Ref<GameObject>(addWaterSurface(
        "waterHigh", parent, meshes::facetedGrid("waterHigh", size, 72, swell, depth),
        Color::white(), Shading::lit));
    // Same swell and depth colours as the high surface on a coarser grid, 24 against 72, so the
    // look stays close for far fewer triangles.
    quality.waterLow = Ref<GameObject>(
        addWaterSurface("waterLow", parent, meshes::facetedGrid("waterLow", size, 24, swell, depth),
                        Color::white(), Shading::lit));
    quality.waterFast = Ref<GameObject>(
        addWaterSurface("waterFast", parent, meshes::facetedGrid("waterFast", size, 1, flat, plain),
                        shallow, Shading::unlit));
    quality.waterFast3 = Ref<GameObject>(addWaterSurface(
        "waterFast3", parent, meshes::facetedGrid("waterFast3", size, 1, flat, plain), deep,
        Shading::lit));
    // Until the quality setting picks one, the best surface shows alone.
    for (const Ref<GameObject>& surface : {quality.waterLow, quality.waterFast, quality.waterFast3})
        surface->SetActive(false);
}

void buildLand(FieldSize field, Color ground) {
    GameObject& land = GameObject::Create("Ground");
    land.setLayer(LayerMask::NameToLayer("renderFirst"));
    // The collider and a renderer without a mesh have to be in place before fitLand runs, because
    // fitLand sizes and fills the components it finds and adds none itself.
    land.AddComponent<BoxCollider>();
    land.AddComponent<MeshRenderer>(nullptr,
                                    std::vector<MaterialPtr>{litMaterial("ground", ground)});
    fitLand(land, field);
    GameObject::Create("_Quality").AddComponent<QualityScript>();
}

// Fits existing land to a field: position, collider and mesh are all replaced, so it can be called
// again for another size. A missing collider or renderer is skipped, and the material is left
// alone.
void fitLand(GameObject& land, FieldSize field) {
    land.transform().setPosition(fieldCentre(field));
    if (auto* collider = land.GetComponent<BoxCollider>()) sizeGroundCollider(*collider, field);
    // Gentle folds that stay below the units' feet. The mesh carries only light and shade, a
    // darker verge past the field's sides among them; the material gives the ground its colour.
    auto folds = [](float x, float z) {
        return 0.05f * std::sin(0.35f * x + 0.2f * z) + 0.04f * std::sin(0.27f * z - 0.4f * x);
    };
    auto shade = [&](float x, float z) {
        // Zero inside the field, rising to 1 at 6 units past its side. Three units past it, edge
        // is 0.5 and the light is 0.86 before the speckle, which shifts it by at most 0.06 either
        // way.
        const float edge = std::clamp((std::abs(x) - field.xRange) / 6.0f, 0.0f, 1.0f);
        const float speckle = 0.06f * std::sin(3.1f * x) * std::sin(2.3f * z);
        const float light = 1.0f - kVergeShade * edge + speckle;
        return Color(light, light, light, 1.0f);
    };
    // A new mesh is put in place of the old one instead of editing it, since meshes are shared as
    // const.
    if (auto* renderer = land.GetComponent<MeshRenderer>())
        renderer->mesh = std::make_shared<const Mesh>(
            meshes::facetedGrid("ground", groundSize(field), 64, folds, shade));
}

// Creates the empty parents that the game groups things under and stores them in the GameScript.
// The returned group is the one the scenes pass to placeUnit as the parent of the far shipyard.
// Call it once per game: the themes are appended, so a second call would list them twice.
GameObject& buildFieldGroups(GameScript& game, FieldSize field) {
    // The group's origin lies on the far edge of the field, so moving the group carries whatever
    // hangs under it along, team2WideBases included.
    GameObject& team2Bases = createAt("team2Bases", Vector3(0.0f, 0.0f, field.zMax));
    game.team2Bases = Ref<GameObject>(team2Bases);
    game.team1WideBases = group("team1WideBases");
    game.team2WideBases = group("team2WideBases", &team2Bases.transform());
    game.randLevelParent = group("randLevelParent");
    game.randLevelParent->SetActive(false);
    Transform& themes = GameObject::Create("themes").transform();
    for (const char* name : {"themeGrass", "themeDesert", "themeSnow", "themeRock"})
        game.themeParents.push_back(group(name, &themes));
    return team2Bases;
}

// Puts two pairs of posts 2.3 beyond the field's sides, the second pair a quarter of the depth
// further up. For a field 50 deep with an xRange of 18 and z = 10, they stand at x = -20.3 and
// 20.3, at z = 10 and z = 22.5.
void buildWorldGuides(GameScript& game, FieldSize field, float z) {
    const float x = field.xRange + 2.3f;
    game.firstWorldGuide1 =
        Ref<GameObject>(addGuide("firstWorldGuide1", Vector3(-x, 0.0f, z), kFirstGuide));
    game.firstWorldGuide2 =
        Ref<GameObject>(addGuide("firstWorldGuide2", Vector3(x, 0.0f, z), kFirstGuide));
    const float styxZ = z + field.zMax * 0.25f;
    game.styxWorldGuide1 =
        Ref<GameObject>(addGuide("styxWorldGuide1", Vector3(-x, 0.0f, styxZ), kStyxGuide));
    game.styxWorldGuide2 =
        Ref<GameObject>(addGuide("styxWorldGuide2", Vector3(x, 0.0f, styxZ), kStyxGuide));
}

// Logs an unknown name and returns null instead of stopping, so one missing template doesn't keep
// the rest of a scene from being built. Callers store the null or test for it, as placeUnit does.
const Prefab* requireTemplate(std::string_view name) {
    const Prefab* prefab = PrefabLibrary::find(name);
    if (!prefab) Debug::LogError("scene: no template named \"" + std::string(name) + "\"");
    return prefab;
}

// Returns null when the template is missing, so a caller that uses the unit has to check first.
// Team 2 is turned half round to look back down the field; neutral units, team 0, face the same
// way as team 1.
GameObject* placeUnit(std::string_view name, Vector3 position, int team, Transform* parent) {
    const Prefab* prefab = requireTemplate(name);
    if (!prefab) return nullptr;
    const Quaternion facing = euler(0.0f, team == 2 ? 180.0f : 0.0f, 0.0f);
    GameObject& unit = Instantiate(*prefab, position, facing, parent);
    // Sent after the unit exists, because templates carry a team of their own: the Saltreign
    // structures are all built as team 0 and get their real owner here. The message is matched by
    // its text, so the receiving name has to stay the same.
    unit.BroadcastMessage("setTeam", team);
    return &unit;
}

GameObject& addProp(std::string name, Vector3 position, const MeshBuilder& shape,
                    Transform* parent) {
    GameObject& prop = createAt(std::move(name), position, parent);
    addScenery(prop, shape);
    return prop;
}

// Makes an arrow pointing down at a spot on the ground, with the object's origin at its tip. It
// starts inactive, so nothing shows until the returned object is activated.
GameObject& addHintPointer(std::string name, Vector3 ground) {
    GameObject& pointer = createAt(std::move(name), ground + Vector3(0.0f, kPointerTip, 0.0f));
    MeshBuilder arrow;
    // Turned upside down, the cone has its tip at the origin and its base at 3.6, where the shaft
    // begins; the shaft ends at 8.1.
    arrow.add(meshes::cone(2.2f, 3.6f, 12, kPointerFace), place({0.0f, 3.6f, 0.0f}, {180, 0, 0}));
    arrow.add(meshes::cylinder(0.8f, 4.5f, 10, kPointerFace), Vector3(0.0f, 3.6f, 0.0f));
    addScenery(pointer, arrow);
    pointer.AddComponent<HintIndicator>();
    pointer.SetActive(false);
    return pointer;
}

void addRock(Vector3 position, float size, Transform* parent, Color stone) {
    GameObject& rock = createAt("Rock", position, parent);
    MeshBuilder shape;
    shape.add(meshes::sphere(size, 3, 6, stone), place({0.0f, 0.0f, 0.0f}, {}, {1.0f, 0.6f, 0.8f}));
    // The smaller lump is offset by about 0.76 of the size, less than the two reach together, so
    // they merge into one rock. Shape and offset all scale with size.
    shape.add(meshes::sphere(size * 0.6f, 3, 5, stone),
              place({size * 0.7f, 0.0f, size * 0.3f}, {0, 30, 0}, {1.0f, 0.7f, 1.0f}));
    addScenery(rock, shape);
}

void addTree(Vector3 position, float height, Color leaves, Transform* parent) {
    GameObject& tree = createAt("Tree", position, parent);
    MeshBuilder shape;
    // The trunk ends at 0.35 of the height and the leaves begin at 0.3, so the overlap hides the
    // joint. The crown's tip comes out at 1.05 times the height: for a height of 2, the trunk is
    // 0.7 tall and the leaves run from 0.6 to 2.1.
    shape.add(meshes::cylinder(0.12f * height / 2.0f, height * 0.35f, 5, kBark), Vector3(0.0f));
    shape.add(meshes::cone(height * 0.3f, height * 0.75f, 7, leaves),
              Vector3(0.0f, height * 0.3f, 0.0f));
    addScenery(tree, shape);
}

void addCactus(Vector3 position, float height, Color skin, Transform* parent) {
    GameObject& cactus = createAt("Cactus", position, parent);
    const float girth = 0.14f * height;
    MeshBuilder shape;
    shape.add(meshes::cylinder(girth, height, 7, skin), Vector3(0.0f));
    // The arm's centre is 1.6 girths out and its radius 0.7, so its inner side lies at 0.9 girths,
    // just within the trunk's radius. Changing one of these numbers alone can leave the arm
    // floating. The other arm mirrors it, starting higher up.
    shape.add(meshes::cylinder(girth * 0.7f, height * 0.35f, 6, skin),
              Vector3(girth * 1.6f, height * 0.35f, 0.0f));
    shape.add(meshes::cylinder(girth * 0.7f, height * 0.3f, 6, skin),
              Vector3(-girth * 1.6f, height * 0.5f, 0.0f));
    addScenery(cactus, shape);
}

// Builds an irregular outline once and extrudes it twice, as a sand base and a smaller grass top.
void addIsland(Vector3 position, float radius, Color sand, Color grass, Transform* parent) {
    std::vector<Vector2> shore, inland;
    constexpr int kPoints = 18;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2.0f * kPi * float(i) / float(kPoints);
        // The waves make whole turns around the circle, so the outline closes without a step, and
        // r stays between 0.82 and 1.18 times the radius. Using the radius as a phase gives
        // islands of different sizes different outlines, with no random numbers involved.
        const float r =
            radius * (1.0f + 0.12f * std::sin(3.0f * a + radius) + 0.06f * std::cos(5.0f * a));
        shore.emplace_back(r * std::cos(a), r * std::sin(a));
        inland.emplace_back(0.78f * r * std::cos(a), 0.78f * r * std::sin(a));
    }
    GameObject& island = createAt("Island", position, parent);
    MeshBuilder shape;
    shape.add(meshes::extrude(shore, 0.35f, sand), Vector3(0.0f, -0.1f, 0.0f));
    // Both layers start at -0.1, below the waterline. The sand tops out at 0.25 and the grass at
    // 0.45, so the grass shows as a step above the beach; trees that the Saltreign scenes plant at
    // 0.4 have their foot just inside it.
    shape.add(meshes::extrude(inland, 0.55f, grass), Vector3(0.0f, -0.1f, 0.0f));
    addScenery(island, shape);
}
