// The settings screen's check boxes, the first-run difficulty dialog's buttons and the display
// components, each on a small scene of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UICheckbox.h"
#include "engine/UIRoot.h"
#include "game/SettingKeys.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "ui/DifficultyModeButtons.h"
#include "ui/DisplayOptions.h"
#include "ui/SettingsCheckboxes.h"

namespace {

using SettingsTest = GameTest;

// Stands in for the manager on "_Game": notes the sound messages it gets.
class SoundMessages : public Component {
  public:
    // Static, so tests read it without holding the component. It outlives each scene, which is why
    // SetUp empties it before the listener is created.
    static inline std::vector<std::string> received;

    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&SoundMessages::music>("musicMuteChanged")
                                              .on<&SoundMessages::audio>("audioMuteChanged");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }
    void music() { received.push_back("musicMuteChanged"); }
    void audio() { received.push_back("audioMuteChanged"); }
};

// -1: the key is missing.
struct CheckboxCase {
    // Read by caseName for the suite below. gtest wants such names unique and made of letters,
    // digits and underscores only.
    const char* name;
    // Puts the setting component under test on an object that already has its check box; the type
    // erasure lets one table hold three component types.
    std::function<void(GameObject&)> add;
    const char* key;
    int stored;
    // What the box shows after its first frame. It also fixes what the clicks store: the first
    // stores the opposite, the second this value again.
    bool shown;
    const char* message;  // "": none
};

class SettingsCheckbox : public GameTest, public ::testing::WithParamInterface<CheckboxCase> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        SoundMessages::received.clear();
        // The clicked boxes' messages are looked for on the object of this name; without the
        // listener here the list would stay empty in every case.
        GameObject::Create("_Game").AddComponent<SoundMessages>();
    }

    // Any stored value must be in PlayerPrefs before this call, because the one frame run here is
    // when the setting component brings the box in line with its key.
    UICheckbox& makeBox() {
        GameObject& object = GameObject::Create("box");
        UICheckbox& box = object.AddComponent<UICheckbox>();
        GetParam().add(object);
        runFrames(1);
        return box;
    }
};

TEST_P(SettingsCheckbox, ShowsItsKeyAndStoresEachToggleWithItsMessage) {
    const CheckboxCase& c = GetParam();
    // For -1 nothing is written, so the component meets a missing key and has to fall back on its
    // own default.
    if (c.stored >= 0) PlayerPrefs::SetInt(c.key, c.stored);
    UICheckbox& box = makeBox();
    EXPECT_EQ(box.isChecked(), c.shown);
    EXPECT_THAT(SoundMessages::received, ::testing::IsEmpty()) << "showing is not a choice";
    // The messages expected after one click: a single entry, or none for the settings whose
    // message is "".
    const std::vector<std::string> once =
        *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    box.onClick();
    // The fallback -1 is neither 0 nor 1, so a key that was never written fails here.
    // "MusicMissingIsOn" shows true, so the first click must store 0 and the second 1.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.shown ? 0 : 1);
    EXPECT_EQ(SoundMessages::received, once);
    box.onClick();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.shown ? 1 : 0);
    // Two clicks give two messages, or 2 * 0 = 0 for a setting that sends none.
    EXPECT_EQ(SoundMessages::received.size(), 2 * once.size());
}

template <class T>
std::function<void(GameObject&)> adds() {
    return [](GameObject& object) { object.AddComponent<T>(); };
}

// Each component comes once with its key missing and once with the value opposite to its default:
// music is on by default and so gets 0, the other two are off and get 1.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsCheckbox,
    ::testing::Values(
        CheckboxCase{"MusicMissingIsOn", adds<MusicCheckbox>(), "music", -1, true,
                     "musicMuteChanged"},
        CheckboxCase{"MusicOff", adds<MusicCheckbox>(), "music", 0, false, "musicMuteChanged"},
        CheckboxCase{"MutedMissingIsOff", adds<MuteCheckbox>(), "muted", -1, false,
                     "audioMuteChanged"},
        CheckboxCase{"Muted", adds<MuteCheckbox>(), "muted", 1, true, "audioMuteChanged"},
        CheckboxCase{"BigTextMissingIsOff", adds<BigHudTxtCheckbox>(), "BigHudTxt", -1, false, ""},
        CheckboxCase{"BigText", adds<BigHudTxtCheckbox>(), "BigHudTxt", 1, true, ""}),
    caseName);

