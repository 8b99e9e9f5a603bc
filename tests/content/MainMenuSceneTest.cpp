// The main menu as scene data: the camera's places and the screens they show, the behaviour on
// every menu button, and the splash that leads to the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/BattleScenes.h"
#include "content/Content.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UICheckbox.h"
#include "engine/UIPopupList.h"
#include "input/ButtonGeneric.h"
#include "input/CamLerp.h"
#include "input/NodeData.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "ui/DifficultyModeButtons.h"
#include "ui/FPSPopup.h"
#include "ui/MenuButtons.h"
#include "ui/QualityPopup.h"
#include "ui/SettingsCheckboxes.h"
#include "ui/WorldPanel.h"

namespace {

// The tests load the real menu scene through loadMenu and then read its objects by name, so
// renaming an object in the scene data breaks them. The helpers return references and pointers
// into the loaded scene, which are good only until another scene replaces it.
class MainMenuSceneTest : public GameTest {
  protected:
    // The order matters: the statics are reset first, then the variant's content is registered,
    // because the scene is loaded by name and has to be known by then. The three frames let the
    // start-up code run before a test reads its results. A failed load is reported with EXPECT,
    // since ASSERT cannot be used in a function that returns a value.
    static GameScript& loadMenu(WhichGame variant) {
        Screen::setSize(1280, 720);
        resetGameStatics(variant);
        registerContent(variant);
        EXPECT_TRUE(SceneManager::loadSceneNow(kMainMenuScene));
        runFrames(3);
        return *GameScript::s_Game;
    }

    // Finds hidden objects too, which the tests need because all screens but the title start
    // inactive. A missing name throws, so the test ends with that name in its message instead of
    // following a null pointer.
    static GameObject& object(const std::string& name) {
        GameObject* found = GameObject::FindIncludingInactive(name);
        if (!found) throw std::runtime_error("no " + name);
        return *found;
    }

    // Lists direct children in sibling order, hidden ones included; grandchildren are not visited.
    static std::vector<Transform*> childrenOf(const std::string& name) {
        std::vector<Transform*> children;
        const Transform& parent = object(name).transform();
        for (int i = 0; i < parent.childCount(); ++i)
            children.push_back(&parent.GetChild(i));
        return children;
    }

