// The battle scenes and the main menu of every variant, built from the real content: each loads
// and its manager starts without an error, every reference the manager relies on is filled, the
// field is one a player can play (launch bases on both ends, neutral structures between, taps
// landing on the ground) and the windowed start opens the variant's battle.
#include "content/BattleScenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/LandThemes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Vector.h"
#include "engine/World.h"
#include "levels/SeaLevelFile.h"
#include "support/GameFixture.h"
#include "support/ScratchDirectory.h"
#include "ui/LevelButtons.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using ::testing::IsEmpty;

// The parameter of the scene tests. The scene's name alone would not do, since the three variants
// share the name of the main menu.
struct SceneCase {
    WhichGame variant;
    std::string scene;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter of a
// failed test, which would otherwise appear as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out) {
    *out << executableName(c.variant) << " " << c.scene;
}

// Makes the readable end of a test's name. GoogleTest accepts only letters, digits and underscores
// there and wants each name once per instantiation, so scene names must keep to those characters,
// and the variant has to be part of the name to tell the three menus apart.
std::string caseName(const ::testing::TestParamInfo<SceneCase>& info) {
    return std::string(executableName(info.param.variant)) + "_" + info.param.scene;
}

// One battle per variant. The registration test at the end also uses this list to see that no
// variant offers the battle of another.
const std::vector<SceneCase> kBattles = {{WhichGame::Saltreign, kSaltreignBattleScene},
                                         {WhichGame::Zephra, kZephraBattleScene},
                                         {WhichGame::Dunmarch, kDunmarchBattleScene}};
// The battles again, together with the menu of each variant: six scenes that must all satisfy the
// same checks of the manager.
const std::vector<SceneCase> kAllScenes = {
    {WhichGame::Saltreign, kSaltreignBattleScene}, {WhichGame::Zephra, kZephraBattleScene},
    {WhichGame::Dunmarch, kDunmarchBattleScene},   {WhichGame::Saltreign, kMainMenuScene},
    {WhichGame::Zephra, kMainMenuScene},           {WhichGame::Dunmarch, kMainMenuScene}};

// Saltreign's other campaign levels, as the shipped data lists them.
std::vector<SceneCase> seaLevelScenes() {
    // The level that serves as Saltreign's battle scene is left out, because the fixed lists above
    // already hold it and it would otherwise be tested twice.
    std::vector<SceneCase> levels;
    for (const SeaLevel& level : readShippedSeaLevels().value)
        if (level.sceneName() != kSaltreignBattleScene)
            levels.push_back({WhichGame::Saltreign, level.sceneName()});
    return levels;
}

// The names of the references in `named` that are unset.
void collectMissing(std::vector<std::string>& missing,
                    std::initializer_list<std::pair<const char*, bool>> named) {
    // Gathers names instead of stopping at the first gap, so one failing run lists everything a
    // scene still lacks.
    for (const auto& [name, set] : named) {
        if (!set) missing.emplace_back(name);
    }
}

// Templates and sounds, needed in every scene and variant with one exception: hudPrefab counts as
// set outside Dunmarch, so only that variant must provide it. For bgMusic the test for an empty
// list has to come first, as front and back of an empty vector are undefined; then the first and
// last entries must be set.
std::vector<std::string> missingTemplatesAndClips(const GameScript& g) {
    std::vector<std::string> missing;
    collectMissing(missing,
                   {{"ShipPrefab1", g.ShipPrefab1},
                    {"ShipPrefabBig1", g.ShipPrefabBig1},
                    {"EnemyPrefab1", g.EnemyPrefab1},
                    {"EnemyPrefabBig1", g.EnemyPrefabBig1},
                    {"LaunchIndicator", g.LaunchIndicator},
                    {"LaunchIndicator2", g.LaunchIndicator2},
                    {"SpawnShipFX", g.SpawnShipFX},
                    {"UpgradeFX", g.UpgradeFX},
                    {"destroyedFX", g.destroyedFX},
                    {"buildingDestroyedFX", g.buildingDestroyedFX},
                    {"splashFX", g.splashFX},
                    {"splashBigFX", g.splashBigFX},
                    {"healthLabelPrefab", g.healthLabelPrefab},
                    {"hudPrefab", g.hudPrefab || GameScript::whichGame != WhichGame::Dunmarch},
                    {"uiLevelBeatenPrefab", g.uiLevelBeatenPrefab},
                    {"audioCannon1", bool(g.audioCannon1)},
                    {"audioCannon2", bool(g.audioCannon2)},
                    {"audioShipDestroyed", bool(g.audioShipDestroyed)},
                    {"audioShipDestroyed2", bool(g.audioShipDestroyed2)},
                    {"audioShipDestroyed3", bool(g.audioShipDestroyed3)},
                    {"audioCaptured", bool(g.audioCaptured)},
                    {"audioBuildingDestroyed", bool(g.audioBuildingDestroyed)},
                    {"audioSpawnShip", bool(g.audioSpawnShip)},
                    {"audioSpawnShip2", bool(g.audioSpawnShip2)},
                    {"audioBuildingUpgrade", bool(g.audioBuildingUpgrade)},
                    {"audioWin", bool(g.audioWin)},
                    {"audioWin2", bool(g.audioWin2)},
                    {"audioLose", bool(g.audioLose)},
                    {"audioStart", bool(g.audioStart)},
                    {"audioGameEnded", bool(g.audioGameEnded)},
                    {"bgMusic1", bool(g.bgMusic1)},
                    {"bgMusic", !g.bgMusic.empty() && g.bgMusic.front() && g.bgMusic.back()}});
    return missing;
}

