// The sci-fi mount and its projectile: the launch in the first frame, orders, what a shot is
// given, and the shot's damage, lifetime and splash.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/QualityScript.h"
#include "support/UnitFixture.h"
#include "weapons/Cannonball.h"
#include "weapons/Projectile.h"
#include "weapons/SciFiCannon.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Counts the splashes the manager is asked for.
class SplashProbe : public Component {
  public:
    // The table is built once, on first use, and starts from Component's table. The name in it
    // must match the message text exactly for the splash request to arrive here.
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&SplashProbe::createSplashFX>("createSplashFX");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }
    void createSplashFX(Vector3 position) { splashes.push_back(position); }

    std::vector<Vector3> splashes;
};

// Each test overrides just the fields it cares about. cannonballDamageFactor has no effect unless
// cannonball is set.
struct ShotTemplate {
    bool body = true;
    bool cannonball = false;
    float cannonballDamageFactor = 1.0f;
    float damage = 1.0f;
    float damageFactor = 1.0f;
    float maxLifetime = 1.5f;
};

// Most tests build a mount with looseMount and run one frame, in which the mount makes its first
// launch without an order; shots then finds what was launched. Anything that affects that launch,
// such as the template or the aiming error, must be set before the frame runs.
class SciFiCannonTest : public UnitTest {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        // A fixed seed makes the random aiming error the same on each run.
        Random::setSeed(7);
    }

    static const Prefab& shotTemplate(const ShotTemplate& shape = {}) {
        // The shape is captured by copy because the argument is often a temporary, which is gone
        // by the time a later clone is built.
        return PrefabLibrary::add("sciFiShot", [shape](GameObject& root) {
            root.AddComponent<SphereCollider>();
            // Without gravity a shot keeps its launch velocity, and one made at rest stays at its
            // height, so the checks can compare exact places and speeds.
            if (shape.body) root.AddComponent<Rigidbody>().useGravity = false;
            if (shape.cannonball)
                root.AddComponent<Cannonball>().damageFactor = shape.cannonballDamageFactor;
            Projectile& projectile = root.AddComponent<Projectile>();
            projectile.damage = shape.damage;
            projectile.damageFactor = shape.damageFactor;
            projectile.maxLifetime = shape.maxLifetime;
        });
    }

    // A mount on an object of its own, not on a unit.
    static SciFiCannon& looseMount(const Prefab& shot, Vector3 at, Quaternion facing) {
        GameObject& object = GameObject::Create("mount");
        object.transform().setPositionAndRotation(at, facing);
        SciFiCannon& mount = object.AddComponent<SciFiCannon>();
        mount.cannonballPrefab = &shot;
        return mount;
    }

    static std::vector<GameObject*> shots() {
        std::vector<GameObject*> found;
        // Launched shots have no parent, so the root objects are enough to search. Those already
        // marked for destruction are skipped, since they can linger until the frame ends.
        for (GameObject* root : World::roots())
            if (root->name() == "sciFiShot(Clone)" && !root->destroyRequested())
                found.push_back(root);
        return found;
    }

    // Lets the mount take a new order at once.
    static void readyForOrders(SciFiCannon& mount) {
        // In mFireTime, 0 means no launch is pending, -1 means the first-frame launch is still to
        // come, and a positive value is the time of an ordered launch.
        mount.mFireTime = 0.0f;
        mount.mRechargeTime = 0.0f;
    }
};

TEST_F(SciFiCannonTest, ItLaunchesOnceInItsFirstFrameAlongWorldForward) {
    SciFiCannon& mount = looseMount(shotTemplate(), Vector3(3.0f, 1.0f, 5.0f), yaw(90.0f));
    // With no aiming error the velocity can be compared with an exact vector.
    mount.maxAimDeviationAngle = 0.0f;
    runFrames(1);

    const std::vector<GameObject*> launched = shots();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(nearVector(launched[0]->transform().position(), Vector3(3.0f, 1.0f, 5.0f)));
    EXPECT_TRUE(sameRotation(launched[0]->transform().rotation(), yaw(90.0f)))
        << "made at the mount's rotation";
    EXPECT_TRUE(nearVector(launched[0]->GetComponent<Rigidbody>()->velocity,
                           Vector3(0.0f, 0.0f, mount.initialVelocity)))
        << "no firing direction yet: the identity look, not the mount's heading";
    EXPECT_EQ(mount.mFireTime, 0.0f);
    EXPECT_GT(mount.mRechargeTime, Time::time());

    // Half a second is shorter than the shot's lifetime of 1.5 s, so the first shot is still there
    // and a second one would raise the count to two.
    runFrames(30);
    EXPECT_EQ(shots().size(), 1u) << "once, not every frame";
}

