// The Zephra templates: the player's pieces carry team 1 and a controller (the launch code gives
// them no team), the swarm carries team 2, every unit has a hull the cannons can hit, and the
// aliens grow stronger in the order the wave code launches them.
#include "content/ZephraTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "content/UnitParts.h"
#include "content/UnitTemplateChecks.h"
#include "support/GameFixture.h"

namespace {

using ::testing::Each;
using ::testing::Eq;

// Instantiates registered prefabs by name and checks the components, children and numbers they
// come with. SetUp chooses the Zephra game and then registers its templates, so
// checks::instantiate can look the names up in a test body. Most tests read an object straight
// after it is made; the last one loads a level and runs frames, because the team colour is
// expected to follow a change of owner only once a frame has passed.
class ZephraTemplatesTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameScript::whichGame = WhichGame::Zephra;
        registerZephraTemplates();
    }
};

// One row of expectations for a player's piece. `producer` means a baseEnergyGenRate above zero,
// and a maxLevel above 1 also switches on the check of the level models.
struct PieceCase {
    const char* name;
    const char* unitType;
    bool producer;
    int maxLevel;
};

TEST_F(ZephraTemplatesTest, ThePlayersPiecesAreTeamOneWithHullAndShadow) {
    float x = 0.0f;
    for (const PieceCase& c :
         {PieceCase{"ShipPrefab1", "ship", false, 1}, PieceCase{"goldGen", "building", true, 3},
          PieceCase{"town", "building", true, 3}, PieceCase{"blocking", "ship", false, 1}}) {
        SCOPED_TRACE(c.name);
        // x grows inside the argument, so the pieces stand at 20, 40, 60 and 80 and none is
        // created on top of another.
        GameObject& piece = checks::instantiate(c.name, Vector3(x += 20.0f, 0.0f, 0.0f));
        const auto* ctrl = piece.GetComponent<ShipController>();
        const auto* body = piece.GetComponent<GameShip>();
        // These stop the whole test on a null, since the lines below dereference both pointers.
        ASSERT_NE(ctrl, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->team, 1);
        EXPECT_EQ(ctrl->unitType, c.unitType);
        // Two booleans are compared, so a producer without a rate fails and so does a ship that
        // generates energy.
        EXPECT_EQ(ctrl->baseEnergyGenRate > 0.0f, c.producer);
        EXPECT_EQ(ctrl->maxLevel, c.maxLevel);
        checks::expectHull(piece);
        checks::expectShadow(piece);
        if (c.maxLevel > 1) checks::expectLevelModels(piece);
    }
}

TEST_F(ZephraTemplatesTest, ThePirateShipIsASailingShipWithThreeGunsASide) {
    GameObject& ship = checks::instantiate("ShipPrefab1");
    checks::expectSailAndSensors(ship);
    checks::expectSensors(ship);
    checks::expectBroadside(ship, 3);
}

TEST_F(ZephraTemplatesTest, TheRockIsAnImmobileObstacleNotAFieldWideBarrier) {
    GameObject& rock = checks::instantiate("blocking");
    const auto* ctrl = rock.GetComponent<ShipController>();
    EXPECT_FALSE(ctrl->canMove);
    EXPECT_FALSE(ctrl->blockShips);
    // The search covers the children too, so a gun mounted on a child object would also fail here.
    EXPECT_TRUE(rock.GetComponentsInChildren<Cannon>().empty());
    EXPECT_NE(rock.transform().find("AvoidZone"), nullptr);
}

TEST_F(ZephraTemplatesTest, TownsOfTheRowFitBetweenTheirNeighboursAtEveryLevel) {
    GameObject& town = checks::instantiate("town");
    for (const Ref<Transform>& model : town.GetComponent<ShipController>()->levelModels) {
        // The size comes from the mesh's own bounds; the model's transform plays no part in it.
        const Mesh& mesh = *model->gameObject().GetComponent<MeshRenderer>()->mesh;
        const Vector3 size = mesh.boundsMax() - mesh.boundsMin();
        // With 5 between neighbours, a width under 4 leaves more than 1 free between two towns
        // centred on their places.
        EXPECT_LT(size.x, 4.0f) << model->name() << ": the row stands 5 apart";
    }
}

TEST_F(ZephraTemplatesTest, AliensAreComputerShipsThatFireAheadAndGrowInLaunchOrder) {
    float previousFirepower = 0.0f;
    float x = 0.0f;
    // The order of this list is part of the test: each name must have more firepower than the one
    // before it. When the launch order changes, the list has to change with it.
    for (const char* name : {"bug4", "bug1", "ship1", "ship2", "bug2", "bug3", "ship3", "ship4"}) {
        SCOPED_TRACE(name);
        GameObject& alien = checks::instantiate(name, Vector3(x += 20.0f, 0.0f, 0.0f));
        const auto* ctrl = alien.GetComponent<ShipController>();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(alien.GetComponent<GameShip>()->team, 2);
        EXPECT_EQ(ctrl->unitType, "ship");
        EXPECT_TRUE(ctrl->canMove);
        checks::expectHull(alien);
        checks::expectSensors(alien);
        checks::expectShadow(alien);
        const std::vector<Cannon*> guns = alien.GetComponentsInChildren<Cannon>();
        ASSERT_FALSE(guns.empty());
        for (const Cannon* gun : guns) {
            // For a unit-length forward vector, 0.99 allows a gun to point about 8 degrees away
            // from +z.
            EXPECT_GT(gun->transform().forward().z, 0.99f) << "guns face the way it sails";
            // The firepower below is worked out from fireRate, so it describes the guns only while
            // they recharge at that same value.
            EXPECT_FLOAT_EQ(gun->rechargeTime, ctrl->fireRate);
        }
        // fireRate is a time between shots, so a smaller value means more firepower: 4 guns at 2.0
        // give 2, and 4 guns at 1.0 give 4. The comparison is strict, so two equal aliens in a row
        // fail.
        const float firepower = float(guns.size()) / ctrl->fireRate;
        EXPECT_GT(firepower, previousFirepower);
        previousFirepower = firepower;
    }
}

TEST_F(ZephraTemplatesTest, APlacedGeneratorUpgradesToItsNextModelAndFollowsItsOwner) {
    loadLevel(WhichGame::Zephra, 1);
    GameObject& generator = checks::instantiate("goldGen", Vector3(0.0f, 0.0f, 5.0f));
    runFrames(1);
    auto& ctrl = *generator.GetComponent<ShipController>();
    // Levels count from 1 and levelModels from 0, so level 3 shows entry 2.
    ctrl.setLevel(3);
    EXPECT_TRUE(ctrl.levelModels[2]->gameObject().activeInHierarchy());
    EXPECT_FALSE(ctrl.levelModels[0]->gameObject().activeSelf());
    // Each() also passes on an empty list, so the size has to be checked before the textures are
    // compared.
    ASSERT_GE(checks::teamTextures(generator).size(), 3u) << "every level model is team-coloured";
    EXPECT_THAT(checks::teamTextures(generator), Each(Eq(parts::textureForTeam(1))));
    // A capture changes the owner without any message.
    generator.GetComponent<GameShip>()->team = 2;
    // Writing the team field runs no code of its own; the new colour has to be picked up during
    // this frame.
    runFrames(1);
    EXPECT_THAT(checks::teamTextures(generator), Each(Eq(parts::textureForTeam(2))));
}

}  // namespace