// Objects that live in the scene. themeParents must have exactly four entries, and since the size
// says nothing about their contents, the loop afterwards reports each entry that is unset.
std::vector<std::string> missingSceneObjects(const GameScript& g) {
    std::vector<std::string> missing;
    collectMissing(missing, {{"mainCam", bool(g.mainCam)},
                             {"conf", bool(g.conf)},
                             {"bgMusicSource", bool(g.bgMusicSource)},
                             {"team1WideBases", bool(g.team1WideBases)},
                             {"team2WideBases", bool(g.team2WideBases)},
                             {"team2Bases", bool(g.team2Bases)},
                             {"randLevelParent", bool(g.randLevelParent)},
                             {"themeParents", g.themeParents.size() == 4},
                             {"firstWorldGuide1", bool(g.firstWorldGuide1)},
                             {"firstWorldGuide2", bool(g.firstWorldGuide2)},
                             {"styxWorldGuide1", bool(g.styxWorldGuide1)},
                             {"styxWorldGuide2", bool(g.styxWorldGuide2)}});
    for (const Ref<GameObject>& theme : g.themeParents) {
        if (!theme) missing.emplace_back("themeParents entry");
    }
    return missing;
}

// The interface is demanded in full from battles and menus alike: a battle must have the menu's
// panels and buttons too, and a menu those used during play.
std::vector<std::string> missingUi(const GameScript& g) {
    std::vector<std::string> missing;
    collectMissing(missing, {{"panelPause", bool(g.panelPause)},
                             {"panelEndLevel", bool(g.panelEndLevel)},
                             {"panelHint", bool(g.panelHint)},
                             {"panelPreview", bool(g.panelPreview)},
                             {"panelDifficulty", bool(g.panelDifficulty)},
                             {"panelFeedback", bool(g.panelFeedback)},
                             {"askToSetDifficultyUi", bool(g.askToSetDifficultyUi)},
                             {"startupMessageUi", bool(g.startupMessageUi)},
                             {"uiRoot2d", bool(g.uiRoot2d)},
                             {"hintLabel", bool(g.hintLabel)},
                             {"hintLabelInGame", bool(g.hintLabelInGame)},
                             {"labelEndLevelMessage", bool(g.labelEndLevelMessage)},
                             {"resourceLabel", bool(g.resourceLabel)},
                             {"resourceLabel2", bool(g.resourceLabel2)},
                             {"notificationLabel", bool(g.notificationLabel)},
                             {"hintButton", bool(g.hintButton)},
                             {"confirmButton2", bool(g.confirmButton2)},
                             {"nextLevelButton", bool(g.nextLevelButton)},
                             {"pauseButton", bool(g.pauseButton)},
                             {"fastForwardButton", bool(g.fastForwardButton)},
                             {"tutorialNextButton", bool(g.tutorialNextButton)},
                             {"world2Button", bool(g.world2Button)},
                             {"world3Button", bool(g.world3Button)},
                             {"world4Button", bool(g.world4Button)},
                             {"mainMenuNode", bool(g.mainMenuNode)},
                             {"worldSelectNode", bool(g.worldSelectNode)},
                             {"lockWorld2", bool(g.lockWorld2)},
                             {"lockWorld3", bool(g.lockWorld3)},
                             {"lockWorld4", bool(g.lockWorld4)},
                             {"panelWorld2", bool(g.panelWorld2)},
                             {"panelWorld3", bool(g.panelWorld3)},
                             {"panelWorld4", bool(g.panelWorld4)},
                             {"skirmishButton", bool(g.skirmishButton)},
                             {"skirmishModeFrontEndUi", bool(g.skirmishModeFrontEndUi)},
                             {"helpPanel", bool(g.helpPanel)},
                             {"helpPanelMain", bool(g.helpPanelMain)},
                             {"helpPanelBasics", bool(g.helpPanelBasics)},
                             {"helpPanelAdvanced", bool(g.helpPanelAdvanced)},
                             {"helpPanelUnits", bool(g.helpPanelUnits)},
                             {"tutorialBackdrop", bool(g.tutorialBackdrop)},
                             {"buttonCancel", bool(g.buttonCancel)},
                             {"resourceUpgradeIcon", bool(g.resourceUpgradeIcon)},
                             {"unitButtonsPanel", bool(g.unitButtonsPanel)},
                             {"unitPanelButtonIcon", bool(g.unitPanelButtonIcon)},
                             {"uiPanel", bool(g.uiPanel)}});
    return missing;
}

