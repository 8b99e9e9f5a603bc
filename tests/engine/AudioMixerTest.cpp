// The mixer on its own: gains, summing, the limiter, rates, one-shots and loops, pause, and which
// voice gives way when 33 clips want 32 voices.
#include <cmath>
#include <limits>

#include "engine/AudioListener.h"
#include "support/AudioAssertions.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatNear;

// Drives a mixer by hand, with no device behind it: play() starts clips and pull() draws output
// frames, so a test decides exactly how far playback has come. Samples come out interleaved, left
// then right. Master volume and pause belong to the static AudioListener, not to the mixer, so the
// fixture resets them before and after each test. The later tests occupy all the voices and then
// ask for one more, to see which clip is dropped.
class AudioMixerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioListener::reset();
    }
    void TearDown() override {
        AudioListener::reset();
        EngineTest::TearDown();
    }

    // Clips made without a rate advance one frame per output frame at this rate, so the tests can
    // count in clip frames.
    AudioMixer mixer{48000};
};

// The output is sample x volume x master, with the voice volume clamped first: 0.5 x 0.4 x 0.5 =
// 0.1, while a volume of 1.7 counts as 1 and gives 0.5. A volume that is not a number counts as 0.
struct GainCase {
    float volume;
    float master;
    float expected;  // of a clip whose samples are all 0.5
};

TEST_F(AudioMixerTest, VoiceVolumeAndMasterVolumeScaleTheOutput) {
    const GainCase cases[] = {
        {1.0f, 1.0f, 0.5f},
        {0.5f, 1.0f, 0.25f},
        {1.0f, 0.5f, 0.25f},
        {0.4f, 0.5f, 0.1f},
        {0.0f, 1.0f, 0.0f},
        {1.0f, 0.0f, 0.0f},
        {1.7f, 1.0f, 0.5f},
        {-1.0f, 1.0f, 0.0f},  // voice volumes are clamped to 0..1
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << ", master " << c.master);
        AudioListener::setVolume(c.master);
        // 64 frames outlast the 16 that are pulled, so the clip cannot end in the middle of the
        // measurement.
        const VoiceId voice = mixer.play(constantClip("half", 0.5f, 64), c.volume, false);
        EXPECT_THAT(pull(mixer, 16), Each(FloatNear(c.expected, 1e-6f)));
        // Without this the voice would still sound in the next case and add to its result.
        mixer.stop(voice);
    }
}

TEST_F(AudioMixerTest, MonoFeedsBothChannelsAndStereoKeepsItsSides) {
    mixer.play(constantClip("mono", 0.3f, 8), 1.0f, false);
    // Two frames are four samples, in the order left, right, left, right.
    EXPECT_THAT(pull(mixer, 2), ElementsAre(FloatNear(0.3f, 1e-6f), FloatNear(0.3f, 1e-6f),
                                            FloatNear(0.3f, 1e-6f), FloatNear(0.3f, 1e-6f)));
    // The mono clip still has six frames to go and would be added to the stereo one.
    mixer.stopAll();
    mixer.play(AudioClip::create("stereo", 48000, 2, {0.1f, -0.2f, 0.3f, -0.4f}), 1.0f, false);
    EXPECT_THAT(pull(mixer, 2), ElementsAre(FloatNear(0.1f, 1e-6f), FloatNear(-0.2f, 1e-6f),
                                            FloatNear(0.3f, 1e-6f), FloatNear(-0.4f, 1e-6f)));
}

TEST_F(AudioMixerTest, VoicesAdd) {
    mixer.play(constantClip("a", 0.2f, 32), 1.0f, false);
    mixer.play(constantClip("b", 0.3f, 32), 0.5f, false);
    mixer.play(constantClip("c", -0.1f, 32), 1.0f, false);
    // 0.2 x 1 + 0.3 x 0.5 - 0.1 x 1 = 0.25, well under the limiter's knee, so the plain sum comes
    // out.
    EXPECT_THAT(pull(mixer, 8), Each(FloatNear(0.25f, 1e-6f)));
}

TEST_F(AudioMixerTest, LoudSumsBendBelowFullScaleAndStayInOrder) {
    mixer.play(constantClip("a", 0.7f, 32), 1.0f, false);
    EXPECT_THAT(pull(mixer, 4), Each(FloatNear(0.7f, 1e-6f))) << "below the knee: untouched";
    mixer.play(constantClip("b", 0.9f, 32), 1.0f, false);
    // The raw sum is 0.7 + 0.9 = 1.6, which the limiter must bring between its knee and 1.
    const float two = pull(mixer, 1)[0];
    for (int i = 0; i < 8; ++i)
        mixer.play(constantClip("more", 0.9f, 32), 1.0f, false);
    // Now ten voices sum to 0.7 + 9 x 0.9 = 8.8. The result may reach 1.0 itself, so the last
    // check allows equality, while the sum of two must stay strictly below.
    const float ten = pull(mixer, 1)[0];
    EXPECT_GT(two, AudioMixer::kLimiterKnee);
    EXPECT_LT(two, 1.0f);
    EXPECT_GT(ten, two) << "louder stays louder";
    EXPECT_LE(ten, 1.0f);
}

