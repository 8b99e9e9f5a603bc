// The dump's game and units sections over a real level scene: each kind of field in the shape
// the harness reads, references that come and go, and the paths scenario scripts use on them.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/DumpPath.h"
#include "app/StateDump.h"
#include "engine/Vector.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using Json = nlohmann::json;

// Plain pointers that own nothing. ReferencesReadNullOnceTheirTargetIsGone destroys two of these
// objects and does not follow their pointers after World::flushDestroyed.
struct Unit {
    GameObject* object = nullptr;
    GameShip* body = nullptr;
    ShipController* ctrl = nullptr;
};

// Tests set fields on what level() and addUnit() hand back, then compare the document that dump
// builds from them. A test that needs no manager leaves level() out and may still call addUnit().
class GameDumpTest : public GameTest {
  protected:
    // The level scene with its manager made current without running a frame, so the dump shows
    // exactly the values a test sets.
    GameScript& level(WhichGame variant = WhichGame::Dunmarch) {
        // loadLevel builds the scene but no frame follows, so s_Game is set by hand here; the
        // dump's game section would otherwise have no manager to show.
        TestLevel scene = loadLevel(variant, 1);
        GameScript::s_Game = Ref<GameScript>(scene.game);
        // The camera is filled in just when the scene left it null, so a camera the level assigned
        // itself is kept.
        if (!scene.game->mainCam) scene.game->mainCam = Ref<GameObject>(scene.camera);
        return *scene.game;
    }

    // Units appear in the dump in the order of these calls, so a test that indexes units[n]
    // depends on its own call order. The yaw is in degrees: 180 turns a unit to face -z.
    static Unit addUnit(const std::string& name, Vector3 position, float yaw, int team,
                        int uniqueId) {
        GameObject& object = GameObject::Create(name);
        // The transform is set before the components are added, so anything they read on being
        // added already sees the final place and heading.
        object.transform().setPositionAndRotation(position, euler(0.0f, yaw, 0.0f));
        Unit unit{&object, &object.AddComponent<GameShip>(),
                  &object.AddComponent<ShipController>()};
        unit.body->team = team;
        unit.ctrl->uniqueId = uniqueId;
        return unit;
    }

    // The document through plain JSON, so comparisons ignore key order.
    Json section(const char* name) { return Json(dump.build(false)[name]); }

    // GoogleTest constructs a new fixture for each test, so no test sees a StateDump that another
    // one has used.
    StateDump dump;
};

