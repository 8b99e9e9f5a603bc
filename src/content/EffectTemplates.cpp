// Effects are short bursts on children that point their cone up; the root removes itself a little
// after the longest-lived particle fades, so no effect needs anyone to clean up after it. Sizes are
// world units read from the strategy camera about 30 away: a ship is about 4 long, so a cannonball
// splash is a hand's width of it and a destroyed town throws fire well past its walls.
#include "content/EffectTemplates.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "content/MeshBuilder.h"
#include "content/Particles.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/Vector.h"
#include "ui/LaunchLine.h"

namespace {

constexpr Color kPlayerBlue{0.2f, 0.4f, 1.0f};
constexpr Color kComputerRed{1.0f, 0.0f, 0.0f};
// The column markers run this far along the field, centred on where the manager puts them.
constexpr float kColumnLength = 50.0f;
constexpr float kColumnWidth = 0.6f;

// Bursts with their cones turned up, as the effects are made with no rotation.
void registerBursts(const char* name, std::vector<Emitter> bursts) {
    PrefabLibrary::add(name, [bursts = std::move(bursts)](GameObject& root) {
        playOnceThenGo(root, bursts, -90.0f);
    });
}

void registerColumnMarker(const char* name, Color team) {
    PrefabLibrary::add(name, [team](GameObject& root) {
        auto material = std::make_shared<Material>("launchColumn", team, Shading::unlit);
        material->transparent = true;
        auto mesh = std::make_shared<const Mesh>(
            MeshBuilder()
                .add(meshes::box({kColumnWidth, 0.02f, kColumnLength}), Vector3(0.0f))
                .build("launchColumn"));
        root.AddComponent<MeshRenderer>(std::move(mesh), std::vector<MaterialPtr>{material});
        root.AddComponent<LaunchLine>();
    });
}

constexpr Color kFoam{0.95f, 0.98f, 1.0f, 0.95f};
constexpr Color kFoamGone{0.8f, 0.9f, 1.0f, 0.0f};
constexpr Color kFire{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kEmber{0.7f, 0.12f, 0.05f, 0.0f};
constexpr Color kSmoke{0.35f, 0.33f, 0.32f, 0.8f};
constexpr Color kSmokeGone{0.55f, 0.55f, 0.56f, 0.0f};
constexpr Color kDebris{0.32f, 0.22f, 0.14f, 1.0f};
constexpr Color kGold{1.0f, 0.88f, 0.3f, 1.0f};
constexpr Color kGoldGone{1.0f, 1.0f, 0.8f, 0.0f};

void registerParticleEffects() {
    registerBursts("splashFX",
                   {{"Spray", 12, 0.0f, 3.0f, 20.0f, 0.7f, 1.0f, kFoam, kFoamGone, 0.2f, 0.12f}});
    registerBursts("splashBigFX",
                   {{"Spray", 40, 0.0f, 6.0f, 25.0f, 1.1f, 1.0f, kFoam, kFoamGone, 0.5f, 0.3f},
                    {"Foam", 20, 0.0f, 2.0f, 85.0f, 0.9f, 0.2f, kFoam, kFoamGone, 0.6f, 1.0f}});
    registerBursts("SpawnShipFX",
                   {{"Wake", 30, 0.0f, 3.0f, 80.0f, 0.8f, 0.6f, kFoam, kFoamGone, 0.4f, 0.8f}});
    registerBursts("UpgradeFX",
                   {{"Sparkle", 40, 0.0f, 4.0f, 30.0f, 1.2f, 0.0f, kGold, kGoldGone, 0.3f, 0.05f}});
    registerBursts(
        "destroyedFX",
        {{"Fire", 30, 0.0f, 4.0f, 180.0f, 0.6f, 0.0f, kFire, kEmber, 0.6f, 1.4f},
         {"Smoke", 15, 0.0f, 1.5f, 40.0f, 1.8f, -0.05f, kSmoke, kSmokeGone, 0.8f, 2.2f}});
    registerBursts("buildingDestroyedFX",
                   {{"Fire", 50, 0.0f, 6.0f, 180.0f, 0.8f, 0.0f, kFire, kEmber, 1.0f, 2.5f},
                    {"Smoke", 30, 0.0f, 2.0f, 40.0f, 2.5f, -0.05f, kSmoke, kSmokeGone, 1.2f, 3.5f},
                    {"Debris", 20, 0.0f, 7.0f, 45.0f, 1.4f, 1.0f, kDebris, kDebris, 0.3f, 0.3f}});
}

// The manager scales the label by 28, so a font size of 1 prints 28 virtual pixels high.
void registerHealthLabel() {
    PrefabLibrary::add("healthLabelPrefab", [](GameObject& root) {
        auto& label = root.AddComponent<UILabel>();
        label.fontSize = 1.0f;
        label.alignment = UILabel::Alignment::Center;
        label.pivot = UIWidget::Pivot::Center;
        label.effect = UILabel::Effect::Outline;
        label.effectDistance = Vector2(0.05f);
    });
}

// The level buttons scale each marker to its size and colour it by the record it shows.
void registerLevelBeatenMarker() {
    PrefabLibrary::add("uiLevelBeatenPrefab", [](GameObject& root) {
        auto& sprite = root.AddComponent<UISprite>();
        sprite.width = 1.0f;
        sprite.height = 1.0f;
    });
}

}  // namespace

void registerEffectTemplates() {
    registerColumnMarker("LaunchIndicator", kPlayerBlue);
    registerColumnMarker("LaunchIndicator2", kComputerRed);
    registerParticleEffects();
    registerHealthLabel();
    registerLevelBeatenMarker();
}
