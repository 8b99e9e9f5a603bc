/*
 * Checks what rays and linecasts report against sphere, box and capsule colliders, along with
 * layer masks, world bounds and ignored collider pairs. The scene tests place named colliders
 * through the fixture's builders, cast from a chosen point and read the answer from a RaycastHit.
 * Two parameterised suites run one test body over a table: RayCase holds rays with distances and
 * normals worked out by hand, BrokenShape holds ways to spoil a collider that must then be missed.
 * Warnings are counted from a log mark taken before the mistakes are made. Where a collider moves
 * after it has been queried, a transform sync or a frame comes before the next query.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Spoils one field, position or query argument at a time in the tests of bad input.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// As a maximum distance it means an unlimited ray and is valid; as a component of a direction it
// makes the query bad.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Adds nothing to PhysicsTest but gives these tests a suite name of their own and a base for the
// two parameterised fixtures.
class PhysicsQueryTest : public PhysicsTest {};

// Layer numbers run from 0 to 31 and a mask has one bit for each. A name that matches no layer,
// the empty one included, gives -1, and a number that is unnamed or out of range gives an empty
// name, so neither lookup needs a check beforehand.
TEST_F(PhysicsQueryTest, LayersKeepTheirIndicesAndNamesMakeMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("renderFirst"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("no such layer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "renderFirst");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::GetMask({"Default", "renderFirst"}), (1 << 0) | (1 << 8));
    EXPECT_EQ(Physics::kDefaultRaycastLayers & (1 << 2), 0);
    // Together with the line above this pins the default mask exactly: all layers but number 2,
    // "Ignore Raycast".
    EXPECT_EQ(Physics::kDefaultRaycastLayers | (1 << 2), Physics::kAllLayers);

    // An unknown name adds no bit and does not spoil the rest: the mask is 32, from "UI" alone,
    // and the one error logged quotes the name that was not found.
    EXPECT_EQ(LayerMask::GetMask({"UI", "Decks"}), 1 << 5);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("\"Decks\"")));
}

TEST_F(PhysicsQueryTest, GameLayersTakeNamesOnceAndEngineLayersKeepTheirs) {
    EXPECT_TRUE(LayerMask::SetLayerName(20, "Decks"));
    // Giving a layer the name it already has succeeds again and logs nothing, since the count of
    // errors below leaves room only for the four refusals.
    EXPECT_TRUE(LayerMask::SetLayerName(20, "Decks"));
    EXPECT_EQ(LayerMask::NameToLayer("Decks"), 20);
    EXPECT_EQ(LayerMask::GetMask({"Decks"}), 1 << 20);

    // One refusal for each rule: the name already belongs to layer 20, layer 2 keeps its engine
    // name, 32 is past the last layer, and a name may not be empty. Each refusal logs one error,
    // and the layers keep the names they had.
    EXPECT_FALSE(LayerMask::SetLayerName(21, "Decks"));
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Decks"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Masts"));
    EXPECT_FALSE(LayerMask::SetLayerName(22, ""));
    EXPECT_EQ(takeErrors().size(), 4u);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::LayerToName(21), "");
}

// One shape straight ahead of the origin along +z, its middle at z = 5.
enum class Target { sphere, box, capsuleUpright, capsuleAcross };

// One row of the ray table. The last two fields keep their defaults in rows that miss, where the
// test returns before reading them.
struct RayCase {
    // Becomes the test's name once the generator below has replaced spaces and punctuation, so it
    // must still differ from the other rows after that.
    const char* what;
    Target target;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance = 0.0f;  // when it hits
    Vector3 normal{0.0f};   // when it hits
};

// Joins the physics fixture to the RayCase parameter, so that each row runs in a test of its own
// with a single collider in the scene.
class RayAgainstShapes : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {
  protected:
    // The sizes chosen here are what the distances in the table are worked out from; changing one
    // means working out its rows again.
    static void build(Target target) {
        const Vector3 at(0, 0, 5);
        switch (target) {
            case Target::sphere:
                sphere("target", at, 1.0f);  // z from 4 to 6
                break;
            case Target::box:
                box("target", at, Vector3(2.0f));  // every axis from -1 to 1 about it
                break;
            case Target::capsuleUpright:
                // The height counts the caps: 3 less two radii of 0.5 leaves a straight part from
                // y = -1 to 1 with half a sphere at each end. Direction 1 is the y axis and 0 the
                // x axis.
                capsule("target", at, 0.5f, 3.0f, 1);  // y from -1.5 to 1.5
                break;
            case Target::capsuleAcross:
                capsule("target", at, 0.5f, 3.0f, 0);  // x from -1.5 to 1.5
                break;
        }
    }
};

TEST_P(RayAgainstShapes, HitsTheNearSurfaceOrMisses) {
    const RayCase& c = GetParam();
    build(c.target);

    RaycastHit hit;
    // An ASSERT, because after a wrong answer the fields of the hit would have nothing to do with
    // this row.
    ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit, c.maxDistance), c.hits);
    // The overloads without a hit and the one taking a Ray must give the same yes or no as the
    // full one.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance), c.hits);
    EXPECT_EQ(Physics::Raycast(Ray(c.origin, c.direction), c.maxDistance), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_TRUE(nearVector(hit.normal, c.normal, 1e-3f));
    // The direction is normalized here because distance is in world units whatever the direction's
    // length: the row with a direction of length 10 still expects 4, not 0.4.
    EXPECT_TRUE(nearVector(hit.point, c.origin + normalized(c.direction) * c.distance, 1e-3f));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->name(), "target");
    // No body was added, so the hit has none and its transform is the collider's own.
    // HitsNameTheAttachedBodyAndItsTransform covers the case with a body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
}

const Vector3 kForward(0, 0, 1);
const Vector3 kBack(0, 0, -1);
const Vector3 kDown(0, -1, 0);
const Vector3 kOrigin(0.0f);
// 1 - 0.999^2 under the root: how deep a ray 0.999 off the middle cuts into a unit sphere.
const float kGrazeDepth = std::sqrt(1.0f - 0.999f * 0.999f);

// A ray that starts inside a shape misses it, as do rays that point away or stop short. The
// slanted ray climbs from y = -4 as fast as it moves forward, so it meets the face z = 4 at y = 0
// after 4 * sqrt(2), about 5.66. The grazing sphere ray enters about 0.045 before the middle, at
// 4.955. The grazing capsule ray enters sqrt(0.25 - 0.249001), about 0.032, before it, and its
// normal has x = 0.499 / 0.5 = 0.998. Limits of 3.99 and 4.01 bracket the sphere's surface at 4.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayAgainstShapes,
    ::testing::Values(
        RayCase{"sphere ahead", Target::sphere, kOrigin, kForward, kInf, true, 4, kBack},
        RayCase{"sphere, direction of any length", Target::sphere, kOrigin, kForward * 10.0f, kInf,
                true, 4, kBack},
        RayCase{"sphere from the far side", Target::sphere, Vector3(0, 0, 9), kBack, kInf, true, 3,
                kForward},
        RayCase{"sphere from above", Target::sphere, Vector3(0, 7, 5), kDown, kInf, true, 6,
                Vector3(0, 1, 0)},
        RayCase{"sphere from inside", Target::sphere, Vector3(0, 0, 5.5f), kForward, kInf, false},
        RayCase{"sphere grazed inside", Target::sphere, Vector3(0, 0.999f, 0), kForward, kInf, true,
                5 - kGrazeDepth, Vector3(0, 0.999f, -kGrazeDepth)},
        RayCase{"sphere grazed outside", Target::sphere, Vector3(0, 1.001f, 0), kForward, kInf,
                false},
        RayCase{"sphere behind", Target::sphere, Vector3(0, 0, 7), kForward, kInf, false},
        RayCase{"sphere beyond reach", Target::sphere, kOrigin, kForward, 3.99f, false},
        RayCase{"sphere just within reach", Target::sphere, kOrigin, kForward, 4.01f, true, 4,
                kBack},
        RayCase{"box ahead", Target::box, kOrigin, kForward, kInf, true, 4, kBack},
        RayCase{"box from the side", Target::box, Vector3(6, 0.5f, 5), Vector3(-1, 0, 0), kInf,
                true, 5, Vector3(1, 0, 0)},
        RayCase{"box at a slant", Target::box, Vector3(0, -4, 0), Vector3(0, 1, 1), kInf, true,
                4 * std::sqrt(2.0f), kBack},
        RayCase{"box from inside", Target::box, Vector3(0.5f, 0.5f, 5.5f), kForward, kInf, false},
        RayCase{"box grazed inside", Target::box, Vector3(0, 0.999f, 0), kForward, kInf, true, 4,
                kBack},
        RayCase{"box grazed outside", Target::box, Vector3(0, 1.001f, 0), kForward, kInf, false},
        RayCase{"box behind", Target::box, Vector3(0, 0, 7), kForward, kInf, false},
        RayCase{"box beyond reach", Target::box, kOrigin, kForward, 3.99f, false},
        RayCase{"capsule side", Target::capsuleUpright, Vector3(0, 1, 0), kForward, kInf, true,
                4.5f, kBack},
        RayCase{"capsule cap", Target::capsuleUpright, Vector3(0, 9, 5), kDown, kInf, true, 7.5f,
                Vector3(0, 1, 0)},
        RayCase{"capsule from inside its cap", Target::capsuleUpright, Vector3(0, 1.2f, 5), kDown,
                kInf, false},
        RayCase{"capsule grazed inside", Target::capsuleUpright, Vector3(0.499f, 0, 0), kForward,
                kInf, true, 5 - std::sqrt(0.25f - 0.499f * 0.499f),
                Vector3(0.998f, 0, -std::sqrt(1 - 0.998f * 0.998f))},
        RayCase{"capsule grazed outside", Target::capsuleUpright, Vector3(0.501f, 0, 0), kForward,
                kInf, false},
        RayCase{"capsule above its cap", Target::capsuleUpright, Vector3(0, 1.51f, 0), kForward,
                kInf, false},
        RayCase{"capsule behind", Target::capsuleUpright, Vector3(0, 0, 6), kForward, kInf, false},
        RayCase{"capsule beyond reach", Target::capsuleUpright, kOrigin, kForward, 4.49f, false},
        RayCase{"capsule lying across, from above", Target::capsuleAcross, Vector3(1, 9, 5), kDown,
                kInf, true, 8.5f, Vector3(0, 1, 0)},
        RayCase{"capsule lying across, end on", Target::capsuleAcross, Vector3(9, 0, 5),
                Vector3(-1, 0, 0), kInf, true, 7.5f, Vector3(1, 0, 0)}),
    [](const ::testing::TestParamInfo<RayCase>& info) {
        // GoogleTest wants unique names without spaces or punctuation, so "box at a slant" turns
        // into "box_at_a_slant".
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// The ray has to meet the box where its transform puts it, and the normal has to come back in
// world space.
TEST_F(PhysicsQueryTest, BoxesFollowTheirObjectsRotationAndScale) {
    // A unit box stretched four times along its x, then turned so that x runs along the world z:
    // it spans z from 8 to 12 and x from -0.5 to 0.5.
    BoxCollider& plank = box("plank", Vector3(0, 0, 10), Vector3(1.0f));
    plank.transform().setLocalScale(Vector3(4, 1, 1));
    plank.transform().setRotation(yaw(90));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_TRUE(nearVector(hit.normal, kBack));
    // At x = 1 the ray passes the turned plank, whose half width is 0.5. Without the rotation the
    // plank would reach x = 2 and be hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 0, 0), kForward));
    // z = 11.5 lies on the plank only because its length now runs along z. From x = 5 to the side
    // at x = 0.5 is 4.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 0, 11.5f), Vector3(-1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_TRUE(nearVector(hit.normal, Vector3(1, 0, 0)));

    // Turned 45 degrees, a cube of side 2 meets the ray with its edge first.
    BoxCollider& crate = box("crate", Vector3(30, 0, 5), Vector3(2.0f));
    // Half the diagonal of a side of 2 is sqrt(2), so the edge stands at z = 5 - 1.414 = 3.586.
    // The normal is left unchecked, since two faces meet at that edge.
    crate.transform().setRotation(yaw(45));
    ASSERT_TRUE(Physics::Raycast(Vector3(30, 0, 0), kForward, hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(hit.collider, &crate);
}

// The size of a collider depends on the scales of its parents as well as its own. The mast's near
// face is at 4 - 1 = 3.
TEST_F(PhysicsQueryTest, ShapesOnChildrenTakeTheWholeChainsScale) {
    GameObject& hull = place("hull", Vector3(0, 0, 0));
    hull.transform().setLocalScale(Vector3(2.0f));
    GameObject& mast = GameObject::Create("mast", &hull.transform());
    mast.transform().setLocalPosition(Vector3(0, 0, 2));  // z = 4 in the world
    mast.AddComponent<BoxCollider>();                     // side 1, so 2 in the world

    GameObject& buoy = place("buoy", Vector3(20, 0, 10));
    // The negative scale must not shrink or flip the sphere: the largest scale is 3, so the near
    // surface is at 10 - 1.5 = 8.5.
    buoy.transform().setLocalScale(Vector3(1, 3, -1));
    buoy.AddComponent<SphereCollider>();  // radius 0.5 by the largest scale: 1.5

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_EQ(hit.collider->name(), "mast");
    ASSERT_TRUE(Physics::Raycast(Vector3(20, 0, 0), kForward, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    // Compared exactly, so the bounds may carry no extra margin around the shape. All three
    // extents are equal because a sphere stays a sphere under uneven scale.
    EXPECT_EQ(hit.collider->bounds().extents, Vector3(1.5f));
}

// Bounds are boxes along the world axes, given as a centre and half sizes. The log is 4 long over
// all, so it reaches 2 each way along x, and the buoy's radius is 0.5 times its largest scale, 2.
TEST_F(PhysicsQueryTest, BoundsWrapTurnedScaledAndLyingShapes) {
    BoxCollider& beam = box("beam", Vector3(0, 1, 0), Vector3(4, 1, 1));
    beam.transform().setRotation(yaw(90));  // its length now runs along z
    CapsuleCollider& log = capsule("log", Vector3(10, 0, 0), 0.5f, 4.0f, 0);
    SphereCollider& buoy = sphere("buoy", Vector3(0, 0, 10), 0.5f);
    buoy.transform().setLocalScale(Vector3(1, 2, 1));
    buoy.center = Vector3(0, 1, 0);  // local, so 2 up in the world

    EXPECT_TRUE(nearVector(beam.bounds().extents, Vector3(0.5f, 0.5f, 2.0f)));
    EXPECT_TRUE(nearVector(log.bounds().extents, Vector3(2.0f, 0.5f, 0.5f)));
    EXPECT_TRUE(nearVector(buoy.bounds().center, Vector3(0, 2, 10)));
    EXPECT_TRUE(nearVector(buoy.bounds().extents, Vector3(1.0f)));
    // The same offsets with x and z swapped fall outside in the next check, which would be the
    // other way round if the rotation were ignored.
    EXPECT_TRUE(beam.bounds().Contains(Vector3(0.4f, 1, 1.9f)));
    EXPECT_FALSE(beam.bounds().Contains(Vector3(1.9f, 1, 0.4f)));
    // With half sizes of 0.5 this box spans z from 2 to 3 and meets the beam's end exactly at z =
    // 2, so touching counts as intersecting.
    EXPECT_TRUE(beam.bounds().Intersects(Bounds(Vector3(0, 1, 2.5f), Vector3(0.5f))));
    EXPECT_FALSE(beam.bounds().Intersects(log.bounds()));
}

TEST_F(PhysicsQueryTest, TheNearestOfSeveralIsHitWhateverTheOrderTheyWereMade) {
    // The nearest box is made neither first nor last, so picking by order of creation would give
    // the wrong one.
    for (float z : {40.0f, 12.0f, 30.0f, 9.0f, 25.0f}) {
        box("z" + std::to_string(static_cast<int>(z)), Vector3(0, 0, z), Vector3(1.0f));
    }
    // A crowd off to the side, so the nearest is found through a deep tree.
    for (int i = 0; i < 300; ++i) {
        // The crowd starts at x = 3 with radius 0.4, so nothing in it comes nearer to the z axis
        // than 2.6 and the rays below can hit only the boxes.
        sphere("crowd", Vector3(3.0f + float(i % 17), float(i % 5), float(i)), 0.4f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.collider->name(), "z9");
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    // Nearest is counted from the ray's start: from z = 50 backwards z40 comes first, and from z =
    // 20 forwards the boxes at 9 and 12 lie behind and z25 is next.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 50), kBack, hit));
    EXPECT_EQ(hit.collider->name(), "z40");
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 20), kForward, hit));
    EXPECT_EQ(hit.collider->name(), "z25");
}

// The flag stands in front of the ground, so which of the two is hit shows whether the mask let
// the flag through.
TEST_F(PhysicsQueryTest, MasksChooseLayersAndIgnoreRaycastIsLeftOutByDefault) {
    BoxCollider& ground = box("ground", Vector3(0, 0, 5), Vector3(1.0f));
    ground.gameObject().setLayer(LayerMask::NameToLayer("renderFirst"));
    BoxCollider& flag = box("flag", Vector3(0, 0, 3), Vector3(1.0f));
    flag.gameObject().setLayer(LayerMask::NameToLayer("Ignore Raycast"));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.collider, &ground);
    // Neither box is on layer 0, so a mask of that layer alone finds nothing.
    EXPECT_FALSE(Physics::Raycast(kOrigin, kForward, kInf, LayerMask::GetMask({"Default"})));
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit, kInf, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, &flag);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit, kInf,
                                 LayerMask::GetMask({"Default", "renderFirst"})));
    EXPECT_EQ(hit.collider, &ground);
    // An empty mask selects no layer, so the line misses both boxes although it runs through them.
    EXPECT_FALSE(Physics::Linecast(kOrigin, Vector3(0, 0, 10), 0));
}

// The four boxes stand in a row with the wall last. It is hit first only if the trigger, the
// disabled collider and the inactive object in front of it are all passed over.
TEST_F(PhysicsQueryTest, TriggersDisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider& wall = box("wall", Vector3(0, 0, 10), Vector3(1.0f));
    box("zone", Vector3(0, 0, 4), Vector3(1.0f)).isTrigger = true;
    BoxCollider& door = box("door", Vector3(0, 0, 6), Vector3(1.0f));
    BoxCollider& crate = box("crate", Vector3(0, 0, 8), Vector3(1.0f));
    door.setEnabled(false);
    crate.gameObject().SetActive(false);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.collider, &wall);

    // Brought back from the far one to the near one, so that each change alters the answer. No
    // sync or frame comes between, so switching on must reach queries at once.
    crate.gameObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.collider, &crate);
    door.setEnabled(true);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.collider, &door);

    Destroy(door.gameObject());
    // The query comes after a full frame, by which time the destroyed door must be gone and the
    // crate behind it is nearest again.
    runFrames(1);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.collider, &crate);
}

TEST_F(PhysicsQueryTest, LinecastsStopAtTheirEndAndHitTheNearSide) {
    box("wall", Vector3(0, 0, 5), Vector3(2.0f));  // z from 4 to 6
    RaycastHit hit;
    // The line ends inside the wall, which is enough to hit its near face at z = 4; ending at 3.9
    // falls short of it.
    ASSERT_TRUE(Physics::Linecast(kOrigin, Vector3(0, 0, 4.5f), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_FALSE(Physics::Linecast(kOrigin, Vector3(0, 0, 3.9f)));
    // Run the other way, the near face is the one at z = 6, which is 4 from the start, and its
    // normal points back along +z.
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 10), kOrigin, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_TRUE(nearVector(hit.normal, kForward));
    EXPECT_TRUE(nearVector(hit.point, Vector3(0, 0, 6)));
    // A line of no length misses, even though its one point lies inside the wall.
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 5), Vector3(0, 0, 5)));
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 5), Vector3(0, 0, 10)));  // starts inside
}

// The hull has a collider but no body, so it belongs to the body on its parent. The hit then names
// the hull as collider and the ship as transform. No frame runs first, so the link must hold as
// soon as the components are added.
TEST_F(PhysicsQueryTest, HitsNameTheAttachedBodyAndItsTransform) {
    GameObject& ship = place("ship", Vector3(0, 0, 10));
    Rigidbody& body = ship.AddComponent<Rigidbody>();
    body.isKinematic = true;
    GameObject& hull = GameObject::Create("hull", &ship.transform());
    hull.AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.collider->name(), "hull");
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform(), &ship.transform());
    EXPECT_EQ(hit.collider->attachedRigidbody(), &body);
}

TEST_F(PhysicsQueryTest, MovedCollidersAreFoundAfterASyncOrTheNextFrame) {
    BoxCollider& target = box("target", Vector3(0, 0, 5), Vector3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));

    // The near face ends up at 20 - 0.5 = 19.5.
    target.transform().setPosition(Vector3(0, 0, 20));
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);

    target.transform().setPosition(Vector3(0, 0, 30));
    // The frame must pick up a changed size as well as a new position: 30 less half of 3 is 28.5.
    // With the old size it would be 29.5.
    target.size = Vector3(3.0f);
    runFrames(1);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_NEAR(hit.distance, 28.5f, 1e-4f);
    EXPECT_TRUE(nearVector(target.bounds().center, Vector3(0, 0, 30)));
}

// A collider made unusable in one way, sitting where the probe ray would otherwise hit it.
struct BrokenShape {
    // Used as the test's name unchanged, so it may hold only letters, digits and underscores.
    const char* what;
    // Must add a collider as well as spoil it, because the test reads the bounds of the one it
    // finds on the object without checking for null.
    std::function<void(GameObject&)> spoil;
};

class BrokenShapes : public PhysicsQueryTest, public ::testing::WithParamInterface<BrokenShape> {};

// Queries come both before the first frame and after later ones, so a bad shape has to be caught
// in either state and through physics steps too.
TEST_P(BrokenShapes, MissWithOneWarningAndNoHarm) {
    // Taken before the shape exists, so that a warning given while it is being added is counted
    // too.
    const std::uint64_t mark = Debug::lastSequence();
    GameObject& broken = place("broken", Vector3(0, 0, 5));
    GetParam().spoil(broken);
    // A body on it too: the step must carry it without moving it into nonsense.
    broken.AddComponent<Rigidbody>().useGravity = false;

    RaycastHit hit;
    for (int frame = 0; frame < 5; ++frame) {
        // All layers are asked for, so a miss cannot be put down to the default mask leaving the
        // object out.
        EXPECT_FALSE(Physics::Raycast(kOrigin, kForward, hit, kInf, Physics::kAllLayers));
        EXPECT_FALSE(Physics::Linecast(kOrigin, Vector3(0, 0, 10), hit, Physics::kAllLayers));
        runFrames(1);
    }
    // Ten queries and five frames may yield only one warning for this collider, which keeps a
    // broken object from flooding the log.
    EXPECT_EQ(warningsAbout(mark, "collider on \"broken\""), 1);
    // The misses must leave the hit as it was created, without a half-filled result.
    EXPECT_EQ(hit.collider, nullptr);
    const Bounds bounds = broken.GetComponent<Collider>()->bounds();
    // Bounds must stay finite on all three axes, even in the rows where the position, scale or
    // centre is NaN.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(bounds.center[i]) && std::isfinite(bounds.extents[i]));
    }
}

// Some rows spoil the collider's own fields with zero, negative or NaN values, or with a direction
// that names no axis. Others leave the collider alone and spoil the object's scale, position or
// layer, so checking the fields by themselves would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Degenerate, BrokenShapes,
    ::testing::Values(
        BrokenShape{"SphereZeroRadius",
                    [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 0.0f; }},
        BrokenShape{"SphereNegativeRadius",
                    [](GameObject& o) { o.AddComponent<SphereCollider>().radius = -1.0f; }},
        BrokenShape{"SphereNaNRadius",
                    [](GameObject& o) { o.AddComponent<SphereCollider>().radius = kNaN; }},
        BrokenShape{"BoxFlat",
                    [](GameObject& o) { o.AddComponent<BoxCollider>().size = Vector3(1, 0, 1); }},
        BrokenShape{"BoxNegative",
                    [](GameObject& o) { o.AddComponent<BoxCollider>().size = Vector3(1, -1, 1); }},
        BrokenShape{"BoxScaledFlat",
                    [](GameObject& o) {
                        // The box itself is sound; the zero scale along z flattens it in the
                        // world.
                        o.AddComponent<BoxCollider>();
                        o.transform().setLocalScale(Vector3(1, 1, 0));
                    }},
        BrokenShape{"CapsuleZeroRadius",
                    [](GameObject& o) { o.AddComponent<CapsuleCollider>().radius = 0.0f; }},
        BrokenShape{"CapsuleNegativeHeight",
                    [](GameObject& o) { o.AddComponent<CapsuleCollider>().height = -2.0f; }},
        BrokenShape{"CapsuleBadDirection",
                    [](GameObject& o) { o.AddComponent<CapsuleCollider>().direction = 3; }},
        BrokenShape{"SphereZeroScale",
                    [](GameObject& o) {
                        o.AddComponent<SphereCollider>();
                        o.transform().setLocalScale(Vector3(0.0f));
                    }},
        BrokenShape{"SphereNaNPosition",
                    [](GameObject& o) {
                        o.AddComponent<SphereCollider>();
                        o.transform().setPosition(Vector3(kNaN, 0, 5));
                    }},
        BrokenShape{"BoxNaNScale",
                    [](GameObject& o) {
                        o.AddComponent<BoxCollider>();
                        o.transform().setLocalScale(Vector3(1, kNaN, 1));
                    }},
        BrokenShape{"BoxNaNCenter",
                    [](GameObject& o) { o.AddComponent<BoxCollider>().center = Vector3(kNaN); }},
        BrokenShape{"LayerOutOfRange",
                    [](GameObject& o) {
                        o.AddComponent<BoxCollider>();
                        // The box is sound here too, but layers end at 31, so no bit of a mask
                        // stands for layer 40.
                        o.setLayer(40);
                    }}),
    [](const ::testing::TestParamInfo<BrokenShape>& info) { return info.param.what; });

// The wall stands in the way of a good forward ray, so these misses come from the arguments and
// not from an empty scene.
TEST_F(PhysicsQueryTest, BadQueriesMissWithOneWarningForEachKindOfMistake) {
    box("wall", Vector3(0, 0, 5), Vector3(2.0f));
    const std::uint64_t mark = Debug::lastSequence();
    RaycastHit hit;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Physics::Raycast(Vector3(kNaN, 0, 0), kForward, hit));
        EXPECT_FALSE(Physics::Raycast(kOrigin, Vector3(0, kInf, 1), hit));
        EXPECT_FALSE(Physics::Raycast(kOrigin, Vector3(0.0f), hit));
        // A direction this short counts as none, just like the zero vector above.
        EXPECT_FALSE(Physics::Raycast(Ray(kOrigin, Vector3(1e-7f, 0, 0)), hit));
        EXPECT_FALSE(Physics::Raycast(kOrigin, kForward, hit, kNaN));
        // A negative reach is simply a miss; none of the warnings counted below is expected for
        // it.
        EXPECT_FALSE(Physics::Raycast(kOrigin, kForward, hit, -1.0f));
        EXPECT_FALSE(Physics::Linecast(kOrigin, Vector3(0, kNaN, 9), hit));
    }
    EXPECT_EQ(hit.collider, nullptr);
    // The limit is for each kind of mistake, not each call: the NaN origin, the infinite direction
    // and the NaN end of the linecast make nine queries over three rounds but share one warning.
    EXPECT_EQ(warningsAbout(mark, "not finite"), 1);
    EXPECT_EQ(warningsAbout(mark, "no direction"), 1);
    EXPECT_EQ(warningsAbout(mark, "not a number"), 1);
    // A good query still works afterwards, so the bad ones left nothing behind that blocks it.
    EXPECT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
}

// The pair has no order: it is set as a and b, read as b and a, and undone as b and a. Switching a
// collider off and on again must not lose the setting; only passing false clears it.
TEST_F(PhysicsQueryTest, IgnoredPairsOutliveDisablingAndCanBeUndone) {
    SphereCollider& a = sphere("a", kOrigin, 1.0f);
    BoxCollider& b = box("b", kOrigin, Vector3(1.0f));
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
    Physics::IgnoreCollision(a, b);
    EXPECT_TRUE(Physics::GetIgnoreCollision(b, a));
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_TRUE(Physics::GetIgnoreCollision(a, b));
    Physics::IgnoreCollision(b, a, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
}

}  // namespace
