// Sound effects at a point (mute and the fade with distance from the camera), the thinning of
// massed cannon shots, wrecks, upgrade sparkle and health labels, the mute and music settings,
// and screenshot names.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/AudioDevice.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/QualityScript.h"
#include "game/SettingKeys.h"
#include "support/AudioAssertions.h"
#include "support/GameFixture.h"
#include "support/ScratchDirectory.h"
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
        // The raw pointer is taken before the move, because Audio owns the device from then on. It
        // is good only as long as that device stays installed.
        record = device.get();
        Audio::installDevice(std::move(device));

        GameObject& object = GameObject::Create("_Game");
        // The component is added and disabled while its object is inactive, so switching the
        // object back on does not start the manager.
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

    // Returns the starts since the previous call and moves mSeen up to the newest, so every call
    // also clears the ground for the next check. A test that must not count earlier sounds has to
    // take them first.
    std::vector<AudioStart> takeStarts() {
        std::vector<AudioStart> starts = record->startsSince(mSeen);
        mSeen = record->lastSequence();
        return starts;
    }
    static ShipController& unitNamed(const char* name) {
        GameObject& unit = GameObject::Create(name);
        unit.AddComponent<GameShip>();
        return unit.AddComponent<ShipController>();
    }

    // Goes through takeStarts and so shares its position: a start handed out by one of the two is
    // not seen again by the other.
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
    // Volume falls in a straight line over the 100 units between 20 and 120. At 45 units a quarter
    // of that is used up, so 0.8 becomes 0.8 * 0.75 = 0.6. A negative volume marks a distance at
    // which nothing may start.
    const std::vector<Case> cases = {{0.0f, 0.8f},   {20.0f, 0.8f},   {45.0f, 0.6f},
                                     {70.0f, 0.4f},  {110.0f, 0.08f}, {120.0f, -1.0f},
                                     {500.0f, -1.0f}};
    // Away from the origin, so that a fade measured from the origin instead of the camera would
    // give wrong volumes.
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
    // With a camera near the origin, 300 units would be far beyond earshot. Without one there is
    // no distance to fade by, so the clip keeps its 0.5.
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
    // Five seconds is well past the gap in which shots are thinned, so mute alone has to keep the
    // cannon quiet.
    game->timeSinceCannonSfx = 5.0f;
    game->playSoundCannonBlast(Vector3(0.0f), nullptr);
    EXPECT_THAT(takeStarts(), IsEmpty());
}

