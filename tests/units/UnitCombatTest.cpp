// The weapon step in both modes, the turret, the broadside search and its volleys, tweened
// flights and the hits they resolve.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/AudioClip.h"
#include "engine/PlayerPrefs.h"
#include "engine/Pool.h"
#include "engine/Tween.h"
#include "engine/Vector.h"
#include "units/CombatFixture.h"
#include "weapons/Cannon.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using UnitSetup = std::function<void(TestUnit&)>;

// Angles run from +x towards +z in the horizontal plane, so 0 gives (radius, 0, 0) and 90 gives
// (0, 0, radius). A negative angle lands on the -z side, which lets a test put two units
// symmetrically about +x.
Vector3 onCircle(float degreesFromX, float radius) {
    const float r = glm::radians(degreesFromX);
    return Vector3(std::cos(r), 0.0f, std::sin(r)) * radius;
}

// The list drops a shot once it is resolved, so tests take this reference while the shot is still
// listed and go on using it after the shot has been parked. An index past the end throws from at()
// instead of reading stray memory.
GameObject& shotOf(const ShipController& unit, std::size_t index) {
    return unit.projectileList.at(index)->gameObject();
}

// A shot that has ended its flight is not destroyed but handed back to the pool named "main". The
// object therefore stays valid to look at, and being parked just means that this pool no longer
// counts it as spawned.
bool isParked(const GameObject& shot) {
    return !PoolManager::Pools("main").IsSpawned(shot);
}

// Builds a setup that changes only the height, keeping x and z, and then runs the optional further
// setup. Both arguments are captured by value because the returned function is called long after
// this one has returned.
UnitSetup standingAt(float y, UnitSetup more = {}) {
    return [y, more](TestUnit& u) {
        const Vector3 at = u.object->transform().position();
        u.object->transform().setPosition(Vector3(at.x, y, at.z));
        if (more) more(u);
    };
}

// --- pointOffsetFromVec ---

struct OffsetCase {
    // The line runs from start to end; offset is a distance along it, and fromStart picks the end
    // it is measured from.
    Vector3 start, end;
    float offset;
    bool fromStart;
    Vector3 expected;
};

TEST(PointOffsetFromVec, MeasuresFromEitherEndAlongTheLine) {
    // On a line of length 10, an offset of 1.5 gives z = 1.5 from the start and 10 - 1.5 = 8.5
    // from the end. The offset is not clamped: on a line of length 1 it overshoots the start to
    // -0.5. When both ends coincide there is no direction to follow, and the point itself comes
    // back rather than a division by zero.
    const OffsetCase cases[] = {
        {Vector3(0, 0, 0), Vector3(0, 0, 10), 1.5f, true, Vector3(0, 0, 1.5f)},
        {Vector3(0, 0, 0), Vector3(0, 0, 10), 1.5f, false, Vector3(0, 0, 8.5f)},
        {Vector3(0, 0, 0), Vector3(0, 0, 1), 1.5f, false, Vector3(0, 0, -0.5f)},
        {Vector3(1, 2, 3), Vector3(1, 2, 3), 1.5f, false, Vector3(1, 2, 3)},
        {Vector3(1, 2, 3), Vector3(1, 2, 3), 1.5f, true, Vector3(1, 2, 3)},
    };
    for (const OffsetCase& c : cases) {
        EXPECT_TRUE(
            nearVector(ShipController::pointOffsetFromVec(c.start, c.end, c.offset, c.fromStart),
                       c.expected, 1e-5f));
    }
}

// --- the directional search ---

struct FindSkipCase {
    const char* name;
    Vector3 otherAt;
    // Applied to the other unit after the units have started, so it has the last word over
    // whatever starting them sets. An empty function means that the unit stays as it was added.
    UnitSetup setup;
    bool found;
};