    // The screen a place shows, by name; empty when it has none.
    static std::string shownAt(const std::string& place) {
        // A place without NodeData and a place whose show is unset both give an empty string, so a
        // missing link appears as a name mismatch in the test.
        const NodeData* node = object(place).GetComponent<NodeData>();
        return node && node->show ? node->show->name() : std::string();
    }
};

struct PlacesCase {
    const char* name;
    WhichGame variant;
    std::vector<std::pair<std::string, std::string>> placeAndScreen;
};

class MenuPlacesTest : public MainMenuSceneTest,
                       public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(MenuPlacesTest, TheCameraStartsAtTheTitleAndEachPlaceShowsItsOwnScreen) {
    const GameScript& game = loadMenu(GetParam().variant);
    const GameObject& camera = object("Main Camera");
    const CamLerp* glide = camera.GetComponent<CamLerp>();
    ASSERT_NE(glide, nullptr);
    // newNode is where the camera is heading. Together with the exact position check after it,
    // this says the camera already stands at the title and has nowhere to glide after the frames
    // loadMenu ran.
    EXPECT_EQ(glide->newNode.get(), &game.mainMenuNode->transform());
    EXPECT_EQ(camera.transform().position(), game.mainMenuNode->transform().position());
    EXPECT_EQ(game.mainMenuNode->name(), "placeTitle");
    EXPECT_EQ(game.worldSelectNode->name(), "placeWorldSelect");
    // For Saltreign this walks seven pairs: "mainMenuNode" must be active and the other six
    // screens inactive. Both lookups go through object(), so a place or screen missing from the
    // scene throws.
    for (const auto& [place, screen] : GetParam().placeAndScreen) {
        EXPECT_EQ(shownAt(place), screen) << place;
        // Only the title screen starts shown.
        EXPECT_EQ(object(screen).activeSelf(), place == "placeTitle") << screen;
    }
}

const std::vector<std::pair<std::string, std::string>> kSeaPlaces{
    {"placeTitle", "mainMenuNode"},          {"placeSettings", "settingsScreen"},
    {"placeWorldSelect", "worldSelectNode"}, {"placeWorld1", "worldScreen1"},
    {"placeWorld2", "worldScreen2"},         {"placeWorld3", "worldScreen3"},
    {"placeWorld4", "worldScreen4"}};

// Works on a copy, so the shared list keeps its seven places for Saltreign while Dunmarch gets an
// eighth.
std::vector<std::pair<std::string, std::string>> withSkirmish() {
    auto places = kSeaPlaces;
    places.emplace_back("placeSkirmish", "skirmishModeFrontEndUi");
    return places;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MenuPlacesTest,
    ::testing::Values(PlacesCase{"saltreign", WhichGame::Saltreign, kSeaPlaces},
                      PlacesCase{"dunmarch", WhichGame::Dunmarch, withSkirmish()},
                      PlacesCase{"zephra",
                                 WhichGame::Zephra,
                                 {{"placeTitle", "mainMenuNode"},
                                  {"placeSettings", "settingsScreen"},
                                  {"placeWorldSelect", "worldSelectNode"}}}),
    caseName);

// What each button flying the camera stores, and where it flies.
struct Flight {
    const char* button;
    const char* key;
    // Empty for the play and settings buttons; the world and skirmish buttons store their level
    // prefix here.
    const char* value;
    const char* place;
};

struct ButtonsCase {
    const char* name;
    WhichGame variant;
    // These rows must agree with the places table above: a place named here is one the camera can
    // fly to, and that table says which screen it shows.
    std::vector<Flight> flights;
    std::vector<const char*> worldPrefixes;  // of panelWorld1 to panelWorld4
};

class MenuButtonsWiringTest : public MainMenuSceneTest,
                              public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(MenuButtonsWiringTest, EveryMenuButtonCarriesItsBehaviour) {
    loadMenu(GetParam().variant);
    for (const Flight& flight : GetParam().flights) {
        // A failed ASSERT leaves the whole test, not just this turn of the loop, so the buttons
        // after a broken one are not checked until it is mended.
        const ButtonCommon* fly = object(flight.button).GetComponent<ButtonCommon>();
        ASSERT_NE(fly, nullptr) << flight.button;
        EXPECT_EQ(fly->setKey, flight.key) << flight.button;
        EXPECT_EQ(fly->setValue, flight.value) << flight.button;
        // The reference is tested first because the next line follows it to read the place's name.
        ASSERT_TRUE(fly->camToNode) << flight.button;
        EXPECT_EQ(fly->camToNode->name(), flight.place) << flight.button;
    }
    // Index 0 stands for panelWorld1, so the list must be in world order. Zephra's list is empty
    // and no panel is looked up for it.
    for (std::size_t i = 0; i < GetParam().worldPrefixes.size(); ++i) {
        GameObject& panel = object("panelWorld" + std::to_string(i + 1));
        ASSERT_NE(panel.GetComponent<WorldPanel>(), nullptr);
        EXPECT_EQ(panel.GetComponent<WorldPanel>()->levelPrefix, GetParam().worldPrefixes[i]);
        // All direct children of a panel have to be level buttons. A label or decoration placed
        // straight under the panel fails here, so such parts belong deeper in the tree.
        for (Transform* level : childrenOf(panel.name()))
            EXPECT_NE(level->GetComponent<ButtonLoadLevel>(), nullptr) << level->name();
    }
    // These five are looked up for all three variants, Zephra included although its places table
    // has no world screens. Since object() throws on a missing name, a variant cannot simply leave
    // one of them out.
    for (const char* back : {"settingsBackButton", "worldSelectBackButton", "worldBackButton1",
                             "worldBackButton4", "skirmishBackButton"}) {
        const ButtonGeneric* button = object(back).GetComponent<ButtonGeneric>();
        ASSERT_NE(button, nullptr) << back;
        // The handler is given as a string, so the compiler does not notice when the method is
        // renamed; this check holds the scene's side of that name.
        EXPECT_EQ(button->functionName, "handleBackButton") << back;
    }
    EXPECT_NE(object("exitButton").GetComponent<ButtonExit>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MenuButtonsWiringTest,
    ::testing::Values(ButtonsCase{"saltreign",
                                  WhichGame::Saltreign,
                                  {{"playButton", "playPressed", "", "placeWorldSelect"},
                                   {"settingsButton", "settingsPressed", "", "placeSettings"},
                                   {"world1Button", "levelPrefix", "first", "placeWorld1"},
                                   {"world2Button", "levelPrefix", "styx", "placeWorld2"},
                                   {"world3Button", "levelPrefix", "sea", "placeWorld3"},
                                   {"world4Button", "levelPrefix", "rand", "placeWorld4"}},
                                  {"first", "styx", "sea", "rand"}},
                      ButtonsCase{"dunmarch",
                                  WhichGame::Dunmarch,
                                  {{"playButton", "playPressed", "", "placeWorldSelect"},
                                   {"settingsButton", "settingsPressed", "", "placeSettings"},
                                   {"world1Button", "levelPrefix", "dmkA", "placeWorld1"},
                                   {"world2Button", "levelPrefix", "dmkB", "placeWorld2"},
                                   {"world3Button", "levelPrefix", "dmkrandA", "placeWorld3"},
                                   {"world4Button", "levelPrefix", "dmkrandB", "placeWorld4"},
                                   {"skirmishButton", "levelPrefix", "dmkrand", "placeSkirmish"}},
                                  {"dmkA", "dmkB", "dmkrandA", "dmkrandB"}},
                      ButtonsCase{"zephra",
                                  WhichGame::Zephra,
                                  {{"settingsButton", "settingsPressed", "", "placeSettings"}},
                                  {}}),
    caseName);

TEST_F(MainMenuSceneTest, ThePlayButtonsThatSkipWorldSelectionStartTheirLevel) {
    loadMenu(WhichGame::Zephra);
    const auto* waves = object("playButton").GetComponent<ButtonLoadLevelSpecific>();
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->levelPrefix, "zephra");
    EXPECT_EQ(waves->levelNum, 1);
    // In the other two variants this button carries ButtonCommon and flies to world selection.
    // Here it must go straight to the level, so the flying behaviour has to be absent.
    EXPECT_EQ(object("playButton").GetComponent<ButtonCommon>(), nullptr);

    // A second variant is loaded in the same test, so the first one's state is cleared before it.
    // The pointer taken from the Zephra menu must not be used past this point.
    Application::reset();
    loadMenu(WhichGame::Saltreign);
    const auto* skirmish = object("skirmishButton").GetComponent<ButtonLoadLevelSpecific>();
    ASSERT_NE(skirmish, nullptr);
    EXPECT_EQ(skirmish->levelPrefix, "rand");
    EXPECT_EQ(skirmish->levelNum, 0);
}

TEST_F(MainMenuSceneTest, TheSkirmishScreenStartsEachSizeAndStoresThePreCapturedChoice) {
    loadMenu(WhichGame::Dunmarch);
    std::vector<std::string> modes;
    // Children without ButtonStartSkirmish are passed over, so other controls may share the
    // screen.
    for (Transform* child : childrenOf("skirmishModeFrontEndUi"))
        if (const auto* start = child->GetComponent<ButtonStartSkirmish>())
            modes.push_back(start->mode);
    // The order of the buttons is free, but the set is exact: a seventh size, a missing one or the
    // same mode twice fails.
    EXPECT_THAT(modes, ::testing::UnorderedElementsAre("random", "small", "wide", "narrow",
                                                       "medium", "large"));
    EXPECT_NE(object("preCapturedCheckbox").GetComponent<CheckboxSkirmishUnitsCaptured>(), nullptr);
}

class SettingsScreen : public MainMenuSceneTest, public ::testing::WithParamInterface<WhichGame> {};

// Every option sits on the settings screen with the control its component reads.
TEST_P(SettingsScreen, HoldsEveryOptionOnItsControl) {
    loadMenu(GetParam());
    EXPECT_NE(object("musicCheckbox").GetComponent<MusicCheckbox>(), nullptr);
    EXPECT_NE(object("muteCheckbox").GetComponent<MuteCheckbox>(), nullptr);
    EXPECT_NE(object("bigHudTxtCheckbox").GetComponent<BigHudTxtCheckbox>(), nullptr);
    // The setting's own component and the checkbox it works with have to sit on the same object,
    // which is why the same three names are looked up again.
    for (const char* box : {"musicCheckbox", "muteCheckbox", "bigHudTxtCheckbox"})
        EXPECT_NE(object(box).GetComponent<UICheckbox>(), nullptr) << box;
    const auto* quality = object("qualityPopup").GetComponent<UIPopupList>();
    ASSERT_NE(quality, nullptr);
    // The whole list is compared, so the entries must match in number and order as well as in
    // text. Taking it from QualityPopup::items() keeps the scene from holding its own differing
    // copy.
    EXPECT_EQ(quality->items, QualityPopup::items());
    EXPECT_NE(object("qualityPopup").GetComponent<QualityPopup>(), nullptr);
    const auto* fps = object("fpsPopup").GetComponent<UIPopupList>();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->items, FPSPopup::items());
    EXPECT_NE(object("fpsPopup").GetComponent<FPSPopup>(), nullptr);
    EXPECT_EQ(shownAt("placeSettings"), "settingsScreen");
}