// The box starts unchecked, against the music default, so both checks can hold only if the
// component wrote to the box and to the key. No click is made, so the stored 1 comes from the
// first frame alone.
TEST_F(SettingsTest, TheMusicBoxStoresItsDefaultOnItsFirstShowing) {
    GameObject& object = GameObject::Create("box");
    object.AddComponent<UICheckbox>().setChecked(false);
    object.AddComponent<MusicCheckbox>();
    runFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 1);
    EXPECT_TRUE(object.GetComponent<UICheckbox>()->isChecked());
}

// A scene without a manager, and a setting component without its box, still go on.
TEST_F(SettingsTest, WithoutAManagerOrABoxTheSettingIsStoredOrLeftAlone) {
    // This object has a box but no "_Game" object to tell about the change; "bare" below has the
    // setting component but no box. One frame starts both.
    GameObject& object = GameObject::Create("box");
    UICheckbox& box = object.AddComponent<UICheckbox>();
    object.AddComponent<MuteCheckbox>();
    GameObject::Create("bare").AddComponent<MusicCheckbox>();
    runFrames(1);
    box.onClick();
    EXPECT_EQ(PlayerPrefs::GetInt("muted", -1), 1);
    EXPECT_THAT(loggedSince(0, LogLevel::warning),
                ::testing::Contains(::testing::HasSubstr("\"bare\" has no check box")));
}

// The box changes only what is stored; the level started after it reads the choice.
TEST_F(SettingsTest, LargeTextTakesEffectAtTheNextLevelStart) {
    TestLevel first = startBattle(WhichGame::Saltreign);
    // An ASSERT, since the later check that the height has not changed means something only if it
    // began at 1536.
    ASSERT_EQ(first.uiRoot->maximumHeight, 1536);
    GameObject& object = GameObject::Create("box");
    UICheckbox& box = object.AddComponent<UICheckbox>();
    object.AddComponent<BigHudTxtCheckbox>();
    runFrames(1);
    // The key is missing, so the box starts off and this one click stores 1. The frame after it
    // gives the running level a chance to react, which it must not do.
    box.onClick();
    runFrames(1);
    EXPECT_EQ(first.uiRoot->maximumHeight, 1536);
    TestLevel next = startBattle(WhichGame::Saltreign);
    EXPECT_EQ(next.uiRoot->maximumHeight, 480);
}

// The first-run difficulty dialog ---------------------------------------------------------------

struct DifficultyModeCase {
    const char* name;
    // Returns the common base type, so the test can set uiRoot and click without knowing which
    // button it has.
    std::function<DifficultyModeButton&(GameObject&)> add;
    const char* stored;
};

template <class T>
std::function<DifficultyModeButton&(GameObject&)> addsButton() {
    // The return type has to be spelled out: without it the lambda would deduce T by value instead
    // of a reference to the component on the object.
    return [](GameObject& object) -> DifficultyModeButton& { return object.AddComponent<T>(); };
}

class DifficultyMode : public GameTest, public ::testing::WithParamInterface<DifficultyModeCase> {};

TEST_P(DifficultyMode, StoresItsChoiceClosesTheDialogAndRestartsTime) {
    // A value neither of the storing buttons writes, so "NoChange" is seen to keep it and the
    // other two to replace it.
    storeString(Setting::difficulty, "Hard (Adaptive)");
    GameObject& dialog = GameObject::Create("askToSetDifficultyUi");
    DifficultyModeButton& button =
        GetParam().add(GameObject::Create("choice", &dialog.transform()));
    // The object the click switches off. The button is also its child, as it would be in a real
    // dialog.
    button.uiRoot = Ref<GameObject>(dialog);
    Time::setTimeScale(0.0f);
    runFrames(1);
    button.OnClick();
    EXPECT_EQ(storedString(Setting::difficulty), GetParam().stored);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DifficultyMode,
    ::testing::Values(
        DifficultyModeCase{"Adaptive", addsButton<ButtonSetAdaptive>(), "Normal (Adaptive)"},
        DifficultyModeCase{"Balanced", addsButton<ButtonSetBalanced>(), "Balanced"},
        DifficultyModeCase{"NoChange", addsButton<ButtonSetNoChange>(), "Hard (Adaptive)"}),
    caseName);