TEST_F(EffectSoundTest, TwoShotsInOneFrameMakeOneSound) {
    // A shot that sounds sets timeSinceCannonSfx back to 0. No frame runs between the two calls,
    // so the second still finds 0 there and is dropped without a draw.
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
    // Seeds the same stream the game draws from and leaves it moved on by `shots` draws, so a
    // caller must seed again before relying on it.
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
    // A gap of 0.02 s or less is silent and one of 0.25 s lets each shot sound. For the gaps
    // between, one draw below 0.3 decides.
    const std::vector<Case> cases = {{0.01f, false, false},
                                     {0.02f, false, false},
                                     {0.1f, true, true},
                                     {0.2f, true, true},
                                     {0.25f, false, true}};
    constexpr int kSeed = 41;
    constexpr int kShots = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceLast);
        // With the seed that drawsBelow uses, the count can be compared exactly instead of within
        // a margin. That holds only while a thinned shot takes one draw; SetUp left
        // timeSinceCombatVoice at 0, so no draw for a voice comes in between.
        Random::setSeed(kSeed);
        int sounds = 0;
        for (int i = 0; i < kShots; ++i) {
            // A shot that sounds resets this timer, so it is set before every call to give all 400
            // shots the same gap.
            game->timeSinceCannonSfx = c.sinceLast;
            game->playSoundCannonBlast(Vector3(0.0f), nullptr);
            sounds += static_cast<int>(takeStarts().size());
        }
        // Worked out after the shots, since drawsBelow reseeds the stream they draw from.
        const int expected = !c.everPlays ? 0 : c.draws ? drawsBelow(kSeed, kShots, 0.3f) : kShots;
        EXPECT_EQ(sounds, expected);
        // The exact count would also match if the stream itself were badly skewed. These bounds
        // ask for more than 80 and fewer than 160 of the 400, around the 120 that three in ten
        // should give.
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
    // The second draw is made only when the first succeeds. A draw more or less in the game's code
    // would shift all the later ones, and the two lists would part from there on.
    Random::setSeed(kSeed);
    for (int i = 0; i < kShots; ++i) {
        expected.push_back("cannon");
        if (Random::value() < 0.03f)
            expected.push_back(Random::value() < 0.6f ? "combat" : "combat2");
    }

    Random::setSeed(kSeed);
    std::vector<std::string> played;
    for (int i = 0; i < kShots; ++i) {
        // One second is long enough for the cannon to sound without a draw, and 46 s is just over
        // the 45 s a voice has to wait. Both are set for every shot because the sounds they time
        // put them back to 0.
        game->timeSinceCannonSfx = 1.0f;
        game->timeSinceCombatVoice = 46.0f;
        game->playSoundCannonBlast(Vector3(0.0f), nullptr);
        for (const std::string& name : takeClipNames())
            played.push_back(name);
        // The voice starts after the cannon of the same shot, so any other last name means that
        // this shot brought one and must have restarted the voice's clock.
        if (played.back() != "cannon") {
            EXPECT_EQ(game->timeSinceCombatVoice, 0.0f);
        }
    }
    EXPECT_EQ(played, expected);
    EXPECT_GT(played.size(), static_cast<std::size_t>(kShots)) << "the seed brings some voices";

    // Exactly 45 s is still too soon. It is set once, outside the loop, because no voice plays to
    // reset it and no frame runs to move it on. If voices were allowed, 200 shots at 3 in 100
    // would bring about six.
    game->timeSinceCombatVoice = 45.0f;
    for (int i = 0; i < 200; ++i) {
        game->timeSinceCannonSfx = 1.0f;
        game->playSoundCannonBlast(Vector3(0.0f), nullptr);
    }
    EXPECT_THAT(takeClipNames(), ::testing::Each(std::string("cannon")))
        << "no voice within 45 s of the last";
}

TEST_F(EffectSoundTest, TheSmallSplashNeedsAQualityAboveTwo) {
    // A builder that does nothing is enough, since the copy is looked up by name: the prefab's,
    // with (Clone) added.
    game->splashFX = &PrefabLibrary::add("splash", [](GameObject&) {});
    for (int quality : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(quality);
        QualityScript::s_qualityNum = quality;
        game->createSplashFX(Vector3(1.0f, 0.0f, 7.0f));
        GameObject* splash = GameObject::Find("splash(Clone)");
        ASSERT_EQ(splash != nullptr, quality > 2);
        if (!splash) continue;
        EXPECT_TRUE(nearVector(splash->transform().position(), Vector3(1.0f, 0.0f, 7.0f)));
        // The copy is removed and a frame is run, so that Find in a later case cannot return this
        // one.
        Destroy(*splash);
        runFrames(1);
    }
    // Quality is still 5 from the last case, so it is the unset prefab, not the quality, that this
    // call has to cope with.
    game->splashFX = nullptr;
    game->createSplashFX(Vector3(0.0f));
}

