// The synthesized sounds: all there under the names the game uses, audible, inside full scale,
// starting and ending without a click, loops that join seamlessly, and the same on every run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/Sounds.h"
#include "engine/AudioLibrary.h"
#include "engine/Debug.h"

namespace {

using ::testing::HasSubstr;

// The order matters: soundNames() must give these effects first and then the loops, each in the
// order listed. A new sound has to be added here at the matching place.
const std::vector<std::string> kEffects = {
    "cannon", "musket", "explosionSmall", "explosionBig", "splash", "capture",   "upgrade",
    "win",    "lose",   "levelStart",     "impact",       "mortar", "battleCry", "battleCall"};
const std::vector<std::string> kLoops = {"musicMenu", "musicBattle1", "musicBattle2"};

// The sounds are made once for the whole suite and shared by its tests through the static
// AudioLibrary, which is emptied after the last one. Tests must therefore leave the registered
// clips as they found them.
class SoundsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Debug::setEcho(false);
        registerSounds();
    }
    static void TearDownTestSuite() { AudioLibrary::clear(); }

    // The reference is good only while the library keeps the clip, so it must not be used after
    // AudioLibrary::clear(). An unknown name throws, which fails the test that asked.
    static const AudioClip& clip(const std::string& name) {
        const auto found = AudioLibrary::get(name);
        if (!found) throw std::runtime_error("no clip " + name);
        return *found;
    }
};

// Every sample of one channel.
std::vector<float> channel(const AudioClip& clip, int which) {
    std::vector<float> out;
    // Samples are interleaved by frame: in a stereo clip the right channel (1) of frame 3 is at 3
    // * 2 + 1 = 7.
    for (int i = 0; i < clip.frameCount(); ++i)
        out.push_back(clip.samples()[i * clip.channels() + which]);
    return out;
}

float rms(const std::vector<float>& samples) {
    // Summed in double, because a float total would lose the small squares over a clip of many
    // thousands of samples.
    double sum = 0.0;
    for (float s : samples)
        sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / samples.size()));
}

// The step between neighbouring samples that `fraction` of all steps stay within.
float stepQuantile(const std::vector<float>& samples, double fraction) {
    // Needs at least two samples: with fewer there are no steps, and the size() - 1 below would
    // wrap round.
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i)
        steps.push_back(std::fabs(samples[i] - samples[i - 1]));
    // The fraction becomes an index, rounded down: 100 steps at 0.99 give 0.99 * 99 = 98.01, so
    // index 98, the second largest step. nth_element puts the right value at that index without
    // sorting the rest.
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(fraction * (steps.size() - 1));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

TEST_F(SoundsTest, EverySoundTheGameNamesIsMadeAndNoOther) {
    std::vector<std::string> expected = kEffects;
    expected.insert(expected.end(), kLoops.begin(), kLoops.end());
    const std::vector<std::string_view> names = soundNames();
    // Comparing whole lists also catches an extra sound, a repeated one or a changed order, not
    // just a missing one.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), expected);
    for (const std::string& name : expected)
        EXPECT_TRUE(AudioLibrary::contains(name)) << name;
}

TEST_F(SoundsTest, EverySoundIsAudibleAndInsideFullScale) {
    for (std::string_view name : soundNames()) {
        SCOPED_TRACE(name);
        const AudioClip& c = clip(std::string(name));
        EXPECT_EQ(c.sampleRate(), 44100);
        for (int which = 0; which < c.channels(); ++which) {
            const std::vector<float> samples = channel(c, which);
            EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) {
                return std::isfinite(s) && s >= -1.0f && s <= 1.0f;
            }));
            // The largest by magnitude may be negative, so the sign is removed again after the
            // search: of 0.6 and -0.8 the second wins and the peak is 0.8.
            const float peak =
                std::fabs(*std::max_element(samples.begin(), samples.end(), [](float a, float b) {
                    return std::fabs(a) < std::fabs(b);
                }));
            EXPECT_GT(peak, 0.5f) << "too quiet to be heard over the battle";
            EXPECT_LT(peak, 0.99f) << "no headroom left for the mixer";
            // A single loud spike would pass the peak check; the mean level over the whole channel
            // catches a clip that is otherwise nearly silent.
            EXPECT_GT(rms(samples), 0.03f) << "mostly silence";
        }
    }
}

TEST_F(SoundsTest, EffectsAreShortMonoAndStartAndEndOnSilence) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const AudioClip& c = clip(name);
        EXPECT_EQ(c.channels(), 1);
        EXPECT_GT(c.length(), 0.3f);
        EXPECT_LT(c.length(), 4.0f);
        // Exactly zero, not merely small: playback then begins and ends at the level of silence,
        // with no jump to hear as a click.
        EXPECT_EQ(c.samples().front(), 0.0f);
        EXPECT_EQ(c.samples().back(), 0.0f);
    }
}

TEST_F(SoundsTest, LoopsAreStereoOfMusicalLengthAndJoinWithoutAClick) {
    for (const std::string& name : kLoops) {
        SCOPED_TRACE(name);
        const AudioClip& c = clip(name);
        EXPECT_EQ(c.channels(), 2);
        EXPECT_GE(c.length(), 8.0f);
        EXPECT_LE(c.length(), 16.0f);
        // Each channel is judged against its own steps, since a seam could be smooth on the left
        // and jump on the right.
        for (int which = 0; which < 2; ++which) {
            const std::vector<float> samples = channel(c, which);
            // The step from the last sample back to the first is an ordinary step of this music
            // (a loop whose end was cut off would jump by a tenth of full scale or more).
            const float seam = std::fabs(samples.front() - samples.back());
            // The limit comes from the music itself: the seam may be no larger than the step that
            // 99 percent of its neighbouring samples stay within. The very largest steps are left
            // out so that one sharp attack does not loosen the limit.
            EXPECT_LE(seam, stepQuantile(samples, 0.99));
        }
    }
}

TEST_F(SoundsTest, TheSameNameGivesTheSameSamplesEveryTime) {
    for (const char* name : {"splash", "explosionBig", "musicBattle1"}) {
        // Synthesizes the sound afresh and compares it sample by sample with the registered clip.
        // The equality is exact, so any randomness in a sound has to repeat identically from one
        // call to the next.
        const auto again = synthesizeSound(name);
        ASSERT_TRUE(again) << name;
        EXPECT_TRUE(std::ranges::equal(again->samples(), clip(name).samples())) << name;
    }
}

TEST_F(SoundsTest, AnUnknownNameIsAnErrorNotACrash) {
    // The mark limits the entries to those logged by this one call, which must be a single error
    // alongside the null result.
    const std::uint64_t mark = Debug::lastSequence();
    EXPECT_EQ(synthesizeSound("kazoo"), nullptr);
    const auto entries = Debug::entriesSince(mark);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::error);
    EXPECT_THAT(entries[0].text, HasSubstr("no sound called \"kazoo\""));
}

TEST_F(SoundsTest, RegisteringAgainKeepsTheClipsAlreadyMade) {
    const auto before = AudioLibrary::get("cannon");
    registerSounds();
    // Compares the handles, not the samples: registering again must leave the same clip object in
    // place, where an equal copy would fail.
    EXPECT_EQ(AudioLibrary::get("cannon"), before);
}

}  // namespace
