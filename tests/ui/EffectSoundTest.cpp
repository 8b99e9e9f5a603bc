// Sound effects at a point (mute and the fade with distance from the camera), the thinning of
// massed cannon shots, and the small splash by quality level.
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/AudioDevice.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/QualityScript.h"
#include "support/AudioAssertions.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using ::testing::IsEmpty;

// A manager that is never started: only the operations under test run.
class EffectSoundTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        auto device = std::make_unique<NullAudioDevice>();
        record = device.get();
        Audio::installDevice(std::move(device));

        GameObject& object = GameObject::Create("_Game");
        object.SetActive(false);
        game = &object.AddComponent<GameScript>();
        game->setEnabled(false);
        object.SetActive(true);
        camera = &GameObject::Create("MainCamera");
        game->mainCam = Ref<GameObject>(camera);
        game->audioCannon1 = constantClip("cannon", 0.1f, 480);
        game->audioCombat = constantClip("combat", 0.1f, 480);
        game->audioCombat2 = constantClip("combat2", 0.1f, 480);
        game->timeSinceCombatVoice = 0.0f;  // no battle voice unless a test wants one
    }

    std::vector<AudioStart> takeStarts() {
        std::vector<AudioStart> starts = record->startsSince(mSeen);
        mSeen = record->lastSequence();
        return starts;
    }
    std::vector<std::string> takeClipNames() {
        std::vector<std::string> names;
        for (const AudioStart& start : takeStarts())
            names.push_back(start.clip);
        return names;
    }

    NullAudioDevice* record = nullptr;
    GameScript* game = nullptr;
    GameObject* camera = nullptr;

  private:
    std::uint64_t mSeen = 0;
};

TEST_F(EffectSoundTest, VolumeFadesFromTwentyToAHundredAndTwentyUnitsFromTheCamera) {
    struct Case {
        float distance;
        float volume;  // of a clip asked for at 0.8
    };
    const std::vector<Case> cases = {{0.0f, 0.8f},   {20.0f, 0.8f},   {45.0f, 0.6f},
                                     {70.0f, 0.4f},  {110.0f, 0.08f}, {120.0f, -1.0f},
                                     {500.0f, -1.0f}};
    camera->transform().setPosition(Vector3(10.0f, 30.0f, -5.0f));
    const auto clip = constantClip("boom", 0.1f, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const Vector3 at = Vector3(10.0f, 30.0f, -5.0f) + Vector3(0.0f, 0.0f, c.distance);
        game->PlayClipAtPoint(clip, at, 0.8f);
        const std::vector<AudioStart> starts = takeStarts();
        if (c.volume < 0.0f) {
            EXPECT_THAT(starts, IsEmpty());
            continue;
        }
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_NEAR(starts[0].volume, c.volume, 1e-4f);
        EXPECT_TRUE(nearVector(starts[0].position, at));
    }
}

TEST_F(EffectSoundTest, WithoutACameraEverySoundPlaysAtTheVolumeAskedFor) {
    game->mainCam = nullptr;
    game->PlayClipAtPoint(constantClip("far", 0.1f, 480), Vector3(0.0f, 0.0f, 300.0f), 0.5f);
    const std::vector<AudioStart> starts = takeStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FLOAT_EQ(starts[0].volume, 0.5f);
}

TEST_F(EffectSoundTest, NothingPlaysWhenMutedSilentOrWithoutAClip) {
    game->PlayClipAtPoint(nullptr, Vector3(0.0f), 1.0f);
    game->PlayClipAtPoint(constantClip("hush", 0.1f, 480), Vector3(0.0f), 0.0f);
    EXPECT_THAT(takeStarts(), IsEmpty());

    game->isMuted = true;
    game->PlayClipAtPoint(constantClip("muted", 0.1f, 480), Vector3(0.0f), 1.0f);
    game->timeSinceCannonSfx = 5.0f;
    game->playSoundCannonBlast(Vector3(0.0f), nullptr);
    EXPECT_THAT(takeStarts(), IsEmpty());
}

TEST_F(EffectSoundTest, TwoShotsInOneFrameMakeOneSound) {
    game->playSoundCannonBlast(Vector3(1.0f, 0.0f, 2.0f), nullptr);
    game->playSoundCannonBlast(Vector3(3.0f, 0.0f, 2.0f), nullptr);
    const std::vector<AudioStart> starts = takeStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, "cannon");
    EXPECT_FLOAT_EQ(starts[0].volume, 0.7f);
    EXPECT_EQ(game->timeSinceCannonSfx, 0.0f);
}

// How many of `shots` draws from the stream seeded with `seed` fall below `chance`.
int drawsBelow(int seed, int shots, float chance) {
    Random::setSeed(seed);
    int below = 0;
    for (int i = 0; i < shots; ++i)
        below += Random::value() < chance ? 1 : 0;
    return below;
}

TEST_F(EffectSoundTest, ShotsSoonAfterTheLastAreThinnedToThreeInTen) {
    struct Case {
        float sinceLast;
        bool draws;      // thinned by chance
        bool everPlays;  // silent altogether when false
    };
    const std::vector<Case> cases = {{0.01f, false, false},
                                     {0.02f, false, false},
                                     {0.1f, true, true},
                                     {0.2f, true, true},
                                     {0.25f, false, true}};
    constexpr int kSeed = 41;
    constexpr int kShots = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceLast);
        Random::setSeed(kSeed);
        int sounds = 0;
        for (int i = 0; i < kShots; ++i) {
            game->timeSinceCannonSfx = c.sinceLast;
            game->playSoundCannonBlast(Vector3(0.0f), nullptr);
            sounds += static_cast<int>(takeStarts().size());
        }
        const int expected = !c.everPlays ? 0 : c.draws ? drawsBelow(kSeed, kShots, 0.3f) : kShots;
        EXPECT_EQ(sounds, expected);
        if (c.draws) {
            EXPECT_GT(sounds, kShots / 5);
            EXPECT_LT(sounds, kShots * 2 / 5);
        }
    }
}

