// How a mobile unit moves: the two throttle models, the steering cadence at low quality, motion
// and what holds it, ground following and the climb, device input, avoid zones, walls, sensors
// and the field bounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/QualityScript.h"
#include "support/CaseNames.h"
#include "support/UnitFixture.h"
#include "units/ShipForwardPoint.h"

namespace {

// Length of the frame that runFrames steps by; a rate per second times this is the change expected
// in one frame.
constexpr float kDt = 1.0f / 60.0f;

// Only queues the event, so the key counts as down from the next frame that runs. It then stays
// down until release, which is why one press can drive a unit for 180 frames.
void press(KeyCode key) {
    Input::queueEvent(InputEvent::keyDown(key));
}
void release(KeyCode key) {
    Input::queueEvent(InputEvent::keyUp(key));
}

// Driven by the keys, so the unit's own AI never touches its input.
void driven(GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.controlledByInput = true;
}

// A soldier that starts and stops at once, with its clips and a turret.
void soldier(GameObject& root, GameShip& body, ShipController& ctrl) {
    driven(root, body, ctrl);
    ctrl.canMoveWhileInteracting = false;
    GameObject& model = GameObject::Create("model", &root.transform());
    auto& animation = model.AddComponent<Animation>();
    for (const char* clip : {"aim", "run"})
        animation.AddClip(AnimationClip{clip, 1.0f, WrapMode::loop, {}});
    ctrl.animatable = Ref<Transform>(model.transform());
    GameObject& turret = GameObject::Create("turret", &root.transform());
    // Starts off at an angle that no test expects later, so a turret found at another angle must
    // have been turned by the controller.
    turret.transform().setLocalRotation(yaw(45.0f));
    ctrl.turret = Ref<Transform>(turret.transform());
}

Collider& addTrigger(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    // Set after the parent is attached, and in world space, so `at` means the same place with or
    // without a parent.
    object.transform().setPosition(at);
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    return sphere;
}

// The sensor has no collider of its own. A test either adds one to get real trigger events or
// writes currentTrigger itself, in which case no overlap can overwrite it.
ShipForwardPoint& addSensor(GameObject& root, const char* name) {
    return GameObject::Create(name, &root.transform()).AddComponent<ShipForwardPoint>();
}

class MovementTest : public UnitTest {
  protected:
    // A started unit of `team` at `at`, facing its team's way, with fresh motion state.
    TestUnit startedUnit(Vector3 at, int team = 1, const UnitTemplate& configure = driven) {
        TestUnit unit = launchUnit("unit", at, team, 0, configure);
        // The first frame starts the unit but may also move it, for example by raising it or
        // pulling it inside the field. The pose is therefore written again afterwards, and tests
        // can calculate from the exact values of `at` and the team's facing.
        runFrames(1);
        unit.object->transform().setPositionAndRotation(at, yaw(team == 2 ? 180.0f : 0.0f));
        return unit;
    }
};

// --- throttle models ---

struct ReleaseCase {
    WhichGame variant;
    float targetSpeedAfterRelease;
};

class SmoothedThrottle : public MovementTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(SmoothedThrottle, BuildsUpFromRestAndDunmarchDropsTheTargetOnRelease) {
    makeManager(GetParam().variant);
    // At this level the unit steers on every frame, so the single-frame values below hold; a lower
    // level skips frames, as the next test shows.
    QualityScript::s_qualityNum = 5;
    TestUnit tank = startedUnit(Vector3(0.0f, 0.0f, 10.0f));
    press(KeyCode::W);
    runFrames(1);
    const ShipController& ctrl = *tank.ctrl;
    EXPECT_NEAR(ctrl.mTargetSpeed, kDt * 2.0f, 1e-6f) << "sensitivity 2 per second";
    // The speed chases the new target, not the old one: the target is 2/60 = 0.0333, and one step
    // at 5 per second covers 5/60 of that, about 0.0028.
    EXPECT_NEAR(ctrl.mSpeed, kDt * 2.0f * 5.0f * kDt, 1e-6f) << "speed follows at 5 per second";
    EXPECT_FLOAT_EQ(ctrl.mSteering, 0.0f);

    // Three seconds are ample, as the target climbs 2 per second and is full after half a second,
    // while the speed only closes in on it and is checked against 0.99.
    runFrames(180);
    EXPECT_FLOAT_EQ(ctrl.mTargetSpeed, 1.0f);
    EXPECT_GT(ctrl.mSpeed, 0.99f);
    EXPECT_GT(tank.object->transform().position().z, 10.0f);

