// Sources, one-shots at a point and the listener, through the output with a recording null
// device, and what happens when no real output can be had.
#include <cstdlib>
#include <optional>

#include "engine/Audio.h"
#include "engine/AudioListener.h"
#include "engine/AudioSdlDevice.h"
#include "engine/AudioSource.h"
#include "support/AudioAssertions.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Matches a recorded start by clip, volume and position.
MATCHER_P3(StartOf, clip, volume, position, "") {
    // Clip and position must match exactly. The volume gets a small tolerance because it can be a
    // product of floats, such as source volume times shot volume.
    return arg.clip == clip && std::fabs(arg.volume - volume) < 1e-6f && arg.position == position;
}

// Plays sources through the static Audio functions into a null device that keeps a list of starts.
// Tests check either that list, for what was asked to sound and where, or Audio::mixer(), for the
// voices and samples that result. Time moves on when a test pulls the mixer. TearDown resets Audio
// and closes the device, so voices, listener settings and device do not reach the next test.
class AudioSourceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto device = std::make_unique<NullAudioDevice>();
        // The pointer is taken before the device moves into Audio, which owns it from then on. It
        // is good only until the device is closed or replaced, so a test that installs another
        // device must not use `record` or starts() afterwards.
        record = device.get();
        Audio::installDevice(std::move(device));
    }
    void TearDown() override {
        Audio::reset();
        Audio::closeDevice();
        EngineTest::TearDown();
    }

    // The name matters to the tests of errors, as the messages quote the object the source sits
    // on.
    AudioSource& sourceAt(Vector3 position, const char* name = "speaker") {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(position);
        return object.AddComponent<AudioSource>();
    }

    // Sequence numbers start at 1, so asking from 0 returns whatever the device still holds.
    std::vector<AudioStart> starts() const { return record->startsSince(0); }

    NullAudioDevice* record = nullptr;
};

TEST_F(AudioSourceTest, EveryStartIsRecordedWithItsVolumeAndWhereItSounds) {
    AudioSource& source = sourceAt({1, 2, 3});
    source.setClip(constantClip("music", 0.1f, 480));
    source.setVolume(0.5f);
    source.Play();
    source.PlayOneShot(constantClip("shot", 0.1f, 480), 0.5f);
    AudioSource::PlayClipAtPoint(constantClip("boom", 0.1f, 480), {4, 5, 6}, 0.3f);
    // The one-shot is scaled by its source, 0.5 x 0.5 = 0.25, and sounds at the source's position.
    // The clip at a point uses its own volume and place.
    EXPECT_THAT(starts(), ElementsAre(StartOf("music", 0.5f, Vector3(1, 2, 3)),
                                      StartOf("shot", 0.25f, Vector3(1, 2, 3)),
                                      StartOf("boom", 0.3f, Vector3(4, 5, 6))));
    // A one-shot takes a voice of its own beside the source's clip instead of replacing it.
    EXPECT_EQ(Audio::mixer().activeVoiceCount(), 3);
}

TEST_F(AudioSourceTest, TheRecordIsReadFromASequenceNumberOnAndKeepsTheNewest) {
    const auto clip = constantClip("tick", 0.1f, 4);
    for (int i = 0; i < 3; ++i)
        AudioSource::PlayClipAtPoint(clip, {static_cast<float>(i), 0, 0});
    // The number given is excluded: of the starts 1, 2 and 3 only the third comes back, the one
    // placed at x = 2.
    const auto later = record->startsSince(2);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].sequence, 3u);
    EXPECT_EQ(later[0].position.x, 2.0f);

    // With the three starts above this makes kCapacity + 3, so starts 1 to 3 fall out, the oldest
    // one kept is number 4 and the numbering goes on without a restart.
    for (std::size_t i = 0; i < NullAudioDevice::kCapacity; ++i)
        AudioSource::PlayClipAtPoint(clip, {});
    const auto all = record->startsSince(0);
    EXPECT_EQ(all.size(), NullAudioDevice::kCapacity);
    EXPECT_EQ(all.front().sequence, 4u);
    EXPECT_EQ(record->lastSequence(), NullAudioDevice::kCapacity + 3);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    AudioSource& source = sourceAt({});
    source.setClip(constantClip("music", 0.1f, 480));
    source.setLoop(true);
    source.Play();
    source.PlayOneShot(constantClip("shot", 0.1f, 480));
    AudioSource::PlayClipAtPoint(constantClip("elsewhere", 0.1f, 480), {});
    EXPECT_TRUE(source.isPlaying());
    // One call ends two voices, the looping clip and the one-shot of this source. The voice that
    // remains is the clip at a point.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Audio::mixer().activeVoiceCount(), 1) << "a clip at a point belongs to no source";
}