// The first-run dialog offers both modes and a way past; each choice closes the dialog.
TEST_P(SettingsScreen, TheFirstRunDialogsChoicesCloseIt) {
    GameScript& game = loadMenu(GetParam());
    GameObject* dialog = game.askToSetDifficultyUi.get();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> choices;
    for (Transform* child : childrenOf("askToSetDifficultyUi")) {
        const auto* choice = child->GetComponent<DifficultyModeButton>();
        // The dialog may hold other children, such as texts; these are skipped and do not count as
        // choices.
        if (!choice) continue;
        choices.push_back(child->name());
        // The buttons are not pressed here. What is checked is that each one refers to this dialog
        // and not to nothing or to another object.
        EXPECT_EQ(choice->uiRoot.get(), dialog) << child->name();
    }
    EXPECT_THAT(choices, ::testing::UnorderedElementsAre("buttonSetAdaptive", "buttonSetBalanced",
                                                         "buttonSetNoChange"));
}

INSTANTIATE_TEST_SUITE_P(Menu, SettingsScreen,
                         ::testing::Values(WhichGame::Saltreign, WhichGame::Zephra,
                                           WhichGame::Dunmarch));

// The splash counts real time, so a stopped game clock does not hold it, and asks for the menu
// once.
TEST_F(MainMenuSceneTest, TheSplashLoadsTheMenuAfterTwoAndAHalfRealSeconds) {
    // loadMenu is not used because it would go straight to the menu; the content is registered by
    // hand and the splash is loaded instead.
    registerContent(WhichGame::Dunmarch);
    ASSERT_TRUE(SceneManager::loadSceneNow(kSplashScene));
    // The clock is stopped after the splash is loaded, so a splash that counted scaled time would
    // never reach its end and the menu check would fail.
    Time::setTimeScale(0.0f);
    const float started = Time::realtimeSinceStartup();
    // The loop stops 0.1 s short of the splash's 2.5 s. At 60 frames a second its last frame ends
    // at about 2.42 s at the latest, so the splash must still be the active scene in all of these
    // checks.
    while (Time::realtimeSinceStartup() - started < 2.4f) {
        runFrames(1);
        ASSERT_EQ(SceneManager::activeSceneName(), kSplashScene);
    }
    // Ten frames add about 0.17 s, which carries the total from 2.4 s to beyond 2.5 s with a few
    // frames to spare for the scene change.
    runFrames(10);
    EXPECT_EQ(SceneManager::activeSceneName(), kMainMenuScene);
    EXPECT_EQ(GameObject::Find("_Splash"), nullptr);
}