    release(KeyCode::W);
    runFrames(1);
    // Both variants first lose 0.5/60, giving 0.9917. Dunmarch then scales that by the frame time
    // as well, which leaves about 0.0165, so its target all but vanishes in one frame.
    EXPECT_NEAR(ctrl.mTargetSpeed, GetParam().targetSpeedAfterRelease, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SmoothedThrottle,
    ::testing::Values(ReleaseCase{WhichGame::Saltreign, 1.0f - 0.5f * kDt},
                      ReleaseCase{WhichGame::Dunmarch, (1.0f - 0.5f * kDt) * kDt}),
    [](const auto& info) {
        return std::string(info.param.variant == WhichGame::Dunmarch ? "Dunmarch" : "Saltreign");
    });

TEST_F(MovementTest, LowQualitySteersWithADoubleStepOnOddFramesOnceTheUnitIsOlder) {
    makeManager(WhichGame::Saltreign);
    QualityScript::s_qualityNum = 3;
    TestUnit young = startedUnit(Vector3(-5.0f, 0.0f, 10.0f));
    TestUnit older = startedUnit(Vector3(5.0f, 0.0f, 10.0f));
    // Set after the start-up frame so that the counts are known. The next frame raises them to 2
    // and 31: the first unit is still young and steers although 2 is even, the second is past the
    // age where odd frames matter.
    young.ctrl->frameCount = 1;
    older.ctrl->frameCount = 30;
    press(KeyCode::W);
    runFrames(1);
    // A steering frame stands in for the skipped one by using twice the frame time: 2 * (1/60) * 2
    // = 0.0667, against 0.0333 at full quality.
    EXPECT_NEAR(older.ctrl->mTargetSpeed, 2.0f * kDt * 2.0f, 1e-6f) << "frame 31 steers";
    const float afterOdd = older.ctrl->mTargetSpeed;
    const float youngAfterOne = young.ctrl->mTargetSpeed;
    runFrames(1);
    EXPECT_FLOAT_EQ(older.ctrl->mTargetSpeed, afterOdd) << "frame 32 does not";
    EXPECT_GT(young.ctrl->mTargetSpeed, youngAfterOne) << "a young unit steers every frame";
    runFrames(1);
    EXPECT_GT(older.ctrl->mTargetSpeed, afterOdd);
}

TEST_F(MovementTest, DirectThrottleStartsAndStopsAtOnceWithItsClipsAndNeverTurnsStanding) {
    makeManager(WhichGame::Dunmarch);
    QualityScript::s_qualityNum = 5;
    TestUnit guy = startedUnit(Vector3(0.0f, 0.0f, 10.0f), 1, soldier);
    // Facing +x, the unit needs its turret at -90 degrees locally for the turret to point along
    // +z, so the turret check below cannot pass by leaving it at its starting angle.
    guy.object->transform().setRotation(yaw(90.0f));
    const ShipController& ctrl = *guy.ctrl;
    const Animation& animation = *ctrl.animatable->gameObject().GetComponent<Animation>();

    press(KeyCode::D);
    // D is held alone for ten frames, long enough for a smoothed throttle to have built up some
    // steering.
    runFrames(10);
    EXPECT_FLOAT_EQ(ctrl.mSteering, 0.0f) << "a halted unit does not turn";
    EXPECT_NEAR(guy.object->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(animation.IsPlaying("aim"));

    press(KeyCode::W);
    // D is still down from before, so this one frame brings both full speed and a turn. The order
    // inside the frame shows in the turret: it was aimed while the unit stood at 90 degrees, and
    // the turn came after.
    runFrames(1);
    EXPECT_FLOAT_EQ(ctrl.mSpeed, 1.0f);
    EXPECT_FLOAT_EQ(ctrl.mTargetSpeed, 1.0f);
    EXPECT_TRUE(animation.IsPlaying("run"));
    EXPECT_TRUE(sameRotation(ctrl.turret->localRotation(), yaw(-90.0f), 1e-4f))
        << "the turret was set to face +z before the unit's turn of this frame";
    EXPECT_GT(ctrl.mSteering, 0.0f);
    EXPECT_GT(guy.object->transform().eulerAngles().y, 90.0f);

    release(KeyCode::W);
    runFrames(1);
    // Halting also clears the steering at once, even though D is still held.
    EXPECT_FLOAT_EQ(ctrl.mSpeed, 0.0f);
    EXPECT_FLOAT_EQ(ctrl.mSteering, 0.0f);
    EXPECT_TRUE(animation.IsPlaying("aim"));
}

// --- motion ---

struct HoldCase {
    const char* name;
    WhichGame variant;
    float timeSinceFired;
    float health;
    bool moves;
};

class MotionHold : public MovementTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(MotionHold, MovesAndTurnsOnlyWhenNothingHoldsIt) {
    const HoldCase& c = GetParam();
    makeManager(c.variant);
    QualityScript::s_qualityNum = 5;
    TestUnit ship = startedUnit(Vector3(0.0f, 0.0f, 10.0f));
    ship.ctrl->timeSinceFired = c.timeSinceFired;
    // Lowers the health without marking the body destroyed, so the case tests the movement hold
    // and not the removal of dead units.
    ship.body->health.x = c.health;
    press(KeyCode::W);
    press(KeyCode::D);
    // Half a second of driving. The Zephra case that starts 0.5 s after firing ends at 1.0 s, so
    // the hold has to last through that whole span.
    runFrames(30);
    const Transform& t = ship.object->transform();
    // Height is left out because a dead unit sinks even while it is held, and that must not count
    // as moving.
    const Vector3 flat(t.position().x, 0.0f, t.position().z);
    EXPECT_EQ(!nearVector(flat, Vector3(0.0f, 0.0f, 10.0f), 1e-5f), c.moves);
    EXPECT_EQ(std::abs(t.eulerAngles().y) > 1e-3f, c.moves);
}

// The variants differ in what holds a unit: Zephra stops one that fired lately but lets one
// without health drive on, while Saltreign does the reverse.
INSTANTIATE_TEST_SUITE_P(
    Cases, MotionHold,
    ::testing::Values(HoldCase{"ZephraFiredHalfASecondAgo", WhichGame::Zephra, 0.5f, 100.0f, false},
                      HoldCase{"ZephraFiredLongAgo", WhichGame::Zephra, 1000.0f, 100.0f, true},
                      HoldCase{"ZephraDeadStillMoves", WhichGame::Zephra, 1000.0f, 0.0f, true},
                      HoldCase{"SaltreignFiredJustNow", WhichGame::Saltreign, 0.0f, 100.0f, true},
                      HoldCase{"SaltreignDead", WhichGame::Saltreign, 1000.0f, 0.0f, false}),
    caseName);

TEST_F(MovementTest, ADeadUnitSinksHalfAUnitASecond) {
    makeManager(WhichGame::Saltreign);
    TestUnit wreck = startedUnit(Vector3(0.0f, 2.0f, 10.0f));
    wreck.body->health.x = 0.0f;
    runFrames(30);
    // Thirty frames at half a unit a second lower it by 0.25, from 2 to 1.75.
    EXPECT_NEAR(wreck.object->transform().position().y, 2.0f - 0.5f * 30.0f * kDt, 1e-4f)
        << "within its first second, before the ground holds it";
}

TEST_F(MovementTest, ATurnThatIsNotAValidRotationIsNotAppliedAndTheUnitDoesNotMove) {
    makeManager(WhichGame::Saltreign);
    QualityScript::s_qualityNum = 5;
    TestUnit ship = startedUnit(Vector3(0.0f, 0.0f, 10.0f));
    // Turns the calculated rotation into NaN. Had it reached the transform, every later rotation
    // built on it would be NaN too, so the turn must be dropped, and the forward step of that
    // frame with it.
    ship.body->maxTurningSpeed = std::numeric_limits<float>::quiet_NaN();
    press(KeyCode::W);
    press(KeyCode::D);
    runFrames(5);
    const Transform& t = ship.object->transform();
    EXPECT_TRUE(nearVector(t.position(), Vector3(0.0f, 0.0f, 10.0f)));
    EXPECT_TRUE(sameRotation(t.rotation(), kIdentityRotation, 1e-6f));
}

// --- ground and height ---

TEST_F(MovementTest, LaunchedUnitsRiseOutOfTheGroundThenFollowTheGroundLayerOnly) {
    makeManager(WhichGame::Dunmarch);
    GameObject& ground = GameObject::Create("ground");
    ground.setLayer(LayerMask::NameToLayer("renderFirst"));
    ground.transform().setPosition(Vector3(0.0f, 0.0f, 10.0f));
    // Centred on y 0 and one unit high, so its top, where a unit should stand, is at 0.5. It
    // covers x -5 to 5 and z 5 to 15, which leaves offGround at x 15 outside.
    ground.AddComponent<BoxCollider>().size = Vector3(10.0f, 1.0f, 10.0f);
    GameObject& awning = GameObject::Create("awning");  // on the default layer
    awning.transform().setPosition(Vector3(0.0f, 3.0f, 10.0f));
    // Hangs over the same area with its underside at 2.9. A unit that followed colliders of other
    // layers would end up on or under it instead of at 0.5.
    awning.AddComponent<BoxCollider>().size = Vector3(10.0f, 0.2f, 10.0f);

    TestUnit onGround = launchUnit("onGround", Vector3(0.0f, -4.0f, 10.0f), 1, 0, driven);
    TestUnit offGround = launchUnit("offGround", Vector3(15.0f, -4.0f, 10.0f), 1, 0, driven);
    TestUnit chopper = launchUnit("chopper", Vector3(0.0f, -4.0f, 12.0f), 1, 0,
                                  [](GameObject& root, GameShip& body, ShipController& ctrl) {
                                      driven(root, body, ctrl);
                                      ctrl.height = 6.0f;
                                  });
    runFrames(10);
    EXPECT_NEAR(onGround.object->transform().position().y, -3.0f, 1e-4f) << "6 units a second";
    runFrames(20);
    EXPECT_NEAR(onGround.object->transform().position().y, -1.0f, 1e-4f)
        << "no ground following in the first second";
    // After 70 frames the first second is over. The unit over the ground box rests on its top, the
    // one beside it stops at 0, and the chopper has climbed 70 * 6 / 60 = 7 units, from -4 to 3.
    runFrames(40);
    EXPECT_NEAR(onGround.object->transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(offGround.object->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(chopper.object->transform().position().y, 3.0f, 1e-3f);
    // The chopper reaches 6 exactly at frame 100, so the check also shows that it has not been
    // pulled down to the ground box beneath it.
    runFrames(30);
    EXPECT_NEAR(chopper.object->transform().position().y, 6.0f, 1e-4f) << "stops at its height";
}

// --- device input ---

TEST_F(MovementTest, DeviceInputTakesTheAxesWithNoReverseAndTheSecondaryButtonFires) {
    makeManager(WhichGame::Saltreign);
    TestUnit ship = startedUnit(Vector3(0.0f, 0.0f, 10.0f));
    press(KeyCode::S);
    press(KeyCode::A);
    Input::queueEvent(InputEvent::mouseDown(1, Vector2(10.0f, 10.0f)));
    // The queued events only reach the input state when a frame runs, so UpdateUserInput has to be
    // called after it.
    runFrames(1);
    ShipController& ctrl = *ship.ctrl;
    // Cleared so that the value checked comes from the direct call below and not from the frame
    // before. S would give -1 on the vertical axis, and the controller raises that to 0.
    ctrl.mFireCannons = false;
    ctrl.UpdateUserInput();
    EXPECT_FLOAT_EQ(ctrl.mInput.y, 0.0f);
    EXPECT_FLOAT_EQ(ctrl.mInput.x, -1.0f);
    EXPECT_TRUE(ctrl.mFireCannons);

    // No button-up event was sent, so the button is still held here; firing depends on the press
    // itself, not on the button being down.
    runFrames(1);
    ctrl.mFireCannons = false;
    ctrl.UpdateUserInput();
    EXPECT_FALSE(ctrl.mFireCannons) << "only the frame the button went down";
}

// --- sensors, avoid zones and walls ---

TEST_F(MovementTest, SensorsAndTheControllerRememberTheVolumeTheyAreIn) {
    makeManager(WhichGame::Saltreign);
    ShipForwardPoint* front = nullptr;
    TestUnit ship = startedUnit(
        Vector3(0.0f, 0.0f, 10.0f), 1, [&](GameObject& root, GameShip& body, ShipController& ctrl) {
            driven(root, body, ctrl);
            // Trigger events need a rigid body on one side. Placed on the root, it also makes the
            // child sensor's events reach the controller there.
            root.AddComponent<Rigidbody>().isKinematic = true;
            front = &addSensor(root, "FrontSensor");
            front->gameObject().AddComponent<SphereCollider>().isTrigger = true;
            ctrl.forwardPoint = Ref<ShipForwardPoint>(front);
        });
    Collider& zone = addTrigger("RockAvoidZone", Vector3(0.0f, 0.0f, 10.3f));
    runFrames(3);
    EXPECT_EQ(front->currentTrigger, &zone);
    EXPECT_EQ(ship.ctrl->currentTrigger, &zone) << "the unit's body hears its sensors";

    Collider& other = addTrigger("Other", Vector3(50.0f, 0.0f, 0.0f));
    // Called directly, since the unit never touched this volume. Without comparing the volumes,
    // leaving any one of them would wipe the zone the unit is still in.
    front->OnTriggerExit(other);
    ship.ctrl->OnTriggerExit(other);
    EXPECT_EQ(front->currentTrigger, &zone) << "leaving another volume forgets nothing";
    EXPECT_EQ(ship.ctrl->currentTrigger, &zone);

    zone.transform().setPosition(Vector3(30.0f, 0.0f, 10.0f));
    runFrames(3);
    EXPECT_EQ(front->currentTrigger, nullptr);
    EXPECT_EQ(ship.ctrl->currentTrigger, nullptr);
}

struct AvoidCase {
    const char* name;
    const char* zoneName;
    Vector3 zoneAt;
    Vector3 targetPos;
    bool steers;
    float input;
};

class AvoidZoneSteering : public MovementTest, public ::testing::WithParamInterface<AvoidCase> {};

TEST_P(AvoidZoneSteering, TurnsAwayFromTheZoneOrFromItsSideOfTheDestination) {
    const AvoidCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    ShipForwardPoint* front = nullptr;
    TestUnit ship = startedUnit(Vector3(0.0f, 0.0f, 10.0f), 1,
                                [&](GameObject& root, GameShip& body, ShipController& ctrl) {
                                    driven(root, body, ctrl);
                                    front = &addSensor(root, "FrontSensor");
                                    ctrl.forwardPoint = Ref<ShipForwardPoint>(front);
                                });
    // Written only after the start-up frame, and the sensor has no collider, so nothing but the
    // test decides which zone it reports.
    front->currentTrigger = Ref<Collider>(addTrigger(c.zoneName, c.zoneAt));
    ShipController& ctrl = *ship.ctrl;
    ctrl.targetPos = c.targetPos;
    // A value that steering away does not produce, so the check can tell an overwritten input from
    // one left alone.
    ctrl.mInput.x = 0.5f;
    EXPECT_EQ(ctrl.avoidZoneSteering(), c.steers);
    EXPECT_FLOAT_EQ(ctrl.mInput.x, c.input);
}

// The unit stands at (0, 0, 10) facing +z, and a zero target means no destination. Usually a zone
// on the right gives -0.15, a turn to the left. With the destination at (10, 0, 10) the line to it
// runs along +x, the zone at (2, 0, 12) lies to the left of that line, and the turn becomes +0.15.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvoidZoneSteering,
    ::testing::Values(
        AvoidCase{"RightNoDestination", "RockAvoidZone", {2, 0, 12}, {0, 0, 0}, true, -0.15f},
        AvoidCase{"LeftNoDestination", "AvoidZone", {-2, 0, 12}, {0, 0, 0}, true, 0.15f},
        AvoidCase{"RightDestinationAhead", "AvoidZone", {2, 0, 12}, {0, 0, 30}, true, -0.15f},
        AvoidCase{"LeftDestinationAhead", "AvoidZone", {-2, 0, 12}, {0, 0, 30}, true, 0.15f},
        AvoidCase{"RightDestinationRight", "AvoidZone", {2, 0, 12}, {10, 0, 10}, true, 0.15f},
        AvoidCase{"NotAnAvoidZone", "Rock", {2, 0, 12}, {0, 0, 0}, false, 0.5f}),
    caseName);

TEST_F(MovementTest, NoFrontSensorOrAnEmptyOneMeansNoAvoidZoneSteering) {
    makeManager(WhichGame::Dunmarch);
    TestUnit bare = startedUnit(Vector3(0.0f, 0.0f, 10.0f));
    bare.ctrl->mInput.x = 0.5f;
    EXPECT_FALSE(bare.ctrl->avoidZoneSteering());
    // A sensor that touches nothing has to behave like a missing one: no steering is reported and
    // the input keeps its 0.5.
    bare.ctrl->forwardPoint = Ref<ShipForwardPoint>(addSensor(*bare.object, "FrontSensor"));
    EXPECT_FALSE(bare.ctrl->avoidZoneSteering());
    EXPECT_FLOAT_EQ(bare.ctrl->mInput.x, 0.5f);
}

TEST_F(MovementTest, CentrePushMovesTheUnitHorizontallyOutOfTheZone) {
    makeManager(WhichGame::Dunmarch);
    ShipForwardPoint* centre = nullptr;
    TestUnit ship = startedUnit(Vector3(0.0f, 0.0f, 10.0f), 1,
                                [&](GameObject& root, GameShip& body, ShipController& ctrl) {
                                    driven(root, body, ctrl);
                                    centre = &addSensor(root, "CenterSensor");
                                    ctrl.centerPoint = Ref<ShipForwardPoint>(centre);
                                });
    centre->currentTrigger = Ref<Collider>(addTrigger("AvoidZone", Vector3(-3.0f, 4.0f, 6.0f)));
    // The push is scaled by frame time, so the method is called inside a frame and not between
    // two.
    runFrameCalling([&] { ship.ctrl->centrePush(); });
    // From the zone to the unit is (3, -4, 4); without the height that is (3, 0, 4), of length 5,
    // hence (0.6, 0, 0.8). The unit moves 0.3/60 = 0.005 along it.
    const Vector3 away(0.6f, 0.0f, 0.8f);
    EXPECT_TRUE(nearVector(ship.object->transform().position(),
                           Vector3(0.0f, 0.0f, 10.0f) + away * (0.3f * kDt), 1e-6f));

    centre->currentTrigger = Ref<Collider>(addTrigger("Crate", Vector3(-3.0f, 0.0f, 6.0f)));
    const Vector3 before = ship.object->transform().position();
    runFrameCalling([&] { ship.ctrl->centrePush(); });
    EXPECT_TRUE(nearVector(ship.object->transform().position(), before));
}

// The wall stands at z 10, so startZ 9 and 11 are its two sides. A row without a push ends one
// plain step further on, at 9 + 2/60 = 9.033.
struct WallCase {
    const char* name;
    WhichGame variant;
    const char* parentName;
    const char* zoneName;
    float startZ;
    float endZ;  // after one frame walking +z at 2 units a second
};

class WallPush : public MovementTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallPush, TakesBackTheStepAndEasesTheUnitAwayFromTheWall) {
    const WallCase& c = GetParam();
    makeManager(c.variant);
    QualityScript::s_qualityNum = 5;
    GameObject& wall = GameObject::Create(c.parentName);
    wall.transform().setPosition(Vector3(0.0f, 0.0f, 10.0f));
    Collider& zone = addTrigger(c.zoneName, Vector3(0.0f, 0.0f, 10.0f), &wall.transform());
    TestUnit guy = startedUnit(Vector3(0.0f, 0.0f, c.startZ), 1, soldier);
    // The wall rule reads the controller's own trigger, not that of a sensor, so it is set here
    // directly.
    guy.ctrl->currentTrigger = Ref<Collider>(zone);
    press(KeyCode::W);
    runFrames(1);
    EXPECT_TRUE(nearVector(guy.object->transform().position(), Vector3(0.0f, 0.0f, c.endZ), 1e-5f));
}

// With a push the result is startZ plus or minus 2.5/60, with no trace of the walking step of
// 2/60: from 9 the unit ends at 8.958, from 11 at 11.042. The last three rows show that the
// parent's name, the zone's name and the variant each matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallPush,
    ::testing::Values(WallCase{"InFrontOfTheWall", WhichGame::Dunmarch, "ObstacleWall(Clone)",
                               "WallAvoidZone", 9.0f, 9.0f - 2.5f * kDt},
                      WallCase{"BehindTheWall", WhichGame::Dunmarch, "ObstacleWall(Clone)",
                               "WallAvoidZone", 11.0f, 11.0f + 2.5f * kDt},
                      WallCase{"ParentIsNoWall", WhichGame::Dunmarch, "Rock", "RockAvoidZone", 9.0f,
                               9.0f + 2.0f * kDt},
                      WallCase{"NotAnAvoidZone", WhichGame::Dunmarch, "ObstacleWall",
                               "WallCollider", 9.0f, 9.0f + 2.0f * kDt},
                      WallCase{"OnlyInDunmarch", WhichGame::Saltreign, "ObstacleWall",
                               "WallAvoidZone", 9.0f, 9.0f + 2.0f * kDt}),
    caseName);

// --- field bounds ---

struct BoundsCase {
    const char* name;
    std::string unitType;
    int team;
    Vector3 at;
    Vector3 expected;
};

class FieldBounds : public MovementTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(FieldBounds, MobileUnitsStayInsideWithAMarginBeforeTheOpponentsEdge) {
    const BoundsCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);  // x -20..20, z 1.5..70
    TestUnit unit =
        startedUnit(c.at, c.team, [&](GameObject& root, GameShip& body, ShipController& ctrl) {
            driven(root, body, ctrl);
            ctrl.unitType = c.unitType;
        });
    // The position was restored after the start-up frame, so this frame is the one that brings the
    // unit back inside from exactly `at`.
    runFrames(1);
    EXPECT_TRUE(nearVector(unit.object->transform().position(), c.expected, 1e-5f));
}

// The margin is 3 and applies only at the far end: team 1 stops at 70 - 3 = 67 and team 2 at 1.5 +
// 3 = 4.5, while each may go right up to its own edge. Sides have no margin, and a building keeps
// its place at 69.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldBounds,
    ::testing::Values(BoundsCase{"PlayerPastTheMargin", "ship", 1, {0, 0, 68}, {0, 0, 67}},
                      BoundsCase{"PlayerOffTheSide", "ship", 1, {25, 0, 30}, {20, 0, 30}},
                      BoundsCase{"PlayerBehindItsEdge", "ship", 1, {0, 0, 1}, {0, 0, 1.5f}},
                      BoundsCase{"ComputerPastTheMargin", "ship", 2, {0, 0, 3}, {0, 0, 4.5f}},
                      BoundsCase{"ComputerNearItsOwnEdge", "ship", 2, {0, 0, 69}, {0, 0, 69}},
                      BoundsCase{"ComputerOutOnACorner", "ship", 2, {-30, 0, 80}, {-20, 0, 70}},
                      BoundsCase{"StructuresStayPut", "building", 1, {0, 0, 69}, {0, 0, 69}}),
    caseName);

