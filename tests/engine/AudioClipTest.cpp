// Clips refuse data they cannot play; the library finds them by name.
#include "engine/AudioLibrary.h"
#include "support/AudioAssertions.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds clips through AudioClip::create, which answers bad data with null and a logged error, and
// files them in AudioLibrary. The library is static and outlives a test, so TearDown empties it to
// keep one test's names out of the next. Errors are read back with takeErrors, which also proves
// that no further ones were logged.
class AudioClipTest : public EngineTest {
  protected:
    void TearDown() override {
        AudioLibrary::clear();
        EngineTest::TearDown();
    }
};

TEST_F(AudioClipTest, KnowsItsFramesAndLength) {
    // 8000 samples in 2 channels make 4000 frames, and 4000 frames at 8000 a second last 0.5 s.
    const auto clip = AudioClip::create("pair", 8000, 2, std::vector<float>(8000, 0.25f));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "pair");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frameCount(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->samples().size(), 8000u);
}

// A set of arguments with one thing wrong. `why` labels the case in a failure, and `message` is a
// part of the error that must be logged for it.
struct BadClip {
    const char* why;
    std::string name;
    int rate;
    int channels;
    std::vector<float> samples;
    const char* message;
};

TEST_F(AudioClipTest, RefusesDataItCannotPlayWithTheReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BadClip cases[] = {
        {"no name", "", 44100, 1, {0.0f}, "no name"},
        {"rate too low", "x", 100, 1, {0.0f}, "outside 8000..192000"},
        {"rate too high", "x", 400000, 1, {0.0f}, "outside 8000..192000"},
        {"no channels", "x", 44100, 0, {0.0f}, "1 or 2"},
        {"surround", "x", 44100, 6, std::vector<float>(6, 0.0f), "1 or 2"},
        {"empty", "x", 44100, 1, {}, "no samples"},
        {"half a frame", "x", 44100, 2, {0.0f, 0.0f, 0.0f}, "not whole frames"},
        {"too loud", "x", 44100, 1, {0.0f, 1.5f}, "sample 1"},
        {"not a number", "x", 44100, 1, {nan}, "outside -1..1"},
    };
    for (const BadClip& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(AudioClip::create(c.name, c.rate, c.channels, c.samples), nullptr);
        // The errors are taken inside the loop, so each case must log exactly one and cannot pass
        // on the message of an earlier case.
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(c.message)));
    }
}

TEST_F(AudioClipTest, TheLibraryFindsClipsByNameAndTheLatestWins) {
    const auto first = constantClip("boom", 0.1f, 4);
    const auto second = constantClip("boom", 0.2f, 4);
    AudioLibrary::add(first);
    AudioLibrary::add(constantClip("bang", 0.1f, 4));
    AudioLibrary::add(second);
    // `second` was added last under the same name, so it replaces `first`.
    EXPECT_EQ(AudioLibrary::get("boom"), second);
    EXPECT_TRUE(AudioLibrary::contains("bang"));
    // Three adds leave two names: the replaced clip is not listed twice, and the order is
    // alphabetical rather than the order of adding.
    EXPECT_THAT(AudioLibrary::names(), ElementsAre("bang", "boom"));
}

TEST_F(AudioClipTest, TheLibraryNamesWhatItLacks) {
    EXPECT_FALSE(AudioLibrary::contains("nothing"));
    // contains() asks quietly while get() logs an error for a missing name, which is why the list
    // below has one entry for "nothing" and not two.
    EXPECT_EQ(AudioLibrary::get("nothing"), nullptr);
    AudioLibrary::add(nullptr);
    EXPECT_THAT(takeErrors(),
                ElementsAre(HasSubstr("no clip named \"nothing\""), HasSubstr("the clip is null")));
}

}  // namespace