// Common ground of all scene tests: a fixed screen and helpers to load a scene and reach its
// manager and units. Tests that pick their scene themselves use it directly; those run over a list
// of scenes use the fixture derived from it.
class SceneTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The fixed size gives the pixel positions below their meaning: (640, 360) is the middle
        // of the screen.
        Screen::setSize(1280, 720);
    }

    // Loads `scene` of `variant` from the registered content and runs three frames.
    static void load(WhichGame variant, const char* scene) {
        // The order matters: the statics are reset for the variant, then the stored level is put
        // in place, then the content is registered, and only then can the scene be loaded by name
        // and run.
        resetGameStatics(variant);
        // What a run of the game stores when no level was played yet.
        if (variant == WhichGame::Dunmarch && !PlayerPrefs::HasKey("levelPrefix")) {
            // Written only when no level is stored, so a test that stores its own before calling
            // `load`, as the one for the level file does, keeps it.
            PlayerPrefs::SetString("levelPrefix", "dmkA");
            PlayerPrefs::SetInt("levelNum", 1);
        }
        registerContent(variant);
        // An ASSERT leaves only the function it stands in, which must return void. After a failed
        // load no frames are run here, but the calling test goes on.
        ASSERT_TRUE(SceneManager::loadSceneNow(scene));
        runFrames(3);
    }

    static GameScript& game() {
        // Throws instead of returning null, so the tests can use the reference without a check of
        // their own. GoogleTest reports the exception as a failure of the running test.
        GameObject* object = GameObject::Find("_Game");
        if (!object || !object->GetComponent<GameScript>())
            throw std::runtime_error("no manager on _Game");
        return *object->GetComponent<GameScript>();
    }
    // Team 0 is neutral, 1 is the player and 2 the computer. The list is built anew on each call,
    // so it shows the units as they are at that moment.
    static std::vector<const GameShip*> unitsOfTeam(int team) {
        std::vector<const GameShip*> units;
        for (const GameShip* unit : GameUnit::GetAll()) {
            if (unit->team == team) units.push_back(unit);
        }
        return units;
    }
};

// Loads the scene of its parameter before each test, so a test body starts with the scene already
// three frames old. The three aliases below are the same class under different names: each name is
// a suite of its own and can be given its own list of scenes.
class BattleScenesTest : public SceneTest, public ::testing::WithParamInterface<SceneCase> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        load(GetParam().variant, GetParam().scene.c_str());
    }
};

using EveryScene = BattleScenesTest;
using EveryBattle = BattleScenesTest;
using EveryMainMenu = BattleScenesTest;

