/*
 * Checks how the automatic mode lowers the stored quality when the frame rate is too low.
 * "quality1" holds the player's mode and "quality2" the level in force; startLevel stores both,
 * adds the component and starts it, and runAt then feeds it frames and records the levels it
 * passes through. Plain tests pin the two static rules, the ladder and the rate limits, and the
 * fixture's tests pin their timing: checks about two seconds apart, two slow ones in a row for a
 * step. Whether a check is judged also depends on "NotFirstLoad" and on the manager's level time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/QualitySettings.h"
#include "support/GameFixture.h"
#include "ui/QualityPopup.h"

namespace {

// The quality settings are static, so they are reset before a test and again after it.
class AutoQualityTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        QualitySettings::reset();
        // A level has been requested before, so the level-time rule is in force.
        PlayerPrefs::SetInt("NotFirstLoad", 1);
    }

    void TearDown() override {
        // The base tears down first, so the reset comes after its clean-up and has the last word.
        GameTest::TearDown();
        QualitySettings::reset();
    }

    // A manager whose level has run `levelTime` seconds, and "_Quality" on the given setting.
    QualityScript& startLevel(const char* quality1, const char* quality2, float levelTime = 9.0f) {
        // The default of 9 seconds is past the first eight, in which a level is not judged.
        makeIdleManager().levelTime = levelTime;
        PlayerPrefs::SetString("quality1", quality1);
        PlayerPrefs::SetString("quality2", quality2);
        QualityScript& quality = GameObject::Create("_Quality").AddComponent<QualityScript>();
        // A frame of zero length starts the component without using up time from its first check.
        Application::runFrame(0.0);
        return quality;
    }

    // Runs `seconds` of real time at `fps`; the stored levels in force, each once, in order.
    static std::vector<std::string> runAt(float fps, float seconds) {
        // The list opens with the level in force before the first frame, so a run without a step
        // returns one entry, not none.
        std::vector<std::string> seen{PlayerPrefs::GetString("quality2")};
        // The frame count is rounded down: 3.9 seconds at 7 fps make 27 frames, about 3.86
        // seconds.
        for (int frame = 0; frame < static_cast<int>(seconds * fps); ++frame) {
            Application::runFrame(1.0 / fps);
            const std::string now = PlayerPrefs::GetString("quality2");
            if (now != seen.back()) seen.push_back(now);
        }
        return seen;
    }

    using Levels = std::vector<std::string>;
};

// A name off the ladder, such as "Ultra" or the empty one, comes back unchanged, as the bottom
// step does.
TEST(QualityLadder, LowersOneStepAndNeverBelowTheBottom) {
    const std::vector<std::pair<std::string, std::string>> steps{
        {"Highest", "High"}, {"High alt", "High"}, {"High", "Medium"}, {"Medium", "Low"},
        {"Low", "Lowest"},   {"Lowest", "Lowest"}, {"Ultra", "Ultra"}, {"", ""}};
    for (const auto& [from, to] : steps)
        EXPECT_EQ(QualityScript::lowerStep(from), to) << "from \"" << from << "\"";
}

struct TooLowCase {
    float fps;
    float timeScale;
    int qualityNum;
    bool tooLow;
};

// At normal speed a rate is too low under 15 fps above quality 3, under 12 above quality 2, and
// under 8 at quality 1 too. In fast-forward only the limit of 5 counts, so 7 fps at double speed
// passes. The limits themselves are not too low: 15.0, 12.0, 8.0 and 5.0 all give false.
TEST(QualityRules, TheFourTooLowRules) {
    const std::vector<TooLowCase> cases{
        {14.9f, 1.0f, 4, true},  {14.9f, 1.0f, 3, false}, {15.0f, 1.0f, 5, false},
        {11.9f, 1.0f, 3, true},  {11.9f, 1.0f, 2, false}, {12.0f, 0.5f, 3, false},
        {7.9f, 1.0f, 1, true},   {8.0f, 1.0f, 1, false},  {7.9f, 0.33f, 1, true},
        {14.0f, 2.0f, 5, false}, {7.0f, 2.0f, 5, false},  {4.9f, 2.0f, 1, true},
        {5.0f, 2.0f, 5, false},  {4.9f, 0.0f, 1, true},
    };
    for (const TooLowCase& c : cases)
        EXPECT_EQ(QualityScript::tooLow(c.fps, c.timeScale, c.qualityNum), c.tooLow)
            << c.fps << " fps at time scale " << c.timeScale << ", quality " << c.qualityNum;
}

struct LadderRunCase {
    float fps;
    std::vector<std::string> levels;
};

// At 13 fps, Highest (5) and High (4) fall under the limit of 15, but Medium (3) only has to reach
// 12, so the descent ends there. At 10 fps Medium fails too, and Low holds because 10 is above 8.
TEST_F(AutoQualityTest, ASlowLevelStepsDownToWhereItsRateIsNoLongerTooLow) {
    const std::vector<LadderRunCase> cases{
        {13.0f, {"Highest", "High", "Medium"}},
        {10.0f, {"Highest", "High", "Medium", "Low"}},
        {7.0f, {"Highest", "High", "Medium", "Low", "Lowest"}},
        {30.0f, {"Highest"}},
    };
    for (const LadderRunCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps");
        startLevel("Auto", "Highest");
        // A minute is ample: the longest descent has four steps of about four seconds each.
        EXPECT_EQ(runAt(c.fps, 60.0f), c.levels);
        EXPECT_EQ(QualityScript::s_qualitySetting2, c.levels.back());
        // Removes this row's manager and component, so the next row runs with only its own.
        World::destroyAll();
    }
}

// "High alt" shares quality number 5 with "Highest" and goes straight to "High" without passing
// through it.
TEST_F(AutoQualityTest, HighAltStepsDownLikeHighest) {
    startLevel("Auto", "High alt");
    EXPECT_EQ(runAt(13.0f, 30.0f), (Levels{"High alt", "High", "Medium"}));
}

TEST_F(AutoQualityTest, EachStepTakesTwoSlowChecksInARow) {
    startLevel("Auto", "Highest");
    runAt(7.0f, 3.9f);  // one check
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "Highest");
    runAt(7.0f, 0.3f);  // the second
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "High");
    EXPECT_EQ(QualityScript::s_qualityNum, 4);
    runAt(7.0f, 3.6f);
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "High");
    runAt(7.0f, 0.6f);
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "Medium");
}

struct SpeedCase {
    const char* name;
    float timeScale;
    float fps;
    std::vector<std::string> levels;
};

// The slow-motion row catches a rate taken from scaled time: 0.33 times 20 is 6.6, under the limit
// of 8, while the real 20 fps is fine.
TEST_F(AutoQualityTest, TheRateIsRealFramesOverRealTimeAtAnySpeed) {
    const std::vector<SpeedCase> cases{
        {"fast-forward at 4 fps", 2.0f, 4.0f, {"Highest", "High", "Medium", "Low", "Lowest"}},
        {"fast-forward at 10 fps", 2.0f, 10.0f, {"Highest"}},
        // Scale over frame time would read 0 frames per second here, and 0/0 in a paused frame.
        {"paused at 60 fps", 0.0f, 60.0f, {"Highest"}},
        {"double speed at 20 fps", 2.0f, 20.0f, {"Highest"}},
        {"slow motion at 20 fps", 0.33f, 20.0f, {"Highest"}},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel("Auto", "Highest");
        Time::setTimeScale(c.timeScale);
        EXPECT_EQ(runAt(c.fps, 40.0f), c.levels);
        World::destroyAll();
    }
}

TEST_F(AutoQualityTest, ZeroLengthFramesAreNotCounted) {
    QualityScript& quality = startLevel("Auto", "Highest");
    for (int frame = 0; frame < 600; ++frame) {
        Application::runFrame(1.0 / 60.0);
        // Nine empty frames follow each real one. If they counted, a two-second check would gather
        // about 1200 frames, not the 120 that 60 fps give.
        for (int empty = 0; empty < 9; ++empty)
            Application::runFrame(0.0);
    }
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "Highest");
    EXPECT_LE(quality.frames, 120);
}

TEST_F(AutoQualityTest, OneSlowSpellDoesNotLowerTheStoredQuality) {
    startLevel("Auto", "Highest");
    // Each slow spell is followed by a fast one of the same length, so there are slow checks but
    // no two in a row.
    for (int spell = 0; spell < 5; ++spell) {
        runAt(4.0f, 2.0f);  // a hitch as long as a whole check
        runAt(60.0f, 2.0f);
    }
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "Highest");
}

TEST_F(AutoQualityTest, ThePlayersChoiceStartsTheCountAgain) {
    QualityScript& quality = startLevel("Auto", "Highest");
    runAt(4.0f, 2.1f);
    // An assertion that ends the test, since the reset below proves nothing unless one slow check
    // has been counted.
    ASSERT_EQ(quality.slowChecks, 1);
    SendMessage(quality.gameObject(), "updateQualitySettings");
    EXPECT_EQ(quality.slowChecks, 0);
    // This is one more slow check. Had the first still counted, it would be the second in a row
    // and lower the level to "High".
    runAt(4.0f, 2.1f);
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "Highest");
}

// 4 fps is too low at any level, yet a mode other than "Auto" keeps its level.
TEST_F(AutoQualityTest, AChosenLevelIsNeverLowered) {
    startLevel("High", "High");
    EXPECT_EQ(runAt(4.0f, 30.0f), (Levels{"High"}));
    EXPECT_EQ(QualityScript::s_qualityNum, 4);
}

TEST_F(AutoQualityTest, QualityIsNeverRaised) {
    startLevel("Auto", "Low");
    EXPECT_EQ(runAt(60.0f, 30.0f), (Levels{"Low"}));
}

// The idle manager's level time stays at 0, so even 20 real seconds bring no step: the level's own
// clock decides, not the time the component has been running.
TEST_F(AutoQualityTest, TheFirstEightSecondsOfALevelAreNotJudged) {
    startLevel("Auto", "Highest", 0.0f);
    EXPECT_EQ(runAt(4.0f, 20.0f), (Levels{"Highest"}));
}

// Without the key, level time plays no part: in 10 seconds at 4 fps the steps come near 4 and 8
// seconds, even at level time 0.
TEST_F(AutoQualityTest, BeforeTheFirstLevelEveryCheckIsJudged) {
    PlayerPrefs::DeleteKey("NotFirstLoad");
    startLevel("Auto", "Highest", 0.0f);
    EXPECT_EQ(runAt(4.0f, 10.0f), (Levels{"Highest", "High", "Medium"}));
}

// With no manager there is no level time to go by, so nothing is judged once a level has been
// requested. A stored 0 counts like a missing key, and 6 seconds then leave room for just one
// step.
TEST_F(AutoQualityTest, WithoutAManagerOnlyAFirstLoadIsJudged) {
    PlayerPrefs::SetString("quality1", "Auto");
    PlayerPrefs::SetString("quality2", "Highest");
    GameObject::Create("_Quality").AddComponent<QualityScript>();
    EXPECT_EQ(runAt(4.0f, 10.0f), (Levels{"Highest"}));
    PlayerPrefs::SetInt("NotFirstLoad", 0);
    EXPECT_EQ(runAt(4.0f, 6.0f), (Levels{"Highest", "High"}));
}

}  // namespace
