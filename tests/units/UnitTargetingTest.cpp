// The weighted target search of units with the tweened weapon, and its line of sight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "support/StartedUnits.h"

namespace {

// The tests set up a shooter and candidates of the other team, start them, and compare the target
// chosen by newFindTarget with the expected controller. The search passes over candidates by skip
// rules, weighs the rest by distance and factors, and then holds the winner against the shooter's
// course. Units have to be added before startUnits, while state that a case varies is mostly set
// after it, so that starting cannot replace it. Tables of cases cover the skip rules, the field
// limits, the score factors and the sight line, which is also tested directly.
constexpr float kRange = 20.0f;
const Vector3 kShooterAt(0, 0, 30);

class TargetingTest : public StartedUnitsTest {
  protected:
    void SetUp() override {
        // The base fixture is set up first, because the manager is created on top of what it
        // prepares.
        StartedUnitsTest::SetUp();
        makeManager(WhichGame::Dunmarch);
    }

    // An armed, mobile player unit facing +z with range 20 and a lobbing weapon (no sight line
    // needed unless a test says so).
    TestUnit shooter(Vector3 at = kShooterAt, const UnitTemplate& configure = {}) {
        // The template is captured by value, so it does not depend on the caller's temporary. It
        // runs after the defaults and can therefore override them, as the sight line test does
        // with the weapon type; an empty one is skipped, since calling an empty std::function
        // throws.
        return add("shooter", at, 1,
                   [configure](GameObject& root, GameShip& body, ShipController& ctrl) {
                       ctrl.useNewFireMode = true;
                       ctrl.maxFireRange = kRange;
                       ctrl.weaponAnimType = WeaponAnimType::lob;
                       if (configure) configure(root, body, ctrl);
                   });
    }

    // A computer unit with none of the score factors: immobile, unarmed, full health.
    TestUnit plain(const std::string& name, Vector3 at, const UnitTemplate& configure = {}) {
        return add(name, at, 2,
                   [configure](GameObject& root, GameShip& body, ShipController& ctrl) {
                       // Being able to move is itself a score factor, so it is switched off here;
                       // a test that wants it turns it on again.
                       ctrl.canMove = false;
                       if (configure) configure(root, body, ctrl);
                   });
    }

    // Armed and mobile: never a passive target.
    TestUnit armed(const std::string& name, Vector3 at) {
        return add(name, at, 2, [](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.useNewFireMode = true;
        });
    }