// The seed may change the direction of the error but not its size: the angle to the forward axis
// equals maxAimDeviationAngle for each seed, rather than lying somewhere below it.
TEST_F(SciFiCannonTest, TheAimingErrorAlwaysHasItsFullSize) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Random::setSeed(seed);
        SciFiCannon& mount = looseMount(shotTemplate(), Vector3(0.0f), kIdentityRotation);
        runFrames(1);
        const std::vector<GameObject*> launched = shots();
        ASSERT_EQ(launched.size(), 1u);
        const Vector3 velocity = launched[0]->GetComponent<Rigidbody>()->velocity;
        EXPECT_NEAR(angle(velocity, Vector3(0.0f, 0.0f, 1.0f)), mount.maxAimDeviationAngle, 0.01f);
        // The shot and its mount both go, followed by a frame to carry that out, so the next seed
        // finds just its own shot.
        Destroy(*launched[0]);
        Destroy(mount.gameObject());
        runFrames(1);
    }
}

TEST_F(SciFiCannonTest, ItsRangeIsTheBallisticOneAtStartUp) {
    SciFiCannon& mount = looseMount(shotTemplate(), Vector3(0.0f), kIdentityRotation);
    runFrames(1);
    EXPECT_NEAR(mount.CalculateMaxRange(), 17.57f, 0.01f);
    EXPECT_EQ(mount.maxRange(), mount.CalculateMaxRange());

    // Twice the usual 9.81 halves the range, from 17.57 to about 8.79. CalculateMaxRange uses the
    // gravity of the moment it is called.
    Physics::gravity = Vector3(0.0f, -19.62f, 0.0f);
    EXPECT_NEAR(mount.CalculateMaxRange(), 17.57f / 2.0f, 0.01f);
}

// The arc reaches 90 degrees to each side with the edge itself excluded: 89.9 degrees is accepted,
// 90 is refused. The pitch grows in line with the distance up to 25 degrees, so half the range
// gives 12.5 and three times the range still gives 25.
TEST_F(SciFiCannonTest, OrdersAreTakenInsideTheArcWithAnElevationByDistance) {
    struct Case {
        Vector3 dir;
        float distanceFraction;
        bool accepted;
        float pitch;
    };
    const Vector3 inside = glm::angleAxis(glm::radians(89.9f), Vector3(0, 1, 0)) * Vector3(0, 0, 1);
    const Vector3 onEdge(1, 0, 0);
    const std::vector<Case> cases = {
        {Vector3(0, 0, 1), 0.0f, true, 0.0f},
        {Vector3(0, 0, 1), 0.5f, true, 12.5f},
        {Vector3(0, 0, 1), 1.0f, true, 25.0f},
        {Vector3(0, 0, 1), 3.0f, true, 25.0f},
        {inside, 0.5f, true, 12.5f},
        {onEdge, 0.5f, false, 0.0f},
        {Vector3(0, 0, -1), 0.5f, false, 0.0f},
    };
    SciFiCannon& mount = looseMount(shotTemplate(), Vector3(0.0f), kIdentityRotation);
    // The first-frame launch has to be over, because an order given while it is pending is not
    // taken.
    runFrames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distanceFraction);
        readyForOrders(mount);
        // Cleared for each case, so a refused order is seen to leave the pitch at 0 and not at the
        // value of the case before.
        mount.mFiringPitch = 0.0f;
        mount.Fire(c.dir, c.distanceFraction * mount.maxRange());
        EXPECT_EQ(mount.mFireTime != 0.0f, c.accepted);
        EXPECT_NEAR(mount.mFiringPitch, c.pitch, 1e-4f);
        if (c.accepted) {
            EXPECT_EQ(mount.mFiringDir, c.dir);
        }
    }
}

TEST_F(SciFiCannonTest, OrdersWaitForThePendingLaunchAndTheReload) {
    SciFiCannon& mount =
        looseMount(shotTemplate({.maxLifetime = 100.0f}), Vector3(0.0f), kIdentityRotation);
    mount.Fire(Vector3(0, 0, 1), 1.0f);
    EXPECT_EQ(mount.mFireTime, -1.0f) << "the first-frame launch is still to come";

    runFrames(1);
    const float reloadEnds = mount.mRechargeTime;
    mount.Fire(Vector3(0, 0, 1), 1.0f);
    EXPECT_EQ(mount.mFireTime, 0.0f) << "reloading";

    // The loop goes on until the time is strictly later than the end of the reload, so the order
    // below cannot fall on the boundary.
    while (Time::time() <= reloadEnds)
        runFrames(1);
    mount.Fire(Vector3(0, 0, 1), 1.0f);
    const float launchAt = mount.mFireTime;
    ASSERT_GT(launchAt, 0.0f);
    // An accepted order is not carried out at once: the launch is set for a moment at most
    // reactionTime ahead.
    EXPECT_LE(launchAt - Time::time(), mount.reactionTime);
    while (Time::time() < launchAt)
        runFrames(1);
    EXPECT_EQ(shots().size(), 2u);
}

