/*
 * Checks the two settings pop-ups, one for quality and one for the frame rate, from their first
 * frame to a choice. A pop-up takes its selection from the stored preference when it starts,
 * writing a default if there is none, and ignores selections for its first half second. Tests that
 * make a choice therefore call addPopup, then waitOutTheGuard, then setSelection, and read the
 * result from the preferences, from QualityScript or from the target frame rate. Names that are
 * not on offer are refused with an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/QualitySettings.h"
#include "engine/Screen.h"
#include "engine/UIPopupList.h"
#include "support/GameFixture.h"
#include "ui/FPSPopup.h"
#include "ui/QualityPopup.h"

namespace {

class SettingsPopupTest : public GameTest {
  protected:
    void TearDown() override {
        GameTest::TearDown();
        // The presets are static and would carry over from a choice applied here.
        QualitySettings::reset();
    }

    // A pop-up list with `Popup` on it, started by one frame.
    template <typename Popup>
    static UIPopupList& addPopup() {
        GameObject& object = GameObject::Create("popup");
        UIPopupList& list = object.AddComponent<UIPopupList>();
        // The list gets its entries before the pop-up component is added, so they are there when
        // the component picks its first selection.
        list.items = Popup::items();
        object.AddComponent<Popup>();
        Application::runFrame(0.1);
        return list;
    }

    // Past the pop-up's guard against its own start-up selection.
    static void waitOutTheGuard() {
        // Five frames of 0.1 seconds, on top of the one in addPopup, bring the pop-up to about 0.6
        // seconds, past the half-second guard.
        for (int frame = 0; frame < 5; ++frame)
            Application::runFrame(0.1);
    }

    static QualityScript& addQuality() {
        QualityScript& quality = GameObject::Create("_Quality").AddComponent<QualityScript>();
        // A zero-length frame starts the component without moving a pop-up's guard or a quality
        // check forward.
        Application::runFrame(0.0);
        return quality;
    }
};

struct ChoiceCase {
    const char* choice;
    const char* quality2;
    int qualityNum;
};

// A named level is stored in both keys. "Auto" is a mode, so it goes into "quality1" and a
// starting level, "Highest", into "quality2".
TEST_F(SettingsPopupTest, AQualityChoiceIsStoredAndAppliedThroughQuality) {
    const std::vector<ChoiceCase> cases{{"Auto", "Highest", 5},
                                        {"Low", "Low", 2},
                                        {"Highest", "Highest", 5},
                                        {"Lowest", "Lowest", 1}};
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.choice);
        PlayerPrefs::SetString("quality1", "Medium");
        PlayerPrefs::SetString("quality2", "Medium");
        // The choice is applied through this component, so it has to exist before the selection
        // changes.
        addQuality();
        UIPopupList& list = addPopup<QualityPopup>();
        EXPECT_EQ(list.selection(), "Medium");
        waitOutTheGuard();
        list.setSelection(c.choice);
        EXPECT_EQ(PlayerPrefs::GetString("quality1"), c.choice);
        EXPECT_EQ(PlayerPrefs::GetString("quality2"), c.quality2);
        EXPECT_EQ(QualityScript::s_qualityNum, c.qualityNum);
        // Clears away this row's pop-up and component, so the next choice meets only its own.
        World::destroyAll();
    }
}

TEST_F(SettingsPopupTest, SelectionsInTheFirstHalfSecondChangeNothing) {
    PlayerPrefs::SetString("quality1", "Medium");
    PlayerPrefs::SetString("quality2", "Medium");
    PlayerPrefs::SetString("FPS", "60");
    UIPopupList& quality = addPopup<QualityPopup>();
    UIPopupList& fps = addPopup<FPSPopup>();
    // The quality pop-up has now run 0.4 seconds and the other 0.3, so both are still inside the
    // guard.
    Application::runFrame(0.2);
    quality.setSelection("Lowest");
    fps.setSelection("30");
    EXPECT_EQ(PlayerPrefs::GetString("quality1"), "Medium");
    EXPECT_EQ(PlayerPrefs::GetString("quality2"), "Medium");
    EXPECT_EQ(PlayerPrefs::GetString("FPS"), "60");
    // The stored 60 was applied at the start, and the ignored "30" must not replace it.
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(SettingsPopupTest, AnUnknownQualityNameIsRefused) {
    PlayerPrefs::SetString("quality1", "Low");
    UIPopupList& list = addPopup<QualityPopup>();
    waitOutTheGuard();
    list.setSelection("Ultra");
    EXPECT_EQ(PlayerPrefs::GetString("quality1"), "Low");
    EXPECT_EQ(takeErrors().size(), 1u);
}

struct FirstRunCase {
    BuildForStore store;
    const char* quality2;
};

// Whichever starts first, the pop-up or the quality component, a first run gets one default.
TEST_F(SettingsPopupTest, TheFirstRunDefaultIsTheSameWhicheverStartsFirst) {
    for (const FirstRunCase& c : {FirstRunCase{BuildForStore::plovan, "Highest"},
                                  FirstRunCase{BuildForStore::amazon, "High"}}) {
        // Wipes what the last row stored; otherwise the second store would find a mode and not
        // count as a first run.
        PlayerPrefs::DeleteAll();
        GameScript::buildForStore = c.store;
        const UIPopupList& list = addPopup<QualityPopup>();
        EXPECT_EQ(list.selection(), "Auto");
        EXPECT_EQ(PlayerPrefs::GetString("quality2"), c.quality2);
        // The component starts second and must keep the level the pop-up wrote. Starting it alone
        // gives the same defaults in its own tests.
        addQuality();
        EXPECT_EQ(QualityScript::s_qualitySetting2, c.quality2);
        World::destroyAll();
    }
}

struct StoredFpsCase {
    const char* stored;
    int target;
};

// The whole text has to be a number, so "60fps" gives 30, and a fraction is rounded: "45.6" gives
// 46. Numbers that are too small or too large, such as 5 and 1e9, are not clamped but replaced by
// 30.
TEST_F(SettingsPopupTest, AStoredTargetThatIsNoSensibleNumberReadsAsThirty) {
    const std::vector<StoredFpsCase> cases{{"30", 30},  {"60", 60},  {"45.6", 46},  {"abc", 30},
                                           {"", 30},    {"0", 30},   {"-60", 30},   {"nan", 30},
                                           {"inf", 30}, {"1e9", 30}, {"60fps", 30}, {"5", 30}};
    for (const StoredFpsCase& c : cases) {
        PlayerPrefs::SetString("FPS", c.stored);
        EXPECT_EQ(FPSPopup::storedTarget(), c.target) << "stored \"" << c.stored << "\"";
    }
    // The number would be fine, but it is stored as an integer, and a read for text does not find
    // it.
    PlayerPrefs::SetInt("FPS", 60);
    EXPECT_EQ(FPSPopup::storedTarget(), 30) << "an int under the string key";
}

TEST_F(SettingsPopupTest, TheFpsPopupStartsOnTheStoredTargetOrThirty) {
    UIPopupList& list = addPopup<FPSPopup>();
    EXPECT_EQ(PlayerPrefs::GetString("FPS"), "30");
    EXPECT_EQ(list.selection(), "30");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The first pop-up goes, and `list` with it, so the second part works on a new one.
    World::destroyAll();

    PlayerPrefs::SetString("FPS", "garbage");
    const UIPopupList& again = addPopup<FPSPopup>();
    EXPECT_EQ(again.selection(), "30");
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

// The player's 30 holds on a 60 Hz screen: choosing it is asking to spare the battery.
TEST_F(SettingsPopupTest, AChosenTargetHoldsBelowTheRefreshRate) {
    // The target equals the refresh rate at first, so the drop to 30 can only come from the
    // choice.
    Screen::setRefreshRate(60);
    PlayerPrefs::SetString("FPS", "60");
    UIPopupList& list = addPopup<FPSPopup>();
    waitOutTheGuard();
    list.setSelection("30");
    EXPECT_EQ(PlayerPrefs::GetString("FPS"), "30");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The guard covers only the start-up: a second choice right after the first must count.
    list.setSelection("60");
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

// The refused text reaches neither the preference nor the frame rate, and it does not fall back to
// 30 as an unreadable stored value does.
TEST_F(SettingsPopupTest, ANonsenseFpsChoiceIsRefused) {
    PlayerPrefs::SetString("FPS", "60");
    UIPopupList& list = addPopup<FPSPopup>();
    waitOutTheGuard();
    list.setSelection("fast");
    EXPECT_EQ(PlayerPrefs::GetString("FPS"), "60");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(takeErrors().size(), 1u);
}

}  // namespace