    // Colliders follow moved transforms only after a sync, so without the first call a sight check
    // could still see walls and units at their old places. The search leaves its result in target,
    // and a null return means that nothing was chosen.
    static ShipController* findFor(TestUnit& unit) {
        Physics::SyncTransforms();
        unit.ctrl->newFindTarget();
        return unit.ctrl->target.get();
    }
};

// The box is centred on the given point. With the default size and a centre at height 2 it reaches
// from -1 to 5 in height and 3 to each side, enough to cut a line at height 2.
GameObject& wall(Vector3 at, Vector3 size = Vector3(6, 6, 0.5f)) {
    GameObject& object = GameObject::Create("wall");
    object.transform().setPosition(at);
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

// --- skip rules ---

using Setup = std::function<void(TestUnit& self, TestUnit& other)>;

// An empty setup means that the candidate is left as plain() made it; taken tells whether the
// search must return it or nothing.
struct SkipCase {
    const char* name;
    Vector3 otherAt;
    Setup setup;
    bool taken;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

class SkipRuleTest : public TargetingTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipRuleTest, DecidesWhetherTheCandidateCanBeTaken) {
    const SkipCase& c = GetParam();
    TestUnit self = shooter();
    TestUnit other = plain("other", c.otherAt);
    startUnits();
    // Runs after the start, so values such as timeSinceSpawn or team are the ones the search sees.
    if (c.setup) c.setup(self, other);

    ShipController* found = findFor(self);

    EXPECT_EQ(found, c.taken ? other.ctrl : nullptr);
}

const Vector3 kAhead10 = kShooterAt + Vector3(0, 0, 10);

// The pairs fix which side of a limit counts: health must be above 0, an age of exactly 2 is old
// enough, and a distance of exactly 20 is already out of range while 19.99 is in.
INSTANTIATE_TEST_SUITE_P(
    Rules, SkipRuleTest,
    ::testing::Values(
        SkipCase{"an enemy in range is taken", kAhead10, {}, true},
        SkipCase{"own team", kAhead10, [](TestUnit&, TestUnit& o) { o.body->team = 1; }, false},
        SkipCase{"no health left", kAhead10,
                 [](TestUnit&, TestUnit& o) { o.body->health.x = 0.0f; }, false},
        SkipCase{"a little health left", kAhead10,
                 [](TestUnit&, TestUnit& o) { o.body->health.x = 0.5f; }, true},
        SkipCase{"an invulnerable unit finds nothing", kAhead10,
                 [](TestUnit& s, TestUnit&) { s.ctrl->invulnerable = true; }, false},
        SkipCase{"younger than 2 s", kAhead10,
                 [](TestUnit&, TestUnit& o) { o.body->timeSinceSpawn = 1.99f; }, false},
        SkipCase{"just 2 s old", kAhead10,
                 [](TestUnit&, TestUnit& o) { o.body->timeSinceSpawn = 2.0f; }, true},
        SkipCase{"on the same spot", kShooterAt + Vector3(0.005f, 0, 0), {}, false},
        SkipCase{"exactly at the range", kShooterAt + Vector3(0, 0, kRange), {}, false},
        SkipCase{"just inside the range", kShooterAt + Vector3(0, 0, kRange - 0.01f), {}, true},
        SkipCase{"being captured beyond 16", kShooterAt + Vector3(0, 0, 16.5f),
                 [](TestUnit&, TestUnit& o) { o.body->beingCaptured = true; }, false},
        SkipCase{"being captured within 16", kShooterAt + Vector3(0, 0, 15.5f),
                 [](TestUnit&, TestUnit& o) { o.body->beingCaptured = true; }, true},
        SkipCase{"passive while heading for a destination", kAhead10,
                 [](TestUnit& s, TestUnit&) { s.ctrl->targetPos = Vector3(0, 0, 60); }, false},
        SkipCase{"armed while heading for a destination", kAhead10,
                 [](TestUnit& s, TestUnit& o) {
                     // The destination lies straight beyond the candidate at z 40, so the course
                     // rule cannot be what decides this case.
                     s.ctrl->targetPos = Vector3(0, 0, 60);
                     o.ctrl->useNewFireMode = true;
                 },
                 true},
        SkipCase{"armed but being captured counts as passive", kAhead10,
                 [](TestUnit& s, TestUnit& o) {
                     // Differs from the case above in the capture flag alone. At distance 10 the
                     // limit of 16 for captured units does not apply, so the refusal comes from
                     // counting as passive.
                     s.ctrl->targetPos = Vector3(0, 0, 60);
                     o.ctrl->useNewFireMode = true;
                     o.body->beingCaptured = true;
                 },
                 false},
        SkipCase{"passive while the target unit is another", kAhead10,
                 [](TestUnit& s, TestUnit&) { s.ctrl->targetUnit = Ref<ShipController>(s.ctrl); },
                 false},
        SkipCase{"passive but the ordered target unit itself", kAhead10,
                 [](TestUnit& s, TestUnit& o) {
                     // The order names this very unit, which lifts the passive rule even though
                     // the next line also gives the shooter a destination.
                     s.ctrl->targetUnit = Ref<ShipController>(o.ctrl);
                     s.ctrl->targetPos = o.object->transform().position();
                 },
                 true},
        SkipCase{"passive with a destination, for a unit that cannot move", kAhead10,
                 [](TestUnit& s, TestUnit&) {
                     // The destination is the one that rules out a passive candidate for a mobile
                     // unit; a unit that cannot move is not on its way, so the rule must not
                     // apply.
                     s.ctrl->canMove = false;
                     s.ctrl->targetPos = Vector3(0, 0, 60);
                 },
                 true}));

TEST_F(TargetingTest, AUnitAloneFindsNothingAndLosesItsOldTarget) {
    TestUnit self = shooter();
    TestUnit old = plain("old", kAhead10);
    startUnits();
    // The old target is put in by hand and then loses its health. The search must clear the
    // reference, not just fail to find a replacement.
    self.ctrl->target = Ref<ShipController>(old.ctrl);
    old.body->health.x = 0.0f;

    EXPECT_EQ(findFor(self), nullptr);
}

// One shooter and one candidate, given by their z; taken is the expected outcome for a shooter
// that can or cannot move.
struct FieldCase {
    float shooterZ;
    float otherZ;
    bool shooterMoves;
    bool taken;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << (c.shooterMoves ? "mobile" : "immobile") << " at " << c.shooterZ << ", other at "
        << c.otherZ;
}

class GunFieldTest : public TargetingTest, public ::testing::WithParamInterface<FieldCase> {};

// zMin 1.5 and zMax 70: an immobile gun ignores units off the field however close they are.
TEST_P(GunFieldTest, ImmobileGunsOnlyFireIntoTheField) {
    const FieldCase& c = GetParam();
    TestUnit self = shooter(
        Vector3(0, 0, c.shooterZ),
        [&](GameObject&, GameShip&, ShipController& ctrl) { ctrl.canMove = c.shooterMoves; });
    // The offset of 3 in x keeps the two off the same spot, and the pairs stay less than 4 apart,
    // far inside the range, so distance cannot explain a refusal.
    TestUnit other = plain("other", Vector3(3, 0, c.otherZ));
    startUnits();

    EXPECT_EQ(findFor(self), c.taken ? other.ctrl : nullptr);
}

// Both limits belong to the field: an immobile gun takes a unit at exactly 70 or 1.5 and refuses
// one at 70.5 or 1. A mobile shooter takes the units outside as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunFieldTest,
    ::testing::Values(FieldCase{68, 70.5f, false, false}, FieldCase{68, 70.0f, false, true},
                      FieldCase{68, 70.5f, true, true}, FieldCase{3, 1.0f, false, false},
                      FieldCase{3, 1.5f, false, true}, FieldCase{3, 1.0f, true, true}));

// --- scores ---

struct ScoreCase {
    const char* name;
    UnitTemplate factor;  // gives the second candidate one score factor
    float plainDistance;
    float factorDistance;
    bool factorWins;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name << ": plain at " << c.plainDistance << ", other at " << c.factorDistance;
}

class ScoreFactorTest : public TargetingTest, public ::testing::WithParamInterface<ScoreCase> {};

// Range 20 scores (20 - d) / 20 before the factors; each pair of cases sits either side of the
// distance where the factor just makes up the difference.
TEST_P(ScoreFactorTest, WeighsTheCandidate) {
    const ScoreCase& c = GetParam();
    TestUnit self = shooter();
    TestUnit reference = plain("plain", kShooterAt + Vector3(0, 0, c.plainDistance));
    // The two candidates stand on opposite sides of the shooter, so their distances can be chosen
    // freely without the two meeting.
    TestUnit other = plain("other", kShooterAt - Vector3(0, 0, c.factorDistance));
    startUnits();
    c.factor(*other.object, *other.body, *other.ctrl);

    // For the mobile unit at 11.5 the score is 8.5 / 20 * 1.5 = 0.6375, above the plain unit's 12
    // / 20 = 0.6. At 12.5 it is 0.5625 and the plain unit wins.
    EXPECT_EQ(findFor(self), c.factorWins ? other.ctrl : reference.ctrl);
}

const UnitTemplate kMobile = [](GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.canMove = true;
};
const UnitTemplate kArmed = [](GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.useNewFireMode = true;
};
// Current health is x and the maximum is y, so this is a large unit at half health.
const UnitTemplate kWounded = [](GameObject&, GameShip& body, ShipController&) {
    body.health = Vector2(50, 100);
};
// Hurt more than the unit above, but with a maximum of 99. At 8.5 the factor would give 0.575 *
// 1.5 = 0.86 against 0.6, so losing that case shows that the factor is withheld.
const UnitTemplate kWoundedSmall = [](GameObject&, GameShip& body, ShipController&) {
    body.health = Vector2(40, 99);
};
const UnitTemplate kProducer = [](GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.baseEnergyGenRate = 5.0f;
};
const UnitTemplate kBarrier = [](GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.blockShips = true;
};
const UnitTemplate kBeingCaptured = [](GameObject&, GameShip& body, ShipController&) {
    body.beingCaptured = true;
};

// 1.5 wins from 8 against d < 12; 0.3 at 2 (0.27) beats d > 14.6; 0.4 at 2 (0.36) beats
// d > 12.8; being captured, 0.1 at 2 (0.09) beats d > 18.2.
INSTANTIATE_TEST_SUITE_P(
    Factors, ScoreFactorTest,
    ::testing::Values(ScoreCase{"mobile", kMobile, 8, 11.5f, true},
                      ScoreCase{"mobile", kMobile, 8, 12.5f, false},
                      ScoreCase{"armed", kArmed, 8, 11.5f, true},
                      ScoreCase{"armed", kArmed, 8, 12.5f, false},
                      ScoreCase{"wounded", kWounded, 8, 11.5f, true},
                      ScoreCase{"wounded", kWounded, 8, 12.5f, false},
                      ScoreCase{"small and wounded", kWoundedSmall, 8, 8.5f, false},
                      ScoreCase{"producer", kProducer, 15, 2, true},
                      ScoreCase{"producer", kProducer, 14, 2, false},
                      ScoreCase{"barrier", kBarrier, 13.5f, 2, true},
                      ScoreCase{"barrier", kBarrier, 12.5f, 2, false},
                      ScoreCase{"being captured", kBeingCaptured, 18.5f, 2, true},
                      ScoreCase{"being captured", kBeingCaptured, 18, 2, false}));

TEST_F(TargetingTest, FactorsMultiply) {
    // Mobile and armed at 12: 1.5 * 1.5 * 0.4 = 0.9, beating a plain unit at 3 (0.85) but not
    // one at 1 (0.95).
    TestUnit self = shooter();
    // With one factor alone the strong unit would reach 1.5 * 0.4 = 0.6 and lose to 0.85, so the
    // first check needs both factors to count.
    TestUnit near = plain("near", kShooterAt + Vector3(0, 0, 3));
    TestUnit strong = armed("strong", kShooterAt - Vector3(0, 0, 12));
    startUnits();
    EXPECT_EQ(findFor(self), strong.ctrl);

    near.object->transform().setPosition(kShooterAt + Vector3(0, 0, 1));
    EXPECT_EQ(findFor(self), near.ctrl);
}

TEST_F(TargetingTest, EqualScoresGoToTheUnitEnabledFirst) {
    TestUnit self = shooter();
    TestUnit right = plain("right", kShooterAt + Vector3(5, 0, 5));
    TestUnit left = plain("left", kShooterAt + Vector3(-5, 0, 5));
    startUnits();
    // Both stand at the root of 50, about 7.07, and score the same. The first one met has to be
    // kept, so a later unit must score strictly higher to replace it.
    EXPECT_EQ(findFor(self), right.ctrl);

    // Enabled again, the right one now comes last.
    right.object->SetActive(false);
    // Switching the object off and on moves the unit to the end of the registry order, and that
    // alone must turn the tie round.
    right.object->SetActive(true);
    EXPECT_EQ(findFor(self), left.ctrl);
}

// --- course and orders ---

TEST_F(TargetingTest, AUnitOnItsWayDoesNotTurnAsideMoreThan80Degrees) {
    TestUnit tank = shooter();
    // The candidate is armed because a passive one would be skipped as soon as a destination is
    // set, before its angle mattered.
    TestUnit soldier = armed("soldier", kAhead10);
    startUnits();

    EXPECT_EQ(findFor(tank), soldier.ctrl);

    tank.ctrl->targetPos = kShooterAt + Vector3(-30, 0, 0);  // 90 degrees to the left
    EXPECT_EQ(findFor(tank), nullptr);

    tank.ctrl->targetPos = kShooterAt + Vector3(-30, 0, 11);  // about 70 degrees
    EXPECT_EQ(findFor(tank), soldier.ctrl);
}

TEST_F(TargetingTest, TheBestCandidateOffCourseLeavesNoTargetEvenWithAnotherOnCourse) {
    TestUnit tank = shooter();
    // At 10 this unit scores 0.5 * 2.25 = 1.125, against 0.25 * 2.25 = 0.5625 for the one on
    // course at 15. It wins, is then found 90 degrees off course, and the search does not fall
    // back to the second best. The angle is thus judged after the choice, not as a skip rule.
    armed("best", kAhead10);
    armed("onCourse", kShooterAt + Vector3(-15, 0, 0));
    startUnits();
    tank.ctrl->targetPos = kShooterAt + Vector3(-30, 0, 0);

    EXPECT_EQ(findFor(tank), nullptr);
}

TEST_F(TargetingTest, ADestinationOnTheUnitItselfHasNoCourse) {
    TestUnit tank = shooter();
    TestUnit soldier = armed("soldier", kAhead10);
    startUnits();
    // The direction to the destination has zero length here, so there is no angle to measure and
    // the target must be kept.
    tank.ctrl->targetPos = kShooterAt;

    EXPECT_EQ(findFor(tank), soldier.ctrl);
}

TEST_F(TargetingTest, ARetreatingUnitNeverHasATarget) {
    TestUnit tank = shooter();
    TestUnit soldier = armed("soldier", kAhead10);
    startUnits();
    // A target is already set and a good candidate stands in range, so the order to retreat must
    // both clear the old target and prevent a new one.
    tank.ctrl->target = Ref<ShipController>(soldier.ctrl);
    tank.ctrl->order = Order::retreat;

    EXPECT_EQ(findFor(tank), nullptr);
}

TEST_F(TargetingTest, AUnitSentToAPointPassesStructuresButFightsArmedUnits) {
    TestUnit tank = shooter();
    plain("structure", kShooterAt + Vector3(0, 0, 3));
    // The soldier is about 15.1 away and scores roughly 0.55, while the structure at 3 would score
    // 0.85. The soldier can be chosen only because the structure is passed over; it lies under 8
    // degrees off course.
    TestUnit soldier = armed("soldier", kShooterAt + Vector3(2, 0, 15));
    startUnits();
    tank.ctrl->targetPos = kShooterAt + Vector3(0, 0, 40);

    EXPECT_EQ(findFor(tank), soldier.ctrl);
}

// --- line of sight ---

TEST_F(TargetingTest, ADirectWeaponNeedsASightLineBeyond4) {
    TestUnit rifle = shooter(kShooterAt, [](GameObject&, GameShip&, ShipController& ctrl) {
        ctrl.weaponAnimType = WeaponAnimType::direct;
    });
    TestUnit other = plain("other", kAhead10);
    startUnits();
    // The wall covers z 34.75 to 35.25 across the line to the unit at z 40. It is built after the
    // start, and the sync in findFor makes its collider known.
    wall(kShooterAt + Vector3(0, 2, 5));
    EXPECT_EQ(findFor(rifle), nullptr);

    other.object->transform().setPosition(kShooterAt + Vector3(0, 0, 3.9f));
    EXPECT_EQ(findFor(rifle), other.ctrl);

    // Unit and wall are back in the arrangement that gave no target before; only the weapon type
    // differs, and a lobbing weapon needs no free line.
    rifle.ctrl->weaponAnimType = WeaponAnimType::lob;
    other.object->transform().setPosition(kAhead10);
    EXPECT_EQ(findFor(rifle), other.ctrl);
}

// A row of the sight line table; clear is the expected answer of lineOfSiteToUnit.
struct SightCase {
    const char* name;
    // Builds whatever stands on the line; gets the shooter and the unit looked at.
    std::function<void(TestUnit& self, TestUnit& other)> build;
    bool clear;
};

void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class LineOfSightTest : public TargetingTest, public ::testing::WithParamInterface<SightCase> {};

// Makes a box that is a direct child of the given transform, which is what decides whether it
// counts as a unit's own part. The position is local to that parent.
GameObject& partOf(Transform& parent, Vector3 localAt) {
    GameObject& part = GameObject::Create("part", &parent);
    part.transform().setLocalPosition(localAt);
    part.AddComponent<BoxCollider>().size = Vector3(3, 3, 1);
    return part;
}

// The shooter stands at z 30 and the other unit at z 40: the line runs at height 2 from z 30 to
// z 38.
TEST_P(LineOfSightTest, SeesThroughOwnAndTargetPartsOnly) {
    const SightCase& c = GetParam();
    TestUnit self = shooter();
    TestUnit other = plain("other", kAhead10);
    startUnits();
    c.build(self, other);
    // lineOfSiteToUnit is called directly here and not through findFor, so the sync that findFor
    // would do has to be done by hand.
    Physics::SyncTransforms();

    EXPECT_EQ(self.ctrl->lineOfSiteToUnit(*other.body), c.clear);
}

// The clear walls miss the line in different ways: the one beside it covers x 3 to 9 while the
// line runs at x 0, and the one by the target begins at z 38.75, past the line's end at 38.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOfSightTest,
    ::testing::Values(
        SightCase{"open field", [](TestUnit&, TestUnit&) {}, true},
        SightCase{"a wall between",
                  [](TestUnit&, TestUnit&) { wall(kShooterAt + Vector3(0, 2, 5)); }, false},
        SightCase{"a wall beside the line",
                  [](TestUnit&, TestUnit&) { wall(kShooterAt + Vector3(6, 2, 5)); }, true},
        SightCase{"a low wall under the line",
                  [](TestUnit&, TestUnit&) {
                      // Centred at height 0.5 and 1 high, this wall ends at height 1, below the
                      // line at 2.
                      wall(kShooterAt + Vector3(0, 0.5f, 5), Vector3(6, 1, 0.5f));
                  },
                  true},
        SightCase{"a wall on the ignored layer",
                  [](TestUnit&, TestUnit&) { wall(kShooterAt + Vector3(0, 2, 5)).setLayer(2); },
                  true},
        SightCase{"a wall behind the line's end, by the target",
                  [](TestUnit&, TestUnit&) { wall(kShooterAt + Vector3(0, 2, 9)); }, true},
        SightCase{"the target's own part",
                  [](TestUnit&, TestUnit& o) { partOf(o.object->transform(), Vector3(0, 2, 3)); },
                  true},
        SightCase{"the shooter's own part",
                  [](TestUnit& s, TestUnit&) { partOf(s.object->transform(), Vector3(0, 2, 4)); },
                  true},
        SightCase{"a part of a part of the target",
                  [](TestUnit&, TestUnit& o) {
                      // The extra object in between makes the box a grandchild of the target. Such
                      // a part still blocks the view, so the sight check must not be widened to
                      // the whole tree.
                      GameObject& mount = GameObject::Create("mount", &o.object->transform());
                      partOf(mount.transform(), Vector3(0, 2, 3));
                  },
                  false}));

}  // namespace
