/*
 * Shoots real balls at ships and checks what hull and sail lose, what happens to the ball, and how
 * the wave factors of Zephra change the hit. Tests build targets, call startAll, add a shooter
 * through shooterOf and then launch with shootAt, which aims at the hull at height 0 and at the
 * sail at height 2. Damage is overwritten after the launch and before the first frame, so the
 * expected losses do not depend on quality. A last test moves a trigger zone on and off a hull and
 * counts what reaches the controller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "waves/GameZephra.h"
#include "weapons/WeaponsFixture.h"

namespace {

constexpr float kFullHealth = 100.0f;
// Shots start four units to the left and fly at 10 units a second, so they arrive in less than
// half a second.
constexpr Vector3 kTowardTarget{10.0f, 0.0f, 0.0f};

// Counts the triggers the engine hands the controller, to show none arrives twice.
class CountingController : public ShipController {
  public:
    // Counts first and then passes the call on, so the base class still keeps currentTrigger up to
    // date.
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        ShipController::OnTriggerEnter(other);
    }
    int enters = 0;
};

class HullSailTest : public WeaponsTest {
  protected:
    // A ball shot from four units left of `target` straight at its hull (or, raised, its sail).
    Cannonball& shootAt(const TestShip& target, const TestShip* shooter, CannonTypeVisual visual,
                        float height = 0.0f) {
        // The offset is relative to the target's position, so the same helper serves targets
        // placed anywhere. The shot flies along x and keeps the target's z.
        const Vector3 at = target.object->transform().position() + Vector3(-4.0f, height, 0.0f);
        return launchBall(at, kTowardTarget, shooter, visual);
    }

    // A shooter of `team` that is destroyed before its ball arrives when `gone`.
    TestShip shooterOf(int team, bool gone) {
        // Numbering gives shooters distinct names and places: the first stands at z = -30, the
        // second at z = -40, both well away from the line of fire.
        ++mShooters;
        TestShip shooter = addShip("Shooter" + std::to_string(mShooters),
                                   Vector3(0.0f, 0.0f, -20.0f - 10.0f * mShooters), team);
        startAll();
        if (gone) {
            // The extra frame lets the destruction take effect before the ball is launched. The
            // returned TestShip then refers to a unit that is gone, so callers must not launch
            // with it.
            Destroy(*shooter.object);
            runFrames(1);
        }
        return shooter;
    }

  private:
    int mShooters = 0;
};

// Expected health losses for one shot at a hull and one at a sail, given the shooter's team and
// whether it still exists on impact.
struct HitCase {
    const char* label;
    int shooterTeam;
    bool shooterGone;
    float ballDamage;
    float hullLoss;
    float sailLoss;
};

class HitRuleTest : public HullSailTest, public ::testing::WithParamInterface<HitCase> {};

// A hull loses health only to a shooter known to be an enemy. A sail spares only a known friend,
// so a ball whose shooter is gone still tears it.
TEST_P(HitRuleTest, HullAndSailDamageFollowTheirOwnRules) {
    const HitCase& row = GetParam();
    const TestShip hullTarget = addShip("HullTarget", Vector3(0.0f), 2);
    const TestShip sailTarget =
        addShip("SailTarget", Vector3(0.0f, 0.0f, 20.0f), 2, {.sail = true});
    startAll();
    const TestShip shooter = shooterOf(row.shooterTeam, row.shooterGone);
    // A destroyed shooter is replaced by null, since launching with it would follow references to
    // a dead unit.
    const TestShip* firing = row.shooterGone ? nullptr : &shooter;
    Cannonball& atHull = shootAt(hullTarget, firing, CannonTypeVisual::cannonball);
    Cannonball& atSail = shootAt(sailTarget, firing, CannonTypeVisual::cannonball, 2.0f);
    for (Cannonball* ball : {&atHull, &atSail}) {
        // Overrides the damage given at launch, so the losses can be worked out from the row
        // alone.
        ball->damage = row.ballDamage;
        if (row.shooterGone) {
            // Set as the launch set them, then the unit went: both references now read null.
            ball->owner = nullptr;
            ball->gameShip = nullptr;
        }
    }
    runFrames(40);
    EXPECT_NEAR(kFullHealth - healthOf(hullTarget), row.hullLoss, 1e-4f);
    EXPECT_NEAR(kFullHealth - healthOf(sailTarget), row.sailLoss, 1e-4f);
    EXPECT_FLOAT_EQ(atHull.damage, row.ballDamage) << "a hull leaves the ball's damage as it is";
    // The ball came from x = -4 and must still be on that side after 40 frames. This holds for
    // friendly and spent balls too, so the bounce does not depend on damage.
    EXPECT_LT(atHull.transform().position().x, -0.75f) << "bounced off the hull";
    EXPECT_GT(atSail.transform().position().x, 1.0f) << "flew through the sail";
}

// With damage 4, a hull loses the full 4 and a sail 0.67 * 4 = 2.68. The two rows without a
// shooter agree whatever its team was, because the team can no longer be read.
INSTANTIATE_TEST_SUITE_P(Shooters, HitRuleTest,
                         ::testing::Values(HitCase{"enemy", 1, false, 4.0f, 4.0f, 0.67f * 4.0f},
                                           HitCase{"friend", 2, false, 4.0f, 0.0f, 0.0f},
                                           HitCase{"enemyGone", 1, true, 4.0f, 0.0f, 0.67f * 4.0f},
                                           HitCase{"friendGone", 2, true, 4.0f, 0.0f, 0.67f * 4.0f},
                                           HitCase{"spent", 1, false, 0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

// A sail first reduces the ball's damage to 0.67 of its value and then loses that amount. From 10,
// the first sail loses 6.7 and the second 4.489, which is also what the ball has left.
TEST_F(HullSailTest, BallThroughTwoEnemySailsTearsThemForTwoThirdsThenFourNinths) {
    const TestShip first = addShip("First", Vector3(0.0f), 2, {.sail = true});
    const TestShip second = addShip("Second", Vector3(3.0f, 0.0f, 0.0f), 2, {.sail = true});
    startAll();
    const TestShip shooter = shooterOf(1, false);
    Cannonball& ball = shootAt(first, &shooter, CannonTypeVisual::cannonball, 2.0f);
    ball.damage = 10.0f;
    runFrames(60);
    EXPECT_NEAR(kFullHealth - healthOf(first), 6.7f, 1e-4f);
    EXPECT_NEAR(kFullHealth - healthOf(second), 0.67f * 0.67f * 10.0f, 1e-4f);
    EXPECT_NEAR(ball.damage, 0.67f * 0.67f * 10.0f, 1e-4f);
}

// A ball type, the part it strikes, and whether the ball object should be gone afterwards.
struct RemovalCase {
    const char* label;
    CannonTypeVisual visual;
    float height;  // 0 the hull, 2 the sail
    bool removed;
};

class RemovalTest : public HullSailTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, TorpedoAndGooLeavePlayOnTouchingOthersBounceOrFlyOn) {
    const RemovalCase& row = GetParam();
    const TestShip target = addShip("Target", Vector3(0.0f), 2, {.sail = true});
    startAll();
    const TestShip shooter = shooterOf(1, false);
    Cannonball& ball = shootAt(target, &shooter, row.visual, row.height);
    // A tracked reference is needed because the ball may be destroyed during the frames below. It
    // then reads null, whereas the plain reference would dangle.
    const Ref<GameObject> object(ball.gameObject());
    runFrames(40);
    EXPECT_EQ(object == nullptr, row.removed);
    // Holds for the removed balls as well: they must deal their damage before they leave play.
    EXPECT_LT(healthOf(target), kFullHealth);
    if (!row.removed) {
        // A ball that bounced or flew on is still in flight after 40 frames, so it must not have
        // gone back to the pool either.
        EXPECT_TRUE(pool().IsSpawned(*object));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, RemovalTest,
    ::testing::Values(RemovalCase{"torpedoOnHull", CannonTypeVisual::photonTorpedo, 0.0f, true},
                      RemovalCase{"gooOnHull", CannonTypeVisual::gooSmall, 0.0f, true},
                      RemovalCase{"torpedoInSail", CannonTypeVisual::photonTorpedo, 2.0f, true},
                      RemovalCase{"gooInSail", CannonTypeVisual::gooSmall, 2.0f, true},
                      RemovalCase{"ballOnHull", CannonTypeVisual::cannonball, 0.0f, false},
                      RemovalCase{"bombOnHull", CannonTypeVisual::bombBall, 0.0f, false},
                      RemovalCase{"ballInSail", CannonTypeVisual::cannonball, 2.0f, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The team check blocks the damage but not the explosion, so the target keeps full health while
// the bomb still bursts and hides its bomb part.
TEST_F(HullSailTest, FriendlyBombBallStillExplodesOnAHull) {
    const Prefab& boom = PrefabLibrary::add("Boom", [](GameObject&) {});
    const TestShip target = addShip("Target", Vector3(0.0f), 2);
    startAll();
    const TestShip shooter = shooterOf(2, false);
    Cannonball& ball = shootAt(target, &shooter, CannonTypeVisual::bombBall);
    ball.explosionSmall = &boom;
    runFrames(40);
    EXPECT_FLOAT_EQ(healthOf(target), kFullHealth);
    EXPECT_EQ(countRoots("Boom(Clone)"), 1);
    EXPECT_FALSE(ball.bombBall->activeSelf());
    // The hit set the countdown to 1.5 and frames have run since, so the value may be lower.
    EXPECT_LE(ball.despawnIn, 1.5f);
}

// One game variant, victim and defence factor, with the hit value they should give. The factors
// apply only when the variant is Zephra, a GameZephra object exists, and the victim is a ship of
// team 1.
struct ZephraCase {
    const char* label;
    WhichGame variant;
    bool withWaves;
    int victimTeam;
    const char* unitType;
    float defense;
    float expected;  // for a ball of damage 6 with enemyAttackPower 1.5
};

class ZephraHitValueTest : public HullSailTest, public ::testing::WithParamInterface<ZephraCase> {};

TEST_P(ZephraHitValueTest, WaveFactorsScaleHitsOnThePlayersShipsOnly) {
    const ZephraCase& row = GetParam();
    GameScript::whichGame = row.variant;
    // Without this object there are no factors to read, and the hit value must fall back to the
    // ball's plain damage.
    if (row.withWaves) {
        auto& waves = GameObject::Create("_Zephra").AddComponent<GameZephra>();
        waves.enemyAttackPower = 1.5f;
        waves.shipDefenseFactor = row.defense;
    }
    const TestShip victim = addShip("Victim", Vector3(0.0f), row.victimTeam);
    victim.ctrl->unitType = row.unitType;
    startAll();
    // The ball hangs far above the victim and no frames are run, so the hit value is computed
    // without a collision.
    Cannonball& ball = launchBall(Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f), nullptr);
    ball.damage = 6.0f;
    EXPECT_FLOAT_EQ(cannonballHitValue(ball, *victim.body), row.expected);
}

// The hit is damage divided by defence and multiplied by attack power: 6 / 2 * 1.5 = 4.5 for the
// player's ship. With a defence of 0 the division is left out, giving 6 * 1.5 = 9.
INSTANTIATE_TEST_SUITE_P(
    Variants, ZephraHitValueTest,
    ::testing::Values(
        ZephraCase{"playerShip", WhichGame::Zephra, true, 1, "ship", 2.0f, 6.0f * 0.5f * 1.5f},
        ZephraCase{"playerBuilding", WhichGame::Zephra, true, 1, "building", 2.0f, 6.0f},
        ZephraCase{"alien", WhichGame::Zephra, true, 2, "ship", 2.0f, 6.0f},
        ZephraCase{"outsideZephra", WhichGame::Saltreign, true, 1, "ship", 2.0f, 6.0f},
        ZephraCase{"withoutWaves", WhichGame::Zephra, false, 1, "ship", 2.0f, 6.0f},
        // No defence at all must not turn a hit into infinite damage.
        ZephraCase{"zeroDefense", WhichGame::Zephra, true, 1, "ship", 0.0f, 6.0f * 1.5f}),
    [](const auto& info) { return std::string(info.param.label); });

// Carries the factors through real impacts: 8 * 2 / 4 = 4 for the hull, and the sail takes 0.67 of
// that, 2.68.
TEST_F(HullSailTest, ZephraPlayerShipTakesTheScaledHitThroughItsHullAndSail) {
    GameScript::whichGame = WhichGame::Zephra;
    auto& waves = GameObject::Create("_Zephra").AddComponent<GameZephra>();
    waves.enemyAttackPower = 2.0f;
    waves.shipDefenseFactor = 4.0f;
    const TestShip hullTarget = addShip("HullTarget", Vector3(0.0f), 1);
    const TestShip sailTarget =
        addShip("SailTarget", Vector3(0.0f, 0.0f, 20.0f), 1, {.sail = true});
    startAll();
    const TestShip shooter = shooterOf(2, false);
    shootAt(hullTarget, &shooter, CannonTypeVisual::cannonball).damage = 8.0f;
    shootAt(sailTarget, &shooter, CannonTypeVisual::cannonball, 2.0f).damage = 8.0f;
    runFrames(40);
    EXPECT_NEAR(kFullHealth - healthOf(hullTarget), 4.0f, 1e-4f);
    EXPECT_NEAR(kFullHealth - healthOf(sailTarget), 0.67f * 4.0f, 1e-4f);
}

// The Rigidbody sits on the controller's own object in one pass and on the child hull in the
// other. The controller must see one enter each time; a message delivered by two routes would
// count as 2.
TEST_F(HullSailTest, TriggersOnTheHullReachTheControllerOnceWhereverTheBodyIs) {
    for (bool rootBody : {true, false}) {
        SCOPED_TRACE(rootBody ? "body on the unit" : "body on the hull");
        const std::string name = rootBody ? "Carrack" : "Raft";
        const Prefab& prefab = PrefabLibrary::add(name, [rootBody](GameObject& root) {
            root.AddComponent<GameShip>().team = 1;
            // Nothing here enables the controller again, so the trigger has to reach it while it
            // is disabled.
            root.AddComponent<CountingController>().setEnabled(false);
            GameObject& hull = GameObject::Create("Hull", &root.transform());
            hull.AddComponent<BoxCollider>().size = Vector3(1.5f, 1.0f, 4.0f);
            auto& body = (rootBody ? root : hull).AddComponent<Rigidbody>();
            body.isKinematic = true;
            hull.AddComponent<ShipHull>();
        });
        // The second pass takes place 30 units away, out of reach of the unit and zone left over
        // from the first.
        const float x = rootBody ? 0.0f : 30.0f;
        GameObject& unit = Instantiate(prefab, Vector3(x, 0.0f, 0.0f));
        auto& ctrl = *unit.GetComponent<CountingController>();
        GameObject& zone = GameObject::Create("Zone");
        zone.transform().setPosition(Vector3(x, 0.0f, 40.0f));
        auto& sphere = zone.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        runFrames(3);
        // Baseline: at z = 40 the zone is far from the hull, so a trigger already set here would
        // make the later checks meaningless.
        ASSERT_EQ(ctrl.currentTrigger.get(), nullptr);

        // The hull reaches 2 units from its centre along z, so z = 1 puts the centre of the zone
        // inside it.
        zone.transform().setPosition(Vector3(x, 0.0f, 1.0f));
        runFrames(3);
        EXPECT_EQ(ctrl.currentTrigger.get(), &sphere);
        EXPECT_EQ(ctrl.enters, 1);

        // Moving the zone away must clear the trigger, so the exit has to reach the controller as
        // well as the enter.
        zone.transform().setPosition(Vector3(x, 0.0f, 40.0f));
        runFrames(3);
        EXPECT_EQ(ctrl.currentTrigger.get(), nullptr);
    }
}

}  // namespace