TEST_F(GameDumpTest, GameShowsEachKindOfFieldUnderItsName) {
    GameScript& game = level();
    game.energy = {150.0f, 75.5f};
    game.levelPrefix = "dmkA";
    game.levelNum = 12;
    // The table expects the double 0.1. The float 0.1f widened to double is about 0.1000000015,
    // which would not compare equal, so the dump has to write a float by its short decimal form.
    game.AIScaleFactor = 0.1f;
    game.levelTheme = LevelTheme::snow;
    // Index 3 is the Chopper in unitNames, so the fourth entry of the expected unitUnlocked list
    // is the one that turns false.
    game.unitUnlocked[3] = false;
    game.dragStartPos2d = Vector2(12.5f, 40.0f);
    // This and DEBUG_BUILD are static members, yet they are expected in the game section beside
    // the fields of the instance.
    GameScript::backButtonAction = BackButtonAction::pause;
    GameScript::DEBUG_BUILD = true;
    // The value lives in QualityScript under another name and is expected as qualityNum in the
    // game section.
    QualityScript::s_qualityNum = 4;
    // A template reads as its bare name, "unitTank", whereas an object in the scene such as
    // panelPause reads as an object with name and active. EnemyPrefab1 is left unset to show the
    // null form.
    game.ShipPrefab1 = &PrefabLibrary::add("unitTank", [](GameObject&) {});
    game.resourceLabel->text = "150";
    game.panelPause->SetActive(false);
    game.mainCam->transform().setRotation(euler(60.0f, 0.0f, 0.0f));

    const Json out = section("game");
    // Numbers compare by value here, so the integer 150 in an expected list matches a 150.0 in the
    // dump.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"energy", Json::parse("[150, 75.5]")},
        {"levelPrefix", "dmkA"},
        {"levelNum", 12},
        {"AIScaleFactor", 0.1},
        {"teamWon", 0},
        {"endMessage", ""},
        {"levelTheme", "snow"},
        {"backButtonAction", "pause"},
        {"buildForStore", "plovan"},
        {"whichGame", "Dunmarch"},
        {"DEBUG_BUILD", true},
        {"timeSinceAdShown", 1000000},
        {"qualityNum", 4},
        {"unitNames", Json::parse(R"(["Infantry", "Sniper", "Grenadier", "Chopper", "Tank",
            "Artillery", "Infantry Hero", "Sniper Hero", "Grenadier Hero", "Chopper Hero",
            "Tank Hero", "Artillery Hero"])")},
        {"unitCosts",
         Json::parse("[100, 140, 160, 200, 400, 600, 400, 560, 640, 800, 1600, 2400]")},
        {"unitUnlocked", Json::parse("[true, true, true, false, true, true, true, true, true, true,"
                                     " true, true]")},
        {"ambientLight", Json::parse("[0.4, 0.4, 0.45, 1]")},
        {"dragStartPos2d", Json::parse("[12.5, 40]")},
        {"ShipPrefab1", "unitTank"},
        {"EnemyPrefab1", nullptr},
        {"resourceLabel",
         Json::parse(R"({"name": "resourceLabel", "active": true, "text": "150"})")},
        {"labelEndLevelMessage2", nullptr},
        {"panelPause", Json::parse(R"({"name": "panelPause", "active": false})")},
        {"conf", nullptr},
        {"gameWinUnit", nullptr},
        {"aiTarget", nullptr},
        {"mainCam", Json::parse(R"({"name": "MainCamera", "active": true})")},
        {"selectedUnits", Json::array()},
        {"privacyUrl", ""},
    };
    // The fallback "missing" separates an absent key from one that holds null. Without it a
    // dropped aiTarget could pass for the expected null.
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(out.value(key, Json("missing")), expected) << key;

    const Json& unitButtons = out.at("unitButtons");
    // This must stop the test when the size is wrong, because indexing a const JSON array past its
    // end, as [11] would with fewer than twelve entries, is undefined.
    ASSERT_EQ(unitButtons.size(), 12u) << unitButtons.dump();
    EXPECT_EQ(unitButtons[11], Json::parse(R"({"name": "unitButton11", "active": true})"));
    ASSERT_TRUE(out.at("camera").is_object()) << out.dump();
    EXPECT_EQ(out["camera"]["position"], Json::parse("[5, 20, -10]"));
    // The 60 degrees set above pass through a quaternion and back, so the angle is compared with a
    // tolerance.
    EXPECT_NEAR(out["camera"]["rotation"][0].get<double>(), 60.0, 1e-3);
}