struct ArrivalCase {
    const char* name;
    Order order;
    Vector3 targetPos;
    Order expected;
};

class BoundArrival : public MovementTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(BoundArrival, AUnitHeldAtTheBoundNearItsDestinationStops) {
    const ArrivalCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    // Two units past the limit of 67 for team 1, so the next frame pulls the unit back and the
    // arrival rule gets its chance.
    TestUnit guy = startedUnit(Vector3(0.0f, 0.0f, 69.0f));
    guy.ctrl->order = c.order;
    guy.ctrl->targetPos = c.targetPos;
    runFrames(1);
    EXPECT_NEAR(guy.object->transform().position().z, 67.0f, 1e-5f);
    EXPECT_EQ(guy.ctrl->order, c.expected);
}

// Distances count from the bound at 67: a target at 70 is 3 away and close enough to stop, one at
// 75 is 8 away and is not. A zero target is no destination, and a unit under an order keeps that
// order.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundArrival,
    ::testing::Values(ArrivalCase{"ThreeBeyondTheBound", Order::none, {0, 0, 70}, Order::stop},
                      ArrivalCase{"EightBeyondTheBound", Order::none, {0, 0, 75}, Order::none},
                      ArrivalCase{"NoDestination", Order::none, {0, 0, 0}, Order::none},
                      ArrivalCase{"UnderAnOrder", Order::advance, {0, 0, 70}, Order::advance}),
    caseName);

TEST_F(MovementTest, LookAtTurnsAboutTheVerticalOnlyWhenAsked) {
    GameObject& object = GameObject::Create("marker");
    Transform& t = object.transform();
    t.setPosition(Vector3(0.0f, 1.0f, 0.0f));
    ShipController::lookAt(t, Vector3(5.0f, 9.0f, 0.0f), false);
    EXPECT_TRUE(sameRotation(t.rotation(), kIdentityRotation, 1e-6f));
    // The target is 5 to the side and 8 higher. Ignoring the height leaves pure +x, a yaw of 90
    // degrees; with it the object would tip up by about 58 degrees.
    ShipController::lookAt(t, Vector3(5.0f, 9.0f, 0.0f), true);
    EXPECT_TRUE(sameRotation(t.rotation(), yaw(90.0f), 1e-5f)) << "level, not tilted up";
}

}  // namespace