TEST_P(EveryScene, StartsItsManagerAndFillsEveryReferenceItRelies) {
    // The fixture ran three frames; the EngineTest tear-down fails on any error they logged.
    EXPECT_EQ(GameScript::s_Game.get(), &game());
    // Comparing with an empty list makes a failure print the names of the missing references, not
    // just that there are some.
    EXPECT_THAT(missingTemplatesAndClips(game()), IsEmpty());
    EXPECT_THAT(missingSceneObjects(game()), IsEmpty());
    EXPECT_THAT(missingUi(game()), IsEmpty());
    if (GetParam().variant == WhichGame::Dunmarch) {
        // Dunmarch has a second manager next to the common one. Its templates and markers are
        // looked at only after this check, because the reference below needs it to exist.
        ASSERT_NE(GameScriptDmk::s_Game.get(), nullptr);
        const GameScriptDmk& dmk = *GameScriptDmk::s_Game;
        for (const Prefab* unit : {dmk.unitGuy, dmk.unitGirl, dmk.unitGrenadier, dmk.unitChopper,
                                   dmk.unitTank, dmk.unitMortarTank})
            EXPECT_NE(unit, nullptr);
        for (const MaterialPtr& marker :
             {dmk.unitShadow, dmk.unitSelected, dmk.unitArrow, dmk.unitTarget, dmk.unitStop})
            EXPECT_NE(marker, nullptr);
        // Unit buttons are counted only where levelType is 1, as it is in a battle; a main menu
        // has 0 and is not held to a number.
        if (game().conf->levelType == 1) {
            EXPECT_EQ(game().unitButtons.size(), std::size_t(GameScript::kUnitCount));
        }
    }
    if (GetParam().variant == WhichGame::Zephra) {
        // Zephra's own manager must likewise be there before its templates are read.
        ASSERT_NE(GameZephra::s_GameZephra.get(), nullptr);
        const GameZephra& z = *GameZephra::s_GameZephra;
        for (const Prefab* prefab : {z.town, z.goldGen, z.blocking, z.bug1, z.bug2, z.bug3, z.bug4,
                                     z.ship1, z.ship2, z.ship3, z.ship4})
            EXPECT_NE(prefab, nullptr);
    }
}

// Runs over battles and menus alike, and shoots a ray from the camera through the middle of the
// screen, the way a tap would be turned into a place on the field.
TEST_P(EveryScene, TapsOnTheMiddleOfTheScreenLandOnTheGround) {
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The menu's camera goes by the name the menu's buttons fly.
    const bool menu = std::string_view(GetParam().scene) == kMainMenuScene;
    EXPECT_EQ(camera->gameObject().name(), menu ? "Main Camera" : "MainCamera");
    // The computer's side lies at high z, so a clearly positive z means the camera looks up the
    // field and not merely straight down.
    EXPECT_GT(camera->transform().forward().z, 0.3f) << "looks toward the computer's side";
    RaycastHit hit;
    // The ray sees only colliders on the renderFirst layer, so a unit or building on another layer
    // cannot take the hit in place of the ground. The test stops on a miss, since `hit` would hold
    // nothing to examine.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(Vector3(640.0f, 360.0f, 0.0f)), hit,
                                 Physics::kInfinity, LayerMask::GetMask({"renderFirst"})));
    // The ground lies at height 0, with a tolerance of 0.05.
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // A tap launches only on surfaces named for it.
    const std::string& surface = hit.collider->gameObject().name();
    EXPECT_TRUE(surface.find("Plane") != std::string::npos ||
                surface.find("Ground") != std::string::npos ||
                surface.find("Launch") != std::string::npos)
        << surface;
    if (WhichGame v = GetParam().variant; v != WhichGame::Dunmarch) {
        // The water comes in four versions held by _Quality. Each must be on the layer the ray
        // above looks for, or taps would pass through whichever one is shown.
        const QualityScript* quality = GameObject::Find("_Quality")->GetComponent<QualityScript>();
        ASSERT_NE(quality, nullptr);
        for (const Ref<GameObject>& water :
             {quality->waterFast, quality->waterFast3, quality->waterLow, quality->waterHigh}) {
            ASSERT_TRUE(water);
            EXPECT_EQ(water->layer(), LayerMask::NameToLayer("renderFirst"));
        }
    }
}