TEST_F(SciFiCannonTest, AShotFromAUnitKnowsItsOwnerAndMissesTheOwnersColliders) {
    makeManager(WhichGame::Zephra);
    const Prefab& shot = shotTemplate({.cannonball = true, .cannonballDamageFactor = 1.25f});
    for (bool buffed : {false, true}) {
        SCOPED_TRACE(buffed);
        // The buff flag and the mount are set up inside the callback, before the first frame,
        // because the launch in that frame already uses them.
        const TestUnit unit = launchUnit(
            "gunship", Vector3(0.0f), 1, 0, [&](GameObject& root, GameShip&, ShipController& ctrl) {
                root.AddComponent<BoxCollider>();
                ctrl.attackBuffed = buffed;
                GameObject& mountObject = GameObject::Create("mount", &root.transform());
                mountObject.AddComponent<SciFiCannon>().cannonballPrefab = &shot;
            });
        runFrames(1);

        const std::vector<GameObject*> launched = shots();
        ASSERT_EQ(launched.size(), 1u);
        const Projectile& projectile = *launched[0]->GetComponent<Projectile>();
        EXPECT_EQ(projectile.owner.get(), unit.object);
        EXPECT_EQ(projectile.gameShip.get(), unit.body);
        const Cannonball& ball = *launched[0]->GetComponent<Cannonball>();
        // An attack buff on the ship raises the ball's own factor from 1.25 to 1.5; without it the
        // template's value stands.
        EXPECT_EQ(ball.damageFactor, buffed ? 1.5f : 1.25f);
        // The one entry is the box on the ship's root object, found although the mount sits on a
        // child of it.
        ASSERT_EQ(ball.ignoredColliders.size(), 1u);
        EXPECT_TRUE(Physics::GetIgnoreCollision(*unit.object->GetComponent<BoxCollider>(),
                                                *launched[0]->GetComponent<SphereCollider>()));

        Destroy(*unit.object);
        Destroy(*launched[0]);
        runFrames(1);
    }
}

// The mount lies two levels below the rig and has no collider itself. It collects from the topmost
// object down, which gives the rig's box and the arm's sphere. With no ship above it, the shot
// gets no owner.
TEST_F(SciFiCannonTest, ALooseMountKeepsShotsOffEveryColliderOfItsTopObject) {
    GameObject& rig = GameObject::Create("rig");
    rig.AddComponent<BoxCollider>();
    GameObject& arm = GameObject::Create("arm", &rig.transform());
    arm.AddComponent<SphereCollider>();
    GameObject& mountObject = GameObject::Create("mount", &arm.transform());
    mountObject.AddComponent<SciFiCannon>().cannonballPrefab = &shotTemplate();
    runFrames(1);

    const SciFiCannon& mount = *mountObject.GetComponent<SciFiCannon>();
    EXPECT_EQ(mount.mColliders.size(), 2u);
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->GetComponent<Projectile>()->owner, nullptr);
}

TEST_F(SciFiCannonTest, TheLaunchPlaysTheCannonBlast) {
    GameScript& game = makeManager(WhichGame::Zephra);
    // Starts far from zero, so a reading of 0 after the frame shows that the launch reset it.
    game.timeSinceCannonSfx = 1000.0f;
    looseMount(shotTemplate(), Vector3(0.0f), kIdentityRotation);
    runFrames(1);
    EXPECT_EQ(game.timeSinceCannonSfx, 0.0f);
}

// The shot is made before its missing body is noticed, so one object stays in the scene. After the
// single warning the mount launches nothing more, even when an order is due.
TEST_F(SciFiCannonTest, AShotWithoutABodyIsReportedAndEndsTheMountsLaunches) {
    SciFiCannon& mount =
        looseMount(shotTemplate({.body = false}), Vector3(0.0f), kIdentityRotation);
    const std::uint64_t mark = Debug::lastSequence();
    runFrames(1);
    std::vector<std::string> warnings;
    for (const LogEntry& entry : Debug::entriesSince(mark))
        if (entry.level == LogLevel::warning) warnings.push_back(entry.text);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("The cannon ball is missing its rigidbody")));
    EXPECT_EQ(shots().size(), 1u);

    readyForOrders(mount);
    mount.Fire(Vector3(0, 0, 1), 1.0f);
    // Forces the launch time to now, so a mount that still worked would fire within the two frames
    // below.
    mount.mFireTime = Time::time();
    runFrames(2);
    EXPECT_EQ(shots().size(), 1u);
}