TEST_F(GameDumpTest, GameKeysFollowTheManagersFieldOrder) {
    level();
    // ordered_json keeps the order in which keys were written. section() would not do here, since
    // plain Json sorts its keys by name.
    const nlohmann::ordered_json document = dump.build(false);
    std::vector<std::string> keys;
    for (const auto& [key, value] : document["game"].items())
        keys.push_back(key);
    // A sample of keys from start to end of the section, not the whole list, so a new field
    // elsewhere does not break the test.
    const std::vector<std::string> expected = {
        "releaseBuild",  "qualityNum",  "adsEnabled", "levelPrefix",     "energy",
        "tutorialStep",  "gameWinUnit", "unitNames",  "timeSinceSpawn1", "dragStartPos",
        "selectedUnits", "mainCam",     "camera",     "ShipPrefab1",     "panelPause",
        "hintLabel",     "unitButtons", "privacyUrl"};
    std::vector<std::string> seen;
    // Keys outside the sample are skipped and the rest keep the document's order. A key that is
    // lost leaves seen shorter, and a key that moved leaves it in another order; either way the
    // comparison fails.
    for (const std::string& key : keys) {
        if (std::find(expected.begin(), expected.end(), key) != expected.end()) seen.push_back(key);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(GameDumpTest, WithoutAManagerGameIsNullAndUnitsStillShow) {
    // level() is deliberately not called, so there is no manager, and the unit must reach the dump
    // without one.
    addUnit("Factory", Vector3(0.0f), 0.0f, 1, 3);
    const nlohmann::ordered_json document = dump.build(false);
    EXPECT_TRUE(document["game"].is_null());
    ASSERT_EQ(document["units"].size(), 1u);
    EXPECT_EQ(document["units"][0]["name"], "Factory");
}

TEST_F(GameDumpTest, ReferencesReadNullOnceTheirTargetIsGone) {
    GameScript& game = level();
    // The first two units share a name, so the ids 7 and 9 are what tells them apart in
    // selectedUnits and in target fields.
    Unit first = addUnit("ShipPrefab1", Vector3(0.0f), 0.0f, 1, 7);
    Unit second = addUnit("ShipPrefab1", Vector3(1.0f), 0.0f, 1, 9);
    Unit enemy = addUnit("EnemyPrefab1", Vector3(0, 0, 30), 180.0f, 2, 11);
    game.selectedUnits = {Ref<ShipController>(first.ctrl), Ref<ShipController>(second.ctrl),
                          Ref<ShipController>(enemy.ctrl)};
    game.aiTarget = Ref<ShipController>(second.ctrl);
    // hintLabel and resourceLabel now refer to the same label, so destroying that one object must
    // turn both keys null.
    game.hintLabel = Ref<UILabel>(game.resourceLabel);
    first.ctrl->target = Ref<ShipController>(enemy.ctrl);
    first.ctrl->targetUnit = Ref<ShipController>(second.ctrl);

    // Reading once before anything is destroyed shows that the references resolve; without this
    // the nulls further down could come from references that never worked. Units refer to each
    // other by id, while aiTarget reads as name and active.
    Json out = section("game");
    EXPECT_EQ(out["selectedUnits"], Json::parse("[7, 9, 11]"));
    EXPECT_EQ(out["aiTarget"], Json::parse(R"({"name": "ShipPrefab1", "active": true})"));
    Json units = section("units");
    EXPECT_EQ(units[0]["target"], 11);
    EXPECT_EQ(units[0]["targetUnit"], 9);

    Destroy(*second.object);
    Destroy(*enemy.object);
    Destroy(game.resourceLabel->gameObject());
    // Flushing carries out the three Destroy calls without running a frame, so the next section
    // sees the targets gone and no field has moved on.
    World::flushDestroyed();
    out = section("game");
    // A stale selection entry stays visible as null rather than vanishing from the list.
    EXPECT_EQ(out["selectedUnits"], Json::parse("[7, null, null]"));
    EXPECT_TRUE(out["aiTarget"].is_null());
    EXPECT_TRUE(out["hintLabel"].is_null());
    EXPECT_TRUE(out["resourceLabel"].is_null());
    units = section("units");
    // With the second unit and the enemy gone, units[0] is still the first unit, whose target and
    // targetUnit pointed at those two.
    ASSERT_EQ(units.size(), 1u);
    EXPECT_TRUE(units[0]["target"].is_null());
    EXPECT_TRUE(units[0]["targetUnit"].is_null());
}

TEST_F(GameDumpTest, UnitsListTheRegistryInOrderWithTheirFields) {
    level();
    // The units are added with ids 3, 8 and 5 and names that are not in alphabetical order either,
    // so a list sorted by id or by name would fail the checks on order.
    Unit factory = addUnit("Factory", Vector3(2, 0, 10), 0.0f, 1, 3);
    // unitType is a string and unitTypeNew an enum. They are separate fields that happen to print
    // the same word, so both are set and both are checked.
    factory.ctrl->unitType = "building";
    factory.ctrl->unitTypeNew = UnitType::building;
    factory.ctrl->canMove = false;
    factory.ctrl->spawnPoint = true;
    factory.ctrl->level = 2;
    factory.ctrl->maxLevel = 3;
    factory.body->health = Vector2(400.0f, 500.0f);
    factory.body->capturable = true;
    factory.body->energyGenRate = 2.5f;
    Unit tank = addUnit("unitTank(Clone)", Vector3(-1.5f, 0, 40), 180.0f, 2, 8);
    tank.ctrl->unitTypeNew = UnitType::vehicle;
    tank.ctrl->attackType = AttackType::shell;
    tank.ctrl->order = Order::retreat;
    tank.ctrl->weaponAnimType = WeaponAnimType::lob;
    tank.ctrl->cannonTypeVisual = CannonTypeVisual::bombBall;
    tank.ctrl->targetPos = Vector3(0, 0, 5);
    tank.ctrl->costForLevel = {50, 60, 70};
    tank.ctrl->mSpeed = 1.25f;
    // Both components have a timeSinceSpawn, but the dump has one key for it. The different values
    // 3.5 and 0.25 show which component supplied it.
    tank.body->timeSinceSpawn = 3.5f;
    tank.ctrl->timeSinceSpawn = 0.25f;
    addUnit("Turret", Vector3(0.0f), -90.0f, 0, 5);

    const Json units = section("units");
    // The references f and t and the index 2 below need three entries, so a wrong size ends the
    // test here.
    ASSERT_EQ(units.size(), 3u) << units.dump();
    EXPECT_EQ(units[0]["name"], "Factory");
    EXPECT_EQ(units[1]["name"], "unitTank(Clone)");
    EXPECT_EQ(units[2]["name"], "Turret");

    const Json& f = units[0];
    EXPECT_EQ(f["uniqueId"], 3);
    EXPECT_EQ(f["position"], Json::parse("[2, 0, 10]"));
    EXPECT_EQ(f["health"], Json::parse("[400, 500]"));
    EXPECT_EQ(f["team"], 1);
    EXPECT_EQ(f["unitType"], "building");
    EXPECT_EQ(f["unitTypeNew"], "building");
    EXPECT_EQ(f["canMove"], false);
    EXPECT_EQ(f["spawnPoint"], true);
    EXPECT_EQ(f["capturable"], true);
    EXPECT_EQ(f["level"], 2);
    EXPECT_EQ(f["maxLevel"], 3);
    EXPECT_EQ(f["energyGenRate"], 2.5);
    // The factory's order was never set, so this reads the default, as does the null target below.
    EXPECT_EQ(f["order"], "none");
    EXPECT_TRUE(f["target"].is_null());

    const Json& t = units[1];
    EXPECT_NEAR(t["yaw"].get<double>(), 180.0, 1e-3);
    EXPECT_EQ(t["attackType"], "shell");
    EXPECT_EQ(t["order"], "retreat");
    EXPECT_EQ(t["weaponAnimType"], "lob");
    EXPECT_EQ(t["cannonTypeVisual"], "bombBall");
    EXPECT_EQ(t["targetPos"], Json::parse("[0, 0, 5]"));
    EXPECT_EQ(t["costForLevel"], Json::parse("[50, 60, 70]"));
    EXPECT_EQ(t["mSpeed"], 1.25);
    // The body's spawn timer is the one that protects a new unit.
    EXPECT_EQ(t["timeSinceSpawn"], 3.5);

    // A turn the other way round still reads as a heading in [0, 360).
    EXPECT_NEAR(units[2]["yaw"].get<double>(), 270.0, 1e-3);
    // A heading of 359.9999 would also lie in [0, 360), but an unturned unit has to read close to
    // 0, and this check rejects the wrapped value.
    EXPECT_NEAR(units[0]["yaw"].get<double>(), 0.0, 1e-3);
}

TEST_F(GameDumpTest, UnitKeysStartWithNamePositionYawAndId) {
    level();
    addUnit("Factory", Vector3(0.0f), 0.0f, 1, 3);
    const nlohmann::ordered_json document = dump.build(false);
    std::vector<std::string> keys;
    for (const auto& [key, value] : document["units"][0].items())
        keys.push_back(key);
    // Building the range begin() + 5 is valid only with at least five keys.
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"name", "position", "yaw", "uniqueId", "damageReduction"}));
    // uniqueId is a field of the controller that is written early, in the head, so it must not
    // turn up again among the remaining fields.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "uniqueId"), 1);
}

