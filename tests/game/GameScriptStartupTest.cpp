/*
 * Checks what GameScript sets up in the frame in which it starts, across the three game variants,
 * in battle scenes and in the main menu. A typical test stores PlayerPrefs values, calls start or
 * startMainMenu, and then compares the manager, the scene objects, the preferences and the log
 * with what it expects. Preferences must be stored before that call, because the start-up frame
 * has already run when it returns. Scene fields are changed in the configure callback, often to
 * the opposite of the expected value, so that an untouched field fails the test. Preferences,
 * advertising, quality, lighting and some GameScript members are global, so the fixture resets
 * state around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Input.h"
#include "engine/Lighting.h"
#include "engine/QualitySettings.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "services/Advertisement.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class StartupTest : public GameTest {
  protected:
    // The base fixture is set up first. The log position is taken last, so anything logged during
    // the setup steps stays out of what warnings() returns.
    void SetUp() override {
        GameTest::SetUp();
        Advertisement::reset();
        QualitySettings::reset();
        mLogStart = Debug::lastSequence();
    }

    // The base fixture is torn down before the static services are reset. The ambient light is put
    // back by hand because the manager's start copies its own ambientLight into the global
    // RenderSettings, where the next test would otherwise find it.
    void TearDown() override {
        GameTest::TearDown();
        Advertisement::reset();
        QualitySettings::reset();
        RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
    }

    // Loads the scene and runs the frame in which the manager starts.
    GameScript& start(WhichGame variant, int levelType, const std::string& scene = "level1",
                      const std::function<void(TestLevel&)>& configure = {}) {
        // The result is kept in the fixture's level because the returned reference points at the
        // game in it. A second call in the same test replaces level, so references from the first
        // call should not be used afterwards.
        level = loadLevel(variant, levelType, scene, configure);
        runFrames(1);
        return *level.game;
    }

    // The main menu is level type 0 in the scene "MainMenu", while the battle tests pass type 1.
    // This start also runs the first-run, upgrade and world-unlocking steps checked in the later
    // tests.
    GameScript& startMainMenu(WhichGame variant = WhichGame::Saltreign,
                              const std::function<void(TestLevel&)>& configure = {}) {
        return start(variant, 0, "MainMenu", configure);
    }

    // The warnings logged since the test began.
    std::vector<std::string> warnings() const { return loggedSince(mLogStart, LogLevel::warning); }

    TestLevel level;

  private:
    // Sequence number of the last log entry at the end of SetUp. The log outlives a single test,
    // so warnings() needs this starting point to leave out earlier entries.
    std::uint64_t mLogStart = 0;
};

// Identity, limits and resources ------------------------------------------------------------------

struct LimitsCase {
    // Goes through caseName into the generated test name. GoogleTest needs such names to be unique
    // within the suite and free of spaces and punctuation.
    const char* name;
    WhichGame variant;
    float maxShipsPerTeam;
    float zMin;
};

// WithParamInterface is used instead of TestWithParam because StartupTest already brings in the
// GoogleTest base class, and TestWithParam would add it a second time. The other parameterized
// fixtures below follow the same pattern.
class VariantLimits : public StartupTest, public ::testing::WithParamInterface<LimitsCase> {};

TEST_P(VariantLimits, ComeFromTheVariantAndTheLevelConf) {
    const LimitsCase& c = GetParam();
    GameScript& game = start(c.variant, 1, "level1", [](TestLevel& built) {
        // zMax and xRange are inputs that must reach the manager through the level's conf.
        built.conf->zMax = 90.0f;
        built.conf->xRange = 33.0f;
        // These three values are leftovers that the start must overwrite: zoom has to end at 0,
        // nextUniqueId at 1 and teamWon at 0.
        built.game->zoom = 2.0f;
        built.game->nextUniqueId = 40;
        built.game->teamWon = 2;
    });

    EXPECT_EQ(GameScript::s_Game.get(), &game);
    EXPECT_EQ(game.conf.get(), level.conf);
    EXPECT_EQ(game.maxShipsPerTeam, c.maxShipsPerTeam);
    EXPECT_EQ(game.zMin, c.zMin);
    EXPECT_EQ(game.zMax, 90.0f);
    // The conf holds one half-width, and the manager spreads it around zero: an xRange of 33 gives
    // limits of -33 and 33. The lower z limit differs by variant and is not set in the conf here.
    EXPECT_EQ(game.xMin, -33.0f);
    EXPECT_EQ(game.xMax, 33.0f);
    EXPECT_EQ(game.zoom, 0.0f);
    EXPECT_EQ(game.nextUniqueId, 1);
    EXPECT_EQ(game.teamWon, 0);
    // The tolerance allows for a small change of the timer within the frame that has already run,
    // so an exact comparison would be too strict.
    EXPECT_NEAR(game.timeSinceSpawn2, 1000.0f, 0.1f);
    EXPECT_FALSE(GameScript::useMouseInput);
    EXPECT_FALSE(Input::simulateMouseWithTouches());
}

INSTANTIATE_TEST_SUITE_P(
    Startup, VariantLimits,
    ::testing::Values(LimitsCase{"Saltreign", WhichGame::Saltreign, 18.0f, 1.5f},
                      LimitsCase{"Zephra", WhichGame::Zephra, 30.0f, -20.0f},
                      LimitsCase{"Dunmarch", WhichGame::Dunmarch, 20.0f, 0.0f}),
    caseName);

TEST_F(StartupTest, DunmarchLaunchesInfantryAndAlwaysUnlocksTheFirstUnit) {
    GameScript& game = start(WhichGame::Dunmarch, 1, "level1", [](TestLevel& built) {
        // A tank of level 2 is chosen beforehand so that the test passes only if the start
        // replaces both fields. The unlock flag checked at the end is not stored by this test, so
        // it has to be written during the start.
        built.game->activeUnitType = "tank";
        built.game->activeUnitLevel = 2;
    });

    EXPECT_EQ(game.activeUnitType, "infantry");
    EXPECT_EQ(game.activeUnitLevel, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("unitUnlocked0"), 1);
}

TEST_F(StartupTest, AHandBuiltLevelsConfReplacesTheSceneConfUnlessItIsInactive) {
    LevelConf* active = nullptr;
    GameScript& game = start(WhichGame::Saltreign, 1, "level1", [&](TestLevel&) {
        Transform& levels = GameObject::Create("Levels").transform();
        // The inactive conf comes first among the children of "Levels". Code that took the first
        // conf it met without looking at the active flag would end with a zMax of 50 instead of
        // 120.
        GameObject& off = GameObject::Create("level0", &levels);
        off.AddComponent<LevelConf>().zMax = 50.0f;
        off.SetActive(false);
        active = &GameObject::Create("level1", &levels).AddComponent<LevelConf>();
        active->zMax = 120.0f;
    });

    // Comparing the pointer as well as zMax proves that the manager refers to the hand-built conf
    // itself and has not merely copied its limit.
    EXPECT_EQ(game.conf.get(), active);
    EXPECT_EQ(game.zMax, 120.0f);
}

TEST_F(StartupTest, ResetsTheSceneWideSettings) {
    // The stored debug mode and the slowed time scale both differ from a plain start, so the
    // checks below see the manager act on them: debug is switched on and time goes back to full
    // speed.
    PlayerPrefs::SetInt("debugMode", 1);
    Time::setTimeScale(0.25f);
    GameScript& game = start(WhichGame::Saltreign, 1, "level1", [](TestLevel& built) {
        built.game->ambientLight = Color(0.1f, 0.2f, 0.3f, 1.0f);
        // The camera is given the name "Main Camera" before the start, and mainCam must then refer
        // to this same object. The sort mode and position checked below are set on it by the start
        // as well.
        built.camera->setName("Main Camera");
    });

    EXPECT_TRUE(GameScript::DEBUG_BUILD);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(game.mainCam.get(), level.camera);
    EXPECT_EQ(level.camera->GetComponent<Camera>()->transparencySortMode,
              TransparencySortMode::Orthographic);
    EXPECT_EQ(level.camera->transform().position(), Vector3(0.0f, 20.0f, -10.0f));
}

TEST_F(StartupTest, DebugModeIsOnOnlyForTheStoredOne) {
    // Only a stored 1 turns debug mode on. The 2 shows that being non-zero is not enough, and
    // presetting the flag to true shows that the start also clears it.
    PlayerPrefs::SetInt("debugMode", 2);
    GameScript::DEBUG_BUILD = true;
    start(WhichGame::Saltreign, 1);
    EXPECT_FALSE(GameScript::DEBUG_BUILD);
}

// Panels and optional references ------------------------------------------------------------------

TEST_F(StartupTest, HidesThePanelsAndTheTutorialPieces) {
    GameScript& game = start(WhichGame::Saltreign, 1, "level1", [](TestLevel& built) {
        GameScript& g = *built.game;
        // The arrow is a child of the next button, and its own active flag is checked below.
        // Switching off just the parent would leave that flag set, so the start has to reach the
        // children too.
        GameObject::Create("arrow", &g.tutorialNextButton->transform());
        // These three references are given objects here because the loop below dereferences each
        // one to read its active flag.
        g.tutorialBackdrop2 = Ref<GameObject>(GameObject::Create("tutorialBackdrop2"));
        g.confirmButton1 = Ref<GameObject>(GameObject::Create("confirmButton1"));
        g.newUi = Ref<GameObject>(GameObject::Create("newUi"));
    });

    // Iterating over pointers avoids copying the references, and the streamed name tells which
    // object was left visible when a check fails.
    for (const Ref<GameObject>* hidden :
         {&game.panelPause, &game.panelEndLevel, &game.panelHint, &game.panelPreview,
          &game.panelFeedback, &game.panelDifficulty, &game.confirmButton1, &game.confirmButton2,
          &game.newUi, &game.tutorialNextButton, &game.tutorialBackdrop, &game.tutorialBackdrop2})
        EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name();
    EXPECT_FALSE(game.tutorialNextButton->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_FALSE(game.notificationLabel->gameObject().activeSelf());
}

TEST_F(StartupTest, ZephraKeepsItsDifficultyPanel) {
    // Here the difficulty panel must stay visible, whereas the Saltreign test above expects the
    // same panel to be hidden.
    GameScript& game = start(WhichGame::Zephra, 1);
    EXPECT_TRUE(game.panelDifficulty->activeSelf());
}

// Messages and broadcasts -------------------------------------------------------------------------

// A theme is only stored by a scene that has the theme groups to show it.
void addThemeGroups(GameScript& game) {
    // The order matters for readers of setLevelTheme: counted from zero, grass is 0, desert 1,
    // snow 2 and rock 3.
    for (const char* name : {"themeGrass", "themeDesert", "themeSnow", "themeRock"})
        game.themeParents.push_back(Ref<GameObject>(GameObject::Create(name)));
}

TEST_F(StartupTest, OtherComponentsReachTheManagerOperationsByName) {
    start(WhichGame::Saltreign, 1);
    GameObject& manager = *GameObject::Find("_Game");
    // The groups must exist before setLevelTheme is sent further down, or the theme would not be
    // stored and the last check would fail.
    addThemeGroups(*level.game);

    // These names are the contract between the manager and components that know it only by
    // message. Renaming a method without keeping its registered name makes SendMessage return
    // false here, and the streamed name shows which one is lost.
    for (const char* name : {"updateEnergyGenRates", "handleBackButton", "nextTutorialStep",
                             "audioMuteChanged", "musicMuteChanged", "showMoreGames",
                             "updateResourceUpgradeButton", "checkShowHint", "zoomIn", "zoomOut"})
        EXPECT_TRUE(SendMessage(manager, name)) << name;
    EXPECT_TRUE(SendMessage(manager, "notifyTeamWon", Value(2)));
    EXPECT_TRUE(SendMessage(manager, "setNewDifficulty", Value(4)));
    // Theme number 2 arrives as an int inside a Value and must end as LevelTheme::snow, which
    // proves that the argument gets through and not just that a handler was found.
    EXPECT_TRUE(SendMessage(manager, "setLevelTheme", Value(2)));
    EXPECT_EQ(level.game->levelTheme, LevelTheme::snow);
}

// Records each "heard" message it gets, and can create another listener while it is handling one.
// That lets the broadcast test count deliveries and change the set of root objects in the middle
// of a broadcast.
class Listener : public Component {
  public:
    static const MessageTable& messageTable() {
        // The table is chained to the one of Component, so messages handled by the base stay
        // reachable. Being a function-local static, it is built on the first call and shared by
        // the listeners.
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&Listener::heard>("heard");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void heard(int value) {
        received.push_back(value);
        // The new object is a root, and its own spawnRoot keeps the default false, so even a
        // listener that was wrongly reached would not go on creating more.
        if (spawnRoot) GameObject::Create("spawned").AddComponent<Listener>();
    }

    std::vector<int> received;
    bool spawnRoot = false;
};

// Builds one tree with a child, a second root and an inactive root. Comparing with a vector of
// exactly one 7 catches double delivery, such as reaching the child once through its parent and
// once on its own.
TEST_F(StartupTest, BroadcastToAllReachesEveryActiveTreeOnce) {
    GameObject& first = GameObject::Create("first");
    Listener& root = first.AddComponent<Listener>();
    root.spawnRoot = true;
    Listener& child = GameObject::Create("child", &first.transform()).AddComponent<Listener>();
    Listener& other = GameObject::Create("other").AddComponent<Listener>();
    GameObject& off = GameObject::Create("off");
    Listener& asleep = off.AddComponent<Listener>();
    off.SetActive(false);

    GameScript::BroadcastToAll("heard", Value(7));

    EXPECT_EQ(root.received, std::vector<int>{7});
    EXPECT_EQ(child.received, std::vector<int>{7});
    EXPECT_EQ(other.received, std::vector<int>{7});
    EXPECT_THAT(asleep.received, IsEmpty());
    // The object created during the broadcast must hear nothing, so the broadcast has to work from
    // the roots that existed when it began. Walking the live list while it grows would deliver the
    // 7 here too.
    EXPECT_THAT(GameObject::Find("spawned")->GetComponent<Listener>()->received, IsEmpty());
    // Has no check of its own: the call just has to return normally when no component handles the
    // message.
    GameScript::BroadcastToAll("nobodyListens");
}

// Store data and advertising ----------------------------------------------------------------------

TEST_F(StartupTest, ZephraHasNoStoreOrTitleData) {
    GameScript& game = start(WhichGame::Zephra, 1);
    // The joined string is empty only if each of the six parts is empty, so one check covers them
    // all, and a failure prints the text that was found.
    EXPECT_THAT(game.analyticsKey + game.reviewUrl + game.adsGameId + game.privacyUrl +
                    game.currentGameTitleBase + game.currentGameUrl,
                IsEmpty());
}

TEST_F(StartupTest, SoldVariantsGetTheirTitlesAndStoreData) {
    GameScript& game = start(WhichGame::Dunmarch, 1);
    EXPECT_EQ(game.currentGameTitleBase, "Dunmarch");
    EXPECT_EQ(game.currentGameSimpleTitleBase, "Dunmarch");
    EXPECT_THAT(game.currentGameShortDescription, HasSubstr("93 Campaign missions"));
    // The key is checked by its length and the other store fields by their form, so this test need
    // not repeat their exact values.
    EXPECT_EQ(game.analyticsKey.size(), 20u);
    EXPECT_THAT(game.adsGameId, Not(IsEmpty()));
    EXPECT_THAT(game.reviewUrl, HasSubstr("https://"));
    EXPECT_THAT(game.privacyUrl, HasSubstr("https://"));
}

TEST_F(StartupTest, OnlyThePlovanBuildGetsAnAdvertisingGameId) {
    // The store must be chosen before the start, which picks the store data. In this build the
    // analytics key is still filled in while the advertising id stays empty.
    GameScript::buildForStore = BuildForStore::google;
    GameScript& game = start(WhichGame::Saltreign, 1);
    EXPECT_THAT(game.analyticsKey, Not(IsEmpty()));
    EXPECT_THAT(game.adsGameId, IsEmpty());
}

TEST_F(StartupTest, StartsAdvertisingOnceWithTheFirstGameIdAndPreloads) {
    // Stands for an earlier start that already set up advertising. The service state is static, so
    // the manager finds it initialized and has to leave the id and the test mode alone.
    Advertisement::initialize("12345", true);
    GameScript& game = start(WhichGame::Saltreign, 1);

    EXPECT_EQ(Advertisement::gameId(), "12345");
    EXPECT_TRUE(Advertisement::testMode());
    // No ad was requested by the test itself, so a ready interstitial means the manager preloads
    // one even when it did not initialize the service.
    EXPECT_TRUE(Advertisement::interstitialReady());
    // Shows that the manager has a different id of its own. Without this, finding "12345" above
    // would not prove that the first id was kept.
    EXPECT_NE(game.adsGameId, "12345");
}

TEST_F(StartupTest, AdvertisingStartsInTestModeWhenAsked) {
    GameScript& game = start(WhichGame::Saltreign, 1, "level1",
                             [](TestLevel& built) { built.game->adTestMode = true; });
    EXPECT_EQ(Advertisement::gameId(), game.adsGameId);
    EXPECT_TRUE(Advertisement::testMode());
}

TEST_F(StartupTest, AdvertisingStaysOffWhenDisabled) {
    start(WhichGame::Saltreign, 1, "level1",
          [](TestLevel& built) { built.game->adsEnabled = false; });
    // This relies on the reset in SetUp: an initialization left over from another test would make
    // the service look started although adsEnabled is false.
    EXPECT_FALSE(Advertisement::isInitialized());
    EXPECT_FALSE(Advertisement::interstitialReady());
}

// Dunmarch level building -------------------------------------------------------------------------

TEST_F(StartupTest, DunmarchReadsTheStoredLevelFromTheLevelFile) {
    // The level name is the prefix followed by the number, so "dmkA" and 5 give dmkA5. The attempt
    // to read it is seen through the warning that names the level.
    PlayerPrefs::SetString("levelPrefix", "dmkA");
    PlayerPrefs::SetInt("levelNum", 5);
    GameScript& game = start(WhichGame::Dunmarch, 1);

    EXPECT_EQ(game.levelPrefix, "dmkA");
    EXPECT_EQ(game.levelNum, 5);
    EXPECT_THAT(warnings(), Contains(HasSubstr("read level dmkA5")));
}

TEST_F(StartupTest, DunmarchReadsNoLevelFileWhenTheSceneHoldsItsLevel) {
    PlayerPrefs::SetString("levelPrefix", "dmkA");
    PlayerPrefs::SetInt("levelNum", 5);
    start(WhichGame::Dunmarch, 1, "level1", [](TestLevel&) {
        // A child under "Levels" counts as a level that is already in the scene. The stored dmkA5
        // must then not be read, which shows as the absence of the read warning.
        GameObject::Create("block", &GameObject::Create("Levels").transform());
    });
    EXPECT_THAT(warnings(), Not(Contains(HasSubstr("read level"))));
}

TEST_F(StartupTest, DunmarchReadsTheLevelThroughTheRegisteredLoader) {
    PlayerPrefs::SetString("levelPrefix", "dmkB");
    PlayerPrefs::SetInt("levelNum", 12);
    // With a LevelLoader component in the scene, no warning that mentions the level loader may
    // appear. The test looks at the log alone and does not inspect the level that was loaded.
    start(WhichGame::Dunmarch, 1, "level1",
          [](TestLevel&) { GameObject::Create("_Loader").AddComponent<LevelLoader>(); });
    EXPECT_THAT(warnings(), Not(Contains(HasSubstr("level loader"))));
}

TEST_F(StartupTest, DesignerSwitchesAreClearedAndSkipTheStoredLevel) {
    PlayerPrefs::SetString("levelPrefix", "dmkA");
    PlayerPrefs::SetInt("levelNum", 5);
    GameScript& game = start(WhichGame::Dunmarch, 1, "level1", [](TestLevel& built) {
        // The designer's name differs from the stored one, so the log tells which was used: dmkB7
        // must be tried and dmkA5 must not. The switch itself has to be off again after the start.
        built.game->loadLevel = true;
        built.game->loadLevelName = "dmkB7";
    });

    EXPECT_FALSE(game.loadLevel);
    EXPECT_THAT(warnings(), Contains(HasSubstr("read level dmkB7")));
    EXPECT_THAT(warnings(), Not(Contains(HasSubstr("read level dmkA5"))));
}

struct ThemeCase {
    // Also used as the test name, so a prefix added here must be unique in the list and made of
    // letters and digits.
    const char* prefix;
    LevelTheme theme;
};

class DunmarchTheme : public StartupTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(DunmarchTheme, FollowsTheCampaign) {
    PlayerPrefs::SetString("levelPrefix", GetParam().prefix);
    GameScript& game = start(WhichGame::Dunmarch, 1, "level1", [](TestLevel& built) {
        // Desert is the starting theme so that the "first" case can show that a prefix outside the
        // Dunmarch campaigns changes nothing. The theme groups are added because a theme is stored
        // only when they exist.
        built.game->levelTheme = LevelTheme::desert;
        addThemeGroups(*built.game);
        // Puts a level in the scene so that no level file is read and the theme depends on the
        // prefix alone.
        GameObject::Create("block", &GameObject::Create("Levels").transform());
    });
    EXPECT_EQ(game.levelTheme, GetParam().theme);
}

// The three prefixes that begin with dmkrand expect three different themes: snow for dmkrandA,
// rock for dmkrandB and grass for plain dmkrand. Matching on the common beginning would therefore
// not be enough.
INSTANTIATE_TEST_SUITE_P(Startup, DunmarchTheme,
                         ::testing::Values(ThemeCase{"dmkA", LevelTheme::grass},
                                           ThemeCase{"dmkB", LevelTheme::desert},
                                           ThemeCase{"dmkrandA", LevelTheme::snow},
                                           ThemeCase{"dmkrandB", LevelTheme::rock},
                                           ThemeCase{"dmkrand", LevelTheme::grass},
                                           ThemeCase{"first", LevelTheme::desert}),
                         [](const auto& info) { return std::string(info.param.prefix); });

// Dunmarch field ----------------------------------------------------------------------------------

class WideBases : public StartupTest,
                  public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(WideBases, StandOnFieldsThirtyWide) {
    // The bindings are captured by the lambda below, which the language allows from C++20 on.
    const auto [xRange, wide] = GetParam();
    GameScript& game = start(WhichGame::Dunmarch, 1, "level1", [&](TestLevel& built) {
        built.conf->xRange = xRange;
        built.conf->zMax = 80.0f;
        built.game->team2Bases = Ref<GameObject>(GameObject::Create("team2Bases"));
        // The first wide base starts in the opposite state, so it has to be switched in both cases
        // and cannot pass by being left alone.
        built.game->team1WideBases->SetActive(!wide);
    });

    // The second team's bases are moved to the far edge of the field, with z taken from the conf's
    // zMax of 80.
    EXPECT_EQ(game.team2Bases->transform().position(), Vector3(0.0f, 0.0f, 80.0f));
    EXPECT_EQ(game.team1WideBases->activeSelf(), wide);
    EXPECT_EQ(game.team2WideBases->activeSelf(), wide);
}

// The limit is inclusive: 29 keeps the wide bases off and exactly 30 turns them on.
INSTANTIATE_TEST_SUITE_P(Startup, WideBases,
                         ::testing::Values(std::pair{29.0f, false}, std::pair{30.0f, true}));

TEST_F(StartupTest, DunmarchPutsTheWorldGuidesBesideTheField) {
    GameScript& game = start(WhichGame::Dunmarch, 1, "level1", [](TestLevel& built) {
        built.conf->xRange = 25.0f;
        built.game->firstWorldGuide1->transform().setPosition(Vector3(1.0f, 3.0f, 7.0f));
        built.game->firstWorldGuide2->transform().setPosition(Vector3(2.0f, 9.0f, 9.0f));
    });
    // The guides stand 2.3 outside the field's half-width: 25 + 2.3 = 27.3, with the first on the
    // negative side. nearVector is used because the sum is not exact in float.
    EXPECT_TRUE(
        nearVector(game.firstWorldGuide1->transform().position(), Vector3(-27.3f, 3.0f, 7.0f)));
    // The second guide mirrors the first and takes over its height and depth: it ends at y 3 and z
    // 7, not at its own 9 and 9.
    EXPECT_TRUE(
        nearVector(game.firstWorldGuide2->transform().position(), Vector3(27.3f, 3.0f, 7.0f)));
}

TEST_F(StartupTest, DunmarchRunsAtQualityThree) {
    start(WhichGame::Dunmarch, 1, "level1", [](TestLevel&) {
        // The quality component is disabled so that it does not take part in the frame, which
        // leaves the manager's start to bring the quality number to 3.
        GameObject::Find("_Quality")->GetComponent<QualityScript>()->setEnabled(false);
    });
    EXPECT_EQ(QualityScript::s_qualityNum, 3);
}

// Battle levels -----------------------------------------------------------------------------------

struct FirstPlayCase {
    const char* name;
    // Empty means that the key is not stored at all, which is a different starting point from a
    // stored 0.
    std::optional<int> levelsPlayed;
    int levelNum;
    bool firstTime;
    int storedAfter;
};

class FirstPlay : public StartupTest, public ::testing::WithParamInterface<FirstPlayCase> {};

TEST_P(FirstPlay, ComparesTheLevelWithTheFurthestPlayed) {
    const FirstPlayCase& c = GetParam();
    PlayerPrefs::SetString("levelPrefix", "first");
    PlayerPrefs::SetInt("levelNum", c.levelNum);
    if (c.levelsPlayed) PlayerPrefs::SetInt("levelsPlayedfirst", *c.levelsPlayed);

    // The scene name stays "first3" in each case while the stored number varies, so a level number
    // of 0 can only come from the preferences and not from the scene name.
    GameScript& game = start(WhichGame::Saltreign, 1, "first3");

    EXPECT_EQ(game.levelPrefix, "first");
    EXPECT_EQ(game.levelNum, c.levelNum);
    EXPECT_EQ(game.firstTimePlayingLevel, c.firstTime);
    // The fallback of -1 would show a missing key, which a default of 0 could hide in the level
    // zero case.
    EXPECT_EQ(PlayerPrefs::GetInt("levelsPlayedfirst", -1), c.storedAfter);
}

// A level counts as new when its number is above the furthest one played, and the stored value
// only rises. With 2 stored, level 3 is new and 3 is stored; with 5 stored, level 3 is not new and
// the 5 stays.
INSTANTIATE_TEST_SUITE_P(Startup, FirstPlay,
                         ::testing::Values(FirstPlayCase{"NeverPlayed", std::nullopt, 3, true, 3},
                                           FirstPlayCase{"PlayedThatFar", 3, 3, false, 3},
                                           FirstPlayCase{"PlayedOneLess", 2, 3, true, 3},
                                           FirstPlayCase{"PlayedFurther", 5, 3, false, 5},
                                           FirstPlayCase{"StoredZeroForLevelZero", 0, 0, false, 0}),
                         caseName);

struct TutorialCase {
    const char* name;
    const char* prefix;
    int levelNum;
    int levelsPlayed;
    int forceTutorial;
    int forceAfter;
};

class TutorialStart : public StartupTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialStart, ClearsTheForcedTutorialWhenItStarts) {
    const TutorialCase& c = GetParam();
    PlayerPrefs::SetString("levelPrefix", c.prefix);
    PlayerPrefs::SetInt("levelNum", c.levelNum);
    // The furthest level is stored per prefix, so the key is built from it, for example
    // levelsPlayedfirst. The std::string is needed because two C strings cannot be joined with a
    // plus.
    PlayerPrefs::SetInt(std::string("levelsPlayed") + c.prefix, c.levelsPlayed);
    PlayerPrefs::SetInt("forceTutorial", c.forceTutorial);

    start(WhichGame::Saltreign, 1);

    EXPECT_EQ(PlayerPrefs::GetInt("forceTutorial"), c.forceAfter);
}

// The forced flag is used up only where a tutorial starts, on level 1 of "first" or "dmkA". On
// level 2 or in the styx world it stays 1, so the request is kept for later.
INSTANTIATE_TEST_SUITE_P(
    Startup, TutorialStart,
    ::testing::Values(TutorialCase{"ForcedReplayOfFirstOne", "first", 1, 1, 1, 0},
                      TutorialCase{"ForcedOnDmkAOne", "dmkA", 1, 0, 1, 0},
                      TutorialCase{"ForcedOnLevelTwo", "first", 2, 2, 1, 1},
                      TutorialCase{"ForcedInAnotherWorld", "styx", 1, 1, 1, 1}),
    caseName);

struct GuideCase {
    const char* scene;
    bool firstShown;
    bool styxShown;
    float guide1X;
    float guide2X;
};

class WorldGuides : public StartupTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(WorldGuides, FollowTheWorldOfTheScene) {
    const GuideCase& c = GetParam();
    GameScript& game = start(WhichGame::Saltreign, 1, c.scene, [&](TestLevel& built) {
        GameScript& g = *built.game;
        built.conf->xRange = 30.0f;
        g.styxWorldGuide1 = Ref<GameObject>(GameObject::Create("styxWorldGuide1"));
        // Each guide starts in the opposite of its expected state, so the start has to set all
        // four, both showing and hiding.
        g.firstWorldGuide1->SetActive(!c.firstShown);
        g.firstWorldGuide2->SetActive(!c.firstShown);
        g.styxWorldGuide1->SetActive(!c.styxShown);
        g.styxWorldGuide2->SetActive(!c.styxShown);
        g.firstWorldGuide1->transform().setPosition(Vector3(5.0f, 1.0f, 2.0f));
        g.firstWorldGuide2->transform().setPosition(Vector3(6.0f, 3.0f, 4.0f));
    });

    EXPECT_EQ(game.firstWorldGuide1->activeSelf(), c.firstShown);
    EXPECT_EQ(game.firstWorldGuide2->activeSelf(), c.firstShown);
    EXPECT_EQ(game.styxWorldGuide1->activeSelf(), c.styxShown);
    EXPECT_EQ(game.styxWorldGuide2->activeSelf(), c.styxShown);
    // Only x may change; y and z must still be the guide's own values. For the first and styx
    // worlds x stays as well.
    EXPECT_TRUE(
        nearVector(game.firstWorldGuide1->transform().position(), Vector3(c.guide1X, 1.0f, 2.0f)));
    EXPECT_TRUE(
        nearVector(game.firstWorldGuide2->transform().position(), Vector3(c.guide2X, 3.0f, 4.0f)));
}

// In the sea and rand worlds the guides move 2.2 beyond the half-width: 30 + 2.2 = 32.2. Here the
// first guide goes to the positive side, the reverse of Dunmarch, and each keeps its own height
// and depth.
INSTANTIATE_TEST_SUITE_P(Startup, WorldGuides,
                         ::testing::Values(GuideCase{"first4", true, false, 5.0f, 6.0f},
                                           GuideCase{"styx2", false, true, 5.0f, 6.0f},
                                           GuideCase{"sea7", true, false, 32.2f, -32.2f},
                                           GuideCase{"rand1", true, false, 32.2f, -32.2f}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(StartupTest, OtherScenesLeaveTheWorldGuidesAlone) {
    GameScript& game = start(WhichGame::Saltreign, 1, "level1", [](TestLevel& built) {
        // A mixed state is used because it reveals a change in either direction: showing all
        // guides or hiding all of them would both break a check.
        built.game->firstWorldGuide2->SetActive(false);
    });
    EXPECT_TRUE(game.firstWorldGuide1->activeSelf());
    EXPECT_FALSE(game.firstWorldGuide2->activeSelf());
    EXPECT_TRUE(game.styxWorldGuide2->activeSelf());
}

class BigHudText : public StartupTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BigHudText, LimitsTheUiRootToFourHundredEightyPixels) {
    // Only a stored 1 asks for the larger text and caps the height at 480. Both 0 and 2 leave it
    // at 1536.
    PlayerPrefs::SetInt("BigHudTxt", GetParam().first);
    start(WhichGame::Saltreign, 1);
    EXPECT_EQ(level.uiRoot->maximumHeight, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Startup, BigHudText,
                         ::testing::Values(std::pair{1, 480}, std::pair{0, 1536},
                                           std::pair{2, 1536}));

struct UnlockPromptCase {
    const char* name;
    int shownBefore;
    int unlockPoints;
    bool unitOneLocked;
    const char* prefix;
    bool shown;
};

class UnlockPrompt : public StartupTest, public ::testing::WithParamInterface<UnlockPromptCase> {};

TEST_P(UnlockPrompt, OpensOnceWithExactlyTwoPoints) {
    const UnlockPromptCase& c = GetParam();
    PlayerPrefs::SetInt("shownUnlockPrompt", c.shownBefore);
    PlayerPrefs::SetInt("unlockPoints", c.unlockPoints);
    PlayerPrefs::SetString("levelPrefix", c.prefix);
    // The unlock is set both in the preferences and, further down, in the manager's own array, so
    // the two sources agree whichever one the start reads.
    if (!c.unitOneLocked) PlayerPrefs::SetInt("unitUnlocked1", 1);
    GameScript& game = start(WhichGame::Dunmarch, 1, "level1", [&](TestLevel& built) {
        GameObject::Create("block", &GameObject::Create("Levels").transform());
        GameObject& prompt = GameObject::Create("unlockUnitPrompt");
        prompt.SetActive(false);
        built.game->unlockUnitPrompt = Ref<GameObject>(prompt);
        built.game->unitUnlocked[1] = !c.unitOneLocked;
    });

    EXPECT_EQ(game.unlockUnitPrompt->activeSelf(), c.shown);
    // Showing the prompt stores the 1 that keeps it from opening again. When it is not shown, the
    // flag must keep its earlier value, which is what the AlreadyShown case relies on.
    EXPECT_EQ(PlayerPrefs::GetInt("shownUnlockPrompt"), c.shown ? 1 : c.shownBefore);
}

// Exactly two points are needed, so three do not open the prompt. Plain dmkrand is treated as
// skirmish and never prompts, while dmkrandA is a campaign and does.
INSTANTIATE_TEST_SUITE_P(
    Startup, UnlockPrompt,
    ::testing::Values(UnlockPromptCase{"TwoPointsUnitLocked", 0, 2, true, "dmkA", true},
                      UnlockPromptCase{"AlreadyShown", 1, 2, true, "dmkA", false},
                      UnlockPromptCase{"ThreePoints", 0, 3, true, "dmkA", false},
                      UnlockPromptCase{"UnitUnlocked", 0, 2, false, "dmkA", false},
                      UnlockPromptCase{"Skirmish", 0, 2, true, "dmkrand", false},
                      UnlockPromptCase{"RandomCampaign", 0, 2, true, "dmkrandA", true}),
    caseName);

// Music -------------------------------------------------------------------------------------------

ClipPtr clip(const std::string& name) {
    // The tests only compare clip names, so a single sample is enough content.
    return AudioClip::create(name, 8000, 1, {0.0f});
}

struct MusicCase {
    const char* name;
    const char* prefix;
    int levelNum;
    const char* track;
};

class Music : public StartupTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(Music, PicksTheTrackByLevelNumber) {
    const MusicCase& c = GetParam();
    PlayerPrefs::SetString("levelPrefix", c.prefix);
    PlayerPrefs::SetInt("levelNum", c.levelNum);
    GameScript& game = start(WhichGame::Saltreign, 1, "level1", [](TestLevel& built) {
        // The menu track and the eight battle tracks have distinct names, so the clip name alone
        // shows which list was used and at which position.
        built.game->bgMusic1 = clip("menu");
        for (int i = 1; i <= 8; ++i)
            built.game->bgMusic.push_back(clip("track" + std::to_string(i)));
    });

    EXPECT_EQ(game.bgMusicSource.get(), GameObject::Find("_Game")->GetComponent<AudioSource>());
    // This has to be an ASSERT, because the next line dereferences the clip and must not run when
    // there is none.
    ASSERT_TRUE(game.bgMusicSource->clip());
    EXPECT_EQ(game.bgMusicSource->clip()->name(), c.track);
}

// The level number counts from 1 and wraps after the eight tracks: level 8 gives track8, and level
// 9 gives (9 - 1) mod 8 = 0, the first entry, track1. Level 0 has no place in that count and also
// gets track1. The MainMenu prefix takes the menu clip whatever the number is.
INSTANTIATE_TEST_SUITE_P(Startup, Music,
                         ::testing::Values(MusicCase{"LevelNine", "first", 9, "track1"},
                                           MusicCase{"LevelEight", "first", 8, "track8"},
                                           MusicCase{"LevelOne", "first", 1, "track1"},
                                           MusicCase{"LevelZero", "dmkrand", 0, "track1"},
                                           MusicCase{"MainMenu", "MainMenu", 3, "menu"}),
                         caseName);

TEST_F(StartupTest, ABattleSceneWithoutTracksKeepsItsSourcesClip) {
    GameScript& game = start(WhichGame::Saltreign, 1, "level1", [](TestLevel& built) {
        // The track list is left unfilled here, so the start has nothing to choose from and must
        // not clear the clip already on the source.
        built.game->GetComponent<AudioSource>()->setClip(clip("own"));
    });
    EXPECT_EQ(game.bgMusicSource->clip()->name(), "own");
}

// Difficulty --------------------------------------------------------------------------------------

struct DifficultyCase {
    const char* name;
    bool useNewDifficulty;
    const char* stored;  // nullptr: no stored difficulty
    float storedFactor;
    int difficulty;
    float factor;
};

class OlderDifficulty : public StartupTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(OlderDifficulty, TakesTheStoredFactorOnlyWhenAdaptive) {
    const DifficultyCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetString("difficulty", c.stored);
    // The factor is stored in each case, also where it must be ignored, so a result of 1.0 shows
    // that the stored 1.1 was deliberately not used.
    PlayerPrefs::SetFloat("AIScaleFactor", c.storedFactor);
    GameScript& game = start(WhichGame::Saltreign, 1, "level1", [&](TestLevel& built) {
        built.game->useNewDifficulty = c.useNewDifficulty;
    });

    EXPECT_EQ(game.difficulty, c.difficulty);
    EXPECT_FLOAT_EQ(game.AIScaleFactor, c.factor);
}

// An adaptive name gives a number, 4 for hard and 2 for easy, and in the older model also the
// stored factor. A name without it, or no name, gives 0 and a factor of 1.0. The per-level model
// still reads the number but leaves the factor at 1.0.
INSTANTIATE_TEST_SUITE_P(
    Startup, OlderDifficulty,
    ::testing::Values(DifficultyCase{"Hard", false, "Hard (Adaptive)", 1.1f, 4, 1.1f},
                      DifficultyCase{"Balanced", false, "Balanced", 1.1f, 0, 1.0f},
                      DifficultyCase{"Missing", false, nullptr, 1.1f, 0, 1.0f},
                      DifficultyCase{"PerLevelModel", true, "Easy (Adaptive)", 1.1f, 2, 1.0f}),
    caseName);

// Main menu ---------------------------------------------------------------------------------------

TEST_F(StartupTest, AFreshInstallationGetsEveryFirstRunKeyAndDefault) {
    GameScript& game = startMainMenu();

    // Keys that must exist with the value 0 after the first visit to the menu. A first-run key
    // that is added with a zero default belongs in this list.
    const std::vector<std::string> zeroKeys{"levelsUnlockedstyx",
                                            "levelsUnlockedsea",
                                            "levelsUnlockedrand",
                                            "levelsUnlockedW3",
                                            "levelsUnlockedW4",
                                            "levelsUnlockedW5",
                                            "levelsPlayedfirst",
                                            "levelsPlayedstyx",
                                            "levelsPlayedsea",
                                            "levelsPlayedW3",
                                            "levelsPlayedW4",
                                            "levelsPlayedW5",
                                            "levelsUnlockeddmkA",
                                            "levelsUnlockeddmkB",
                                            "levelsUnlockeddmkC",
                                            "levelsUnlockeddmkD",
                                            "levelsUnlockeddmkrandA",
                                            "levelsUnlockeddmkrandB",
                                            "levelsUnlockeddmkrandC",
                                            "levelsUnlockeddmkrandD",
                                            "levelsPlayeddmkA",
                                            "levelsPlayeddmkB",
                                            "levelsPlayeddmkC",
                                            "levelsPlayeddmkD",
                                            "levelsPlayeddmkrandA",
                                            "levelsPlayeddmkrandB",
                                            "levelsPlayeddmkrandC",
                                            "levelsPlayeddmkrandD",
                                            "unlockPoints",
                                            "levelSinceFeedbackPrompt",
                                            "muted",
                                            "BigHudTxt",
                                            "wonInARow",
                                            "lostInARow",
                                            "restartedInARow",
                                            "totalWon",
                                            "totalLost"};
    for (const std::string& key : zeroKeys) {
        // Both checks are needed for a clear message: the first reports a key that was never
        // written, the second one that was written with another value.
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    }
    // Unlike the other worlds, these two start at 1 instead of 0.
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedW2"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lastVersionRan"), 10020);
    EXPECT_EQ(PlayerPrefs::GetInt("timesMainMenuLoaded"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("worldsUnlocked"), 1);
    // Exact comparison is fine here because the value is stored and read back as the same float,
    // with no arithmetic on it.
    EXPECT_EQ(PlayerPrefs::GetFloat("AIScaleFactor"), 0.98f);
    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Normal (Adaptive)");
    EXPECT_EQ(PlayerPrefs::GetString("prevDifficulty"), "Normal (Adaptive)");
    EXPECT_EQ(PlayerPrefs::GetString("levelPrefix"), "MainMenu");
    EXPECT_EQ(game.levelPrefix, "MainMenu");
    EXPECT_EQ(game.difficulty, 3);
    EXPECT_FALSE(game.showedMessage);
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::quit);
}

TEST_F(StartupTest, MenuVisitsStopAtTheLargestInt) {
    // Adding one to the largest int would be signed overflow, which is undefined behaviour, so the
    // counter has to stop there.
    PlayerPrefs::SetInt("timesMainMenuLoaded", std::numeric_limits<int>::max());
    startMainMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("timesMainMenuLoaded"), std::numeric_limits<int>::max());
}

TEST_F(StartupTest, AReturningPlayerKeepsTheStoredValues) {
    // This key together with the current lastVersionRan marks a known, up-to-date installation, so
    // neither the first-run defaults nor the upgrade path may apply.
    PlayerPrefs::SetInt("levelsUnlockedfirst", 7);
    PlayerPrefs::SetInt("lastVersionRan", 10020);
    PlayerPrefs::SetInt("levelsPlayedfirst", 6);
    PlayerPrefs::SetInt("timesMainMenuLoaded", 4);
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::SetInt("BigHudTxt", 1);
    PlayerPrefs::SetFloat("AIScaleFactor", 1.04f);
    PlayerPrefs::SetString("difficulty", "Hard (Adaptive)");
    PlayerPrefs::SetInt("wonInARow", 3);
    PlayerPrefs::SetInt("totalWon", 9);

    GameScript& game = startMainMenu();

    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("levelsPlayedfirst"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("timesMainMenuLoaded"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BigHudTxt"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("AIScaleFactor"), 1.04f);
    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Hard (Adaptive)");
    // The first-run block must be skipped as a whole: keys that this player lacks are not filled
    // in afterwards. The exception is levelsUnlockedsea, which the check for earned worlds stores
    // as 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("prevDifficulty"));
    EXPECT_EQ(PlayerPrefs::GetInt("totalWon"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("lostInARow"));
    EXPECT_FALSE(PlayerPrefs::HasKey("levelsUnlockedstyx"));
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedsea", -1), 0);
    EXPECT_FALSE(game.showedMessage);
}

struct BigHudDefaultCase {
    float dpi;
    int height;
    int bigHud;
};

// GoogleTest finds this overload through the namespace of the type and uses it to print the
// parameter. Without it, a failure would show the raw bytes of the struct.
void PrintTo(const BigHudDefaultCase& c, std::ostream* os) {
    *os << c.dpi << " dpi, " << c.height << " high";
}

class BigHudDefault : public StartupTest,
                      public ::testing::WithParamInterface<BigHudDefaultCase> {};

TEST_P(BigHudDefault, IsOnForDenseTallScreens) {
    Screen::setDpi(GetParam().dpi);
    Screen::setSize(1024, GetParam().height);
    startMainMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("BigHudTxt", -1), GetParam().bigHud);
}

// Both limits are exclusive and both must be passed: 261 dpi with a height of 601 turns the text
// on, while exactly 260 dpi or exactly 600 high leaves it off.
INSTANTIATE_TEST_SUITE_P(Startup, BigHudDefault,
                         ::testing::Values(BigHudDefaultCase{261.0f, 601, 1},
                                           BigHudDefaultCase{260.0f, 601, 0},
                                           BigHudDefaultCase{261.0f, 600, 0}));

TEST_F(StartupTest, TheOlderModelAsksForADifficultyOnTheFirstRun) {
    GameScript& game = startMainMenu(WhichGame::Saltreign, [](TestLevel& built) {
        built.game->useNewDifficulty = false;
        GameObject& ask = *built.game->askToSetDifficultyUi;
        // The child starts inactive too, so the start must activate the prompt together with its
        // children. Activating just the parent would show an empty prompt.
        GameObject::Create("yes", &ask.transform()).SetActive(false);
        ask.SetActive(false);
    });

    EXPECT_TRUE(game.askToSetDifficultyUi->activeSelf());
    EXPECT_TRUE(game.askToSetDifficultyUi->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_TRUE(game.showedMessage);
}

struct UpgradeCase {
    const char* name;
    bool useNewDifficulty;
    bool messageShown;
};

class OlderInstallation : public StartupTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(OlderInstallation, IsMarkedAndStopsTimeOnce) {
    // Unlocked levels without a stored lastVersionRan are the mark of an older installation. A
    // fresh one has neither key, and an up-to-date one has both.
    PlayerPrefs::SetInt("levelsUnlockedfirst", 4);
    GameScript& game = startMainMenu(WhichGame::Saltreign, [](TestLevel& built) {
        built.game->useNewDifficulty = GetParam().useNewDifficulty;
        built.game->startupMessageUi->SetActive(false);
    });

    EXPECT_EQ(PlayerPrefs::GetInt("lastVersionRan"), 10020);
    EXPECT_TRUE(game.showedMessage);
    // showedMessage is set under both models, but the message object itself opens only under the
    // older one.
    EXPECT_EQ(game.startupMessageUi->activeSelf(), GetParam().messageShown);
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 4);
}

INSTANTIATE_TEST_SUITE_P(Startup, OlderInstallation,
                         ::testing::Values(UpgradeCase{"OlderModel", false, true},
                                           UpgradeCase{"PerLevelModel", true, false}),
                         caseName);

struct EarnedWorldCase {
    const char* name;
    int first;
    int styx;
    // Empty leaves the key out, so the cases cover both a missing value and a stored 0.
    std::optional<int> sea;
    int seaEighteenBeaten;
    int seaAfter;
    int randAfter;
};

class EarnedWorlds : public StartupTest, public ::testing::WithParamInterface<EarnedWorldCase> {};

TEST_P(EarnedWorlds, OpenForPlayersWhoGotFarEnough) {
    const EarnedWorldCase& c = GetParam();
    PlayerPrefs::SetInt("lastVersionRan", 10020);
    PlayerPrefs::SetInt("levelsUnlockedfirst", c.first);
    PlayerPrefs::SetInt("levelsUnlockedstyx", c.styx);
    if (c.sea) PlayerPrefs::SetInt("levelsUnlockedsea", *c.sea);
    PlayerPrefs::SetInt("difBeatensea18", c.seaEighteenBeaten);

    startMainMenu();

    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedsea"), c.seaAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedrand"), c.randAfter);
}

// The sea world opens at 20 levels of the first world or 7 of styx; the case with 19 and 6 sits
// just below both limits. Opening stores 1 only where nothing higher is present, so a 4 stays 4. A
// beaten sea level 18 opens the rand world.
INSTANTIATE_TEST_SUITE_P(
    Startup, EarnedWorlds,
    ::testing::Values(EarnedWorldCase{"FirstWorldDone", 20, 0, std::nullopt, 0, 1, 0},
                      EarnedWorldCase{"FirstWorldNotDone", 19, 6, std::nullopt, 0, 0, 0},
                      EarnedWorldCase{"StyxDone", 5, 7, 0, 0, 1, 0},
                      EarnedWorldCase{"SeaFurther", 20, 0, 4, 0, 4, 0},
                      EarnedWorldCase{"SeaEighteenBeaten", 20, 12, 18, 2, 18, 1}),
    caseName);

struct WorldLockCase {
    const char* name;
    WhichGame variant;
    std::vector<std::pair<const char*, int>> unlocked;
    std::array<bool, 3> open;  // worlds 2 to 4
};

class WorldLocks : public StartupTest, public ::testing::WithParamInterface<WorldLockCase> {};

TEST_P(WorldLocks, OpenTheWorldsThePlayerHasReached) {
    const WorldLockCase& c = GetParam();
    // These two keys make the player a returning one, so the first-run defaults do not replace the
    // unlock values stored in the loop below.
    PlayerPrefs::SetInt("lastVersionRan", 10020);
    PlayerPrefs::SetInt("levelsUnlockedfirst", 3);
    for (const auto& [key, value] : c.unlocked)
        PlayerPrefs::SetInt(key, value);
    GameScript& game = startMainMenu(c.variant, [](TestLevel& built) {
        GameScript& g = *built.game;
        // The buttons get a UIButton and the other nodes a child, because the checks read the
        // component's enabled flag and the child's active flag.
        for (const Ref<GameObject>* world : {&g.world2Button, &g.world3Button, &g.world4Button})
            (*world)->AddComponent<UIButton>();
        for (const Ref<GameObject>* node : {&g.lockWorld2, &g.lockWorld3, &g.lockWorld4,
                                            &g.panelWorld2, &g.panelWorld3, &g.panelWorld4})
            GameObject::Create("part", &(*node)->transform());
        // One panel starts hidden, so a case that opens world 3 has to activate it and does not
        // pass merely because panels are visible by default.
        g.panelWorld3->SetActive(false);
        g.styxWorldGuide1 = Ref<GameObject>(GameObject::Create("styxWorldGuide1"));
    });

    const std::array<Ref<GameObject>, 3> buttons{game.world2Button, game.world3Button,
                                                 game.world4Button};
    const std::array<Ref<GameObject>, 3> locks{game.lockWorld2, game.lockWorld3, game.lockWorld4};
    const std::array<Ref<GameObject>, 3> panels{game.panelWorld2, game.panelWorld3,
                                                game.panelWorld4};
    for (std::size_t i = 0; i < 3; ++i) {
        // The arrays start at world 2, so index 0 is reported as "world 2".
        SCOPED_TRACE("world " + std::to_string(i + 2));
        EXPECT_EQ(buttons[i]->GetComponent<UIButton>()->isEnabled, c.open[i]);
        // Lock and panel are opposites: an open world hides its lock and shows its panel. Both are
        // checked on the node and on its child, since each has its own flag.
        EXPECT_EQ(locks[i]->transform().GetChild(0).gameObject().activeSelf(), !c.open[i]);
        EXPECT_EQ(locks[i]->activeSelf(), !c.open[i]);
        EXPECT_EQ(panels[i]->activeSelf(), c.open[i]);
        EXPECT_EQ(panels[i]->transform().GetChild(0).gameObject().activeSelf(), c.open[i]);
    }
    // The styx guides belong to battle scenes and stay hidden in the menu even in the cases where
    // the styx world is open.
    EXPECT_FALSE(game.styxWorldGuide1->activeSelf());
    EXPECT_FALSE(game.styxWorldGuide2->activeSelf());
}

// Each variant reads its own keys. Saltreign uses styx, sea and rand for worlds 2 to 4 and ignores
// the dmk keys; Dunmarch uses dmkB for world 2 and the two dmkrand keys for worlds 3 and 4. Worlds
// open independently, so 3 and 4 can be open while 2 is locked.
INSTANTIATE_TEST_SUITE_P(
    Startup, WorldLocks,
    ::testing::Values(
        WorldLockCase{"SaltreignStyx",
                      WhichGame::Saltreign,
                      {{"levelsUnlockedstyx", 1}},
                      {true, false, false}},
        WorldLockCase{
            "SaltreignAll",
            WhichGame::Saltreign,
            {{"levelsUnlockedstyx", 2}, {"levelsUnlockedsea", 1}, {"levelsUnlockedrand", 1}},
            {true, true, true}},
        WorldLockCase{"SaltreignIgnoresDunmarch",
                      WhichGame::Saltreign,
                      {{"levelsUnlockeddmkB", 1}, {"levelsUnlockeddmkrandA", 1}},
                      {false, false, false}},
        WorldLockCase{"DunmarchRandomOnly",
                      WhichGame::Dunmarch,
                      {{"levelsUnlockeddmkrandA", 1}, {"levelsUnlockeddmkrandB", 1}},
                      {false, true, true}},
        WorldLockCase{
            "DunmarchB", WhichGame::Dunmarch, {{"levelsUnlockeddmkB", 1}}, {true, false, false}}),
    caseName);

TEST_F(StartupTest, DunmarchOffersSkirmishOnceTheFirstCampaignWasPlayed) {
    // One played level of the dmkA campaign is enough to offer skirmish. The next two keys again
    // keep the start from treating this as a fresh installation.
    PlayerPrefs::SetInt("levelsPlayeddmkA", 1);
    PlayerPrefs::SetInt("levelsUnlockedfirst", 1);
    PlayerPrefs::SetInt("lastVersionRan", 10020);
    GameScript& game = startMainMenu(WhichGame::Dunmarch);
    EXPECT_TRUE(game.skirmishButton->activeSelf());
}

TEST_F(StartupTest, DunmarchHidesSkirmishBeforeTheFirstCampaign) {
    // With nothing stored, the first-run step writes levelsPlayeddmkA as 0, and the button must be
    // hidden.
    GameScript& game = startMainMenu(WhichGame::Dunmarch);
    EXPECT_FALSE(game.skirmishButton->activeSelf());
}

TEST_F(StartupTest, TheMainMenuHidesTheInGamePanel) {
    GameScript& game = startMainMenu(WhichGame::Saltreign, [](TestLevel& built) {
        built.game->panelInGame = Ref<GameObject>(GameObject::Create("panelInGame"));
    });
    EXPECT_FALSE(game.panelInGame->activeSelf());
}

TEST_F(StartupTest, ABattleLevelStartsTheFeedbackCounterButNoMenuKeys) {
    start(WhichGame::Saltreign, 1);
    // The feedback counter is set up in battle scenes too, and the fallback of -1 proves that the
    // 0 was really stored. The menu's own keys must stay absent, or a later first visit to the
    // menu would no longer look like a fresh installation.
    EXPECT_EQ(PlayerPrefs::GetInt("levelSinceFeedbackPrompt", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("timesMainMenuLoaded"));
    EXPECT_FALSE(PlayerPrefs::HasKey("levelsUnlockedfirst"));
}

}  // namespace