TEST_F(SciFiCannonTest, AMountWithoutATemplateUsesUpItsOrderQuietly) {
    SciFiCannon& mount = looseMount(shotTemplate(), Vector3(0.0f), kIdentityRotation);
    // Cleared before the first frame, so the launch comes due with nothing to make. The order
    // still counts as carried out: no launch stays pending and the reload begins.
    mount.cannonballPrefab = nullptr;
    runFrames(1);
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(mount.mFireTime, 0.0f);
    EXPECT_GT(mount.mRechargeTime, 0.0f);
}

class ProjectileTest : public SciFiCannonTest {
  protected:
    // A shot made the way the mount makes one, at rest.
    static Projectile& makeShot(const ShotTemplate& shape, Vector3 at = Vector3(0.0f, 1.0f, 0.0f)) {
        // The default place, one unit up, keeps a resting shot above the water line, so it is not
        // removed for splashing. The reference is good only until the shot is destroyed.
        return *Instantiate(shotTemplate(shape), at).GetComponent<Projectile>();
    }
};

TEST_F(ProjectileTest, DamageAndSizeFollowTheQualityLevelAndTheFactor) {
    struct Case {
        int quality;
        float damageFactor;
        float damage;
        float scale;
    };
    const std::vector<Case> cases = {
        {0, 1.0f, 4.5f, 1.2f},  {1, 1.0f, 4.5f, 1.2f}, {2, 1.0f, 3.0f, 1.2f},
        {4, 1.0f, 3.0f, 1.2f},  {5, 1.0f, 1.5f, 1.2f}, {5, 1.5f, 2.25f, 1.85f},
        {1, 2.0f, 9.0f, 1.85f}, {3, 0.5f, 1.5f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "quality " << c.quality << ", factor " << c.damageFactor);
        QualityScript::s_qualityNum = c.quality;
        Projectile& shot = makeShot({.damage = 1.5f, .damageFactor = c.damageFactor});
        // The first frame applies quality and factor, writing the result over the damage the
        // template gave.
        runFrames(1);
        EXPECT_FLOAT_EQ(shot.damage, c.damage);
        EXPECT_TRUE(nearVector(shot.transform().localScale(), Vector3(c.scale)));
        Destroy(shot.gameObject());
        runFrames(1);
    }
}

TEST_F(ProjectileTest, ItIsRemovedOnceOlderThanItsLifetime) {
    Projectile& shot = makeShot({});
    shot.maxLifetime = 0.5f;
    // The object is watched through a Ref, which turns false once it is destroyed; the plain
    // reference must not be used after that.
    const Ref<GameObject> object(shot.gameObject());
    // Thirty frames bring the age to the limit of 0.5 s, which does not yet remove the shot; it
    // has to be older. The three frames after that leave room for rounding.
    runFrames(30);
    EXPECT_TRUE(object) << "0.5 s old";
    runFrames(3);
    EXPECT_FALSE(object);
}

TEST_F(ProjectileTest, BelowTheWaterLineItSplashesOnceAndGoes) {
    GameScript& game = makeManager(WhichGame::Zephra);
    // The probe sits on the manager's own object, where the splash message is sent.
    SplashProbe& probe = game.gameObject().AddComponent<SplashProbe>();
    // A frame of 1/60 s holds about three steps of 0.005 s, so a shot below the water can be
    // looked at several times before it is gone. It must still ask for one splash only.
    Time::setFixedDeltaTime(0.005f);  // several physics steps in each frame

    // The two heights lie close on either side of the water line: -0.12 is still dry, -0.14 is
    // under.
    const Ref<GameObject> dry(makeShot({}, Vector3(1.0f, -0.12f, 4.0f)).gameObject());
    const Ref<GameObject> wet(makeShot({}, Vector3(2.0f, -0.14f, 6.0f)).gameObject());
    runFrames(3);
    EXPECT_TRUE(dry);
    EXPECT_FALSE(wet);
    ASSERT_EQ(probe.splashes.size(), 1u);
    EXPECT_TRUE(nearVector(probe.splashes[0], Vector3(2.0f, -0.14f, 6.0f)));
}

}  // namespace