// The start-up hides the lock of a world already open and the skirmish button not yet earned;
// flying to world selection shows the screen without bringing them back.
TEST_F(MainMenuSceneTest, WorldSelectionKeepsWhatTheStartUpHidHidden) {
    // The preferences are stored before loadMenu because the start-up decides from them what to
    // hide. The keys end in the world's prefix: "dmkB" is world 2, so its lock goes, while no key
    // is stored for "dmkrandA" and world 3 keeps its lock.
    PlayerPrefs::SetInt("levelsUnlockedfirst", 1);  // not a first run
    PlayerPrefs::SetInt("levelsUnlockeddmkB", 1);
    PlayerPrefs::SetInt("levelsPlayeddmkA", 1);
    GameScript& game = loadMenu(WhichGame::Dunmarch);
    // activeSelf reads the lock's own flag. At this moment the world selection screen is still
    // hidden, and activeInHierarchy would also be false for an object that is merely under a
    // hidden parent.
    ASSERT_FALSE(game.lockWorld2->activeSelf());
    // The state is recorded and not assumed: the test cares that the flight leaves it unchanged.
    const bool skirmishShown = game.skirmishButton->activeSelf();
    object("Main Camera").SendMessage("setNewNode", &game.worldSelectNode->transform());
    // Seventy frames are a little over a second, time for the camera to arrive and the screen to
    // be shown.
    runFrames(70);
    EXPECT_TRUE(object("worldSelectNode").activeInHierarchy()) << "the screen";
    // Now that the screen is shown, activeInHierarchy tells what the player would really see, so a
    // lock switched back on along with the screen would be caught.
    EXPECT_FALSE(game.lockWorld2->activeInHierarchy()) << "world 2 is open";
    EXPECT_TRUE(game.lockWorld3->activeInHierarchy()) << "world 3 is not";
    EXPECT_EQ(game.skirmishButton->activeSelf(), skirmishShown);
}

}  // namespace