// Runs for Zephra as well, where the demands on the computer's units, the launch bases and the
// homes drop to zero. The rules about sides, facing and the edges of the field still hold for each
// unit that is there.
TEST_P(EveryBattle, EachSideHoldsItsOwnEndAndNeutralGroundLiesBetween) {
    constexpr float kBeyondEdge = 5.0f;  // how far past an edge a home may stand
    ASSERT_TRUE(game().conf);
    EXPECT_EQ(game().conf->levelType, 1);
    // The field reaches from z 0, the player's end, to zMax, the computer's, and from -xRange to
    // xRange across.
    const float zMax = game().conf->zMax, xRange = game().conf->xRange;
    // Zephra's computer owns nothing: its swarm arrives in waves.
    const bool waves = GetParam().variant == WhichGame::Zephra;
    for (int team : {1, 2}) {
        int launchBases = 0;
        int homes = 0;
        for (const GameShip* unit : unitsOfTeam(team)) {
            // Compares two truths at once: a unit of team 1 must stand in the near half and one of
            // team 2 must not. With a zMax of 70 the border is 35, and a unit exactly on it counts
            // as being on the far side.
            const Vector3 at = unit->transform().position();
            EXPECT_EQ(at.z < zMax * 0.5f, team == 1) << unit->name() << " of team " << team;
            // Taking a home beyond a side's edge wins the match.
            homes += team == 1 ? at.z < -0.5f : at.z > zMax;
            // Team 2 faces the player; the others face the computer.
            EXPECT_GT(unit->transform().forward().z * (team == 2 ? -1.0f : 1.0f), 0.99f)
                << unit->name();
            // Adds one for each unit marked as a spawn point, that is, a place the side can launch
            // from.
            launchBases += unit->GetComponent<ShipController>()->spawnPoint;
        }
        // Zephra's computer may own no units at all, but its player still needs two. In the other
        // variants both sides need two.
        EXPECT_GE(unitsOfTeam(team).size(), team == 2 && waves ? 0u : 2u) << "team " << team;
        EXPECT_GE(launchBases, waves ? 0 : 1) << "team " << team;
        EXPECT_GE(homes, waves ? 0 : 1) << "team " << team << " has a home to lose";
    }
    EXPECT_GE(unitsOfTeam(0).size(), 2u) << "neutral structures to fight over";
    // Covers all teams, neutral ones included. Sideways a unit must be within the field, while at
    // both ends it may stand up to 5 beyond, because homes lie past the edge.
    for (const GameShip* unit : GameUnit::GetAll()) {
        const Vector3 at = unit->transform().position();
        EXPECT_LE(std::abs(at.x), xRange) << unit->name();
        EXPECT_GE(at.z, -kBeyondEdge) << unit->name();
        EXPECT_LE(at.z, zMax + kBeyondEdge) << unit->name();
    }
    // Behind the player's end and more than 10 above the ground, so the view runs over the own
    // side toward the other.
    const Transform& view = game().mainCam->transform();
    EXPECT_LT(view.position().z, 0.0f) << "the camera stands behind the player's side";
    EXPECT_GT(view.position().y, 10.0f);
}

// Where a point of the field shows, as a share of the screen's width and height (0 to 1 on it).
Vector3 onScreen(Vector3 world) {
    // Dividing by the screen's size makes the limits in the tests independent of it: pixel 640 of
    // 1280 becomes 0.5. The third value stays as it is and tells whether the point lies in front
    // of the camera.
    const Vector3 pixel = Camera::main()->WorldToScreenPoint(world);
    return Vector3(pixel.x / float(Screen::width()), pixel.y / float(Screen::height()), pixel.z);
}