// The wreck of each kind of unit: its own effect, a structure's, a plain wreck with its sound, or
// an animated model that topples over, whose death clip is the last to play so it can be removed.
TEST_F(EffectSoundTest, DestructionShowsTheUnitsOwnWreckOrTopplesAnAnimatedModel) {
    // A level at which wrecks are shown. The setting is static, so the test chooses its own value
    // instead of relying on what it was before.
    QualityScript::s_qualityNum = 3;
    game->destroyedFX = &PrefabLibrary::add("wreck", [](GameObject&) {});
    game->buildingDestroyedFX = &PrefabLibrary::add("rubble", [](GameObject&) {});
    game->audioShipDestroyed = constantClip("sunk", 0.1f, 480);
    game->audioBuildingDestroyed = constantClip("collapse", 0.1f, 480);
    ShipController& ship = unitNamed("ship");
    game->createDestroyedFX(Vector3(0.0f), ship);
    EXPECT_NE(GameObject::Find("wreck(Clone)"), nullptr);
    EXPECT_THAT(takeClipNames(), ::testing::Contains(std::string("sunk")));

    ShipController& factory = unitNamed("factory");
    // The factory is built just as the ship was; this string alone sends it to the rubble and the
    // collapse sound.
    factory.unitType = "building";
    game->createDestroyedFX(Vector3(0.0f), factory);
    EXPECT_NE(GameObject::Find("rubble(Clone)"), nullptr);
    EXPECT_THAT(takeClipNames(), ::testing::ElementsAre("collapse"));

    ShipController& soldier = unitNamed("soldier");
    GameObject& model = GameObject::Create("model", &soldier.transform());
    auto& animation = model.AddComponent<Animation>();
    animation.AddClip({"run", 1.0f, WrapMode::loop, {}});
    animation.AddClip({"die", 0.5f, WrapMode::once, {}});
    // The loop is under way when the soldier dies. It would never end by itself, so the check on
    // isPlaying below fails unless the death clip puts an end to it.
    animation.Play("run");
    soldier.animatable = Ref<Transform>(&model.transform());
    GameObject& shadow = GameObject::Create("shadow", &soldier.transform());
    soldier.shadow = Ref<Transform>(&shadow.transform());
    game->createDestroyedFX(Vector3(0.0f), soldier);
    EXPECT_TRUE(animation.IsPlaying("die"));
    EXPECT_FALSE(shadow.activeSelf());
    // At 60 frames a second this is 0.75 s, past the end of the 0.5 s death clip.
    runFrames(45);
    EXPECT_FALSE(animation.isPlaying()) << "the running loop faded out under the death clip";

    QualityScript::s_qualityNum = 1;
    ShipController& unseen = unitNamed("unseen");
    game->createDestroyedFX(Vector3(0.0f), unseen);
    // Nothing was taken since the factory's collapse, so an empty list also shows that the
    // toppling soldier, who has no sound of his own here, started none.
    EXPECT_THAT(takeClipNames(), IsEmpty()) << "no wreck below quality 2";
}

// A volume from a caller's arithmetic can be anything: nothing that is not a number reaches the
// mixer, and nothing louder than full volume.
TEST_F(EffectSoundTest, VolumesOutsideTheRangeAreClampedOrSkipped) {
    struct Case {
        const char* name;
        float asked;
        Vector3 at;
        float played;  // below 0: nothing plays
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // AboveOneFaded fixes the order of the steps: 2.0 is first cut to 1 and then halved at 70
    // units, giving 0.5. Fading first would give 2.0 * 0.5 = 1. Infinity is skipped, not cut to 1
    // as other large volumes are. In the last case the distance itself is not a number, and as
    // every ordering comparison with it is false, a plain check for being too far would let the
    // sound through.
    const std::vector<Case> cases = {
        {"AboveOne", 1.7f, Vector3(0.0f), 1.0f},
        {"AboveOneFaded", 2.0f, Vector3(0.0f, 0.0f, 70.0f), 0.5f},
        {"Negative", -0.5f, Vector3(0.0f), -1.0f},
        {"NotANumber", nan, Vector3(0.0f), -1.0f},
        {"Infinite", inf, Vector3(0.0f), -1.0f},
        {"NowhereToBeHeard", 1.0f, Vector3(nan, 0.0f, 0.0f), -1.0f},
    };
    const auto clip = constantClip("odd", 0.1f, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(game->PlayClipAtPoint(clip, c.at, c.asked));
        const std::vector<AudioStart> starts = takeStarts();
        if (c.played < 0.0f) {
            EXPECT_THAT(starts, IsEmpty());
            continue;
        }
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_NEAR(starts[0].volume, c.played, 1e-5f);
    }
}

TEST_F(EffectSoundTest, CaptureAndUpgradeSoundAtFullVolumeUnlessMuted) {
    game->audioCaptured = constantClip("captured", 0.1f, 480);
    game->audioBuildingUpgrade = constantClip("upgraded", 0.1f, 480);
    game->playSoundBuildingCaptured(Vector3(0.0f, 0.0f, 10.0f));
    // Halfway between 20 and 120 units, hence half volume. The capture at 10 units is still within
    // the range of full volume.
    game->playSoundBuildingUpgrade(Vector3(0.0f, 0.0f, 70.0f));
    const std::vector<AudioStart> starts = takeStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].clip, "captured");
    EXPECT_FLOAT_EQ(starts[0].volume, 1.0f);
    EXPECT_EQ(starts[1].clip, "upgraded");
    EXPECT_NEAR(starts[1].volume, 0.5f, 1e-5f) << "faded by distance as every effect is";

    game->isMuted = true;
    game->playSoundBuildingCaptured(Vector3(0.0f));
    game->playSoundBuildingUpgrade(Vector3(0.0f));
    EXPECT_THAT(takeStarts(), IsEmpty());
}

