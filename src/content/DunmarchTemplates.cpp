#include "content/DunmarchTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/UnitParts.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "units/StructureHud.h"

namespace {

constexpr Color kBarBack{0.08f, 0.08f, 0.08f, 0.8f};
constexpr Color kMarkerGold{1.0f, 0.85f, 0.2f};

// The display sits this high over its unit's anchor, level with the ground and turned away from
// the camera, so its faces look toward -z. Structures show it at its own size, clear of their
// roofs (the tallest stand about 2 high) and wide enough to read from the battle view.
constexpr float kHudHeight = 2.4f;
constexpr float kBarWidth = 3.2f;
constexpr float kBarHeight = 0.6f;
constexpr float kPipSize = 0.6f;
constexpr float kPipGap = 0.8f;
constexpr float kMarkerRise = 0.8f;  // markers above the bar
// Units show only the hero marker, at two or three times its size: kept low so it rides just
// over a soldier's head instead of far above it.
constexpr float kHeroHeight = 0.6f;
constexpr float kHeroSize = 0.2f;

// The battle view looks down at about 50 degrees: the plates lean back by as much to face it
// instead of showing it their edges.
constexpr float kFaceTilt = 50.0f;

// The bar's parts are flat and unlit, each with a material of its own so the display can colour
// them by owner.
GameObject& addPlate(GameObject& parent, const char* name, Vector3 at, Vector3 size,
                     Vector3 meshOffset, Color colour) {
    GameObject& plate = parts::addChild(parent, name, at);
    auto material = std::make_shared<Material>(name, colour, Shading::unlit);
    material->transparent = colour.a < 1.0f;
    auto mesh = std::make_shared<const Mesh>(
        MeshBuilder()
            .add(meshes::box(size), parts::place(meshOffset, {kFaceTilt, 0.0f, 0.0f}))
            .build(name));
    plate.AddComponent<MeshRenderer>(std::move(mesh), std::vector<MaterialPtr>{material});
    return plate;
}

Ref<Transform> partOf(GameObject& part) {
    return Ref<Transform>(part.transform());
}

void buildHud(GameObject& root) {
    auto& hud = root.AddComponent<StructureHud>();
    const Vector3 bar(kBarWidth, kBarHeight, 0.02f);
    hud.hpBarBack = partOf(addPlate(root, "hpBarBack", {0.0f, kHudHeight, 0.03f},
                                    bar + Vector3(0.06f, 0.06f, 0.0f), {}, kBarBack));
    // The bar's origin is its left end, so scaling x shortens it toward the left.
    hud.hpBar = partOf(addPlate(root, "hpBar", {-kBarWidth * 0.5f, kHudHeight, 0.0f}, bar,
                                {kBarWidth * 0.5f, 0.0f, 0.0f}, Color::white()));
    GameObject& levels =
        parts::addChild(root, "levelsParent", {0.0f, kHudHeight + kMarkerRise, 0.0f});
    hud.levelsParent = partOf(levels);
    static constexpr std::array<const char*, 3> kPips{"level1", "level2", "level3"};
    for (std::size_t i = 0; i < kPips.size(); ++i) {
        const float x = kPipGap * (float(i) - 1.0f);
        hud.levels.push_back(
            partOf(addPlate(levels, kPips[i], {x, 0.0f, 0.0f}, Vector3(kPipSize, kPipSize, 0.02f),
                            {}, Color::white())));
    }
    GameObject& capturing = addPlate(root, "capturing", {0.0f, kHudHeight + kMarkerRise, 0.0f},
                                     {2.0f, kBarHeight, 0.02f}, {}, Color::white());
    capturing.SetActive(false);
    hud.capturing = partOf(capturing);
    GameObject& hero = addPlate(root, "hero", {0.0f, kHeroHeight, 0.0f},
                                Vector3(kHeroSize, kHeroSize, 0.02f), {}, kMarkerGold);
    hero.SetActive(false);
    hud.hero = partOf(hero);
}

}  // namespace

void registerDunmarchTemplates() {
    registerDunmarchUnits();
    registerDunmarchStructures();
    registerDunmarchObstacles();
    PrefabLibrary::add("hudPrefab", buildHud);
}
