// The Saltreign templates: the parts and fields the unit code reads on every ship and structure,
// and, in a running level, what a structure's team, level and capture do to its looks.
#include "content/SaltreignTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/ProjectileTemplates.h"
#include "content/UnitParts.h"
#include "content/UnitTemplateChecks.h"
#include "engine/Mesh.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "weapons/Cannonball.h"

namespace {

using ::testing::Each;
using ::testing::Eq;

class SaltreignTemplatesTest : public GameTest {
  protected:
    // Registers just the unit templates. A test that fires has to register the projectiles too,
    // and one that needs a running level loads it itself.
    void SetUp() override {
        GameTest::SetUp();
        registerSaltreignTemplates();
    }
};

struct ShipCase {
    const char* name;
    int team;
    // Counted for one side; expectBroadside is given this number and not the total.
    int cannonsPerSide;
};

TEST_F(SaltreignTemplatesTest, ShipsCarryTheirTeamHullSailSensorsShadowAndBroadside) {
    for (const ShipCase& c : {ShipCase{"ShipPrefab1", 1, 2}, ShipCase{"ShipPrefabBig1", 1, 4},
                              ShipCase{"EnemyPrefab1", 2, 2}, ShipCase{"EnemyPrefabBig1", 2, 4}}) {
        SCOPED_TRACE(c.name);
        GameObject& ship = checks::instantiate(c.name, Vector3(40.0f * float(c.team), 0, 0));
        const auto* ctrl = ship.GetComponent<ShipController>();
        const auto* body = ship.GetComponent<GameShip>();
        ASSERT_NE(ctrl, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->team, c.team);
        EXPECT_EQ(ctrl->unitType, "ship");
        EXPECT_TRUE(ctrl->canMove);
        EXPECT_FALSE(body->capturable);
        EXPECT_EQ(ctrl->height, 0.0f) << "ships follow the sea";
        EXPECT_GT(ctrl->fireRate, 0.0f);
        // Health is set in two places, on the controller and on the body. They must start equal,
        // so changing a ship's health in the template means changing both.
        EXPECT_EQ(ctrl->baseHealth, body->health.y);
        // x and y are equal at the start, so the ship begins undamaged.
        EXPECT_EQ(body->health.x, body->health.y);
        checks::expectHull(ship);
        checks::expectSailAndSensors(ship);
        checks::expectSensors(ship);
        checks::expectShadow(ship);
        checks::expectBroadside(ship, c.cannonsPerSide);
    }
}

TEST_F(SaltreignTemplatesTest, TheBigShipIsTheStrongerBuy) {
    GameObject& small = checks::instantiate("ShipPrefab1");
    GameObject& big = checks::instantiate("ShipPrefabBig1", Vector3(30.0f, 0.0f, 0.0f));
    const float smallHealth = small.GetComponent<GameShip>()->health.y;
    const float bigHealth = big.GetComponent<GameShip>()->health.y;
    // A small ship with 100 health, for example, needs a big one with more than 300.
    EXPECT_GT(bigHealth, 3.0f * smallHealth);
    // fireRate is a reload time, so smaller is faster; the upgrade test below relies on the same
    // meaning. The big ship may reload as fast as the small one but not slower.
    EXPECT_LE(big.GetComponent<ShipController>()->fireRate,
              small.GetComponent<ShipController>()->fireRate);
}

struct StructureCase {
    const char* name;
    int maxLevel;
    // Zero means unarmed, and the maximum fire range must then not be above zero.
    int cannonsPerSide;
    bool producer;
    bool spawnPoint;
    bool attackBuff;
    bool goldBuff;
};

TEST_F(SaltreignTemplatesTest, StructuresAreCapturableBuildingsWithLevelModelsAndTheirRoles) {
    float x = 0.0f;
    for (const StructureCase& c : {StructureCase{"Town", 3, 2, true, false, false, false},
                                   StructureCase{"GuardTower", 3, 2, false, false, false, false},
                                   StructureCase{"ObeliskAttack", 3, 0, false, false, true, false},
                                   StructureCase{"ObeliskGold", 3, 0, false, false, false, true},
                                   StructureCase{"Shipyard", 1, 2, true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // x grows before it is used, so the structures stand at 20, 40, 60, 80 and 100.
        GameObject& structure = checks::instantiate(c.name, Vector3(x += 20.0f, 0.0f, 0.0f));
        const auto* ctrl = structure.GetComponent<ShipController>();
        const auto* body = structure.GetComponent<GameShip>();
        ASSERT_NE(ctrl, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(ctrl->unitType, "building");
        EXPECT_FALSE(ctrl->canMove);
        EXPECT_TRUE(body->capturable);
        EXPECT_EQ(body->team, 0) << "the level gives structures their owner";
        EXPECT_EQ(ctrl->maxLevel, c.maxLevel);
        // Both sides are truth values: a producer must generate energy and the others must not.
        // The fire range check below works the same way.
        EXPECT_EQ(ctrl->baseEnergyGenRate > 0.0f, c.producer);
        EXPECT_EQ(ctrl->spawnPoint, c.spawnPoint);
        EXPECT_EQ(ctrl->attackBuff, c.attackBuff);
        EXPECT_EQ(ctrl->goldBuff, c.goldBuff);
        EXPECT_EQ(ctrl->maxFireRange > 0.0f, c.cannonsPerSide > 0);
        EXPECT_LE(ctrl->maxFireRange, 25.0f) << "not a long-range emplacement";
        EXPECT_NE(structure.transform().find("AvoidZone"), nullptr);
        checks::expectHull(structure);
        checks::expectShadow(structure);
        checks::expectLevelModels(structure);
        checks::expectBroadside(structure, c.cannonsPerSide);
    }
}

// The damage of every ball `unit` has in the air.
float weightInTheAir(const GameObject& unit) {
    float weight = 0.0f;
    // Looks at scene roots alone, so a ball counts while it is a root of its own and not a child
    // of something else.
    for (const GameObject* root : World::roots()) {
        const auto* ball = root->GetComponent<Cannonball>();
        // The owner check matters because balls from units tested earlier may still be flying. The
        // weight is damage times damageFactor, so fewer balls with a higher factor can weigh the
        // same.
        if (ball && ball->owner.get() == &unit) weight += ball->damage * ball->damageFactor;
    }
    return weight;
}

// Lower quality launches fewer, harder balls; whichever beam the enemy is off, the volley must
// still leave that beam and weigh about what it does at the highest quality.
TEST_F(SaltreignTemplatesTest, EachBeamKeepsItsShareOfTheBroadsideAtEveryQuality) {
    projectiles::registerProjectileTemplates();
    float x = 0.0f;
    for (const char* name : {"ShipPrefab1", "ShipPrefabBig1", "Town", "GuardTower", "Shipyard"}) {
        for (const float side : {-1.0f, 1.0f}) {
            float highest = 0.0f;
            // Quality runs downward so that the volley at 5 is measured first and is there to
            // compare with; at 5 itself the comparison is with its own weight.
            for (int quality = 5; quality >= 1; --quality) {
                SCOPED_TRACE(std::string(name) + (side < 0.0f ? " port" : " starboard") +
                             " at quality " + std::to_string(quality));
                // A fresh unit for each volley starts with loaded guns, and the 100 units between
                // them keep volleys apart.
                GameObject& unit = checks::instantiate(name, Vector3(x += 100.0f, 0.0f, 0.0f));
                runFrames(1);
                // The quality is a static value shared by all units, so it stays in force until
                // the next turn sets it.
                QualityScript::s_qualityNum = quality;
                // The side is turned by the unit's own rotation, so port and starboard hold
                // whichever way it faces.
                const Vector3 beam = unit.transform().rotation() * Vector3(side, 0.0f, 0.0f);

                EXPECT_TRUE(unit.GetComponent<ShipController>()->Fire(beam, 10.0f));
                // Guns do not all fire at the call. Fifteen frames are a quarter of a second, long
                // enough for the late ones and short enough that the first balls are still in the
                // air to be counted.
                runFrames(15);  // past the longest reaction delay

                const float weight = weightInTheAir(unit);
                if (quality == 5) highest = weight;
                // The band is a factor of 1.5 either way: if quality 5 throws 60, the others must
                // throw between 40 and 90.
                EXPECT_GE(weight, highest / 1.5f);
                EXPECT_LE(weight, highest * 1.5f);
            }
        }
    }
}

TEST_F(SaltreignTemplatesTest, AStructureShowsItsOwnersColourAndFollowsCaptures) {
    loadLevel(WhichGame::Saltreign, 1);
    GameObject& town = checks::instantiate("Town", Vector3(5.0f, 0.0f, 20.0f));
    town.BroadcastMessage("setTeam", 2);
    runFrames(2);
    // Each passes on an empty list, so without this the colour checks would succeed for a town
    // with no coloured models. Three is the town's number of levels.
    ASSERT_GE(checks::teamTextures(town).size(), 3u) << "every level model is team-coloured";
    EXPECT_THAT(checks::teamTextures(town), Each(Eq(parts::textureForTeam(2))));
    // A capture sets the owner directly, without a message.
    town.GetComponent<GameShip>()->team = 1;
    // The field is set without any call to the structure, so the change of colour has to be
    // noticed in the next frame.
    runFrames(1);
    EXPECT_THAT(checks::teamTextures(town), Each(Eq(parts::textureForTeam(1))));
    town.GetComponent<GameShip>()->team = 0;
    runFrames(1);
    EXPECT_THAT(checks::teamTextures(town), Each(Eq(parts::textureForTeam(0))));
}

TEST_F(SaltreignTemplatesTest, UpgradingATownShowsTheNextModelAndReloadsItsGunsFaster) {
    loadLevel(WhichGame::Saltreign, 1);
    GameObject& town = checks::instantiate("Town", Vector3(5.0f, 0.0f, 20.0f));
    town.BroadcastMessage("setTeam", 1);
    runFrames(1);
    auto& ctrl = *town.GetComponent<ShipController>();
    // Taken before the upgrade, because the recharge times are compared with half the old value.
    const float baseRate = ctrl.fireRate;
    ctrl.setLevel(2);
    // Index 0 is the model of level 1. No frame runs between setLevel and these checks, so the
    // models and the guns must change within the call itself.
    EXPECT_FALSE(ctrl.levelModels[0]->gameObject().activeSelf());
    EXPECT_TRUE(ctrl.levelModels[1]->gameObject().activeInHierarchy());
    // Skips inactive cannons, so the guns checked are those on the model now shown.
    for (const Cannon* cannon : town.GetComponentsInChildren<Cannon>())
        EXPECT_FLOAT_EQ(cannon->rechargeTime, 0.5f * baseRate);
    runFrames(1);
    EXPECT_THAT(checks::teamTextures(town), Each(Eq(parts::textureForTeam(1))))
        << "the new model takes the owner's colour too";
}

TEST_F(SaltreignTemplatesTest, AShipsSensorsFeelAStructuresAvoidZone) {
    // Counts entries into an object called "AvoidZone" and ignores other triggers, such as those
    // of sensors or hulls.
    struct Probe : Component {
        int entered = 0;
        void OnTriggerEnter(Collider& other) override {
            if (other.gameObject().name() == "AvoidZone") ++entered;
        }
    };
    loadLevel(WhichGame::Saltreign, 1);
    checks::instantiate("GuardTower", Vector3(0.0f, 0.0f, 10.0f));
    // The tower is at z = 10 and the ship at 6.5, so the ship starts 3.5 short of its centre with
    // the front sensor reaching toward it.
    GameObject& ship = checks::instantiate("ShipPrefab1", Vector3(0.0f, 0.0f, 6.5f));
    auto* ctrl = ship.GetComponent<ShipController>();
    // The probe is added to the sensor's own object, not the ship's root, so that an entry felt by
    // some other part is not counted.
    Probe& front = ctrl->forwardPoint->gameObject().AddComponent<Probe>();
    runFrames(3);
    // Exactly once over three frames: staying inside the zone must not count as entering again.
    EXPECT_EQ(front.entered, 1);
}

// How far the island under `structure` reaches from its centre: the widest part of its model.
float islandReach(const GameObject& structure) {
    const auto* ctrl = structure.GetComponent<ShipController>();
    const Mesh& model = *ctrl->levelModels[0]->gameObject().GetComponent<MeshRenderer>()->mesh;
    const Vector3 low = model.boundsMin(), high = model.boundsMax();
    // Takes the farthest of the four sides. Bounds of -3 to 4 in x and -5 to 2 in z give the
    // largest of 4, 3, 2 and 5, so the reach is 5.
    return std::max({high.x, -low.x, high.z, -low.z});
}

// The gap between the ship's hull box and `point`, flat on the water; 0 inside the hull.
float hullClearance(const GameObject& ship, Vector3 point) {
    const auto* hull = ship.transform().find("Hull")->gameObject().GetComponent<BoxCollider>();
    // Works in the hull's own axes, measured from the box's centre, so the ship's heading does not
    // matter to the clamp.
    Vector3 local = hull->transform().InverseTransformPoint(point) - hull->center;
    const Vector3 half = 0.5f * hull->size;
    // Clamping gives the nearest point of the box. With half sizes 1 in x and 3 in z, a point at
    // (4, 1) becomes (1, 1), a gap of 3 at unit scale. A point inside is unchanged, which gives
    // the gap of 0.
    local = glm::clamp(local, -half, half);
    const Vector3 nearest = hull->transform().TransformPoint(hull->center + local);
    // Height is dropped after returning to world space, so a hull riding above or below the point
    // does not add to the gap.
    return distance(Vector2(nearest.x, nearest.z), Vector2(point.x, point.z));
}

struct IslandCase {
    const char* structure;
    const char* ship;
    float offset;  // of the ship's course from the island's centre
};

// A ship launched straight at a structure a dozen ahead turns aside and sails past its island.
TEST_F(SaltreignTemplatesTest, ShipsLaunchedTowardAnIslandSailRoundIt) {
    for (const IslandCase& c :
         {IslandCase{"Town", "ShipPrefab1", 0.0f}, IslandCase{"Town", "ShipPrefab1", 0.8f},
          IslandCase{"GuardTower", "ShipPrefab1", -0.5f},
          IslandCase{"Shipyard", "ShipPrefab1", 0.0f},
          IslandCase{"ObeliskGold", "ShipPrefab1", 1.0f},
          IslandCase{"Town", "ShipPrefabBig1", 0.0f},
          IslandCase{"GuardTower", "ShipPrefabBig1", 0.6f}}) {
        SCOPED_TRACE(std::string(c.ship) + " toward a " + c.structure + " off by " +
                     std::to_string(c.offset));
        // Each case starts its own battle before it places its island and ship.
        startBattle(WhichGame::Saltreign);
        const Vector3 island(0.0f, 0.0f, 24.0f);
        GameObject& structure = checks::instantiate(c.structure, island);
        structure.BroadcastMessage("setTeam", 1);  // its own side's: nobody stops to fight it
        // The island is at z = 24 and the ship 12 nearer, at z = 12. The offset moves the course
        // sideways, so 0 is dead centre and the sign picks the side.
        GameObject& ship = checks::instantiate(c.ship, island + Vector3(c.offset, 0.0f, -12.0f));
        ship.BroadcastMessage("setTeam", 1);
        // Sent before the first frame, so the ship has its team and its launch state when it
        // starts to run.
        ship.SendMessage("preStart");
        runFrames(1);
        const float reach = islandReach(structure);

        // Measured once before sailing, so the starting position also counts toward the smallest
        // gap.
        float closest = hullClearance(ship, island);
        // Ends when the ship is 8 past the island's centre, at z = 32, or after 1800 frames, which
        // is 30 seconds. The limit keeps a stuck ship from hanging the test; the position check
        // below then fails.
        for (int frame = 0; frame < 30 * 60 && ship.transform().position().z < island.z + 8.0f;
             ++frame) {
            runFrames(1);
            closest = std::min(closest, hullClearance(ship, island));
        }

        EXPECT_GT(ship.transform().position().z, island.z + 8.0f) << "sailed on past it";
        // The smallest gap between hull and island centre over the whole trip must exceed the
        // island's reach, so touching the shore at a single frame is enough to fail.
        EXPECT_GT(closest, reach);
    }
}

}  // namespace