TEST_F(AudioMixerTest, AClipAtAnotherRateIsReadByLinearInterpolation) {
    // Half the output rate: every clip frame lasts two output frames, the second halfway to the
    // next frame; the last one fades toward silence, as a one-shot ends there.
    const VoiceId voice = mixer.play(rampClip("slow", 3, 24000), 1.0f, false);
    // The read position moves half a clip frame at a time: 0, 0.5, 1, 1.5, 2, 2.5. At 2.5 it lies
    // halfway between 0.03 and silence, hence 0.015.
    EXPECT_THAT(
        leftOf(pull(mixer, 6)),
        ElementsAre(FloatNear(0.01f, 1e-6f), FloatNear(0.015f, 1e-6f), FloatNear(0.02f, 1e-6f),
                    FloatNear(0.025f, 1e-6f), FloatNear(0.03f, 1e-6f), FloatNear(0.015f, 1e-6f)));
    // Six output frames use up all three clip frames, so the voice is already free.
    EXPECT_FALSE(mixer.isPlaying(voice));

    // A loop read between its last and first frames blends the two.
    mixer.play(rampClip("slowLoop", 3, 24000), 1.0f, true);
    // At position 2.5 the loop blends 0.03 with its first frame, 0.01, giving 0.02 where the
    // one-shot gave 0.015. The next step wraps to position 0.
    EXPECT_THAT(
        leftOf(pull(mixer, 8)),
        ElementsAre(FloatNear(0.01f, 1e-6f), FloatNear(0.015f, 1e-6f), FloatNear(0.02f, 1e-6f),
                    FloatNear(0.025f, 1e-6f), FloatNear(0.03f, 1e-6f), FloatNear(0.02f, 1e-6f),
                    FloatNear(0.01f, 1e-6f), FloatNear(0.015f, 1e-6f)));
}

TEST_F(AudioMixerTest, AOneShotEndsAfterItsLastFrameAndFreesItsVoice) {
    const VoiceId voice = mixer.play(constantClip("shot", 0.5f, 100), 1.0f, false);
    // One frame short of the end, so the voice must still be held.
    pull(mixer, 99);
    EXPECT_TRUE(mixer.isPlaying(voice));
    EXPECT_THAT(pull(mixer, 1), Each(FloatNear(0.5f, 1e-6f)));
    // The pull that reads the last frame also ends the voice; no further, silent pull is needed to
    // notice the end.
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    EXPECT_THAT(pull(mixer, 4), Each(0.0f));
}

TEST_F(AudioMixerTest, ALoopWrapsToItsStartAndKeepsItsVoice) {
    const VoiceId voice = mixer.play(rampClip("loop", 4), 1.0f, true);
    EXPECT_THAT(
        leftOf(pull(mixer, 10)),
        ElementsAre(FloatNear(0.01f, 1e-6f), FloatNear(0.02f, 1e-6f), FloatNear(0.03f, 1e-6f),
                    FloatNear(0.04f, 1e-6f), FloatNear(0.01f, 1e-6f), FloatNear(0.02f, 1e-6f),
                    FloatNear(0.03f, 1e-6f), FloatNear(0.04f, 1e-6f), FloatNear(0.01f, 1e-6f),
                    FloatNear(0.02f, 1e-6f)));
    EXPECT_TRUE(mixer.isPlaying(voice));
    // Ten frames of a four-frame loop are two passes and two frames, so two frames remain and the
    // next pull of 2 reaches the end.
    mixer.setLoop(voice, false);
    pull(mixer, 2);
    EXPECT_FALSE(mixer.isPlaying(voice)) << "a loop switched off ends at the clip's end";
}

TEST_F(AudioMixerTest, PauseSilencesAndResumesWhereEachClipWas) {
    const VoiceId running = mixer.play(rampClip("ramp", 10), 1.0f, false);
    pull(mixer, 3);
    AudioListener::setPause(true);
    const VoiceId waiting = mixer.play(rampClip("late", 10), 1.0f, false);
    // 50 frames are more than either ten-frame clip has left, so both would be over if a paused
    // mixer moved them on.
    EXPECT_THAT(pull(mixer, 50), Each(0.0f));
    EXPECT_TRUE(mixer.isPlaying(running));
    EXPECT_TRUE(mixer.isPlaying(waiting));

    AudioListener::setPause(false);
    // The running ramp carries on at its fourth frame, the late one starts at its first.
    EXPECT_THAT(leftOf(pull(mixer, 2)),
                ElementsAre(FloatNear(0.04f + 0.01f, 1e-6f), FloatNear(0.05f + 0.02f, 1e-6f)));
}

// A voice per clip of `frames` frames, all started together.
std::vector<VoiceId> fill(AudioMixer& mixer, int count, int frames, float volume = 1.0f) {
    // The ids come back in the order of starting. Callers pass the number of voices still free, so
    // the fillers themselves push nothing out.
    std::vector<VoiceId> voices;
    for (int i = 0; i < count; ++i)
        voices.push_back(mixer.play(constantClip("filler", 0.01f, frames), volume, false));
    return voices;
}

