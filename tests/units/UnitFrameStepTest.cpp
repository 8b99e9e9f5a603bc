// The controller's frame step beyond movement: orders dropped in Saltreign, avoid zones switched
// off outside the field, buff expiry, the shadow timer, retreat and target upkeep, the rules of a
// unit at zero health, the health clamp, invulnerability and the step's guard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "game/GameScriptDmk.h"
#include "game/LevelConf.h"
#include "support/CaseNames.h"
#include "support/UnitFixture.h"

namespace {

using ::testing::Each;
using ::testing::Eq;
using ::testing::SizeIs;

// Puts started units into a chosen state, runs a counted number of frames, and reads the outcome
// from the controller's fields, the ship body and the scene. Each test picks its game variant with
// makeManager before any unit exists, since the same state can end differently per variant. Units
// then come from startedUnit, which spends one frame on start-up; starting a second unit runs that
// frame for the first one as well. The state under test is therefore written after the last unit
// has started, just before the frames that are measured. A unit is launched with driven unless a
// test passes structure or a lambda that calls one of the two.
void driven(GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.controlledByInput = true;
}

// Builds on driven, because a configuration handed to startedUnit replaces the default instead of
// adding to it. Lambdas below that need a structure with extra parts call this first for the same
// reason.
void structure(GameObject& root, GameShip& body, ShipController& ctrl) {
    driven(root, body, ctrl);
    ctrl.unitType = "building";
    body.capturable = true;
}

class FrameStepTest : public UnitTest {
  protected:
    // A started unit of `team` standing at `at`.
    TestUnit startedUnit(const std::string& name, Vector3 at, int team,
                         const UnitTemplate& configure = driven) {
        // The fourth argument is the level asked for at launch; 0 is passed for all units of these
        // tests, and a test that needs a higher level calls setLevel itself.
        TestUnit unit = launchUnit(name, at, team, 0, configure);
        runFrames(1);
        // Undoes any movement made during the start-up frame, so distances in the tests count from
        // exactly `at`. Only the new unit is put back; units started earlier keep the position
        // that this extra frame gave them.
        unit.object->transform().setPosition(at);
        return unit;
    }
};

class OrdersKept : public FrameStepTest, public ::testing::WithParamInterface<WhichGame> {};

// The order and target are written by hand and one frame decides their fate. In Dunmarch both
// survive and targetPos is filled in from the enemy; in Saltreign the order falls back to none,
// the target is cleared and targetPos is zero.
TEST_P(OrdersKept, SaltreignUnitsNeverKeepAnOrderWhileOthersDo) {
    makeManager(GetParam());
    // The enemy must stand away from the origin: isZero on targetPos is what tells a dropped
    // target from a followed one, and z = 40 keeps a followed position from reading as zero.
    TestUnit enemy = startedUnit("enemy", Vector3(0.0f, 0.0f, 40.0f), 2);
    TestUnit ship = startedUnit("ship", Vector3(0.0f, 0.0f, 10.0f), 1);
    ship.ctrl->order = Order::advance;
    ship.ctrl->targetUnit = Ref<ShipController>(enemy.ctrl);
    runFrames(1);
    const bool kept = GetParam() != WhichGame::Saltreign;
    EXPECT_EQ(ship.ctrl->order, kept ? Order::advance : Order::none);
    EXPECT_EQ(ship.ctrl->targetUnit == enemy.ctrl, kept);
    EXPECT_EQ(isZero(ship.ctrl->targetPos), !kept);
}

INSTANTIATE_TEST_SUITE_P(Variants, OrdersKept,
                         ::testing::Values(WhichGame::Saltreign, WhichGame::Dunmarch),
                         [](const auto& info) {
                             return std::string(info.param == WhichGame::Saltreign ? "Saltreign"
                                                                                   : "Dunmarch");
                         });

// xInRanges is the structure's x as a multiple of the level's xRange, so with a range of 10 the
// value -1.2 places it at x = -12. A value of exactly 1 still counts as inside, which makes the
// limit exclusive on the outer side.
struct WidthCase {
    const char* name;
    float xInRanges;
    bool zonesStay;
};

class AvoidZonesOutsideTheField : public FrameStepTest,
                                  public ::testing::WithParamInterface<WidthCase> {};

// Needs two colliders on one structure: a trigger sphere on a child, which may be switched off,
// and a solid box on the root, which must stay on wherever the structure stands.
TEST_P(AvoidZonesOutsideTheField, GoOffOnTheTwentyFirstFrameCount) {
    GameScript& game = makeManager(WhichGame::Dunmarch);
    LevelConf& conf = GameObject::Create("_Conf").AddComponent<LevelConf>();
    conf.xRange = 10.0f;
    // Has to be in place before the structure starts, as the field's width is read through the
    // game's conf.
    game.conf = Ref<LevelConf>(conf);
    Collider* zone = nullptr;
    Collider* solid = nullptr;
    TestUnit town = startedUnit("town", Vector3(GetParam().xInRanges * conf.xRange, 0.0f, 30.0f), 2,
                                [&](GameObject& root, GameShip& body, ShipController& ctrl) {
                                    structure(root, body, ctrl);
                                    solid = &root.AddComponent<BoxCollider>();
                                    auto& sphere =
                                        GameObject::Create("TownAvoidZone", &root.transform())
                                            .AddComponent<SphereCollider>();
                                    sphere.isTrigger = true;
                                    zone = &sphere;
                                });
    // The start-up frame has already moved the counter, so it is set outright. The next frame
    // brings it to 20, where the zone is still on even outside the field, and the one after to 21,
    // where the check takes effect.
    town.ctrl->frameCount = 19;
    runFrames(1);
    EXPECT_TRUE(zone->enabled()) << "frame count 20";
    runFrames(1);
    EXPECT_EQ(zone->enabled(), GetParam().zonesStay) << "frame count 21";
    EXPECT_TRUE(solid->enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, AvoidZonesOutsideTheField,
                         ::testing::Values(WidthCase{"Right", 1.2f, false},
                                           WidthCase{"Left", -1.2f, false},
                                           WidthCase{"Inside", 0.5f, true},
                                           WidthCase{"OnTheEdge", 1.0f, true}),
                         caseName);

TEST_F(FrameStepTest, BuffsLapseOneSecondAfterTheirLastRefresh) {
    makeManager(WhichGame::Dunmarch);
    TestUnit guy = startedUnit("guy", Vector3(0.0f, 0.0f, 10.0f), 1);
    guy.ctrl->attackBuffed = guy.ctrl->goldBuffed = true;
    // A frame lasts 1/60 s, so 0.99 grows to about 1.007 and passes the one-second limit, while
    // 0.5 reaches only about 0.517. Having both in one unit shows that each buff runs on its own
    // timer.
    guy.ctrl->attackBuffedTime = 0.99f;
    guy.ctrl->goldBuffedTime = 0.5f;
    runFrames(1);
    EXPECT_FALSE(guy.ctrl->attackBuffed);
    EXPECT_TRUE(guy.ctrl->goldBuffed);
}

TEST_F(FrameStepTest, TheShadowTurnsWhileItsTimerRunsAndThenGoesBackToNormal) {
    makeManager(WhichGame::Dunmarch);
    GameScriptDmk& dmk = GameObject::Create("_Dmk").AddComponent<GameScriptDmk>();
    dmk.unitShadow = std::make_shared<Material>("unitShadow");
    // The normal shadow material is fetched through this static reference, so it must be set
    // before the timer can run out.
    GameScriptDmk::s_Game = Ref<GameScriptDmk>(dmk);
    const auto arrow = std::make_shared<Material>("unitArrow");
    auto withShadow = [&](GameObject& root, GameShip& body, ShipController& ctrl) {
        driven(root, body, ctrl);
        // The shadow begins with the arrow material, so a later switch to unitShadow can only come
        // from the step.
        addRendererAt("Shadow", root.transform()).setSharedMaterials({arrow});
    };
    TestUnit timed = startedUnit("timed", Vector3(0.0f, 0.0f, 10.0f), 1, withShadow);
    TestUnit held = startedUnit("held", Vector3(5.0f, 0.0f, 10.0f), 1, withShadow);
    timed.ctrl->timerResetShadow = 0.05f;
    // The target lies straight along +x from the unit at (0, 0, 10), which is a yaw of 90 degrees.
    // Its height of 3 must not tilt the shadow, as the expected rotation is a pure yaw.
    timed.ctrl->shadowLookTarget = Vector3(10.0f, 3.0f, 10.0f);
    held.ctrl->timerResetShadow = 0.0f;
    auto materialOf = [](const TestUnit& unit) {
        return unit.ctrl->shadow->gameObject().GetComponent<MeshRenderer>()->sharedMaterials()[0];
    };

    runFrames(1);
    EXPECT_TRUE(sameRotation(timed.ctrl->shadow->rotation(), yaw(90.0f), 1e-4f));
    EXPECT_EQ(materialOf(timed), arrow);
    // Makes four frames in all, about 0.067 s against a timer of 0.05. Three would land right on
    // the limit, where rounding decides.
    runFrames(3);
    EXPECT_EQ(materialOf(timed), dmk.unitShadow) << "the timer ran out";
    EXPECT_EQ(materialOf(held), arrow) << "a timeout of 0 never runs out";
}

// The two units bracket the edge: at z = 1.8 the retreat turns into a stop, at z = 2.5 it goes on.
// The different x keeps them apart and has no part in the result.
TEST_F(FrameStepTest, ARetreatEndsAtTheHomeEdge) {
    makeManager(WhichGame::Dunmarch);
    TestUnit home = startedUnit("home", Vector3(0.0f, 0.0f, 1.8f), 1);
    TestUnit away = startedUnit("away", Vector3(5.0f, 0.0f, 2.5f), 1);
    home.ctrl->order = away.ctrl->order = Order::retreat;
    runFrames(1);
    EXPECT_EQ(home.ctrl->order, Order::stop);
    EXPECT_EQ(away.ctrl->order, Order::retreat);
}

// follows is the expected outcome. A team 1 target is dropped by the team 1 unit unless it is
// being captured; teams 0 and 2 are followed either way here.
struct TargetCase {
    const char* name;
    int targetTeam;
    bool beingCaptured;
    bool follows;
};

class TargetUpkeep : public FrameStepTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetUpkeep, FollowsAnEnemyOrACaptureAndStopsAtAFriend) {
    const TargetCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit target = startedUnit("target", Vector3(5.0f, 0.0f, 30.0f), c.targetTeam, structure);
    TestUnit guy = startedUnit("guy", Vector3(0.0f, 0.0f, 10.0f), 1);
    target.body->beingCaptured = c.beingCaptured;
    // A capture in progress has knocked the structure below full health; at full health it
    // counts as captured already.
    if (c.beingCaptured) target.body->health.x = 50.0f;
    // Only the target is set, never targetPos, so finding (5, 0, 30) there afterwards proves that
    // the step copied the target's position. When the target is refused, the order becomes stop
    // and the reference is cleared, so the unit does not keep heading for a friend.
    guy.ctrl->targetUnit = Ref<ShipController>(target.ctrl);
    runFrames(1);
    if (c.follows) {
        EXPECT_TRUE(nearVector(guy.ctrl->targetPos, Vector3(5.0f, 0.0f, 30.0f)));
        EXPECT_EQ(guy.ctrl->targetUnit, target.ctrl);
    } else {
        EXPECT_EQ(guy.ctrl->order, Order::stop);
        EXPECT_EQ(guy.ctrl->targetUnit, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetUpkeep,
                         ::testing::Values(TargetCase{"Enemy", 2, false, true},
                                           TargetCase{"Neutral", 0, false, true},
                                           TargetCase{"Friend", 1, false, false},
                                           TargetCase{"FriendBeingCaptured", 1, true, true}),
                         caseName);

TEST_F(FrameStepTest, AStructureShotDownTurnsNeutralAtItsLowestLevelWithItsStripsHidden) {
    makeManager(WhichGame::Dunmarch);
    MeshRenderer* strips[2] = {};
    TestUnit bunker =
        startedUnit("bunker", Vector3(0.0f, 0.0f, 30.0f), 2,
                    [&](GameObject& root, GameShip& body, ShipController& ctrl) {
                        structure(root, body, ctrl);
                        // Without a maximum above 1 the setLevel(2) below would be ignored, and
                        // the return to level 1 would prove nothing.
                        ctrl.maxLevel = 3;
                        strips[0] = &addRendererAt("HazardStrip1/plane", root.transform());
                        strips[1] = &addRendererAt("HazardStrip2/plane", root.transform());
                    });
    bunker.ctrl->setLevel(2);
    bunker.body->beingCaptured = true;
    // Must come after setLevel, because raising the level also refills the health.
    bunker.body->health.x = 0.0f;
    runFrames(1);
    EXPECT_EQ(bunker.body->team, 0);
    EXPECT_FALSE(bunker.body->beingCaptured);
    EXPECT_EQ(bunker.ctrl->level, 1);
    EXPECT_FLOAT_EQ(bunker.body->health.x, 0.0f);
    EXPECT_FLOAT_EQ(bunker.ctrl->hpLastUpdate, 0.0f);
    EXPECT_FALSE(strips[0]->enabled());
    EXPECT_FALSE(strips[1]->enabled());
}

// The same zero health has two outcomes. The structure leaves the scene together with its label,
// whereas the ship stays, turns neutral and loses the label alone. Presence is checked by name,
// since the pointers in `town` belong to an object that is gone by then.
TEST_F(FrameStepTest, InZephraAStructureAtZeroHealthIsRemovedAndAShipOnlyLosesItsLabel) {
    makeManager(WhichGame::Zephra);
    TestUnit town = startedUnit("town", Vector3(0.0f, 0.0f, 30.0f), 2, structure);
    TestUnit ship = startedUnit("ship", Vector3(0.0f, 0.0f, 10.0f), 1);
    GameObject& townLabel = GameObject::Create("townLabel");
    GameObject& shipLabel = GameObject::Create("shipLabel");
    town.ctrl->labelHp = Ref<GameObject>(townLabel);
    ship.ctrl->labelHp = Ref<GameObject>(shipLabel);
    town.body->health.x = ship.body->health.x = 0.0f;
    runFrames(1);
    EXPECT_EQ(GameObject::Find("town"), nullptr);
    EXPECT_EQ(GameObject::Find("townLabel"), nullptr);
    EXPECT_EQ(GameObject::Find("shipLabel"), nullptr);
    EXPECT_NE(GameObject::Find("ship"), nullptr);
    EXPECT_EQ(ship.body->team, 0);
}

TEST_F(FrameStepTest, HealthIsClampedToItsMaximumAndAnInvulnerableUnitReadsAThousand) {
    makeManager(WhichGame::Dunmarch);
    TestUnit loot = startedUnit("loot", Vector3(0.0f, 0.0f, 30.0f), 1, structure);
    TestUnit guy = startedUnit("guy", Vector3(0.0f, 0.0f, 10.0f), 1);
    loot.body->health = guy.body->health = Vector2(150.0f, 100.0f);
    loot.ctrl->invulnerable = true;
    // The second frame matters for the invulnerable unit: it begins with the 1000 left by the
    // first, is clamped to 100 again, records 100 in hpLastUpdate and only then gets 1000 back.
    runFrames(2);
    EXPECT_FLOAT_EQ(guy.body->health.x, 100.0f);
    EXPECT_FLOAT_EQ(guy.ctrl->hpLastUpdate, 100.0f);
    EXPECT_FLOAT_EQ(loot.body->health.x, 1000.0f);
    EXPECT_FLOAT_EQ(loot.ctrl->hpLastUpdate, 100.0f) << "recorded before the stand-in value";
}

TEST_F(FrameStepTest, AFailureEndsTheStepWithItsFixedTextAndTheNextFrameRunsAgain) {
    makeManager(WhichGame::Dunmarch);
    TestUnit target = startedUnit("target", Vector3(0.0f, 0.0f, 30.0f), 2);
    TestUnit guy = startedUnit("guy", Vector3(0.0f, 0.0f, 10.0f), 1);
    guy.ctrl->targetUnit = Ref<ShipController>(target.ctrl);
    Destroy(*target.body);
    runFrames(1);
    // Empties the log after the frame in which the body goes away, so the count below covers just
    // the two frames that follow.
    takeErrors();
    // A marker no step would write, as health is never negative here. If the step got as far as
    // recording health, it would be overwritten.
    guy.ctrl->hpLastUpdate = -5.0f;
    const float fired = guy.ctrl->timeSinceFired;
    runFrames(2);
    const auto errors = takeErrors();
    // Two units failing in each of two frames. The target fails for want of its own body, the
    // other unit because it follows that target.
    EXPECT_THAT(errors, SizeIs(4)) << "the bodiless target's own steps fail too";
    EXPECT_THAT(errors, Each(Eq("exception in ShipController Update")));
    EXPECT_FLOAT_EQ(guy.ctrl->hpLastUpdate, -5.0f) << "nothing after the failing item ran";
    // The firing clock advances before the point of failure, so it still gains 1/60 s per frame
    // although the rest of the step is skipped.
    EXPECT_FLOAT_EQ(guy.ctrl->timeSinceFired, fired + 2.0f / 60.0f) << "but each frame began";
}

}  // namespace
