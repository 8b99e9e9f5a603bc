// The effect templates: each builds without errors, the bursts play and then remove themselves,
// the column markers show in their team's colour for a moment, and the label and marker carry the
// widgets their callers fill in.
#include "content/EffectTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "support/EngineFixture.h"

namespace {

class EffectTemplatesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerEffectTemplates();
    }

    static GameObject& create(const char* name) {
        const Prefab* prefab = PrefabLibrary::find(name);
        if (!prefab) throw std::runtime_error(std::string("no template named ") + name);
        return Instantiate(*prefab, Vector3(1.0f, 0.0f, 2.0f));
    }
};

TEST_F(EffectTemplatesTest, BurstsPlayAtOnceAndAreGoneWithinFourSeconds) {
    for (const char* name : {"SpawnShipFX", "UpgradeFX", "destroyedFX", "buildingDestroyedFX",
                             "splashFX", "splashBigFX"}) {
        SCOPED_TRACE(name);
        Ref<GameObject> effect(create(name));
        runFrames(1);
        auto bursts = effect->GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(bursts.empty());
        for (const ParticleSystem* burst : bursts) {
            EXPECT_FALSE(burst->particles().empty()) << burst->name();
            // Cones point up, so sprays rise out of the water instead of running along it.
            EXPECT_GT(burst->transform().forward().y, 0.99f) << burst->name();
        }
        runFrames(4 * 60);
        EXPECT_FALSE(effect) << "still in the scene after 4 s";
    }
}

TEST_F(EffectTemplatesTest, ColumnMarkersShowTheirSideForASecond) {
    struct Case {
        const char* name;
        Color team;
    };
    for (const Case& c : {Case{"LaunchIndicator", Color(0.2f, 0.4f, 1.0f)},
                          Case{"LaunchIndicator2", Color(1.0f, 0.0f, 0.0f)}}) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> marker(create(c.name));
        runFrames(1);
        auto* renderer = marker->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
        const Material& material = *renderer->sharedMaterials()[0];
        EXPECT_EQ(material.color.r, c.team.r);
        EXPECT_EQ(material.color.b, c.team.b);
        EXPECT_TRUE(material.drawsTransparent());
        // Long along the field, narrow across it: a column, not a blob.
        const Vector3 size = renderer->mesh->boundsMax() - renderer->mesh->boundsMin();
        EXPECT_GT(size.z, 10.0f * size.x);
        runFrames(62);
        EXPECT_FALSE(marker);
    }
}

TEST_F(EffectTemplatesTest, HealthLabelPrintsAboutTwentyEightPixelsOnceTheManagerScalesIt) {
    GameObject& label = create("healthLabelPrefab");
    runFrames(1);
    auto* text = label.GetComponent<UILabel>();
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->fontSize * 28.0f, 28.0f, 8.0f);
    EXPECT_EQ(text->alignment, UILabel::Alignment::Center);
    runFrames(10 * 60);
    EXPECT_NE(GameObject::Find("healthLabelPrefab(Clone)"), nullptr) << "labels live with units";
}

TEST_F(EffectTemplatesTest, LevelBeatenMarkerIsAUnitSpriteTheButtonsScale) {
    GameObject& marker = create("uiLevelBeatenPrefab");
    runFrames(1);
    auto* sprite = marker.GetComponent<UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), Vector2(1.0f, 1.0f));
}

}  // namespace