// A chopper shot down in the air falls as a burning wreck; one that has come down to the ground
// (0.05 or lower) uses its landed wreck.
TEST_F(EffectSoundTest, AChopperUsesItsLandedWreckOnlyAtGroundHeight) {
    struct Case {
        const char* deathType;
        float height;
        const char* wreck;
    };
    // The heights 0.05 and 0.06 lie on either side of the limit. The soldier at height 0 has both
    // effects set and still gets the first, so the death type counts as well as the height.
    const std::vector<Case> cases = {
        {"chopper", 0.0f, "landed"}, {"chopper", 0.05f, "landed"}, {"chopper", 0.06f, "flying"},
        {"chopper", 4.0f, "flying"}, {"soldier", 0.0f, "flying"},
    };
    QualityScript::s_qualityNum = 3;
    const Prefab& flying = PrefabLibrary::add("flying", [](GameObject&) {});
    const Prefab& landed = PrefabLibrary::add("landed", [](GameObject&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deathType) + " at " + std::to_string(c.height));
        ShipController& unit = unitNamed("unit");
        unit.destroyedEffect = &flying;
        unit.destroyedEffect2 = &landed;
        unit.deathType = c.deathType;
        unit.dieAudio = constantClip("scream", 0.1f, 480);
        game->createDestroyedFX(Vector3(0.0f, c.height, 0.0f), unit);
        GameObject* made = GameObject::Find(std::string(c.wreck) + "(Clone)");
        ASSERT_NE(made, nullptr);
        EXPECT_THAT(takeClipNames(), ::testing::ElementsAre("scream"));
        // Both wrecks are expected more than once, so a copy left behind could satisfy a later
        // case in which nothing was made.
        Destroy(*made);
        runFrames(1);
    }
}

// Zephra's structures have no rubble of their own: they go up like any other unit.
TEST_F(EffectSoundTest, AZephraBuildingTakesTheUnitsWreck) {
    GameScript::whichGame = WhichGame::Zephra;
    QualityScript::s_qualityNum = 3;
    game->destroyedFX = &PrefabLibrary::add("wreck", [](GameObject&) {});
    game->buildingDestroyedFX = &PrefabLibrary::add("rubble", [](GameObject&) {});
    game->audioShipDestroyed = constantClip("sunk", 0.1f, 480);
    game->audioBuildingDestroyed = constantClip("collapse", 0.1f, 480);
    ShipController& base = unitNamed("base");
    // The same unit type that gave the factory its rubble, with both effects and both sounds set,
    // so only whichGame can account for the difference.
    base.unitType = "building";
    game->createDestroyedFX(Vector3(0.0f), base);
    EXPECT_NE(GameObject::Find("wreck(Clone)"), nullptr);
    EXPECT_EQ(GameObject::Find("rubble(Clone)"), nullptr);
    // Kept in a variable because taking the names uses them up: a second call would return an
    // empty list, and the check that no collapse was heard would pass whatever had played.
    const std::vector<std::string> names = takeClipNames();
    EXPECT_THAT(names, ::testing::Contains(std::string("sunk")));
    EXPECT_THAT(names, ::testing::Not(::testing::Contains(std::string("collapse"))));
}