TEST_F(SceneTest, SaltreignsStartFramesThePlayersLaunchWaterAndTheMiddleOfTheStrait) {
    Screen::setSize(1280, 720);
    load(WhichGame::Saltreign, kSaltreignBattleScene);
    // Searches the whole scene from its roots, and passing true includes objects that are switched
    // off, so a hidden second start button would be noticed as well. Exactly one must exist for
    // the click below to be clear.
    std::vector<ButtonStartLevel*> starts;
    for (GameObject* root : World::roots()) {
        for (ButtonStartLevel* start : root->GetComponentsInChildren<ButtonStartLevel>(true))
            starts.push_back(start);
    }
    ASSERT_EQ(starts.size(), 1u);
    runFrames(60);  // past the button's debounce
    // The height before the click is the measure for the zoom. It has to be taken after the
    // waiting frames and before the click.
    const float before = Camera::main()->transform().position().y;
    starts.front()->OnClick();
    runFrames(1);
    // One frame after the click the camera must already be more than 10 lower. The test stops
    // otherwise, because the limits below are meant for the view after the zoom.
    ASSERT_LT(Camera::main()->transform().position().y, before - 10.0f) << "zoomed in twice";

    const GameScript& g = game();
    // The strait's middle is halfway between the two ends: ends at 0 and 70 would give 35.
    const float middle = 0.5f * (g.zMin + g.zMax);
    // Three points on the player's own edge, left, centre and right, the outer two 4 inside the
    // field's sides, and one in the middle of the strait. If these show, so does the water between
    // them.
    for (const Vector3 point :
         {Vector3(g.xMin + 4.0f, 0.0f, g.zMin), Vector3(0.0f, 0.0f, g.zMin),
          Vector3(g.xMax - 4.0f, 0.0f, g.zMin), Vector3(0.0f, 0.0f, middle)}) {
        SCOPED_TRACE(::testing::Message() << "x " << point.x << ", z " << point.z);
        const Vector3 seen = onScreen(point);
        // Checked as well as the position on the screen, because a point behind the camera can
        // also be projected to a share between 0 and 1.
        EXPECT_GT(seen.z, 0.0f) << "in front of the camera";
        EXPECT_GT(seen.x, 0.0f);
        EXPECT_LT(seen.x, 1.0f);
        // Clear of the bottom strip of buttons.
        EXPECT_GT(seen.y, 0.12f);
        // Together with the lower limit this keeps the points between about 86 and 648 of the 720
        // pixels, counted from the bottom, which leaves the top tenth free too.
        EXPECT_LT(seen.y, 0.9f);
    }
}

// The menu has a configuration like a battle, but its levelType is 0 where a battle has 1, and no
// unit of any team may exist after the first three frames.
TEST_P(EveryMainMenu, IsAFrontEndWithNothingFightingBehindIt) {
    ASSERT_TRUE(game().conf);
    EXPECT_EQ(game().conf->levelType, 0);
    EXPECT_THAT(GameUnit::GetAll(), IsEmpty());
}

// The prefix in front, such as Scenes or Menus, keeps apart several lists given to one suite.
INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(kAllScenes), caseName);
INSTANTIATE_TEST_SUITE_P(Battles, EveryBattle, ::testing::ValuesIn(kBattles), caseName);
// The list is read from the shipped data when the tests are registered, before the first one runs.
// A level added to that data is therefore tested without a change here, both as a scene and, in
// the next line, as a battle.
INSTANTIATE_TEST_SUITE_P(SeaLevels, EveryScene, ::testing::ValuesIn(seaLevelScenes()), caseName);
INSTANTIATE_TEST_SUITE_P(SeaLevels, EveryBattle, ::testing::ValuesIn(seaLevelScenes()), caseName);
INSTANTIATE_TEST_SUITE_P(Menus, EveryMainMenu,
                         ::testing::Values(SceneCase{WhichGame::Saltreign, kMainMenuScene},
                                           SceneCase{WhichGame::Zephra, kMainMenuScene},
                                           SceneCase{WhichGame::Dunmarch, kMainMenuScene}),
                         caseName);

TEST_F(SceneTest, DunmarchsDesignSceneKeepsItsHandLaidLevelSoTheLevelFileIsNeverRead) {
    load(WhichGame::Dunmarch, kDunmarchDesignScene);
    const GameObject* levels = GameObject::Find("Levels");
    ASSERT_NE(levels, nullptr);
    // The level is laid out by hand beneath this object; an empty one would leave nothing to
    // search for a configuration.
    ASSERT_GE(levels->transform().childCount(), 1);
    const LevelConf* levelConf = levels->GetComponentInChildren<LevelConf>();
    ASSERT_NE(levelConf, nullptr);
    EXPECT_EQ(game().conf.get(), levelConf) << "the hand-built level's conf wins over _Conf";
    // The far bases are moved to the end of this level's field, so their place must follow the
    // zMax of the level's own configuration.
    EXPECT_EQ(game().team2Bases->transform().position(), Vector3(0.0f, 0.0f, levelConf->zMax));
    // The wide bases belong to fields at least 60 across, which is an xRange of 30 or more.
    EXPECT_FALSE(game().team1WideBases->activeSelf()) << "the field is narrower than 60";

    int loot = 0, attackBuffs = 0, goldBuffs = 0;
    for (const GameShip* unit : GameUnit::GetAll()) {
        const ShipController* ctrl = unit->GetComponent<ShipController>();
        // Counts only neutral structures with a reward, so one owned by a side does not add to it.
        // The condition is worth 1 or 0 in the sum, as are the two buffs below, which are counted
        // for every team.
        loot += ctrl->rewardForCapture > 0.0f && unit->team == 0;
        attackBuffs += ctrl->attackBuff;
        goldBuffs += ctrl->goldBuff;
    }
    EXPECT_EQ(loot, 1);
    EXPECT_GE(attackBuffs, 1);
    EXPECT_GE(goldBuffs, 1);
}

