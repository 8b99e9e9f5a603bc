/*
 * Checks when two colliders become a trigger pair, which objects are told, and what ends the pair.
 * Tests place colliders with the builders of PhysicsTest, put a ContactRecorder on the objects
 * that should log, and step frames so that fixed physics steps notice the overlap. Tables of
 * parameters cover combinations of bodies and triggers, distances between shapes, ways to end an
 * overlap, and reactions from inside the callback. Results are read from the shared event log,
 * usually through contactEvents, so a test that looks at a single phase clears the log before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "PhysicsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PhysicsTriggerTest : public PhysicsTest {
  protected:
    // A visitor that drifts through a zone at the origin a quarter unit a frame, from x = -3 to
    // x = 3; a body on it is kinematic unless it flies, and then the step moves it.
    struct Visitor {
        Collider* collider;
        // Null when the visitor has no body; passThrough then moves the transform by itself.
        Rigidbody* body;
    };

    static void passThrough(Visitor visitor) {
        Transform& t = visitor.collider->transform();
        for (int frame = 0; frame < 25; ++frame) {
            // The null test has to come first. A dynamic body is left alone, because setting its
            // position would override the motion that the physics step gives it.
            if (!visitor.body || visitor.body->isKinematic) {
                // Frame 0 puts the visitor at -3 and frame 24 at -3 + 0.25 * 24 = 3, clear of the
                // zone at both ends.
                t.setPosition(Vector3(-3.0f + 0.25f * float(frame), 0, 0));
            }
            runFrames(1);
        }
    }

    // The enter events (either side first), then the exit events, or what came instead.
    static ::testing::AssertionResult enteredThenLeft(const std::string& a, const std::string& b) {
        const auto enters = contactEvents({"OnTriggerEnter"});
        const auto exits = contactEvents({"OnTriggerExit"});
        // The two lists above lose the order between enters and exits, so this one keeps both
        // kinds as they were logged.
        const auto all = contactEvents({"OnTriggerEnter", "OnTriggerExit"});
        const std::vector<std::string> expectedEnters = {a + ".OnTriggerEnter(" + b + ")",
                                                         b + ".OnTriggerEnter(" + a + ")"};
        const std::vector<std::string> expectedExits = {a + ".OnTriggerExit(" + b + ")",
                                                        b + ".OnTriggerExit(" + a + ")"};
        // Takes its list by value and sorts the copy, since either side may be told first.
        auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        // The size is tested before the first two entries are read. With two enters and two exits
        // in total, two enters at the front mean that both exits follow.
        const bool enteredFirst = all.size() == 4 && all[0].find("Enter") != std::string::npos &&
                                  all[1].find("Enter") != std::string::npos;
        if (sorted(enters) == sorted(expectedEnters) && sorted(exits) == sorted(expectedExits) &&
            enteredFirst) {
            return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure() << "events were:";
        for (const auto& entry : all)
            failure << " " << entry;
        return failure;
    }
};

// Who passes through whom, and whether that makes a trigger pair.
struct Pairing {
    // Also the name of the test case, so it must be unique and made of ASCII letters and digits,
    // as GoogleTest demands.
    const char* what;
    bool visitorIsTrigger;
    enum class Body { none, kinematic, dynamic } visitorBody;
    bool zoneIsTrigger;
    bool zoneHasBody;  // kinematic, standing still
    bool raisesEvents;
};

class TriggerPairings : public PhysicsTriggerTest, public ::testing::WithParamInterface<Pairing> {};

TEST_P(TriggerPairings, EnterAndExitOnBothSidesWhenABodyAndATriggerTakePart) {
    const Pairing& c = GetParam();
    BoxCollider& zone = box("zone", Vector3(0.0f), Vector3(2.0f));
    zone.isTrigger = c.zoneIsTrigger;
    zone.gameObject().AddComponent<ContactRecorder>();
    if (c.zoneHasBody) zone.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    SphereCollider& visitor = sphere("visitor", Vector3(-3, 0, 0), 0.5f);
    visitor.isTrigger = c.visitorIsTrigger;
    visitor.gameObject().AddComponent<ContactRecorder>();
    Rigidbody* body = nullptr;
    if (c.visitorBody != Pairing::Body::none) {
        body = &visitor.gameObject().AddComponent<Rigidbody>();
        body->isKinematic = c.visitorBody == Pairing::Body::kinematic;
        body->useGravity = false;
        // At 60 frames a second, 15 units a second is a quarter unit a frame, the same pace as the
        // scripted motion in passThrough.
        body->velocity = Vector3(15, 0, 0);
    }

    passThrough({&visitor, body});

    // The zone reaches x = 1 and the visitor's radius is 0.5, so they part at 1.5. Being past 2
    // shows that the visitor really went through, without which an empty log would prove nothing.
    EXPECT_GT(visitor.transform().position().x, 2.0f);
    if (c.raisesEvents) {
        EXPECT_TRUE(enteredThenLeft("visitor", "zone"));
    } else {
        EXPECT_THAT(contactEvents({"OnTriggerEnter", "OnTriggerExit"}), IsEmpty());
    }
    // This holds for the last pairing too, where neither side is a trigger: a kinematic body
    // passing a solid without a body raises no collision either.
    EXPECT_THAT(contactEvents({"OnCollisionEnter"}), IsEmpty());
}

using Body = Pairing::Body;

// The rule behind the table is that events need a trigger on at least one side and a body on at
// least one side, not necessarily the same side. The last three rows each lack one of the two.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairings,
    ::testing::Values(
        Pairing{"FlyingBodyThroughATrigger", false, Body::dynamic, true, false, true},
        Pairing{"KinematicBodyThroughATrigger", false, Body::kinematic, true, false, true},
        Pairing{"TriggerOnABodyOverASolid", true, Body::kinematic, false, false, true},
        Pairing{"TriggerThroughATriggerOnABody", true, Body::none, true, true, true},
        Pairing{"TriggerOnABodyThroughATrigger", true, Body::kinematic, true, false, true},
        Pairing{"NoBodyThroughATrigger", false, Body::none, true, false, false},
        Pairing{"NoBodyTriggerThroughATrigger", true, Body::none, true, false, false},
        Pairing{"KinematicBodyThroughASolid", false, Body::kinematic, false, false, false}),
    [](const ::testing::TestParamInfo<Pairing>& info) { return info.param.what; });

// Every pair of shapes, one trigger with a body at the origin and one static collider `apart`
// along x, just inside and just outside touching distance.
enum class Shape { ball, cube, turnedCube, upright, lying };

struct Overlap {
    Shape trigger;
    Shape other;
    // Distance between the two centres, not the gap between the surfaces.
    float apart;
    bool overlaps;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// output.
void PrintTo(const Overlap& c, std::ostream* os) {
    // Indexed by the value of the enum, so the names must stay in the order of Shape.
    constexpr const char* kNames[] = {"ball", "cube", "turnedCube", "upright", "lying"};
    *os << kNames[static_cast<int>(c.trigger)] << " trigger and "
        << kNames[static_cast<int>(c.other)] << " " << c.apart << " apart";
}

class ShapeOverlaps : public PhysicsTriggerTest, public ::testing::WithParamInterface<Overlap> {
  protected:
    // Ball: radius 0.5. Cubes: side 1, the turned one a quarter turn about y from square, so its
    // corners reach 0.707 along x. Capsules: radius 0.25, height 2, standing on y or lying on x.
    static Collider& make(Shape shape, const std::string& name, float x) {
        const Vector3 at(x, 0, 0);
        switch (shape) {
            case Shape::ball:
                return sphere(name, at, 0.5f);
            case Shape::cube:
                return box(name, at, Vector3(1.0f));
            case Shape::turnedCube: {
                BoxCollider& turned = box(name, at, Vector3(1.0f));
                turned.transform().setRotation(yaw(45));
                return turned;
            }
            case Shape::upright:
                return capsule(name, at, 0.25f, 2.0f, 1);
            case Shape::lying:
                return capsule(name, at, 0.25f, 2.0f, 0);
        }
        // Each shape returns inside the switch. This line gives a result for a value outside the
        // enum, so that no path leaves the function without one.
        return sphere(name, at, 0.5f);
    }
};

TEST_P(ShapeOverlaps, StartAPairOnlyWhenTheShapesMeet) {
    const Overlap& c = GetParam();
    Collider& trigger = make(c.trigger, "trigger", 0.0f);
    trigger.isTrigger = true;
    trigger.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    trigger.gameObject().AddComponent<ContactRecorder>();
    make(c.other, "other", c.apart);
    // A frame of 1/60 s can pass without a fixed step of 1/50 s. Two frames last 0.033 s and so
    // hold at least one step.
    runFrames(2);
    // The recorder is on the trigger alone, so an overlap logs one enter and not two.
    EXPECT_EQ(contactEvents({"OnTriggerEnter"}).size(), c.overlaps ? 1u : 0u);
}

// Half the diagonal of a unit square, the square root of 0.5: how far the turned cube's corner
// reaches along x.
constexpr float kCorner = 0.70710678f;

// Shapes touch when the distance equals the sum of their reaches along x: 0.5 for ball and cube,
// 0.707 for the turned cube, 0.25 for the upright capsule and 1 for the lying one. Upright against
// lying touches at 1.25, so 1.24 overlaps and 1.26 does not.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlaps,
    ::testing::Values(Overlap{Shape::ball, Shape::ball, 0.99f, true},
                      Overlap{Shape::ball, Shape::ball, 1.01f, false},
                      Overlap{Shape::ball, Shape::cube, 0.99f, true},
                      Overlap{Shape::ball, Shape::cube, 1.01f, false},
                      Overlap{Shape::cube, Shape::ball, 0.99f, true},
                      Overlap{Shape::ball, Shape::turnedCube, 0.49f + kCorner, true},
                      Overlap{Shape::ball, Shape::turnedCube, 0.51f + kCorner, false},
                      Overlap{Shape::cube, Shape::cube, 0.99f, true},
                      Overlap{Shape::cube, Shape::cube, 1.01f, false},
                      Overlap{Shape::cube, Shape::turnedCube, 0.49f + kCorner, true},
                      Overlap{Shape::cube, Shape::turnedCube, 0.51f + kCorner, false},
                      Overlap{Shape::turnedCube, Shape::turnedCube, 2 * kCorner - 0.01f, true},
                      Overlap{Shape::turnedCube, Shape::turnedCube, 2 * kCorner + 0.01f, false},
                      Overlap{Shape::upright, Shape::cube, 0.74f, true},
                      Overlap{Shape::upright, Shape::cube, 0.76f, false},
                      Overlap{Shape::lying, Shape::cube, 1.49f, true},
                      Overlap{Shape::lying, Shape::cube, 1.51f, false},
                      Overlap{Shape::cube, Shape::lying, 1.49f, true},
                      Overlap{Shape::upright, Shape::turnedCube, 0.24f + kCorner, true},
                      Overlap{Shape::upright, Shape::turnedCube, 0.26f + kCorner, false},
                      Overlap{Shape::upright, Shape::upright, 0.49f, true},
                      Overlap{Shape::upright, Shape::upright, 0.51f, false},
                      Overlap{Shape::upright, Shape::lying, 1.24f, true},
                      Overlap{Shape::upright, Shape::lying, 1.26f, false},
                      Overlap{Shape::lying, Shape::lying, 1.99f, true},
                      Overlap{Shape::lying, Shape::lying, 2.01f, false},
                      Overlap{Shape::ball, Shape::upright, 0.74f, true},
                      Overlap{Shape::ball, Shape::lying, 1.76f, false}));

// A visitor with a kinematic body sits in a trigger zone, then something ends their overlap.
struct Ending {
    const char* what;
    // Called between frames, outside any callback. It may destroy either side, so the test does
    // not touch the two colliders after it.
    std::function<void(Collider& visitor, Collider& zone)> end;
};

class TriggerEndings : public PhysicsTriggerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TriggerEndings, EndThePairWithOneExitOnEachSide) {
    // Has no collider of its own. It is there so that an ending can act on the zone through its
    // parent.
    GameObject& harbour = place("harbour", Vector3(0.0f));
    GameObject& zoneObject = GameObject::Create("zone", &harbour.transform());
    BoxCollider& zoneCollider = zoneObject.AddComponent<BoxCollider>();
    zoneCollider.size = Vector3(2.0f);
    zoneCollider.isTrigger = true;
    zoneObject.AddComponent<ContactRecorder>();

    SphereCollider& visitor = sphere("visitor", Vector3(0.5f, 0, 0), 0.5f);
    visitor.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    visitor.gameObject().AddComponent<ContactRecorder>();
    runFrames(3);
    // Makes sure that the pair exists before it is ended; the clear that follows leaves only what
    // the ending causes.
    ASSERT_THAT(
        contactEvents({"OnTriggerEnter"}),
        UnorderedElementsAre("visitor.OnTriggerEnter(zone)", "zone.OnTriggerEnter(visitor)"));
    clearEvents();

    GetParam().end(visitor, zoneCollider);
    runFrames(3);
    // Enters are picked as well, so a pair that ended and formed again within these frames would
    // fail.
    EXPECT_THAT(contactEvents({"OnTriggerEnter", "OnTriggerExit"}),
                UnorderedElementsAre("visitor.OnTriggerExit(zone)", "zone.OnTriggerExit(visitor)"));
}

// Some endings leave both shapes in place and remove a condition instead. Without the visitor's
// body the pair has no body at all, and with the zone turned solid it has no trigger. Where a side
// is destroyed, its own recorder must still log the exit, so the callback has to come before the
// component is gone.
INSTANTIATE_TEST_SUITE_P(
    Ends, TriggerEndings,
    ::testing::Values(
        Ending{"VisitorLeaves",
               [](Collider& v, Collider&) { v.transform().setPosition(Vector3(9, 0, 0)); }},
        Ending{"VisitorColliderDisabled", [](Collider& v, Collider&) { v.setEnabled(false); }},
        Ending{"ZoneColliderDisabled", [](Collider&, Collider& z) { z.setEnabled(false); }},
        Ending{"VisitorDestroyed", [](Collider& v, Collider&) { Destroy(v.gameObject()); }},
        Ending{"ZoneColliderDestroyed", [](Collider&, Collider& z) { Destroy(z); }},
        Ending{"ZoneParentDestroyed",
               [](Collider&, Collider& z) { Destroy(z.transform().parent()->gameObject()); }},
        Ending{"VisitorDeactivated",
               [](Collider& v, Collider&) { v.gameObject().SetActive(false); }},
        Ending{
            "ZoneParentDeactivated",
            [](Collider&, Collider& z) { z.transform().parent()->gameObject().SetActive(false); }},
        Ending{"BodyRemoved",
               [](Collider& v, Collider&) { Destroy(*v.GetComponent<Rigidbody>()); }},
        Ending{"PairIgnored", [](Collider& v, Collider& z) { Physics::IgnoreCollision(v, z); }},
        Ending{"ZoneTurnedSolid", [](Collider&, Collider& z) { z.isTrigger = false; }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return info.param.what; });

TEST_F(PhysicsTriggerTest, ADisabledColliderExitsAtOnceAndEntersAgainWhenEnabled) {
    box("zone", Vector3(0.0f), Vector3(2.0f)).isTrigger = true;
    // Only the zone has a recorder, so each change of the pair adds a single entry to the log.
    GameObject::Find("zone")->AddComponent<ContactRecorder>();
    SphereCollider& visitor = sphere("visitor", Vector3(0.0f), 0.5f);
    visitor.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    runFrames(2);
    ASSERT_THAT(eventLog(), ElementsAre("zone.OnTriggerEnter(visitor)"));

    visitor.setEnabled(false);
    // No frame has run since the collider was disabled, so the exit must come from within
    // setEnabled and not from a later physics step.
    EXPECT_THAT(eventLog(),
                ElementsAre("zone.OnTriggerEnter(visitor)", "zone.OnTriggerExit(visitor)"));
    visitor.setEnabled(true);
    // The visitor has not moved, so the steps in these frames have to treat the old overlap as a
    // new one.
    runFrames(2);
    EXPECT_THAT(eventLog(),
                ElementsAre("zone.OnTriggerEnter(visitor)", "zone.OnTriggerExit(visitor)",
                            "zone.OnTriggerEnter(visitor)"));
}

TEST_F(PhysicsTriggerTest, CallbacksReachTheBodysObjectAndNeverPairTheBodysOwnColliders) {
    GameObject& ship = place("ship", Vector3(0.0f));
    ship.AddComponent<Rigidbody>().isKinematic = true;
    ship.AddComponent<ContactRecorder>();
    ship.AddComponent<BoxCollider>().size = Vector3(2.0f);
    GameObject& lookout = GameObject::Create("lookout", &ship.transform());
    SphereCollider& sight = lookout.AddComponent<SphereCollider>();
    // The sight covers the ship's own box, which reaches 1 from the centre, but the two share the
    // ship's body and must not pair. The rock spans x from 2.3 to 2.7, inside the sight and
    // outside the box.
    sight.radius = 3.0f;
    sight.isTrigger = true;
    lookout.AddComponent<ContactRecorder>();
    sphere("rock", Vector3(2.5f, 0, 0), 0.2f).gameObject().AddComponent<ContactRecorder>();

    runFrames(2);
    // The lookout hears of the rock as the owner of the collider and the ship as the owner of the
    // body. The rock gets a single enter, naming the lookout's collider.
    EXPECT_THAT(eventLog(),
                UnorderedElementsAre("lookout.OnTriggerEnter(rock)", "ship.OnTriggerEnter(rock)",
                                     "rock.OnTriggerEnter(lookout)"));
}

// Game scripts that act on what entered them.
enum class Reaction {
    destroyOther,
    deactivateOther,
    disableOtherCollider,
    destroySelf,
    throwError
};

void PrintTo(Reaction reaction, std::ostream* os) {
    // Indexed by the value of the enum, so the names must stay in the order of Reaction.
    constexpr const char* kNames[] = {"destroyOther", "deactivateOther", "disableOtherCollider",
                                      "destroySelf", "throwError"};
    *os << kNames[static_cast<int>(reaction)];
}

class Mine : public Component {
  public:
    explicit Mine(Reaction reaction) : mReaction(reaction) {}

    // Acts while the physics code is still reporting the pair. Destroy leaves its target in place
    // until the frame ends, whereas SetActive and setEnabled switch it off during the callback, so
    // the caller has to cope with a pair that changes under it.
    void OnTriggerEnter(Collider& other) override {
        switch (mReaction) {
            case Reaction::destroyOther:
                Destroy(other.gameObject());
                break;
            case Reaction::deactivateOther:
                other.gameObject().SetActive(false);
                break;
            case Reaction::disableOtherCollider:
                other.setEnabled(false);
                break;
            case Reaction::destroySelf:
                Destroy(gameObject());
                break;
            case Reaction::throwError:
                // The exception is expected to end up as a logged error and not to leave the
                // frame, so the other callbacks still run.
                throw std::runtime_error("mine jammed");
        }
    }

  private:
    Reaction mReaction;
};

class MineReactions : public PhysicsTriggerTest, public ::testing::WithParamInterface<Reaction> {};

TEST_P(MineReactions, EndingThingsFromACallbackIsSafeAndStillPairsEveryEnterWithAnExit) {
    BoxCollider& field = box("mine", Vector3(0.0f), Vector3(2.0f));
    field.isTrigger = true;
    field.gameObject().AddComponent<Mine>(GetParam());
    // The recorder shares the object with the Mine and must log its enter whatever the Mine does,
    // even when that throws.
    field.gameObject().AddComponent<ContactRecorder>();
    // Two hulls enter together, so acting on one must not lose the callbacks owed to the other.
    // Neither is a trigger, so they form no trigger pair between themselves.
    for (const char* name : {"sloop", "brig"}) {
        SphereCollider& hull = sphere(name, Vector3(0.0f), 0.5f);
        hull.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        hull.gameObject().AddComponent<ContactRecorder>();
    }

    runFrames(2);
    if (GetParam() == Reaction::throwError) {
        // One error for each ship: a throw at the first does not stop the callback for the second.
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("mine jammed"), HasSubstr("mine jammed")));
    }
    // Whatever went, it went with an exit for every enter; a jammed mine keeps both inside.
    const bool pairEnded = GetParam() != Reaction::throwError;
    for (const char* name : {"sloop", "brig"}) {
        const std::string ship = name;
        // Counts exact entries in the whole log, which is not cleared here, so a repeated callback
        // shows up as well as a lost one.
        const auto count = [&](const std::string& entry) {
            const auto& log = eventLog();
            return std::count(log.begin(), log.end(), entry);
        };
        // Expected for both ships even when the mine destroys itself at the first one, as it stays
        // in the world until the frame ends.
        EXPECT_EQ(count("mine.OnTriggerEnter(" + ship + ")"), 1) << ship;
        EXPECT_EQ(count(ship + ".OnTriggerEnter(mine)"), 1) << ship;
        EXPECT_EQ(count("mine.OnTriggerExit(" + ship + ")"), pairEnded ? 1 : 0) << ship;
        EXPECT_EQ(count(ship + ".OnTriggerExit(mine)"), pairEnded ? 1 : 0) << ship;
    }
    // Further steps must not add anything: a pair that has ended must not send its exit again, and
    // a pair that lasts must not send one at all.
    runFrames(3);
    const bool mineGone = GetParam() == Reaction::destroySelf;
    EXPECT_EQ(GameObject::Find("mine") == nullptr, mineGone);
    // Two ships with an exit on both sides make 4.
    EXPECT_EQ(contactEvents({"OnTriggerExit"}).size(), pairEnded ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Reactions, MineReactions,
                         ::testing::Values(Reaction::destroyOther, Reaction::deactivateOther,
                                           Reaction::disableOtherCollider, Reaction::destroySelf,
                                           Reaction::throwError));

}  // namespace