TEST_F(EffectSoundTest, TheUpgradeSparkleNeedsAQualityAboveOne) {
    game->UpgradeFX = &PrefabLibrary::add("sparkle", [](GameObject&) {});
    // The level that shows nothing comes first, since a sparkle made at quality 2 would still be
    // there for Find.
    QualityScript::s_qualityNum = 1;
    game->addUpgradeFX(Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(GameObject::Find("sparkle(Clone)"), nullptr);

    QualityScript::s_qualityNum = 2;
    game->addUpgradeFX(Vector3(3.0f, 0.0f, 4.0f));
    GameObject* sparkle = GameObject::Find("sparkle(Clone)");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(nearVector(sparkle->transform().position(), Vector3(3.0f, 0.0f, 4.0f)));

    game->UpgradeFX = nullptr;  // a scene without the effect shows none
    EXPECT_NO_THROW(game->addUpgradeFX(Vector3(0.0f)));
}

TEST_F(EffectSoundTest, AHealthLabelIsMadeOnTheUnitPanelAtTwentyEightTimesItsSize) {
    game->healthLabelPrefab = &PrefabLibrary::add("label", [](GameObject&) {});
    EXPECT_EQ(game->addHealthLabel(), nullptr) << "no panel to hold it";

    GameObject& panel = GameObject::Create("uiPanel");
    game->uiPanel = Ref<GameObject>(&panel);
    GameObject* label = game->addHealthLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name(), "label(Clone)");
    EXPECT_EQ(label->transform().parent(), &panel.transform());
    // Only width and height grow by 28; the depth stays at 1.
    EXPECT_TRUE(nearVector(label->transform().localScale(), Vector3(28.0f, 28.0f, 1.0f)));
    EXPECT_NE(game->addHealthLabel(), label) << "every structure gets its own";

    // The panel is still set, so this time the missing prefab alone has to give null.
    game->healthLabelPrefab = nullptr;
    EXPECT_EQ(game->addHealthLabel(), nullptr);
}

// "muted" silences everything, the music and sounds already under way included; "music" only
// starts and stops the music.
TEST_F(EffectSoundTest, MuteHoldsTheWholeOutputAndMusicObeysItsOwnSetting) {
    AudioSource& music = game->gameObject().AddComponent<AudioSource>();
    music.setLoop(true);
    music.setClip(constantClip("tune", 0.1f, 48000));
    game->bgMusicSource = Ref<AudioSource>(&music);

    // The test has written neither setting yet, so these two calls show the defaults: sound on and
    // music on.
    game->audioMuteChanged();
    game->musicMuteChanged();
    EXPECT_FALSE(game->isMuted);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(music.isPlaying()) << "music is on unless the player turned it off";
    EXPECT_FLOAT_EQ(music.volume(), 0.35f);

    // The setting is written first and the call then applies it to the manager and the listener.
    // Each change below keeps to that order.
    PlayerPrefs::SetInt("muted", 1);
    game->audioMuteChanged();
    EXPECT_TRUE(game->isMuted);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // The looping tune was started above, so silence in the mix has to come from the mute and not
    // from having nothing to play.
    const std::vector<float> mixed = pull(Audio::mixer(), 64);
    EXPECT_TRUE(std::all_of(mixed.begin(), mixed.end(), [](float s) { return s == 0.0f; }));

    // Unmuting and turning the music off together tells the two settings apart: the listener runs
    // again while the music source stops.
    PlayerPrefs::SetInt("muted", 0);
    PlayerPrefs::SetInt("music", 0);
    game->audioMuteChanged();
    game->musicMuteChanged();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(music.isPlaying());

    // Set before musicMuteChanged, which applies the volume as it starts the music: 0.4 for this
    // game, where the earlier start gave 0.35.
    GameScript::whichGame = WhichGame::Dunmarch;
    PlayerPrefs::SetInt("music", 1);
    game->musicMuteChanged();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);

    game->bgMusicSource = nullptr;
    EXPECT_NO_THROW(game->musicMuteChanged());
}

TEST_F(EffectSoundTest, ScreenshotNamesAreFreshFileNamesInTheDataFolder) {
    const std::filesystem::path folder = testScratchDirectory("shots");
    std::filesystem::create_directories(folder);
    // Makes the scratch folder the data folder, which is where ScreenShotName looks for names
    // already in use.
    PlayerPrefs::open(folder);
    const std::string first = GameScript::ScreenShotName(2560, 1440);
    EXPECT_EQ(first.find_first_of("/\\"), std::string::npos);
    EXPECT_NE(first.find("2560x1440"), std::string::npos);
    EXPECT_TRUE(first.ends_with(".png"));
    // A file under the first name makes that name taken, so the second call, for the same size,
    // has to come up with another.
    std::ofstream(folder / first) << "taken";
    const std::string second = GameScript::ScreenShotName(2560, 1440);
    EXPECT_NE(second, first) << "a new screenshot never overwrites the last";
    // Closed before the folder is deleted, so the preferences are not left open on a folder that
    // is gone.
    PlayerPrefs::close();
    std::filesystem::remove_all(folder);
}

}  // namespace