// The campaign's battle holds no level of its own: the stored level's block sizes the field, and
// the ground, the scenery and the far headquarters follow, from the smallest field to the largest.
TEST_F(SceneTest, DunmarchsBattleFitsItsGroundAndSceneryToTheFieldTheLevelFileGivesIt) {
    // Three levels of growing size are written to a file of the test's own: fields 70, 120 and 210
    // long with ranges of 20, 34 and 55. That keeps the expected numbers beside the data and
    // independent of the shipped levels.
    const std::filesystem::path data = testScratchDirectory("dunmarch-levels");
    std::filesystem::create_directories(data);
    // Each block has its name twice, a conf line, the structures and END. In "conf:1:70:20" the 70
    // becomes zMax and the 20 xRange; the first three numbers after StructureFactory are its
    // position. Lines end in \r\n, and binary mode writes them exactly so. The stream closes with
    // the statement, before a scene reads the file.
    std::ofstream(data / "levels.txt", std::ios::binary)
        << "dmkA1\r\ndmkA1\r\nconf:1:70:20:::\r\n"
           "StructureFactory:0.000,0.000,35.000:0.000,0.000,0.000,1.000:1:3\r\nEND\r\n\r\n"
           "dmkA10\r\ndmkA10\r\nconf:1:120:34:::\r\n"
           "StructureFactory:-20.000,0.000,60.000:0.000,0.000,0.000,1.000:1:3\r\nEND\r\n\r\n"
           "dmkB16\r\ndmkB16\r\nconf:1:210:55:::\r\n"
           "StructureFactory:50.000,0.000,200.000:0.000,0.000,0.000,1.000:1:3\r\nEND\r\n\r\n";
    // Points the search for level data at the file above and must happen before the first load.
    // The final 1 replaces a value already set in the environment.
    setenv("SHIPPED_DATA_DIR", data.c_str(), 1);
    struct Case {
        const char* prefix;
        int number;
        float zMax, xRange;
        Vector3 factory;
    };
    // The rows repeat the numbers of the file. One round after the other loads the same scene
    // anew, so a size left over from the round before would show as well.
    for (const Case& c : {Case{"dmkA", 1, 70.0f, 20.0f, {0.0f, 0.0f, 35.0f}},
                          Case{"dmkA", 10, 120.0f, 34.0f, {-20.0f, 0.0f, 60.0f}},
                          Case{"dmkB", 16, 210.0f, 55.0f, {50.0f, 0.0f, 200.0f}}}) {
        SCOPED_TRACE(std::string(c.prefix) + std::to_string(c.number));
        // Stored before `load`, which would otherwise choose dmkA 1 when nothing is stored.
        PlayerPrefs::SetString("levelPrefix", c.prefix);
        PlayerPrefs::SetInt("levelNum", c.number);
        load(WhichGame::Dunmarch, kDunmarchBattleScene);

        // Without this object there is no hand-laid level, so what the checks below find came from
        // the file.
        EXPECT_EQ(GameObject::Find("Levels"), nullptr);
        EXPECT_FLOAT_EQ(game().zMax, c.zMax);
        EXPECT_FLOAT_EQ(game().xMax, c.xRange);
        // The block names a single structure, and it must be the only neutral unit. Stopping here
        // also keeps the next line from taking the front of an empty list.
        ASSERT_EQ(unitsOfTeam(0).size(), 1u);
        EXPECT_EQ(unitsOfTeam(0).front()->transform().position(), c.factory);
        EXPECT_EQ(game().team2Bases->transform().position(), Vector3(0.0f, 0.0f, c.zMax));
        // A range of 20 is a field 40 across and leaves the wide bases off; 34 and 55 pass the
        // limit of 30 and turn them on.
        EXPECT_EQ(game().team1WideBases->activeSelf(), c.xRange >= 30.0f);
        // A headquarters stands past the far edge but at least 2 inside the field's sides, where
        // advancing units can face it.
        for (const GameShip* home : unitsOfTeam(2)) {
            EXPECT_GT(home->transform().position().z, c.zMax) << "beyond the far edge";
            EXPECT_LE(std::abs(home->transform().position().x), c.xRange - 2.0f) << "on the field";
        }
        // Units walk straight on and halt at the far edge: down any column, a soldier (reach 9)
        // halted there must find a headquarters to shoot at and take.
        for (float column = -c.xRange + 2.0f; column <= c.xRange - 2.0f; column += 1.0f) {
            // The start value lies far above the limit, so a field without any headquarters fails
            // at its first column.
            float nearest = 1e9f;
            for (const GameShip* home : unitsOfTeam(2))
                nearest = std::min(nearest, std::abs(home->transform().position().x - column));
            // The limit is less than the reach of 9 because a headquarters also stands some way
            // beyond the edge: with 6.5 to the side, a straight line of 9 still covers about 6.2
            // of depth. For a range of 20 the columns run from -18 to 18.
            EXPECT_LT(nearest, 6.5f) << "no headquarters in reach from column " << column;
        }

        // The ground must reach more than 10 past both sides and 20 past both ends, so no bare
        // edge shows beside the field.
        const Bounds ground = GameObject::Find("Ground")->GetComponent<BoxCollider>()->bounds();
        EXPECT_LT(ground.min().x, -c.xRange - 10.0f);
        EXPECT_GT(ground.max().x, c.xRange + 10.0f);
        EXPECT_LT(ground.min().z, -20.0f);
        EXPECT_GT(ground.max().z, c.zMax + 20.0f);
        // With a range of 20 the width must thus lie between 60 and 240. The lower limit comes
        // from the checks above.
        EXPECT_LT(ground.size().x, 2.0f * c.xRange + 200.0f) << "fitted, not left at the largest";
        // The campaign's theme shows: its ground colour and its own scenery group.
        const auto theme = static_cast<std::size_t>(game().levelTheme);
        // The world decides the theme: dmkB is desert and dmkA grass. The prefix is compared
        // through a std::string, since comparing two char pointers would compare addresses.
        EXPECT_EQ(game().levelTheme,
                  c.prefix == std::string("dmkB") ? LevelTheme::desert : LevelTheme::grass);
        // The theme's number is also the index into kLandThemes and themeParents, so the order of
        // the three must agree.
        const auto* renderer = GameObject::Find("Ground")->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterials().at(0)->color, kLandThemes[theme].ground);
        // Exactly one scenery group may be switched on. The groups that are off are checked for
        // their places as well, since all of them are fitted to the field.
        for (std::size_t t = 0; t < game().themeParents.size(); ++t) {
            const Transform& scenery = game().themeParents[t]->transform();
            EXPECT_EQ(scenery.gameObject().activeSelf(), t == theme);
            ASSERT_GT(scenery.childCount(), 10);
            for (int i = 0; i < scenery.childCount(); ++i) {
                // Scenery stands in a strip on either side: for a range of 34, between 35 and 44
                // from the middle line.
                const Vector3 at = scenery.GetChild(i).position();
                EXPECT_GT(std::abs(at.x), c.xRange + 1.0f) << "clear of the field";
                EXPECT_LT(std::abs(at.x), c.xRange + 10.0f) << "in sight of it";
            }
        }
    }
    // Both undo the setup, since the environment belongs to the whole process: a later test would
    // otherwise be sent to a directory that no longer exists.
    unsetenv("SHIPPED_DATA_DIR");
    std::filesystem::remove_all(data);
}

TEST_F(SceneTest, EachVariantRegistersItsOwnBattleTheMenuAndTheShowcase) {
    for (const SceneCase& battle : kBattles) {
        // Forgets the scenes of the variant before. Without it the battles already registered
        // would still be found, and the check that each variant offers only its own would fail.
        SceneManager::reset();
        registerContent(battle.variant);
        EXPECT_EQ(battleSceneName(battle.variant), battle.scene);
        // Both directions are checked at once: a battle must be present when it belongs to the
        // registered variant and absent when it belongs to one of the other two.
        for (const SceneCase& other : kBattles)
            EXPECT_EQ(SceneManager::hasScene(other.scene), other.variant == battle.variant)
                << executableName(battle.variant) << " " << other.scene;
        for (const char* shared : {kMainMenuScene, kShowcaseScene, kStartScene})
            EXPECT_TRUE(SceneManager::hasScene(shared)) << shared;
    }
}

}  // namespace
