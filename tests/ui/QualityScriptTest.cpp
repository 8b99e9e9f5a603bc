/*
 * Checks what the quality component applies when it starts and when it is told to apply the
 * settings again. The input is the stored pair "quality1" and "quality2"; the results are read
 * from the component's static fields, the water surface left showing, and the physics and preset
 * values in QualitySettings. A test therefore stores the preferences first, adds the component
 * next and runs one frame to start it. Other tests cover the first run, with nothing stored, and a
 * component without water surfaces.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/QualitySettings.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"

namespace {

class QualityTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // QualitySettings is static, so a preset left by an earlier test would otherwise still be
        // set here.
        QualitySettings::reset();
    }

    void TearDown() override {
        GameTest::TearDown();
        QualitySettings::reset();
    }

    // A quality component with all five water surfaces, shown, started in the next frame.
    QualityScript& addQuality() {
        GameObject& object = GameObject::Create("_Quality");
        QualityScript& quality = object.AddComponent<QualityScript>();
        // The references are filled in before a frame has run, so the component finds its surfaces
        // when it starts.
        for (const auto& [field, name] : waterFields())
            quality.*field = Ref<GameObject>(GameObject::Create(name));
        return quality;
    }

    using Water = Ref<GameObject> QualityScript::*;
    // Pairs each water field with its name, so that addQuality and shownWater go through the same
    // five. The order here is also the order in which shownWater joins the names.
    static std::array<std::pair<Water, const char*>, 5> waterFields() {
        return {{{&QualityScript::waterFast, "waterFast"},
                 {&QualityScript::waterFast2, "waterFast2"},
                 {&QualityScript::waterFast3, "waterFast3"},
                 {&QualityScript::waterLow, "waterLow"},
                 {&QualityScript::waterHigh, "waterHigh"}}};
    }

    // The names of the water surfaces that are shown.
    static std::string shownWater(const QualityScript& quality) {
        // The names are joined with commas, so comparing the result with a single name also proves
        // that the other four are hidden. It reads through all five references and so needs a
        // component made by addQuality.
        std::string shown;
        for (const auto& [field, name] : waterFields())
            if ((quality.*field)->activeSelf())
                shown += (shown.empty() ? "" : ",") + std::string(name);
        return shown;
    }
};

// `preset` is a zero-based index into the preset list, not a quality number.
struct QualityRowCase {
    const char* quality2;
    int qualityNum;
    const char* water;
    int solverIterations;
    int preset;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QualityRowCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const QualityRowCase& c, std::ostream* os) {
    *os << "quality2 \"" << c.quality2 << "\"";
}

class QualityRows : public QualityTest, public ::testing::WithParamInterface<QualityRowCase> {};

TEST_P(QualityRows, SetTheLevelTheWaterThePhysicsAndThePreset) {
    const QualityRowCase& c = GetParam();
    // The mode is "Medium" in every row while the level changes, which shows that number, water
    // and preset follow "quality2" alone.
    PlayerPrefs::SetString("quality1", "Medium");
    PlayerPrefs::SetString("quality2", c.quality2);
    QualityScript& quality = addQuality();

    runFrames(1);

    EXPECT_EQ(QualityScript::s_qualitySetting1, "Medium");
    EXPECT_EQ(QualityScript::s_qualitySetting2, c.quality2);
    EXPECT_EQ(QualityScript::s_qualityNum, c.qualityNum);
    EXPECT_EQ(shownWater(quality), c.water);
    EXPECT_EQ(QualitySettings::solverIterationCount(), c.solverIterations);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.preset);
    EXPECT_TRUE(QualitySettings::expensiveChangesApplied());
}

// The six levels map onto just two presets, 1 up to Low and 3 from Medium on, and the solver count
// rises to 2 from High on. Unknown and empty names are treated as Lowest. No row shows waterFast2.
INSTANTIATE_TEST_SUITE_P(Quality, QualityRows,
                         ::testing::Values(QualityRowCase{"Lowest", 1, "waterFast", 1, 1},
                                           QualityRowCase{"Low", 2, "waterFast", 1, 1},
                                           QualityRowCase{"Medium", 3, "waterFast3", 1, 3},
                                           QualityRowCase{"High", 4, "waterLow", 2, 3},
                                           QualityRowCase{"Highest", 5, "waterHigh", 2, 3},
                                           QualityRowCase{"High alt", 5, "waterHigh", 2, 3},
                                           QualityRowCase{"Ultra", 1, "waterFast", 1, 1},
                                           QualityRowCase{"", 1, "waterFast", 1, 1}));

// The table above relies on these places: preset 1 has to be "low" and preset 3 "high".
TEST_F(QualityTest, ThePresetsPutLowSecondAndHighFourth) {
    // Ends the test before the list is indexed if it is too short.
    ASSERT_GE(QualitySettings::names().size(), 4u);
    EXPECT_EQ(QualitySettings::names()[1], "low");
    EXPECT_EQ(QualitySettings::names()[3], "high");
}

struct FirstRunCase {
    const char* name;
    BuildForStore store;
    const char* quality2;
};

class QualityFirstRun : public QualityTest, public ::testing::WithParamInterface<FirstRunCase> {};

// Neither key is stored, so the component has to write both itself. The level it starts on depends
// on the store: "High" for amazon, "Highest" for the other two.
TEST_P(QualityFirstRun, StartsOnAutoAtTheTopSetting) {
    // The store is set before the component starts, since the default is chosen then.
    GameScript::buildForStore = GetParam().store;
    addQuality();
    runFrames(1);
    EXPECT_EQ(PlayerPrefs::GetString("quality1"), "Auto");
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), GetParam().quality2);
    EXPECT_EQ(QualityScript::s_qualitySetting1, "Auto");
}

INSTANTIATE_TEST_SUITE_P(Quality, QualityFirstRun,
                         ::testing::Values(FirstRunCase{"Plovan", BuildForStore::plovan, "Highest"},
                                           FirstRunCase{"Google", BuildForStore::google, "Highest"},
                                           FirstRunCase{"Amazon", BuildForStore::amazon, "High"}),
                         caseName);

// A stored mode means this is no first run, so a missing "quality2" stays missing. It reads as
// empty and gives number 1, although "Low" as a level would give 2.
TEST_F(QualityTest, AStoredModeIsLeftAsItIs) {
    PlayerPrefs::SetString("quality1", "Low");
    QualityScript& quality = addQuality();
    // Set between adding the component and its first frame, so the countdown begins from 0.5. The
    // bounds below allow for the little that one frame takes off it.
    quality.updateInterval = 0.5f;
    runFrames(1);

    EXPECT_EQ(PlayerPrefs::GetString("quality1"), "Low");
    EXPECT_FALSE(PlayerPrefs::HasKey("quality2"));
    EXPECT_EQ(QualityScript::s_qualityNum, 1);
    EXPECT_LE(quality.timeleft, 0.5f);
    EXPECT_GT(quality.timeleft, 0.4f);
}

TEST_F(QualityTest, TheMessageReappliesANewSetting) {
    PlayerPrefs::SetString("quality1", "High");
    PlayerPrefs::SetString("quality2", "High");
    QualityScript& quality = addQuality();
    runFrames(1);

    PlayerPrefs::SetString("quality2", "Low");
    // No frame runs after the message: the number falls from 4 to 2, and the water and the preset
    // change, within the call itself.
    EXPECT_TRUE(SendMessage(quality.gameObject(), "updateQualitySettings"));

    EXPECT_EQ(QualityScript::s_qualityNum, 2);
    EXPECT_EQ(shownWater(quality), "waterFast");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(QualityTest, WorksWithoutWaterSurfaces) {
    PlayerPrefs::SetString("quality1", "Auto");
    PlayerPrefs::SetString("quality2", "High");
    // Added directly, not through addQuality, so the five references stay empty and applying a
    // level must cope with that.
    GameObject::Create("_Quality").AddComponent<QualityScript>();
    runFrames(1);
    EXPECT_EQ(QualityScript::s_qualityNum, 4);
}

// Both refused values leave things as they were: 9 keeps preset 1, and 0 keeps the 6 solver
// iterations that a reset leaves.
TEST_F(QualityTest, ThePresetListRefusesAnIndexOutOfRange) {
    QualitySettings::SetQualityLevel(1);
    QualitySettings::SetQualityLevel(9);
    QualitySettings::setSolverIterationCount(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // The valid call names only an index, and that alone does not apply the expensive changes.
    EXPECT_FALSE(QualitySettings::expensiveChangesApplied());
    EXPECT_EQ(QualitySettings::solverIterationCount(), 6);
    EXPECT_EQ(takeErrors().size(), 2u);
}

}  // namespace