// GoogleTest finds this overload through the parameter's type and uses it in failure messages,
// which then show the readable case name; the registered test names are only case0, case1 and so
// on. The other PrintTo functions here serve the same purpose.
void PrintTo(const FindSkipCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectionalFindSkipTest : public CombatTest,
                                public ::testing::WithParamInterface<FindSkipCase> {};

// Looking along +x for 10 within 45 degrees.
TEST_P(DirectionalFindSkipTest, KeepsOnlyLiveOldEnoughEnemiesInTheRangeAndCone) {
    const FindSkipCase& c = GetParam();
    TestUnit self = add("self", Vector3(0.0f), 1);
    // The other unit starts on team 2 against the seeker's team 1, so it is an enemy unless the
    // case's setup changes its team.
    TestUnit other = add("other", c.otherAt, 2);
    startUnits();
    if (c.setup) c.setup(other);

    GameShip* found = GameUnit::Find(self.body, Vector3(1, 0, 0), 10.0f, 45.0f);

    // When nothing qualifies the result is null, never the seeker itself, although the seeker is a
    // live unit standing inside its own range.
    EXPECT_EQ(found, c.found ? other.body : nullptr);
}

// Each rejected case departs from the plain enemy at distance 5 in one respect, so a failure
// points at one filter. The limit of 45 degrees counts to each side of the direction: 44 is found
// and 46 is not. Nearness is scored as 1 - distance / range, so at exactly 10 the score is 1 -
// 10/10 = 0, and a score of zero does not make a target.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionalFindSkipTest,
    ::testing::Values(
        FindSkipCase{"an enemy ahead", Vector3(5, 0, 0), {}, true},
        FindSkipCase{"a friend", Vector3(5, 0, 0), [](TestUnit& u) { u.body->team = 1; }, false},
        FindSkipCase{"a wreck", Vector3(5, 0, 0), [](TestUnit& u) { u.body->health.x = 0; }, false},
        FindSkipCase{"an invulnerable reward", Vector3(5, 0, 0),
                     [](TestUnit& u) { u.ctrl->invulnerable = true; }, false},
        FindSkipCase{"spawned 1.9 s ago", Vector3(5, 0, 0),
                     [](TestUnit& u) { u.body->timeSinceSpawn = 1.9f; }, false},
        FindSkipCase{"beyond the range", Vector3(10.5f, 0, 0), {}, false},
        FindSkipCase{"exactly at the range scores nothing", Vector3(10, 0, 0), {}, false},
        FindSkipCase{"on top of the seeker", Vector3(0.005f, 0, 0), {}, false},
        FindSkipCase{"just inside the cone", onCircle(44.0f, 5.0f), {}, true},
        FindSkipCase{"just outside the cone", onCircle(46.0f, 5.0f), {}, false},
        FindSkipCase{"behind", Vector3(-5, 0, 0), {}, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct FindScoreCase {
    const char* name;
    // Distance from the seeker of the unit that is added first and that carries the special setup.
    // The second unit stays a plain ship for comparison.
    float firstDistance;
    UnitSetup firstSetup;
    float secondDistance;
    // States the winner by order of adding, which is what decides a tie.
    bool firstWins;
};

void PrintTo(const FindScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectionalFindScoreTest : public CombatTest,
                                 public ::testing::WithParamInterface<FindScoreCase> {};

// Two enemies 5 degrees either side of +x, range 10; the second is a plain ship.
TEST_P(DirectionalFindScoreTest, WeighsDistanceKindAndRoleTiesGoingToTheEarlier) {
    const FindScoreCase& c = GetParam();
    TestUnit self = add("self", Vector3(0.0f), 1);
    // The two bearings mirror each other about the search direction, so the angle is the same for
    // both and only distance, kind and role can tell them apart.
    TestUnit first = add("first", onCircle(5.0f, c.firstDistance), 2);
    TestUnit second = add("second", onCircle(-5.0f, c.secondDistance), 2);
    startUnits();
    if (c.firstSetup) c.firstSetup(first);

    GameShip* found = GameUnit::Find(self.body, Vector3(1, 0, 0), 10.0f, 90.0f);

    EXPECT_EQ(found, c.firstWins ? first.body : second.body);
}

// A score is 1 - distance / 10, times 1.5 for a ship, times any reduction for its role. At
// distances 4 and 6 that is 0.9 against 0.6; at 5 and 5 both get 0.75, and a later unit must score
// strictly more to take over. The structure at 3 gets 0.7 and loses to 0.75. In the last three
// cases the first ship would win with 1.2, but its reduction brings it to 0.12, 0.36 and 0.48,
// against 0.3, 0.45 and 0.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionalFindScoreTest,
    ::testing::Values(FindScoreCase{"the nearer ship", 4, {}, 6, true},
                      FindScoreCase{"equal scores keep the unit enabled first", 5, {}, 5, true},
                      // 0.7 against 0.5 x 1.5
                      FindScoreCase{"a ship beats a nearer structure", 3,
                                    [](TestUnit& u) { u.ctrl->unitType = "building"; }, 5, false},
                      // 0.8 x 1.5 x 0.1 against 0.2 x 1.5
                      FindScoreCase{"a structure being captured counts a tenth", 2,
                                    [](TestUnit& u) { u.body->beingCaptured = true; }, 8, false},
                      // 0.8 x 1.5 x 0.3 against 0.3 x 1.5
                      FindScoreCase{"a producer counts less", 2,
                                    [](TestUnit& u) { u.ctrl->baseEnergyGenRate = 1.0f; }, 7,
                                    false},
                      // 0.8 x 1.5 x 0.4 against 0.4 x 1.5
                      FindScoreCase{"a barrier counts less", 2,
                                    [](TestUnit& u) { u.ctrl->blockShips = true; }, 6, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// An enemy well inside the range is present, so the null result comes from the missing seeker and
// not from an empty field.
TEST_F(CombatTest, TheDirectionalSearchOfNobodyFindsNothing) {
    add("enemy", Vector3(5, 0, 0), 2);
    startUnits();
    EXPECT_EQ(GameUnit::Find(nullptr, Vector3(1, 0, 0), 10.0f, 90.0f), nullptr);
}

// --- damage of a tweened hit ---

struct HitCase {
    const char* name;
    // Both setups run after the units have started, the shooter's first; an empty one changes
    // nothing.
    UnitSetup shooter;
    UnitSetup target;
    int shooterTeam;
    int targetTeam;
    int difficulty;  // 0: not stored
    float expected;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitDamageTest : public CombatTest, public ::testing::WithParamInterface<HitCase> {};

// Sets unitTypeNew, the enumerated kind that the damage factors go by. The search cases above use
// the separate text field unitType instead, so changing one does not stand in for the other.
UnitSetup targetOfKind(UnitType kind) {
    return [kind](TestUnit& u) { u.ctrl->unitTypeNew = kind; };
}

// Makes the unit immobile and gives it a long reach, the two traits that the reduction for neutral
// guns depends on. The default of 30 qualifies, while the case that passes 25 shows that such a
// range is still too short.
UnitSetup longRangeEmplacement(float range = 30.0f) {
    return [range](TestUnit& u) {
        u.ctrl->canMove = false;
        u.ctrl->maxFireRange = range;
    };
}

// The shooter's damage is 10 with bullets; the target has 100 health and no reduction.
TEST_P(HitDamageTest, MultipliesTheFactorsThatApply) {
    const HitCase& c = GetParam();
    // Stored before any unit exists, so it is in force whether it is read when a unit starts or
    // when the hit is worked out. For 0 nothing is written, and the hit falls back on the default
    // difficulty.
    if (c.difficulty != 0) PlayerPrefs::SetInt("newDifficulty", c.difficulty);
    TestUnit shooter = add("shooter", Vector3(0, 0, 0), c.shooterTeam,
                           [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.damage = 10; });
    TestUnit target = add("target", Vector3(0, 0, 10), c.targetTeam);
    startUnits();
    if (c.shooter) c.shooter(shooter);
    if (c.target) c.target(target);

    // The hit is resolved directly, with no shot in the air, so the health lost depends on the
    // damage factors alone and not on a flight or its timing.
    shooter.ctrl->shotHit(target.ctrl);

    // Damage is read back as the health missing from 100, which works only while the expected loss
    // stays below 100; the largest case here is 23.625.
    EXPECT_NEAR(100.0f - target.body->health.x, c.expected, 1e-4f);
}

// Every result starts from 10 x 1.5 = 15. High ground multiplies by 1.5 again, giving 22.5, and
// the buff and the vehicle factor together add 1.05, giving 23.625. Bullets against a building
// keep 0.7 (10.5), the computer at difficulty 2 keeps 0.9 (13.5), and a long-range neutral gun
// against the computer at difficulty 4 or 5 keeps 0.75 (11.25). Cases in pairs, such as heights
// 1.5 and 1.6 or difficulties 3 and 4, pin down where a factor begins to apply.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitDamageTest,
    ::testing::Values(
        HitCase{"every hit counts half again", {}, {}, 1, 2, 0, 15.0f},
        HitCase{"buffed, on a rise at 2, bullets against a vehicle",
                standingAt(2.0f, [](TestUnit& u) { u.ctrl->attackBuffed = true; }),
                targetOfKind(UnitType::vehicle), 1, 2, 0, 23.625f},
        HitCase{"high ground starts above 1.5", standingAt(1.5f), {}, 1, 2, 0, 15.0f},
        HitCase{"high ground", standingAt(1.6f), {}, 1, 2, 0, 22.5f},
        HitCase{"a flying unit is never on high ground",
                standingAt(5.0f, [](TestUnit& u) { u.ctrl->height = 5.0f; }),
                {},
                1,
                2,
                0,
                15.0f},
        HitCase{"bullets against a building", {}, targetOfKind(UnitType::building), 1, 2, 0, 10.5f},
        HitCase{"explosives against a vehicle",
                [](TestUnit& u) { u.ctrl->attackType = AttackType::explosive; },
                targetOfKind(UnitType::vehicle), 1, 2, 0, 15.0f},
        HitCase{"the computer at difficulty 2", {}, {}, 2, 1, 2, 13.5f},
        HitCase{"the computer at the default difficulty", {}, {}, 2, 1, 0, 15.0f},
        HitCase{"the player at difficulty 2", {}, {}, 1, 2, 2, 15.0f},
        HitCase{"a neutral gun against the computer at difficulty 4",
                longRangeEmplacement(),
                {},
                0,
                2,
                4,
                11.25f},
        HitCase{"a neutral gun against the computer at difficulty 5",
                longRangeEmplacement(),
                {},
                0,
                2,
                5,
                11.25f},
        HitCase{"a neutral gun against the computer at difficulty 3",
                longRangeEmplacement(),
                {},
                0,
                2,
                3,
                15.0f},
        HitCase{"a neutral gun of range 25", longRangeEmplacement(25.0f), {}, 0, 2, 4, 15.0f},
        HitCase{"a neutral gun against the player", longRangeEmplacement(), {}, 0, 1, 4, 15.0f},
        HitCase{"a player gun against the computer", longRangeEmplacement(), {}, 1, 2, 4, 15.0f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --- tweened flights ---

class FlightTest : public CombatTest {
  protected:
    // An immobile shooter at the origin with a muzzle 1 up; nothing of it acts on its own.
    TestUnit shooter(const UnitTemplate& configure = {}) {
        // The shooters are on team 1 and the units made by target() on team 2, so each target
        // counts as an enemy of each gun without further setup.
        return add("shooter", Vector3(0.0f), 1,
                   [configure](GameObject& root, GameShip& body, ShipController& ctrl) {
                       ctrl.canMove = false;
                       ctrl.damage = 10;
                       // Arming comes before the test's own configure step, so that step can take
                       // parts away again, as the tests without a muzzle or without a shell do.
                       arm(root, ctrl);
                       if (configure) configure(root, body, ctrl);
                   });
    }

    // The target is kept from moving so that the end of a flight, and with it the frame of
    // arrival, can be worked out beforehand.
    TestUnit target(const std::string& name, Vector3 at) {
        return add(name, at, 2,
                   [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.canMove = false; });
    }

    // Launches a shot straight through createNewProjectile, bypassing newFire and with it the
    // turning, the flash, the sound and the restart of the reload timer. It also replaces the
    // gun's current target, so after two calls the first shot is in flight to a unit that the gun
    // no longer aims at.
    static void fireAt(TestUnit& from, TestUnit& at) {
        from.ctrl->target = Ref<ShipController>(*at.ctrl);
        from.ctrl->createNewProjectile(0.0f);
    }

    // Holds only for units that begin with 100 health and are not damaged by anything but the shot
    // under test.
    static bool wasHit(const TestUnit& unit) { return unit.body->health.x < 100.0f; }
};

// From (0, 1, 0) to a target at (0, 0, 20): the flight's length is sqrt(404), so at that speed
// it lasts one second.
constexpr Vector3 kStart(0, 1, 0);
constexpr Vector3 kFar(0, 0, 20);

// Steps back 1.5 from the target along the line to the muzzle, the same rule as pointOffsetFromVec
// measured from the end. The direction is (0, -1, 20) / 20.025, so the point is about (0, 0.075,
// 18.502). Callers add the height at which their kind of shot ends.
Vector3 shortOfFar() {
    return kFar - normalized(kFar - kStart) * 1.5f;
}

// With this speed the tests can count frames: at 60 frames a second the shot is halfway after 30,
// has not landed after 59 and lands on the 60th.
void oneSecondFlights(GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.projectileSpeed = std::sqrt(404.0f);
}

TEST_F(FlightTest, ADirectShotFliesStraightToJustShortOfTheTargetAndHitsOnArrival) {
    TestUnit gun = shooter(oneSecondFlights);
    TestUnit far = target("far", kFar);
    startUnits();

    fireAt(gun, far);
    ASSERT_THAT(gun.ctrl->projectileList, SizeIs(1));
    // Taken before the flight ends, because the list is empty by the time the shot is checked for
    // being parked.
    GameObject& shot = shotOf(*gun.ctrl, 0);
    EXPECT_FALSE(isParked(shot));
    EXPECT_EQ(shot.GetComponent<InitCounter>()->inits, 1);
    // The shot points at a spot 1 above the target, which is level with the muzzle, so its forward
    // direction is exactly +z. No frame has run yet, so the heading must be set at launch.
    EXPECT_TRUE(nearVector(shot.transform().forward(), normalized(kFar + Vector3(0, 1, 0) - kStart),
                           1e-4f));

    // A direct shot ends 1 above the shortened point, at about (0, 1.075, 18.502), so it flies
    // almost level.
    const Vector3 end = shortOfFar() + Vector3(0, 1, 0);
    runFrames(30);
    EXPECT_TRUE(nearVector(shot.transform().position(), lerp(kStart, end, 0.5f), 1e-3f));
    // Together with the 30 before it this makes 59 frames, one short of the arrival, which proves
    // that damage is dealt at the end of the flight and not at launch.
    runFrames(29);
    EXPECT_FALSE(wasHit(far));
    runFrames(1);
    // The shooter's damage of 10 times the 1.5 that applies to every hit leaves 100 - 15 = 85.
    EXPECT_NEAR(far.body->health.x, 85.0f, 1e-4f);
    EXPECT_THAT(gun.ctrl->projectileList, IsEmpty());
    EXPECT_TRUE(isParked(shot));
}

TEST_F(FlightTest, ALobbedShotClimbsFallsAndSpinsOnItsWayToTheTarget) {
    TestUnit gun = shooter([](GameObject& root, GameShip& body, ShipController& ctrl) {
        oneSecondFlights(root, body, ctrl);
        ctrl.weaponAnimType = WeaponAnimType::lob;
    });
    TestUnit far = target("far", kFar);
    startUnits();

    fireAt(gun, far);
    GameObject& shot = shotOf(*gun.ctrl, 0);
    // A lob is made of two motions: the shot's root follows a straight line to the target, while
    // this child rises and falls in local height and its own child spins. Checking the root and
    // the core separately keeps the two from hiding each other's errors.
    Transform& core = *shot.transform().find("core");
    Transform& spinner = *shot.transform().find("core/core2");

    runFrames(30);
    EXPECT_NEAR(core.localPosition().y, 4.5f, 1e-4f) << "the peak at half time";
    // The root of a lobbed shot ends 1.5 above the shortened point, not 1 as for a direct shot.
    // Halfway it is at the middle of that line, while the arc shows only in the core.
    EXPECT_TRUE(nearVector(shot.transform().position(),
                           lerp(kStart, shortOfFar() + Vector3(0, 1.5f, 0), 0.5f), 1e-3f));
    runFrames(15);
    // After 45 of 60 frames the core must be strictly between the peak of 4.5 and the final 1, so
    // a fall that has not begun or that finishes too early would be caught.
    EXPECT_LT(core.localPosition().y, 4.5f);
    EXPECT_GT(core.localPosition().y, 1.0f);
    EXPECT_GT(angle(spinner.localRotation(), kIdentityRotation), 0.0f);
    // Brings the total to 59 frames; the next one completes the flight.
    runFrames(14);
    EXPECT_FALSE(wasHit(far));
    runFrames(1);
    EXPECT_TRUE(wasHit(far));
    EXPECT_NEAR(core.localPosition().y, 1.0f, 1e-4f) << "the fall ends with the flight";
}

TEST_F(FlightTest, ALobbedShotWithoutItsCoreStillArrives) {
    TestUnit gun = shooter([](GameObject&, GameShip&, ShipController& ctrl) {
        ctrl.weaponAnimType = WeaponAnimType::lob;
        // This shell has no core for the climb and the spin to act on. The flight of the root must
        // not depend on that child, or the shot would never resolve and would stay in the list.
        ctrl.cannonballPrefab = &shellPrefab(false);
    });
    TestUnit near = target("near", Vector3(0, 0, 6));
    startUnits();

    fireAt(gun, near);
    runFrames(20);

    EXPECT_TRUE(wasHit(near));
    EXPECT_THAT(gun.ctrl->projectileList, IsEmpty());
}

// The older shot goes back to the pool when the younger one lands.
TEST_F(FlightTest, TheOldestShotIsResolvedFirstWhicheverArrives) {
    TestUnit gun = shooter();
    TestUnit far = target("far", Vector3(0, 0, 40));
    TestUnit near = target("near", Vector3(0, 0, 5));
    startUnits();

    fireAt(gun, far);
    fireAt(gun, near);
    // Both references are taken while the list holds both shots, older first, because the entries
    // shift once the front one is resolved.
    GameObject& older = shotOf(*gun.ctrl, 0);
    GameObject& younger = shotOf(*gun.ctrl, 1);
    runFrames(10);

    EXPECT_TRUE(wasHit(near));
    EXPECT_FALSE(wasHit(far));
    // A completed flight removes the front of the list, whichever shot it was. The near shot lands
    // and damages its own target, yet the entry removed and parked is the older shot's, and the
    // arrived one moves to the front.
    ASSERT_THAT(gun.ctrl->projectileList, SizeIs(1));
    EXPECT_EQ(&shotOf(*gun.ctrl, 0), &younger);
    EXPECT_TRUE(isParked(older));
    EXPECT_FALSE(isParked(younger)) << "the arrived shot waits for the next completion";

    // Leaves ample time after the first landing to show that the far target stays unhurt, since a
    // parked shot no longer flies.
    runFrames(40);
    EXPECT_FALSE(wasHit(far)) << "the older shot's flight ended when it went back to the pool";
    // The third shot's arrival again resolves the front entry, which is now the second shot, and
    // the third one stays behind in its turn. It may reuse the instance parked earlier, so the
    // test compares it only with the second shot.
    fireAt(gun, near);
    runFrames(10);
    EXPECT_TRUE(isParked(younger));
    ASSERT_THAT(gun.ctrl->projectileList, SizeIs(1));
    EXPECT_NE(&shotOf(*gun.ctrl, 0), &younger);
}

TEST_F(FlightTest, AHitOnATargetThatChangedSidesOrIsGoneDealsNothingButResolvesTheShot) {
    TestUnit gun = shooter();
    TestUnit turned = target("turned", Vector3(0, 0, 5));
    TestUnit gone = target("gone", Vector3(3, 0, 5));
    startUnits();

    fireAt(gun, turned);
    fireAt(gun, gone);
    // Both changes happen after launch, while the shots are in the air, so the side and the
    // existence of a target must be judged at the hit and not when firing.
    turned.body->team = 1;
    Destroy(*gone.object);
    runFrames(20);

    EXPECT_FLOAT_EQ(turned.body->health.x, 100.0f);
    // Even a hit without effect must take its shot out of the list; otherwise leftovers would pile
    // up and later landings would resolve the wrong entries.
    EXPECT_THAT(gun.ctrl->projectileList, IsEmpty());
}

TEST_F(FlightTest, AHitLeavesItsEffectWhereTheShotIs) {
    TestUnit gun = shooter([](GameObject&, GameShip&, ShipController& ctrl) {
        ctrl.projectileHitEffect = &PrefabLibrary::add("hitFx", [](GameObject&) {});
    });
    TestUnit near = target("near", Vector3(0, 0, 5));
    startUnits();
    fireAt(gun, near);
    GameObject& shot = shotOf(*gun.ctrl, 0);
    // A few frames carry the shot away from the muzzle but not yet to the target, so an effect
    // placed at either end would fail the position check.
    runFrames(3);

    // Copied before the hit, because resolving the shot gives it back to the pool and its position
    // need not stay what it was.
    const Vector3 at = shot.transform().position();
    // The hit is delivered by method name, with the target passed as a plain Object pointer, so
    // the handler has to be reachable under exactly this name and accept that kind of value.
    gun.object->SendMessage("shotHit", Value(static_cast<Object*>(near.ctrl)));

    GameObject* effect = GameObject::Find("hitFx(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(nearVector(effect->transform().position(), at, 1e-5f));
    // After the hit the controller still refers to the shot it has just resolved.
    EXPECT_EQ(gun.ctrl->projectile.get(), shot.GetComponent<NewProjectile>());
}

TEST_F(FlightTest, DualGunsTakeTurnsEitherSideOfTheMuzzle) {
    TestUnit gun =
        shooter([](GameObject&, GameShip&, ShipController& ctrl) { ctrl.dualGunXOffset = 0.5f; });
    TestUnit far = target("far", kFar);
    startUnits();

    std::vector<Vector3> starts;
    std::vector<int> sequence;
    for (std::size_t i = 0; i < 3; ++i) {
        fireAt(gun, far);
        // No frame runs between launch and this reading, so it is the true starting point. For the
        // same reason no shot has left the list, and index i is the shot just fired.
        starts.push_back(shotOf(*gun.ctrl, i).transform().position());
        sequence.push_back(gun.ctrl->dualGunXSeq);
    }

    EXPECT_TRUE(nearVector(starts[0], kStart - Vector3(0.5f, 0, 0), 1e-5f));
    EXPECT_TRUE(nearVector(starts[1], kStart + Vector3(0.5f, 0, 0), 1e-5f));
    EXPECT_TRUE(nearVector(starts[2], kStart - Vector3(0.5f, 0, 0), 1e-5f));
    // The sequence is read after each shot and names the side to come: it flips 0 to 1, 1 to 0 and
    // 0 to 1, while the shots start at x = -0.5, +0.5 and -0.5.
    EXPECT_THAT(sequence, ElementsAre(1, 0, 1));
}

struct SizeCase {
    const char* name;
    // Applied to the gun between its first, strong shot and the second one that is measured.
    UnitSetup setup;
    float scale;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShotSizeTest : public FlightTest, public ::testing::WithParamInterface<SizeCase> {};

// Each case reuses the instance of a strong shot, so it also shows the size being set back.
TEST_P(ShotSizeTest, StrongShotsAreBigger) {
    const SizeCase& c = GetParam();
    TestUnit gun = shooter();
    TestUnit near = target("near", Vector3(0, 0, 5));
    startUnits();
    // The first shot is made big on purpose. If the size were set only for strong shots, the
    // reused instance would keep 1.6 and the ordinary cases would fail.
    gun.ctrl->attackBuffed = true;
    fireAt(gun, near);
    GameObject& first = shotOf(*gun.ctrl, 0);
    runFrames(10);
    ASSERT_TRUE(isParked(first));
    // Cleared before the case's setup runs, so that the buffed case can switch it on again.
    gun.ctrl->attackBuffed = false;
    c.setup(gun);

    fireAt(gun, near);

    ASSERT_EQ(&shotOf(*gun.ctrl, 0), &first) << "the pool hands the parked instance back";
    // The count has gone from 1 to 2, so a shot is initialised on every launch and not just when
    // its instance is first created.
    EXPECT_EQ(first.GetComponent<InitCounter>()->inits, 2);
    EXPECT_TRUE(nearVector(first.transform().localScale(), Vector3(c.scale), 1e-6f));
}

// The size changes strictly above a height of 2, whereas the extra damage begins above 1.5. A
// ground unit standing at exactly 2 therefore hits harder with a shot of ordinary size. A flying
// unit, whose height field accounts for its altitude, gets neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotSizeTest,
    ::testing::Values(SizeCase{"an ordinary shot", [](TestUnit&) {}, 1.0f},
                      SizeCase{"an attack-buffed unit",
                               [](TestUnit& u) { u.ctrl->attackBuffed = true; }, 1.6f},
                      SizeCase{"a ground unit above 2", standingAt(2.5f), 1.6f},
                      SizeCase{"a ground unit at 2", standingAt(2.0f), 1.0f},
                      SizeCase{"a flying unit above 2",
                               standingAt(2.5f, [](TestUnit& u) { u.ctrl->height = 2.5f; }), 1.0f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(FlightTest, AShotNeedsAMuzzleAndAPositiveSpeed) {
    TestUnit noMuzzle = shooter(
        [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.projectileStartPos = nullptr; });
    TestUnit stalled =
        shooter([](GameObject&, GameShip&, ShipController& ctrl) { ctrl.projectileSpeed = 0.0f; });
    TestUnit near = target("near", Vector3(0, 0, 5));
    startUnits();

    // Fired in this order because the errors are compared in order: first the gun without a
    // muzzle, then the one without speed. Each must log one message naming the field at fault.
    fireAt(noMuzzle, near);
    fireAt(stalled, near);

    EXPECT_THAT(noMuzzle.ctrl->projectileList, IsEmpty());
    EXPECT_THAT(stalled.ctrl->projectileList, IsEmpty());
    EXPECT_THAT(takeErrors(),
                ElementsAre(HasSubstr("projectileStartPos"), HasSubstr("projectileSpeed")));
}

// --- newFire ---

ClipPtr testClip() {
    // All 80 samples are zero, so the clip is silent; the tests only need a clip to be assigned.
    return AudioClip::create("shot", 8000, 1, std::vector<float>(80, 0.0f));
}

TEST_F(FlightTest, WithoutATargetOrAShellNothingIsFired) {
    TestUnit unarmed = shooter(
        [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.cannonballPrefab = nullptr; });
    TestUnit idle = shooter();
    TestUnit near = target("near", Vector3(0, 0, 5));
    startUnits();
    unarmed.ctrl->target = Ref<ShipController>(*near.ctrl);
    // An unusual value that a restart of the timer would wipe out. It must survive, so a gun that
    // cannot fire does not use up its reload.
    unarmed.ctrl->timeSinceFired = idle.ctrl->timeSinceFired = 7.0f;

    unarmed.ctrl->newFire();
    idle.ctrl->newFire();

    for (const TestUnit* unit : {&unarmed, &idle}) {
        EXPECT_FLOAT_EQ(unit->ctrl->timeSinceFired, 7.0f);
        EXPECT_THAT(unit->ctrl->projectileList, IsEmpty());
    }
}

TEST_F(FlightTest, FiringTurnsAFixedGunShowsTheMuzzleFlashAndPlaysTheShot) {
    TestUnit gun = shooter([](GameObject& root, GameShip&, ShipController& ctrl) {
        // Lets the gun turn its whole body when it fires. The test after this one leaves the
        // setting alone and keeps its heading.
        ctrl.canMoveWhileInteracting = false;
        ctrl.weaponEffect = &PrefabLibrary::add("flash", [](GameObject&) {});
        auto& animation = GameObject::Create("model", &root.transform()).AddComponent<Animation>();
        animation.AddClip(AnimationClip{"aim", 1.0f, WrapMode::loop, {}});
        // Clips are played by name, so the test must supply both names for it to be visible that
        // firing starts the single shot and not the aiming loop.
        animation.AddClip(AnimationClip{"singleShot", 0.5f, WrapMode::once, {}});
        ctrl.animatable = Ref<Transform>(animation.transform());
    });
    TestUnit side = target("side", Vector3(10, 0, 0));
    startUnits();
    gun.ctrl->target = Ref<ShipController>(*side.ctrl);
    gun.ctrl->timeSinceFired = 7.0f;

    gun.ctrl->newFire();

    EXPECT_FLOAT_EQ(gun.ctrl->timeSinceFired, 0.0f);
    EXPECT_THAT(gun.ctrl->projectileList, SizeIs(1));
    // The target lies along +x, which is a yaw of 90 from the starting direction +z. No frame has
    // run, so the turn is immediate and not tweened.
    EXPECT_NEAR(yawOfUnit(gun), 90.0f, 1e-3f);
    GameObject* flash = GameObject::Find("flash(Clone)");
    ASSERT_NE(flash, nullptr);
    // The flash hangs from the muzzle, so it follows the gun while it lasts.
    EXPECT_EQ(flash->transform().parent(), gun.ctrl->projectileStartPos.get());
    auto* animation = gun.ctrl->animatable->gameObject().GetComponent<Animation>();
    EXPECT_TRUE(animation->IsPlaying("singleShot"));
    EXPECT_FALSE(animation->IsPlaying("aim"));
}

TEST_F(FlightTest, AGunThatMovesWhileFightingKeepsItsHeading) {
    TestUnit gun = shooter();
    TestUnit side = target("side", Vector3(10, 0, 0));
    startUnits();
    gun.ctrl->target = Ref<ShipController>(*side.ctrl);

    gun.ctrl->newFire();

    EXPECT_NEAR(yawOfUnit(gun), 0.0f, 1e-3f);
}

TEST_F(FlightTest, ShotSoundsAreSpacedAFifthOfASecondApart) {
    const UnitTemplate withSound = [](GameObject&, GameShip&, ShipController& ctrl) {
        ctrl.weaponAudio = testClip();
    };
    TestUnit soon = shooter(withSound);
    TestUnit later = shooter(withSound);
    TestUnit near = target("near", Vector3(0, 0, 5));
    startUnits();
    for (TestUnit* unit : {&soon, &later})
        unit->ctrl->target = Ref<ShipController>(*near.ctrl);
    // The limit is strict: 0.2 is still too soon, and 0.21 plays the clip. Playing restarts the
    // timer at 0, and a skipped sound leaves it as it was, so steady fire cannot keep pushing the
    // next sound back.
    soon.ctrl->timeSincePlayedSound = 0.2f;
    later.ctrl->timeSincePlayedSound = 0.21f;

    soon.ctrl->newFire();
    later.ctrl->newFire();

    EXPECT_FLOAT_EQ(soon.ctrl->timeSincePlayedSound, 0.2f);
    EXPECT_FLOAT_EQ(later.ctrl->timeSincePlayedSound, 0.0f);
}

// --- the turret ---

struct TurretCase {
    const char* name;
    // Where the target is moved to after the units have started; aimedAlong is the direction the
    // turret should end up with, of any length, since the test normalises it.
    Vector3 targetAt;
    Vector3 aimedAlong;
};

void PrintTo(const TurretCase& c, std::ostream* os) {
    *os << c.name;
}

class TurretTest : public FlightTest {
  protected:
    TestUnit turreted(float offset = 0.0f) {
        return shooter([offset](GameObject& root, GameShip&, ShipController& ctrl) {
            // The turret is a child of the unit at the unit's own position, so with the unit at
            // the origin a target's position is also the direction to it.
            ctrl.turret =
                Ref<Transform>(GameObject::Create("turret", &root.transform()).transform());
            ctrl.turretRotationOffset = offset;
        });
    }
};

class TurretPitchTest : public TurretTest, public ::testing::WithParamInterface<TurretCase> {};

TEST_P(TurretPitchTest, PitchesUpNoMoreThanTheNearerHorizontalPartAllows) {
    const TurretCase& c = GetParam();
    TestUnit gun = turreted();
    TestUnit aimed = target("aimed", Vector3(0, 0, 10));
    startUnits();
    aimed.object->transform().setPosition(c.targetAt);
    gun.ctrl->target = Ref<ShipController>(*aimed.ctrl);

    gun.ctrl->rotateTurret();
    // The turn is tweened, so the turret needs frames to reach its final direction; 15 are enough
    // for it to complete.
    runFrames(15);

    EXPECT_TRUE(nearVector(gun.ctrl->turret->forward(), normalized(c.aimedAlong), 1e-3f));
}

// The upward part is capped at the smaller of |x| and |z|. For (10, 20, 10) that lowers 20 to 10;
// for (0, 30, 20) the smaller part is 0, so the turret stays level however high the target is. A
// rise of 3 under a cap of 5 passes unchanged, and so does any downward aim.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurretPitchTest,
    ::testing::Values(TurretCase{"high above a diagonal", Vector3(10, 20, 10), Vector3(10, 10, 10)},
                      TurretCase{"straight along z, however high", Vector3(0, 30, 20),
                                 Vector3(0, 0, 20)},
                      TurretCase{"below is not limited", Vector3(10, -5, 10), Vector3(10, -5, 10)},
                      TurretCase{"a gentle rise is kept", Vector3(5, 3, 20), Vector3(5, 3, 20)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The target is along +z, and a yaw of 90 carries that direction to +x. The offset suits a model
// whose barrel does not point along its own forward axis.
TEST_F(TurretTest, TheOffsetTurnsAboutTheVerticalAfterTheAim) {
    TestUnit gun = turreted(90.0f);
    TestUnit ahead = target("ahead", Vector3(0, 0, 10));
    startUnits();
    gun.ctrl->target = Ref<ShipController>(*ahead.ctrl);

    gun.ctrl->rotateTurret();
    runFrames(15);

    EXPECT_TRUE(nearVector(gun.ctrl->turret->forward(), Vector3(1, 0, 0), 1e-3f));
}

TEST_F(TurretTest, WithoutATargetItSwingsBackToTheHeadingInASecond) {
    TestUnit gun = turreted();
    startUnits();
    gun.ctrl->turret->setRotation(yaw(90.0f));

    gun.ctrl->rotateTurret();
    runFrames(30);
    // Halfway through the second the yaw has gone from 90 to 45, so the swing runs at an even
    // rate; after 60 frames it is back at the unit's heading, +z.
    EXPECT_NEAR(gun.ctrl->turret->eulerAngles().y, 45.0f, 1e-2f);
    runFrames(30);
    EXPECT_TRUE(nearVector(gun.ctrl->turret->forward(), Vector3(0, 0, 1), 1e-4f));
}

// --- the tweened weapon step ---

class TweenedStepTest : public FlightTest {
  protected:
    // A lobbing gun with range 20 and a turret; it takes up the tweened weapon (with a
    // one-second reload) only when the test arms it.
    TestUnit gun(bool canMove = false) {
        return shooter([canMove](GameObject& root, GameShip&, ShipController& ctrl) {
            ctrl.canMove = canMove;
            ctrl.maxFireRange = 20.0f;
            ctrl.weaponAnimType = WeaponAnimType::lob;
            ctrl.turret =
                Ref<Transform>(GameObject::Create("turret", &root.transform()).transform());
        });
    }

    // Called after the units have started, so the new mode and the reload of one second hold
    // whatever starting them has set.
    static void armTweened(TestUnit& unit) {
        unit.ctrl->useNewFireMode = true;
        unit.ctrl->fireRate = 1.0f;
    }
};

TEST_F(TweenedStepTest, ASoldierWithNothingInRangeTriesEverySecondAndWalksOn) {
    TestUnit soldier = gun(true);
    startUnits();
    armTweened(soldier);
    soldier.ctrl->timeSinceFired = 0.0f;
    soldier.ctrl->timeSinceTriedToFire = 0.0f;

    // 150 frames are 2.5 seconds. The time since firing shows the full 2.5, so no shot went off,
    // while the attempt timer has restarted along the way. A failed attempt thus costs a wait of
    // its own without touching the reload.
    runFrames(150);

    EXPECT_NEAR(soldier.ctrl->timeSinceFired, 2.5f, 1e-3f);
    EXPECT_LT(soldier.ctrl->timeSinceTriedToFire, 1.0f) << "the attempts restart the timer";
    EXPECT_THAT(soldier.ctrl->projectileList, IsEmpty());
    EXPECT_FLOAT_EQ(soldier.ctrl->mInput.y, 1.0f);
}

TEST_F(TweenedStepTest, AGunWithATargetFiresOncePerReload) {
    TestUnit fixed = gun();
    TestUnit enemy = target("enemy", Vector3(0, 0, 10));
    startUnits();
    armTweened(fixed);
    // Each hit now costs 1 x 1.5, so the loss of health counts the hits, and the enemy is in no
    // danger of dying during the run.
    fixed.ctrl->damage = 1.0f;
    fixed.ctrl->timeSinceTriedToFire = 0.0f;

    runFrames(150);

    EXPECT_EQ(fixed.ctrl->target.get(), enemy.ctrl);
    // In 2.5 seconds with a reload of one second two shots go off and land, for a loss of 3. The
    // enemy was never assigned by the test, so the gun also had to find it by itself.
    EXPECT_NEAR(100.0f - enemy.body->health.x, 2 * 1.5f, 1e-4f);
}

struct StepGuardCase {
    const char* name;
    UnitSetup setup;
    bool fires;
};

void PrintTo(const StepGuardCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenedStepGuardTest : public TweenedStepTest,
                             public ::testing::WithParamInterface<StepGuardCase> {};

TEST_P(TweenedStepGuardTest, HoldsFireWhileBeingCapturedOrAtZeroHealth) {
    const StepGuardCase& c = GetParam();
    TestUnit fixed = gun();
    TestUnit enemy = target("enemy", Vector3(0, 0, 10));
    startUnits();
    armTweened(fixed);
    fixed.ctrl->target = Ref<ShipController>(*enemy.ctrl);
    // Keeps the choice of a target from falling due in this step, so the gun works with the one
    // assigned above.
    fixed.ctrl->timeSinceAimed = 0.0f;
    // Well past the reload of one second, so only the guard under test can keep the gun from
    // firing.
    fixed.ctrl->timeSinceTriedToFire = 5.0f;
    c.setup(fixed);

    fixed.ctrl->UpdateInput();

    EXPECT_THAT(fixed.ctrl->projectileList, SizeIs(c.fires ? 1 : 0));
    // An attempt restarts this timer, but a held one leaves it at 5. The gun is therefore ready at
    // once when the capture ends.
    EXPECT_FLOAT_EQ(fixed.ctrl->timeSinceTriedToFire, c.fires ? 0.0f : 5.0f);
}

// Health of 0.5 still fires, so the guard compares with zero and does not round down to whole
// points.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenedStepGuardTest,
    ::testing::Values(
        StepGuardCase{"ready", [](TestUnit&) {}, true},
        StepGuardCase{"being captured", [](TestUnit& u) { u.body->beingCaptured = true; }, false},
        StepGuardCase{"at zero health", [](TestUnit& u) { u.body->health.x = 0.0f; }, false},
        StepGuardCase{"nearly dead", [](TestUnit& u) { u.body->health.x = 0.5f; }, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(TweenedStepTest, TheTargetIsChosenOncePerSecond) {
    TestUnit fixed = gun();
    TestUnit enemy = target("enemy", Vector3(0, 0, 10));
    startUnits();
    armTweened(fixed);
    // Just after an attempt, so the weapon is not due to fire and the test sees only the choice of
    // a target.
    fixed.ctrl->timeSinceTriedToFire = 0.0f;

    // Exactly one second is not enough; the timer has to be past 1. Only then is a target chosen
    // and the timer restarted at 0.
    fixed.ctrl->timeSinceAimed = 1.0f;
    fixed.ctrl->UpdateInput();
    EXPECT_EQ(fixed.ctrl->target.get(), nullptr);

    fixed.ctrl->timeSinceAimed = 1.01f;
    fixed.ctrl->UpdateInput();
    EXPECT_EQ(fixed.ctrl->target.get(), enemy.ctrl);
    EXPECT_FLOAT_EQ(fixed.ctrl->timeSinceAimed, 0.0f);
}

// With a two-second reload the turret turns when 1.75 s falls in [timeSinceFired, + dt).
TEST_F(TweenedStepTest, TheTurretPreAimsAQuarterSecondBeforeTheReloadEnds) {
    TestUnit fixed = gun();
    TestUnit enemy = target("enemy", Vector3(10, 0, 0));
    startUnits();
    armTweened(fixed);
    fixed.ctrl->fireRate = 2.0f;
    fixed.ctrl->target = Ref<ShipController>(*enemy.ctrl);
    GameObject& turret = fixed.ctrl->turret->gameObject();
    const float dt = Time::deltaTime();

    std::vector<bool> turned;
    // The moment is 2 - 0.25 = 1.75. Starting 0.001 before 1.75 - dt, the frame ends at 1.749 and
    // misses it; starting 0.001 after, it ends at 1.751 and contains it. A frame that starts at
    // 1.75 counts, and one that starts at 1.751 is past. Each reload thus triggers the turn in one
    // frame only.
    for (const float fired : {1.75f - dt - 0.001f, 1.75f - dt + 0.001f, 1.75f, 1.751f}) {
        // Ends the tween left by the previous pass, so that a running one below can only come from
        // this step.
        Tween::Stop(turret);
        // Both timers are put back so that neither a new choice of target nor a firing attempt
        // gets in the way and moves the turret itself.
        fixed.ctrl->timeSinceAimed = 0.0f;
        fixed.ctrl->timeSinceTriedToFire = 0.0f;
        fixed.ctrl->timeSinceFired = fired;
        fixed.ctrl->UpdateInput();
        turned.push_back(Tween::isTweening(turret));
    }

    EXPECT_THAT(turned, ElementsAre(false, true, true, false));
}

// --- cannons: broadsides and volleys ---

class CannonModeTest : public CombatTest {
  protected:
    // A ship at the origin facing +z with a cannon per yaw in `cannonYaws`, each of `aiming`.
    TestUnit ship(WhichGame variant, std::vector<float> cannonYaws,
                  std::vector<CannonTypeAiming> aiming = {}) {
        GameScript::whichGame = variant;
        // At this level every cannon may fire. Tests that thin out the volley lower it after
        // calling this helper, since it would overwrite an earlier value.
        QualityScript::s_qualityNum = 5;
        return add("ship", Vector3(0.0f), 1,
                   [cannonYaws, aiming](GameObject& root, GameShip&, ShipController& ctrl) {
                       ctrl.canMove = false;
                       for (std::size_t i = 0; i < cannonYaws.size(); ++i) {
                           GameObject& mount =
                               GameObject::Create("cannon" + std::to_string(i), &root.transform());
                           // The ship faces +z, so a yaw of 90 points the cannon at +x, its right
                           // side, and -90 at -x, its left.
                           mount.transform().setLocalRotation(yaw(cannonYaws[i]));
                           Cannon& cannon = mount.AddComponent<Cannon>();
                           // The list of aiming types may be shorter than the list of yaws, and
                           // the remaining cannons keep their default type.
                           if (i < aiming.size()) cannon.cannonTypeAiming = aiming[i];
                       }
                   });
    }

    // A cannon that accepts an order gets a fire time other than 0, so this tells which ones were
    // told to fire, not which have already fired. The results follow the order of mCannons, which
    // the tests expect to match the order of creation.
    static std::vector<bool> ordered(const TestUnit& unit) {
        std::vector<bool> accepted;
        for (const Ref<Cannon>& cannon : unit.ctrl->mCannons)
            accepted.push_back(cannon->mFireTime != 0.0f);
        return accepted;
    }
};

struct VolleyCase {
    const char* name;
    int quality;
    std::vector<CannonTypeAiming> cannons;
    std::vector<bool> ordered;
};

void PrintTo(const VolleyCase& c, std::ostream* os) {
    *os << c.name;
}

class VolleyTest : public CannonModeTest, public ::testing::WithParamInterface<VolleyCase> {};

constexpr CannonTypeAiming kBall = CannonTypeAiming::cannonball;
constexpr CannonTypeAiming kNarrow = CannonTypeAiming::narrowCannonball;
constexpr CannonTypeAiming kTorpedo = CannonTypeAiming::photonTorpedo;

// Every cannon faces +x and is told to fire that way.
TEST_P(VolleyTest, TheQualityLevelThinsOutTheBallCannons) {
    const VolleyCase& c = GetParam();
    TestUnit unit =
        ship(WhichGame::Saltreign, std::vector<float>(c.cannons.size(), 90.0f), c.cannons);
    startUnits();
    // Set after ship(), which has put the level at 5.
    QualityScript::s_qualityNum = c.quality;

    const bool accepted = unit.ctrl->Fire(Vector3(1, 0, 0), 5.0f);

    EXPECT_THAT(ordered(unit), ElementsAreArray(c.ordered));
    // Fire reports whether at least one cannon accepted, so a volley thinned out to nothing
    // returns false.
    EXPECT_EQ(accepted, std::find(c.ordered.begin(), c.ordered.end(), true) != c.ordered.end());
}

const std::vector<CannonTypeAiming> kSixBalls(6, kBall);

// Ball cannons are counted from 1 and torpedoes are passed over. Level 3 lets the odd counts fire:
// 1, 3 and 5 of six. Levels 1 and 0 let counts 2 and 5 fire, so a lone ball cannon, being number
// 1, stays silent. In the mixed case the narrow cannon is number 1 and fires, the next ball is 2
// and does not, and the last is 3 and does; the torpedoes fire regardless.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolleyTest,
    ::testing::Values(
        VolleyCase{
            "quality 3: the odd ones", 3, kSixBalls, {true, false, true, false, true, false}},
        VolleyCase{"quality 1: every third from the second",
                   1,
                   kSixBalls,
                   {false, true, false, false, true, false}},
        VolleyCase{"quality 5: all", 5, kSixBalls, std::vector<bool>(6, true)},
        VolleyCase{"before the quality is applied, as the lowest",
                   0,
                   kSixBalls,
                   {false, true, false, false, true, false}},
        VolleyCase{"a single ball cannon at the lowest quality never fires", 1, {kBall}, {false}},
        VolleyCase{"torpedoes always fire and are not counted",
                   3,
                   {kTorpedo, kNarrow, kBall, kTorpedo, kBall},
                   {true, true, false, true, true}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct BroadsideCase {
    const char* name;
    UnitSetup setup;
    std::vector<bool> ordered;  // the cannon facing -x, the one facing +x
};

void PrintTo(const BroadsideCase& c, std::ostream* os) {
    *os << c.name;
}

class BroadsideTest : public CannonModeTest, public ::testing::WithParamInterface<BroadsideCase> {};

// An enemy 5 off the ship's left side.
TEST_P(BroadsideTest, FiresTheSideFacingAnEnemyWhenAbleTo) {
    const BroadsideCase& c = GetParam();
    TestUnit unit = ship(WhichGame::Saltreign, {-90.0f, 90.0f});
    add("enemy", Vector3(-5, 0, 0), 2);
    startUnits();
    QualityScript::s_qualityNum = 5;
    unit.ctrl->mFireCannons = true;
    // Past the two thirds of a second between broadsides, so aiming falls due in this one step.
    unit.ctrl->timeSinceAimed = 1.0f;
    // Long enough for the reload to be over, and easy to recognise if it is left untouched.
    unit.ctrl->timeSinceFired = 100.0f;
    if (c.setup) c.setup(unit);

    unit.ctrl->UpdateInput();

    // The aiming timer restarts even when the ship may not fire, so a held broadside waits for the
    // next period before it is tried again.
    EXPECT_FLOAT_EQ(unit.ctrl->timeSinceAimed, 0.0f);
    EXPECT_THAT(ordered(unit), ElementsAreArray(c.ordered));
    const bool fired = std::find(c.ordered.begin(), c.ordered.end(), true) != c.ordered.end();
    if (fired) {
        // The timer restarts close to zero but not necessarily at zero, so the test allows up to a
        // quarter of a second.
        EXPECT_LE(unit.ctrl->timeSinceFired, 0.25f);
    } else {
        EXPECT_FLOAT_EQ(unit.ctrl->timeSinceFired, 100.0f);
    }
}

// After a turn of 180 degrees the cannon mounted at +90 faces the enemy at -x, so the second one
// fires. The side is therefore chosen from the ship's present heading and not from fixed world
// directions.
INSTANTIATE_TEST_SUITE_P(
    Cases, BroadsideTest,
    ::testing::Values(
        BroadsideCase{"ready", {}, {true, false}},
        BroadsideCase{
            "fire not allowed", [](TestUnit& u) { u.ctrl->mFireCannons = false; }, {false, false}},
        BroadsideCase{
            "being captured", [](TestUnit& u) { u.body->beingCaptured = true; }, {false, false}},
        BroadsideCase{"sunk", [](TestUnit& u) { u.body->health.x = 0.0f; }, {false, false}},
        BroadsideCase{"turned about",
                      [](TestUnit& u) { u.object->transform().setRotation(yaw(180.0f)); },
                      {false, true}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct AimPeriodCase {
    WhichGame variant;
    float sinceAimed;
    bool aims;
};

TEST_F(CannonModeTest, BroadsidesAreAimedAFifthOfASecondApartInZephraElseTwoThirds) {
    // The pairs bracket 2/3 and 1/5 of a second closely: 0.66 and 0.68, then 0.19 and 0.21.
    const AimPeriodCase cases[] = {
        {WhichGame::Saltreign, 0.66f, false},
        {WhichGame::Saltreign, 0.68f, true},
        {WhichGame::Zephra, 0.19f, false},
        {WhichGame::Zephra, 0.21f, true},
    };
    // A ship without cannons is enough, because the timer restarts whether or not anything can
    // fire.
    TestUnit unit = ship(WhichGame::Saltreign, {});
    startUnits();
    for (const AimPeriodCase& c : cases) {
        // Switched on a ship that is already running, so the period has to follow the current
        // variant at each step.
        GameScript::whichGame = c.variant;
        unit.ctrl->timeSinceAimed = c.sinceAimed;
        unit.ctrl->UpdateInput();
        EXPECT_EQ(unit.ctrl->timeSinceAimed == 0.0f, c.aims)
            << static_cast<int>(c.variant) << " after " << c.sinceAimed;
    }
}

TEST_F(CannonModeTest, AZephraTorpedoShipAimsItsTorpedoEveryFrame) {
    TestUnit unit = ship(WhichGame::Zephra, {0.0f, 90.0f}, {kTorpedo, kBall});
    add("enemy", Vector3(0, 0, 4), 2);
    startUnits();
    // Far below the fifth of a second between broadsides, so no broadside is due. The torpedo
    // facing the enemy ahead is ordered all the same, and the timer keeps its value because only
    // broadsides restart it.
    unit.ctrl->timeSinceAimed = 0.05f;

    unit.ctrl->UpdateInput();

    EXPECT_THAT(ordered(unit), ElementsAre(true, false));
    EXPECT_FLOAT_EQ(unit.ctrl->timeSinceAimed, 0.05f);
}

struct ConeCase {
    const char* name;
    float maxYaw;
    std::vector<std::pair<float, float>> enemies;  // degrees from +x and distance, in order
    int firedAt;                                   // index into enemies, -1: none
};

void PrintTo(const ConeCase& c, std::ostream* os) {
    *os << c.name;
}

class ZephraConeTest : public CannonModeTest, public ::testing::WithParamInterface<ConeCase> {};

// One cannon facing +x; the broadside looks along +x with range 10.
TEST_P(ZephraConeTest, TheFirstCannonsArcNarrowsTheSearchUpToNinetyDegrees) {
    const ConeCase& c = GetParam();
    TestUnit unit = ship(WhichGame::Zephra, {90.0f});
    std::vector<Vector3> positions;
    for (const auto& [degrees, distance] : c.enemies) {
        positions.push_back(onCircle(degrees, distance));
        add("enemy" + std::to_string(positions.size()), positions.back(), 2);
    }
    startUnits();
    // Only the first cannon's arc sets the width of the search, so changing maxYaw on it is
    // enough.
    Cannon& cannon = *unit.ctrl->mCannons.front();
    cannon.maxYaw = c.maxYaw;

    unit.ctrl->AimAndFire(Vector3(1, 0, 0), 10.0f, false);

    // With no enemy in the cone an unforced call must leave the cannon without orders, and there
    // is no direction to compare.
    if (c.firedAt < 0) {
        EXPECT_FLOAT_EQ(cannon.mFireTime, 0.0f);
        return;
    }
    EXPECT_NE(cannon.mFireTime, 0.0f);
    // The cannon is given the direction to the chosen enemy itself, not the middle of the
    // broadside, which also shows which enemy was picked.
    EXPECT_TRUE(
        nearVector(cannon.mFiringDir, normalized(positions[std::size_t(c.firedAt)]), 1e-5f));
}

// With an arc of 30 the enemy at 40 degrees is left out although it stands at 5, and the one at 20
// degrees and distance 8 is taken. An arc of 120 is cut to 90 on each side: 60 degrees is found,
// but 100 is not, though the arc itself would cover it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZephraConeTest,
    ::testing::Values(ConeCase{"an arc of 30 passes over a nearer enemy outside it",
                               30.0f,
                               {{40.0f, 5.0f}, {20.0f, 8.0f}},
                               1},
                      ConeCase{"an arc of 120 searches 90", 120.0f, {{60.0f, 5.0f}}, 0},
                      ConeCase{
                          "nothing beyond 90 with an arc of 120", 120.0f, {{100.0f, 5.0f}}, -1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CannonModeTest, AForcedBroadsideFiresWithoutAnEnemy) {
    TestUnit unit = ship(WhichGame::Saltreign, {90.0f});
    startUnits();

    // This unforced call must leave the cannon unordered; only then does the order seen after the
    // second call prove that the last argument fires without an enemy.
    unit.ctrl->AimAndFire(Vector3(1, 0, 0), 10.0f, false);
    EXPECT_THAT(ordered(unit), ElementsAre(false));
    unit.ctrl->AimAndFire(Vector3(1, 0, 0), 10.0f, true);
    EXPECT_THAT(ordered(unit), ElementsAre(true));
}

TEST_F(CannonModeTest, ACannonTypeSetBeforeStartReachesEveryCannon) {
    TestUnit unit =
        placeUnit("ship", Vector3(0.0f), [](GameObject& root, GameShip&, ShipController&) {
            GameObject::Create("a", &root.transform()).AddComponent<Cannon>();
            GameObject::Create("b", &root.transform()).AddComponent<Cannon>();
        });

    // The units are never started in this test, so mCannons has to be filled by the time this call
    // returns. Setting the type on the controller alone would leave the cannons with their own
    // defaults.
    unit.ctrl->setCannonType(CannonTypeAiming::gooSmall, CannonTypeVisual::spikey);

    EXPECT_EQ(unit.ctrl->cannonTypeAiming, CannonTypeAiming::gooSmall);
    EXPECT_EQ(unit.ctrl->cannonTypeVisual, CannonTypeVisual::spikey);
    ASSERT_THAT(unit.ctrl->mCannons, SizeIs(2));
    for (const Ref<Cannon>& cannon : unit.ctrl->mCannons) {
        EXPECT_EQ(cannon->cannonTypeAiming, CannonTypeAiming::gooSmall);
        EXPECT_EQ(cannon->cannonTypeVisual, CannonTypeVisual::spikey);
    }
}

}  // namespace