// uiRoot is left unset and no frame is run before the click, so storing the choice and restarting
// time must depend on neither.
TEST_F(SettingsTest, ADifficultyButtonWithoutItsDialogStillChooses) {
    Time::setTimeScale(0.0f);
    ButtonSetBalanced& button = GameObject::Create("choice").AddComponent<ButtonSetBalanced>();
    button.OnClick();
    EXPECT_EQ(storedString(Setting::difficulty), "Balanced");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Display ---------------------------------------------------------------------------------------

struct AspectCase {
    const char* name;
    int width, height;
    // The height expected after one frame; 700 is the value the test starts from, so it means
    // "left alone".
    int manualHeight;
};

class AspectRule : public GameTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectRule, ScreensNarrowerThanTwoToOneGetEightHundredForty) {
    Screen::setSize(GetParam().width, GetParam().height);
    GameObject& object = GameObject::Create("UI Root (2D)");
    UIRoot& root = object.AddComponent<UIRoot>();
    // Any start value other than 840 would do; it tells a rule that did nothing from one that
    // wrote its height.
    root.manualHeight = 700;
    object.AddComponent<AdjustUIPerAspectRatio>();
    runFrames(1);
    EXPECT_EQ(root.manualHeight, GetParam().manualHeight);
}

// The limit itself is left out of the rule: 2159 / 1080 is just under 2 and gets 840, while 2160 /
// 1080 is exactly 2 and keeps 700. A height of 0 keeps 700 too.
INSTANTIATE_TEST_SUITE_P(Settings, AspectRule,
                         ::testing::Values(AspectCase{"Wide1920x1080", 1920, 1080, 840},
                                           AspectCase{"Square", 1000, 1000, 840},
                                           AspectCase{"Portrait", 1080, 1920, 840},
                                           AspectCase{"JustBelowTwoToOne", 2159, 1080, 840},
                                           AspectCase{"TwoToOne", 2160, 1080, 700},
                                           AspectCase{"Wider2400x1080", 2400, 1080, 700},
                                           AspectCase{"NoHeightYet", 1280, 0, 700}),
                         caseName);

TEST_F(SettingsTest, TheAspectRuleWithoutARootWarnsAndGoesOn) {
    GameObject::Create("loose").AddComponent<AdjustUIPerAspectRatio>();
    runFrames(1);
    EXPECT_THAT(loggedSince(0, LogLevel::warning),
                ::testing::Contains(::testing::HasSubstr("\"loose\" has no UI root")));
}

class FullScreen : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The size the switch to full screen must pick up; it differs from every window size used
        // below.
        Screen::setDesktopSize(1920, 1080);
        GameObject::Create("UI Root (2D)").AddComponent<FullScreenOption>();
        runFrames(1);
    }

    // All keys go down before the same frame, so Alt is already held when Return arrives. They are
    // released in a frame of their own, so the next press of the same key counts as a new one.
    static void press(std::vector<KeyCode> keys) {
        for (KeyCode key : keys)
            Input::queueEvent(InputEvent::keyDown(key));
        runFrames(1);
        for (KeyCode key : keys)
            Input::queueEvent(InputEvent::keyUp(key));
        runFrames(1);
    }

    // One list for size and mode, so a single comparison checks all three and a failure prints
    // them together.
    static std::vector<int> screen() {
        return {Screen::width(), Screen::height(), Screen::fullScreen() ? 1 : 0};
    }
};

TEST_F(FullScreen, F11AndAltEnterSwitchBetweenTheDesktopAndA1280x720Window) {
    // Neither the desktop size nor the window size of the switch, which shows that leaving full
    // screen goes to 1280x720 and not back to the earlier size.
    Screen::setSize(800, 600);
    press({KeyCode::F11});
    EXPECT_EQ(screen(), (std::vector<int>{1920, 1080, 1}));
    press({KeyCode::F11});
    EXPECT_EQ(screen(), (std::vector<int>{1280, 720, 0}));
    press({KeyCode::RightAlt, KeyCode::Return});
    EXPECT_EQ(screen(), (std::vector<int>{1920, 1080, 1}));
    press({KeyCode::LeftAlt, KeyCode::Return});
    EXPECT_EQ(screen(), (std::vector<int>{1280, 720, 0}));
}

// F5 belongs to screenshots; Enter without Alt is just Enter.
TEST_F(FullScreen, OtherKeysLeaveTheWindowAlone) {
    press({KeyCode::F5});
    press({KeyCode::Return});
    press({KeyCode::LeftAlt});
    EXPECT_EQ(screen(), (std::vector<int>{1280, 720, 0}));
}

// With a window open, the switch is the window's to carry out.
TEST_F(FullScreen, AWindowGetsTheRequest) {
    std::vector<int> asked;
    // While a hook is set, the switch calls it with the wanted mode and leaves Screen's own values
    // as they were, which the last two checks tell apart.
    Screen::setModeHook([&asked](int width, int height, bool full) {
        asked = {width, height, full ? 1 : 0};
    });
    press({KeyCode::F11});
    EXPECT_EQ(asked, (std::vector<int>{1920, 1080, 1}));
    EXPECT_EQ(screen(), (std::vector<int>{1280, 720, 0})) << "until the window reports it";
}

}  // namespace