TEST_F(GameDumpTest, ScriptPathsReadTheUnitsAndTheManager) {
    GameScript& game = level();
    game.energy = {150.0f, 75.5f};
    // Three units are on team 2 and this one is a building, so the filter team=2,unitType=ship
    // counts 2 while team=2 alone counts 3. The other units rely on the default unitType. The
    // factory's health is left alone too, which is why its path reads 100.0.
    addUnit("Factory", Vector3(0, 0, 60), 180.0f, 2, 3).ctrl->unitType = "building";
    addUnit("ShipPrefab1", Vector3(0, 0, 5), 0.0f, 1, 4);
    addUnit("EnemyPrefab1", Vector3(0, 0, 50), 180.0f, 2, 5);
    addUnit("EnemyPrefabBig1", Vector3(1, 0, 50), 180.0f, 2, 6).body->health =
        Vector2(250.5f, 300.0f);
    const nlohmann::ordered_json document = dump.build(false);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"units[team=2,unitType=ship].count", "2"},
        {"units[team=2].count", "3"},
        {"units[name=Factory].health[0]", "100.0"},
        {"units[name=EnemyPrefabBig1].health[0]", "250.5"},
        {"units[uniqueId=4].name", "\"ShipPrefab1\""},
        {"game.energy[1]", "75.5"},
        {"game.resourceLabel.text", "\"\""},
        {"game.camera.position[1]", "20.0"},
    };
    for (const auto& [path, expected] : cases) {
        // The result is compared as JSON text, so a string carries its quotes and a whole float
        // its ".0". A path that leads nowhere gives an empty result, shown as missing.
        const auto value = evaluatePath(document, path);
        EXPECT_EQ(value ? value->dump() : "missing", expected) << path;
    }
    EXPECT_TRUE(evaluateExpect(document, "units[team=2,unitType=ship].count", "==", "2").passed);
    // Here "100" has to equal a health that prints as 100.0, so the comparison goes by number and
    // not by text.
    EXPECT_TRUE(evaluateExpect(document, "units[name=Factory].health[0]", "==", "100").passed);
}

}  // namespace