TEST_F(AudioMixerTest, The33rdClipTakesTheVoiceWithTheLeastTimeLeft) {
    // A long clip, nearly done and the loudest, has less time left than any of the short fresh
    // ones; it is not the oldest either.
    const VoiceId oldest = mixer.play(constantClip("oldest", 0.01f, 100000), 0.5f, false);
    const VoiceId nearlyDone = mixer.play(constantClip("long", 0.01f, 1000), 1.0f, false);
    // This leaves the long clip 50 frames, against 100 for the fillers started next and 99050 for
    // the oldest.
    pull(mixer, 950);
    std::vector<VoiceId> kept = fill(mixer, AudioMixer::kVoiceCount - 2, 100, 0.5f);
    kept.push_back(oldest);
    // A voice is only taken when none is free, so the test means nothing unless the mixer is full
    // here.
    ASSERT_EQ(mixer.activeVoiceCount(), AudioMixer::kVoiceCount);

    const VoiceId newcomer = mixer.play(constantClip("new", 0.01f, 100), 1.0f, false);
    EXPECT_TRUE(mixer.isPlaying(newcomer));
    EXPECT_FALSE(mixer.isPlaying(nearlyDone));
    for (VoiceId voice : kept)
        EXPECT_TRUE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::kVoiceCount);

    // The newcomer now holds the voice that this id once named, so an id has to be matched against
    // the clip it was given for and not just against a slot.
    mixer.stop(nearlyDone);
    EXPECT_TRUE(mixer.isPlaying(newcomer)) << "a stale id must not stop the voice's new clip";
}

TEST_F(AudioMixerTest, TimeLeftIsCountedInSecondsNotFrames) {
    // 60 frames at 48 kHz (1.25 ms) end sooner than 40 frames at 24 kHz (1.67 ms).
    const VoiceId slow = mixer.play(constantClip("slow", 0.01f, 40, 24000), 1.0f, false);
    const VoiceId fast = mixer.play(constantClip("fast", 0.01f, 60), 1.0f, false);
    // The fillers last 1000 frames, about 21 ms, so the choice lies between the first two clips.
    // Counting in frames would drop `slow`, with 40 against 60, and fail the test.
    fill(mixer, AudioMixer::kVoiceCount - 2, 1000);
    mixer.play(constantClip("new", 0.01f, 100), 1.0f, false);
    EXPECT_TRUE(mixer.isPlaying(slow));
    EXPECT_FALSE(mixer.isPlaying(fast));
}

TEST_F(AudioMixerTest, MusicIsNeverTakenWhileAOneShotHoldsAVoice) {
    // The loop is the oldest clip, the quietest and the shortest, so nothing but its looping can
    // protect it.
    const VoiceId music = mixer.play(constantClip("music", 0.01f, 10), 0.01f, true);
    fill(mixer, AudioMixer::kVoiceCount - 1, 1000);
    // 40 shots are more than there are voices, so the mixer has to choose again and again with the
    // loop among the candidates.
    for (int i = 0; i < 40; ++i)
        mixer.play(constantClip("shot", 0.01f, 1000), 1.0f, false);
    EXPECT_TRUE(mixer.isPlaying(music));
}

TEST_F(AudioMixerTest, WhenEveryVoiceLoopsTheQuietestGoes) {
    std::vector<VoiceId> loops;
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i) {
        // Loop 17 plays at 0.1 and the others between 0.5 and 0.81. It sits in the middle, so a
        // rule that drops the first or the last loop fails.
        const float volume = i == 17 ? 0.1f : 0.5f + 0.01f * i;
        loops.push_back(mixer.play(constantClip("loop", 0.01f, 10), volume, true));
    }
    mixer.play(constantClip("oneMore", 0.01f, 10), 1.0f, true);
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i)
        EXPECT_EQ(mixer.isPlaying(loops[i]), i != 17) << "loop " << i;
}

TEST_F(AudioMixerTest, NonsenseCallsDoNothingHarmful) {
    EXPECT_FALSE(mixer.play(nullptr, 1.0f, false));
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    mixer.mix(nullptr, 64);
    // 3.0 is a marker no mix here would produce; a request for 0 frames must not even clear the
    // buffer.
    std::vector<float> untouched(4, 3.0f);
    mixer.mix(untouched.data(), 0);
    EXPECT_THAT(untouched, Each(3.0f));
    // An empty id and one that was never handed out are both ignored.
    mixer.stop(VoiceId{});
    mixer.setVolume(VoiceId{12345}, 1.0f);

    // A refused rate leaves the old one in force. The single error expected below also shows that
    // the calls above log none.
    mixer.setOutputRate(0);
    EXPECT_EQ(mixer.outputRate(), 48000);
    EXPECT_THAT(takeErrors(), ElementsAre(::testing::HasSubstr("not a rate")));
}

}  // namespace