TEST_F(AudioSourceTest, PlayStartsTheClipOverFromItsBeginning) {
    AudioSource& source = sourceAt({});
    source.setClip(rampClip("ramp", 10));
    source.Play();
    pull(Audio::mixer(), 5);
    // The clip stands at its sixth frame here. Playing again must replace that voice, so one voice
    // is left and the next sample is 0.01, not 0.06.
    source.Play();
    EXPECT_EQ(Audio::mixer().activeVoiceCount(), 1);
    EXPECT_THAT(leftOf(pull(Audio::mixer(), 1)), ElementsAre(FloatNear(0.01f, 1e-6f)));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceSilencesIt) {
    AudioSource& disabled = sourceAt({}, "disabled");
    AudioSource& destroyed = sourceAt({}, "destroyed");
    AudioSource& inactive = sourceAt({}, "inactive");
    // The clips loop, so they cannot run out by themselves and a silent mixer must come from the
    // three calls below.
    for (AudioSource* source : {&disabled, &destroyed, &inactive}) {
        source->setClip(constantClip("music", 0.1f, 480));
        source->setLoop(true);
        source->Play();
    }
    ASSERT_EQ(Audio::mixer().activeVoiceCount(), 3);
    disabled.setEnabled(false);
    inactive.gameObject().SetActive(false);
    Destroy(destroyed.gameObject());
    // The count is taken after a frame, which gives the destruction time to be carried out.
    runFrames(1);
    EXPECT_EQ(Audio::mixer().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndLoopReachAClipAlreadyPlaying) {
    AudioSource& source = sourceAt({});
    source.setClip(constantClip("music", 0.5f, 8));
    source.setLoop(true);
    source.Play();
    source.PlayOneShot(constantClip("shot", 0.5f, 100), 0.5f);
    // The volume changes after both starts, so it has to reach voices that are already sounding,
    // the one-shot included, whose own 0.5 stays as a factor.
    source.setVolume(0.5f);
    // 0.5 x 0.5 from the clip, 0.5 x 0.5 x 0.5 from the one-shot.
    EXPECT_THAT(pull(Audio::mixer(), 8), Each(FloatNear(0.375f, 1e-6f)));
    // Eight frames were one full pass, so the loop has one last pass of eight to go. The 100
    // frames pulled next outlast that and the one-shot's remaining 92.
    source.setLoop(false);
    pull(Audio::mixer(), 100);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AClipAtAPointEndsOnItsOwn) {
    AudioSource::PlayClipAtPoint(constantClip("shot", 0.5f, 480), {}, 1.0f);
    // Exactly the clip's length: no source exists that could stop it, so the voice must free
    // itself on the last frame.
    pull(Audio::mixer(), 480);
    EXPECT_EQ(Audio::mixer().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, TheListenerVolumeIsClampedAndResetRestoresIt) {
    AudioListener::setVolume(2.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(-1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::setPause(true);
    // The listener is at volume 0 and paused at this point, so both values below show that
    // Audio::reset() covers the listener as well.
    Audio::reset();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, BadCallsAreRefusedWithAClearMessage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioSource& source = sourceAt({});
    source.Play();  // no clip: nothing to play, nothing to say
    source.PlayOneShot(nullptr);
    source.PlayOneShot(constantClip("shot", 0.1f, 4), nan);
    AudioSource::PlayClipAtPoint(nullptr, {});
    AudioSource::PlayClipAtPoint(constantClip("shot", 0.1f, 4), {}, nan);
    source.setVolume(nan);
    AudioListener::setVolume(nan);
    // Seven calls give six errors, since Play() without a clip stays silent. The order of the list
    // is the order of the calls.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("PlayOneShot on \"speaker\": the clip is null"),
                                          HasSubstr("PlayOneShot on \"speaker\": the volume"),
                                          HasSubstr("PlayClipAtPoint: the clip is null"),
                                          HasSubstr("PlayClipAtPoint \"shot\": the volume"),
                                          HasSubstr("setVolume on \"speaker\""),
                                          HasSubstr("AudioListener::setVolume")));
    // A volume that is not a number is refused and the old one kept. The mixer differs: there such
    // a volume counts as 0.
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    source.setEnabled(false);
    source.setClip(constantClip("music", 0.1f, 4));
    source.Play();
    // This message is read from the end of the log, so Play() has to be the last call that logs
    // anything.
    EXPECT_THAT(Debug::entriesSince(0).back().text, HasSubstr("the source is disabled"));
    // None of the calls in this test got as far as a start, neither the bad ones nor Play() on the
    // disabled source.
    EXPECT_THAT(starts(), IsEmpty());
}

// Opens never; says why.
class UnopenableDevice final : public AudioDevice {
  public:
    // Returning false makes installDevice fall back, and the text of lastError() has to turn up in
    // its warning.
    bool open(AudioMixer&) override { return false; }
    std::string lastError() const override { return "the card is unplugged"; }
};

// Takes the log's sequence number from before the action, so warnings logged earlier do not count.
std::vector<std::string> warningsSince(std::uint64_t mark) {
    return loggedSince(mark, LogLevel::warning);
}

TEST_F(AudioSourceTest, WithoutAnOutputOneWarningAndTheGameGoesOnSilently) {
    const std::uint64_t mark = Debug::lastSequence();
    // false means that the wanted device did not open, not that there is none: a null device takes
    // its place, and the mixer goes on accepting clips as the last check shows.
    EXPECT_FALSE(Audio::installDevice(std::make_unique<UnopenableDevice>()));
    EXPECT_THAT(warningsSince(mark), ElementsAre(HasSubstr("the card is unplugged")));
    ASSERT_NE(dynamic_cast<NullAudioDevice*>(Audio::device()), nullptr);
    AudioSource::PlayClipAtPoint(constantClip("shot", 0.1f, 4), {});
    EXPECT_EQ(Audio::mixer().activeVoiceCount(), 1);
}

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : mName(name) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) mOld = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // A variable that was not set before is removed again instead of being left behind empty.
        if (mOld) {
            setenv(mName, mOld->c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* mName;
    std::optional<std::string> mOld;
};

TEST_F(AudioSourceTest, SdlWithNoUsableDriverFallsBackToSilence) {
    // The object needs a name: an unnamed temporary would restore the variable before the device
    // opens.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::uint64_t mark = Debug::lastSequence();
    EXPECT_FALSE(Audio::installDevice(std::make_unique<SdlAudioDevice>()));
    EXPECT_THAT(warningsSince(mark), ElementsAre(HasSubstr("SDL audio did not start")));
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(Audio::device()), nullptr);
}

TEST_F(AudioSourceTest, SdlOpensTheDummyDriverAndTakesItsRate) {
    // SDL's dummy driver needs no sound hardware, so the real device class can be opened on a
    // machine without any.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    // The message is evaluated only when the assertion fails, and it relies on the failed opening
    // having logged a warning.
    ASSERT_TRUE(Audio::installDevice(std::make_unique<SdlAudioDevice>()))
        << warningsSince(0).back();
    EXPECT_GT(Audio::mixer().outputRate(), 0);
    // Starting and stopping take the device's lock while its thread may be mixing.
    const VoiceId voice = Audio::play(constantClip("tone", 0.1f, 48000), 1.0f, true, {});
    Audio::stop(voice);
    EXPECT_FALSE(Audio::isPlaying(voice));
    // Closed while the variable still names the dummy driver, which `driver` restores before
    // TearDown runs. TearDown closes once more, so closing twice has to work.
    Audio::closeDevice();
}

}  // namespace