TEST_F(EffectSoundTest, AQuietBattleSometimesGetsAVoiceWithTheShot) {
    constexpr int kSeed = 5;
    constexpr int kShots = 600;
    // The same draws in the same order: 3 in 100 shots bring a voice, 6 in 10 of them the first.
    std::vector<std::string> expected;
    Random::setSeed(kSeed);
    for (int i = 0; i < kShots; ++i) {
        expected.push_back("cannon");
        if (Random::value() < 0.03f)
            expected.push_back(Random::value() < 0.6f ? "combat" : "combat2");
    }

    Random::setSeed(kSeed);
    std::vector<std::string> played;
    for (int i = 0; i < kShots; ++i) {
        game->timeSinceCannonSfx = 1.0f;
        game->timeSinceCombatVoice = 46.0f;
        game->playSoundCannonBlast(Vector3(0.0f), nullptr);
        for (const std::string& name : takeClipNames())
            played.push_back(name);
        if (played.back() != "cannon") {
            EXPECT_EQ(game->timeSinceCombatVoice, 0.0f);
        }
    }
    EXPECT_EQ(played, expected);
    EXPECT_GT(played.size(), static_cast<std::size_t>(kShots)) << "the seed brings some voices";

    game->timeSinceCombatVoice = 45.0f;
    for (int i = 0; i < 200; ++i) {
        game->timeSinceCannonSfx = 1.0f;
        game->playSoundCannonBlast(Vector3(0.0f), nullptr);
    }
    EXPECT_THAT(takeClipNames(), ::testing::Each(std::string("cannon")))
        << "no voice within 45 s of the last";
}

TEST_F(EffectSoundTest, TheSmallSplashNeedsAQualityAboveTwo) {
    game->splashFX = &PrefabLibrary::add("splash", [](GameObject&) {});
    for (int quality : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(quality);
        QualityScript::s_qualityNum = quality;
        game->createSplashFX(Vector3(1.0f, 0.0f, 7.0f));
        GameObject* splash = GameObject::Find("splash(Clone)");
        ASSERT_EQ(splash != nullptr, quality > 2);
        if (!splash) continue;
        EXPECT_TRUE(nearVector(splash->transform().position(), Vector3(1.0f, 0.0f, 7.0f)));
        Destroy(*splash);
        runFrames(1);
    }
    game->splashFX = nullptr;
    game->createSplashFX(Vector3(0.0f));
}

// The wreck of each kind of unit: its own effect, a structure's, a plain wreck with its sound, or
// an animated model that topples over, whose death clip is the last to play so it can be removed.
TEST_F(EffectSoundTest, DestructionShowsTheUnitsOwnWreckOrTopplesAnAnimatedModel) {
    QualityScript::s_qualityNum = 3;
    game->destroyedFX = &PrefabLibrary::add("wreck", [](GameObject&) {});
    game->buildingDestroyedFX = &PrefabLibrary::add("rubble", [](GameObject&) {});
    game->audioShipDestroyed = constantClip("sunk", 0.1f, 480);
    game->audioBuildingDestroyed = constantClip("collapse", 0.1f, 480);
    auto unitNamed = [](const char* name) -> ShipController& {
        GameObject& unit = GameObject::Create(name);
        unit.AddComponent<GameShip>();
        return unit.AddComponent<ShipController>();
    };

    ShipController& ship = unitNamed("ship");
    game->createDestroyedFX(Vector3(0.0f), ship);
    EXPECT_NE(GameObject::Find("wreck(Clone)"), nullptr);
    EXPECT_THAT(takeClipNames(), ::testing::Contains(std::string("sunk")));

    ShipController& factory = unitNamed("factory");
    factory.unitType = "building";
    game->createDestroyedFX(Vector3(0.0f), factory);
    EXPECT_NE(GameObject::Find("rubble(Clone)"), nullptr);
    EXPECT_THAT(takeClipNames(), ::testing::ElementsAre("collapse"));

    ShipController& soldier = unitNamed("soldier");
    GameObject& model = GameObject::Create("model", &soldier.transform());
    auto& animation = model.AddComponent<Animation>();
    animation.AddClip({"run", 1.0f, WrapMode::loop, {}});
    animation.AddClip({"die", 0.5f, WrapMode::once, {}});
    animation.Play("run");
    soldier.animatable = Ref<Transform>(&model.transform());
    GameObject& shadow = GameObject::Create("shadow", &soldier.transform());
    soldier.shadow = Ref<Transform>(&shadow.transform());
    game->createDestroyedFX(Vector3(0.0f), soldier);
    EXPECT_TRUE(animation.IsPlaying("die"));
    EXPECT_FALSE(shadow.activeSelf());
    runFrames(45);
    EXPECT_FALSE(animation.isPlaying()) << "the running loop faded out under the death clip";

    QualityScript::s_qualityNum = 1;
    ShipController& unseen = unitNamed("unseen");
    game->createDestroyedFX(Vector3(0.0f), unseen);
    EXPECT_THAT(takeClipNames(), IsEmpty()) << "no wreck below quality 2";
}

}  // namespace
