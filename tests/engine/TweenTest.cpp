/*
 * Starts moves and turns on objects, runs an exact number of frames and checks where the objects
 * are and which completion messages arrived. Frames from runFrames last 1/60 second, so the counts
 * in the tests are durations: 30 frames are half a second. A tween is driven by the frame loop,
 * ends by placing its object on the target and then sends its message by name to a component.
 * Target records such messages, and Hopper answers one by starting another tween. The tests also
 * pin down how tweens of one object replace, queue behind or ignore each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "engine/Vector.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the completion messages it receives.
class Target : public Component {
  public:
    // Messages are looked up by string, so a handler can be reached only once it is entered here.
    // The table is built on first use, shared by all instances and linked to Component's own
    // table.
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&Target::hit>("hit")
                                              .on<&Target::arrived>("arrived")
                                              .on<&Target::explode>("explode");
        return table;
    }
    // The sender sees a Component, so this virtual call is what leads it to the table of the
    // actual class.
    const MessageTable& messages() const override { return messageTable(); }

    void hit(int damage) {
        hits.push_back(damage);
        // The hit also goes to the event log, which can still be checked after this component has
        // been destroyed.
        recordEvent(name() + ".hit");
    }
    void arrived() { ++arrivals; }
    void explode() { throw std::runtime_error("boom"); }

    std::vector<int> hits;
    int arrivals = 0;
};

// Starts another hop from its own completion handler, as a bouncing shell does.
class Hopper : public Component {
  public:
    // The tween started in landed names this same entry, which is what closes the chain from one
    // hop to the next.
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&Hopper::landed>("landed");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    Hopper(float hopTime, int maxHops) : hopTime(hopTime), maxHops(maxHops) {}

    void landed() {
        // The count goes up before the test, so maxHops includes the hop that has just ended: with
        // 2, the first landing starts another hop and the second stops.
        if (++hops >= maxHops) return;
        TweenOptions hop;
        hop.time = hopTime;
        hop.onComplete = "landed";
        Tween::MoveBy(gameObject(), Vector3(1, 0, 0), hop);
    }

    float hopTime;
    int maxHops;
    int hops = 0;
};

class TweenTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        shell = &GameObject::Create("shell");
    }

    // Leaves the other options at their defaults: linear ease, no delay, no message.
    static TweenOptions over(float seconds) {
        TweenOptions options;
        options.time = seconds;
        return options;
    }

    // World position, so it equals the local one only because the shell has no parent.
    Vector3 shellAt() const { return shell->transform().position(); }
    float shellYaw() const { return shell->transform().eulerAngles().y; }

    GameObject* shell = nullptr;
};

// Uses no fixture, since easeProgress is a plain function that needs no world or clock.
TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutTurningBack) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The middle value tells the curves apart: 0.5 squared is 0.25 and cubed 0.125, and the
    // ease-out forms mirror them as 0.75 and 0.875. The in-out curves and the linear one all pass
    // through 0.5.
    const Case cases[] = {
        {Ease::linear, 0.5f},        {Ease::easeInQuad, 0.25f},   {Ease::easeOutQuad, 0.75f},
        {Ease::easeInOutQuad, 0.5f}, {Ease::easeInCubic, 0.125f}, {Ease::easeOutCubic, 0.875f},
        {Ease::easeInOutSine, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(easeProgress(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(easeProgress(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(easeProgress(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_FLOAT_EQ(easeProgress(c.ease, -2.0f), 0.0f) << "clamped below";
        EXPECT_NEAR(easeProgress(c.ease, 3.0f), 1.0f, 1e-6f) << "clamped above";
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float value = easeProgress(c.ease, i / 100.0f);
            // Equal neighbours are allowed, because a curve may be almost flat at its ends; a step
            // back is not.
            EXPECT_GE(value, previous) << "at " << i / 100.0f;
            previous = value;
        }
    }
}

TEST_F(TweenTest, AMoveOverATimeLandsExactlyOnItsLastFrame) {
    const Vector3 target(3.3f, 0.7f, -12.1f);
    // Frame times that do not add up exactly in floats must not cost an extra frame.
    for (int framesPerSecond : {60, 50}) {
        SCOPED_TRACE(framesPerSecond);
        const double frame = 1.0 / framesPerSecond;
        const auto run = [&](int count) {
            for (int i = 0; i < count; ++i)
                Application::runFrame(frame);
        };
        // Both rounds share one shell, so the second must start from the origin again for the
        // halfway check to hold.
        shell->transform().setPosition(Vector3(0.0f));
        Tween::MoveTo(*shell, target, over(1.0f));

        run(framesPerSecond / 2);
        EXPECT_TRUE(nearVector(shellAt(), target * 0.5f, 1e-3f));
        // One frame short of the full second: 30 + 29 of 60, or 25 + 24 of 50. The tween must
        // still be running.
        run(framesPerSecond / 2 - 1);
        EXPECT_NE(shellAt(), target);
        EXPECT_TRUE(Tween::isTweening(*shell));
        run(1);
        // Exact comparison on purpose. The last frame has to assign the target itself, because
        // interpolating up to it could miss by a rounding error.
        EXPECT_EQ(shellAt(), target);
        EXPECT_FALSE(Tween::isTweening(*shell));
    }
}

TEST_F(TweenTest, AnEasedMoveFollowsItsCurve) {
    TweenOptions options = over(1.0f);
    options.ease = Ease::easeInCubic;
    Tween::MoveTo(*shell, Vector3(8, 0, 0), options);
    runFrames(30);
    // Half the time gives 0.5 cubed, or 0.125 of the way, which is 1 of 8 units.
    EXPECT_TRUE(nearVector(shellAt(), Vector3(1, 0, 0), 1e-3f));
}

TEST_F(TweenTest, SpeedSetsTheTimeFromTheDistanceAtStart) {
    struct Case {
        const char* what;
        void (*start)(GameObject&, const TweenOptions&);
        float speed;
    };
    // Every case works out to 2 seconds, or 120 frames: 10 / 5 for the move and 90 / 45 for the
    // turns. The lambdas capture nothing, so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"10 units at 5 units/s",
         [](GameObject& o, const TweenOptions& t) { Tween::MoveTo(o, Vector3(0, 0, 10), t); },
         5.0f},
        {"90 degrees at 45 degrees/s",
         [](GameObject& o, const TweenOptions& t) { Tween::RotateTo(o, Vector3(0, 90, 0), t); },
         45.0f},
        {"a 90 degree turn at 45 degrees/s",
         [](GameObject& o, const TweenOptions& t) { Tween::RotateBy(o, Vector3(0, 90, 0), t); },
         45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& mover = GameObject::Create(c.what);
        TweenOptions options = over(0.1f);  // ignored: speed wins
        options.speed = c.speed;
        c.start(mover, options);
        // Frame 119 must still be under way. With the time of 0.1 the tween would have ended after
        // 6 frames.
        runFrames(119);
        EXPECT_TRUE(Tween::isTweening(mover));
        runFrames(1);
        EXPECT_FALSE(Tween::isTweening(mover));
    }
}

TEST_F(TweenTest, ADelayedTweenTakesItsStartWhenTheDelayEnds) {
    TweenOptions options = over(0.5f);
    options.delay = 0.5f;
    Tween::MoveTo(*shell, Vector3(10, 0, 0), options);

    runFrames(10);
    // The object is moved in the middle of the delay, so a start position stored at the call would
    // send it off from 0 instead of 4.
    shell->transform().setPosition(Vector3(4, 0, 0));
    // Frame 29 is the last one inside the delay of 30 frames.
    runFrames(19);
    EXPECT_EQ(shellAt(), Vector3(4, 0, 0)) << "nothing moves during the delay";
    EXPECT_TRUE(Tween::isTweening(*shell));
    // Frame 45 is 15 frames into a move of 30, so the shell is halfway between 4 and 10.
    runFrames(16);
    EXPECT_TRUE(nearVector(shellAt(), Vector3(7, 0, 0), 1e-3f)) << "halfway from where it was";
    runFrames(15);
    EXPECT_EQ(shellAt(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, LocalTweensWorkInTheParentsSpaceAndWorldTweensInTheWorlds) {
    Transform& carrier = GameObject::Create("carrier").transform();
    carrier.setPosition(Vector3(100, 0, 0));
    carrier.setRotation(yaw(90));

    // Expected values are in the space the tween works in: local ones relative to the carrier.
    struct Case {
        const char* what;
        bool isLocal;
        void (*start)(GameObject&, const TweenOptions&);
        Vector3 position;
        Quaternion rotation;
    };
    // The carrier stands at x = 100 with a 90 degree turn, so a result taken in the wrong space is
    // far off. A child starts with no local offset or turn, which in the world is (100, 0, 0) and
    // 90 degrees. Hence a world move by 1 ends at 101 and a world turn by 30 ends at 120.
    const Case cases[] = {
        {"MoveTo local", true,
         [](GameObject& o, const TweenOptions& t) { Tween::MoveTo(o, Vector3(0, 0, 5), t); },
         Vector3(0, 0, 5), kIdentityRotation},
        {"MoveTo world", false,
         [](GameObject& o, const TweenOptions& t) { Tween::MoveTo(o, Vector3(0, 0, 5), t); },
         Vector3(0, 0, 5), yaw(90)},
        {"MoveBy local", true,
         [](GameObject& o, const TweenOptions& t) { Tween::MoveBy(o, Vector3(1, 0, 0), t); },
         Vector3(1, 0, 0), kIdentityRotation},
        {"MoveBy world", false,
         [](GameObject& o, const TweenOptions& t) { Tween::MoveBy(o, Vector3(1, 0, 0), t); },
         Vector3(101, 0, 0), yaw(90)},
        {"RotateTo local", true,
         [](GameObject& o, const TweenOptions& t) { Tween::RotateTo(o, Vector3(0, 180, 0), t); },
         Vector3(0.0f), yaw(180)},
        {"RotateTo world", false,
         [](GameObject& o, const TweenOptions& t) { Tween::RotateTo(o, yaw(180), t); },
         Vector3(100, 0, 0), yaw(180)},
        {"RotateBy local", true,
         [](GameObject& o, const TweenOptions& t) { Tween::RotateBy(o, Vector3(0, 30, 0), t); },
         Vector3(0.0f), yaw(30)},
        {"RotateBy world", false,
         [](GameObject& o, const TweenOptions& t) { Tween::RotateBy(o, Vector3(0, 30, 0), t); },
         Vector3(100, 0, 0), yaw(120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh child for each case keeps earlier results out of the relative moves and turns.
        Transform& child = GameObject::Create(c.what, &carrier).transform();
        TweenOptions options = over(0.25f);
        options.isLocal = c.isLocal;
        c.start(child.gameObject(), options);
        runFrames(15);
        // The part that the tween does not touch is checked too, so a move that turned the object
        // would fail.
        EXPECT_TRUE(nearVector(c.isLocal ? child.localPosition() : child.position(), c.position));
        EXPECT_TRUE(sameRotation(c.isLocal ? child.localRotation() : child.rotation(), c.rotation));
    }
}

TEST_F(TweenTest, RotateToTakesTheShortArcAndRotateByMakesFullTurns) {
    shell->transform().setRotation(yaw(10));
    // From 10 to 350 degrees the short way is 20 degrees back through 0, so the middle is 0. The
    // long way would have its middle at 180.
    Tween::RotateTo(*shell, Vector3(0, 350, 0), over(1.0f));
    runFrames(30);
    EXPECT_TRUE(sameRotation(shell->transform().rotation(), kIdentityRotation, 1e-3f))
        << "through 0, not through 180";
    runFrames(30);

    GameObject& turret = GameObject::Create("turret");
    turret.transform().setRotation(yaw(20));
    // A turn by 360 degrees starts and ends at the same rotation, so interpolating between the two
    // ends would not move at all. The angle itself has to advance: 90 degrees after a quarter of
    // the time, from 20 to 110.
    Tween::RotateBy(turret, Vector3(0, 360, 0), over(1.0f));
    runFrames(15);
    EXPECT_TRUE(sameRotation(turret.transform().rotation(), yaw(110), 1e-3f));
    runFrames(15);
    EXPECT_TRUE(sameRotation(turret.transform().rotation(), yaw(200), 1e-3f));
    runFrames(30);
    EXPECT_TRUE(sameRotation(turret.transform().rotation(), yaw(20)));
    EXPECT_FALSE(Tween::isTweening(turret));
}

TEST_F(TweenTest, CompletionSendsItsArgumentToTheChosenTargetOnce) {
    Target& onShell = shell->AddComponent<Target>();
    GameObject& tank = GameObject::Create("tank");
    Target& onTank = tank.AddComponent<Target>();

    TweenOptions shot = over(0.5f);
    shot.onComplete = "hit";
    // The move runs on the shell but reports to the tank, so the two Target components show which
    // object received the message.
    shot.onCompleteTarget = tank;
    shot.onCompleteParams = 25;
    Tween::MoveTo(*shell, Vector3(0, 0, 20), shot);
    TweenOptions turn = over(0.25f);
    turn.onComplete = "arrived";
    // A move and a turn are different kinds and run side by side on one object, each with its own
    // completion.
    Tween::RotateBy(*shell, Vector3(0, 45, 0), turn);

    // The turn ended at frame 15. The move lasts 30 frames, so at 29 the tank has not been told
    // yet.
    runFrames(29);
    EXPECT_THAT(onTank.hits, IsEmpty());
    runFrames(1);
    EXPECT_THAT(onTank.hits, ElementsAre(25));
    EXPECT_THAT(onShell.hits, IsEmpty());
    EXPECT_EQ(onShell.arrivals, 1) << "no target: the tweened object itself";
    // Half a second more shows that a finished tween does not report again.
    runFrames(30);
    EXPECT_THAT(onTank.hits, ElementsAre(25));
}

TEST_F(TweenTest, CompletionToATargetDestroyedMeanwhileIsSkipped) {
    for (bool flushed : {true, false}) {
        SCOPED_TRACE(flushed ? "target gone" : "target destroyed this frame");
        GameObject& tank = GameObject::Create("tank");
        tank.AddComponent<Target>();
        TweenOptions shot = over(0.25f);
        shot.onComplete = "hit";
        shot.onCompleteTarget = tank;
        shot.onCompleteParams = 10;
        Tween::MoveTo(*shell, Vector3(0, 0, 5), shot);
        if (flushed) {
            // The destruction happens inside the first frame, so the tank is long gone when the
            // shell lands. With the 13 frames here and the one below, the move gets its 15 frames.
            runFrameCalling([&] { Destroy(tank); });
            runFrames(13);
        } else {
            runFrames(14);
            // The tween lands in the very next frame, so the target has been marked for
            // destruction but not yet removed. It must be skipped all the same.
            Destroy(tank);  // still there while the last frame's tweens run
        }
        runFrames(1);
        // The log is asked because the Target component may no longer exist.
        EXPECT_THAT(eventsFor({"hit"}), IsEmpty());
        EXPECT_EQ(shellAt(), Vector3(0, 0, 5)) << "the shell still lands";
        shell->transform().setPosition(Vector3(0.0f));
    }
}

TEST_F(TweenTest, ACompletionHandlerThatThrowsIsLoggedAndTheOthersStillComplete) {
    shell->AddComponent<Target>();
    GameObject& other = GameObject::Create("other");
    Target& onOther = other.AddComponent<Target>();
    TweenOptions options = over(0.25f);
    options.onComplete = "explode";
    Tween::MoveTo(*shell, Vector3(1, 0, 0), options);
    // The options are changed and used again after the first call, so the test relies on a running
    // tween keeping the values it was started with.
    options.onComplete = "arrived";
    Tween::MoveTo(other, Vector3(1, 0, 0), options);
    // Both tweens end in the same frame, and the one that throws was started first. The exception
    // must be caught per completion, or the other object would never hear of its own.
    runFrames(15);
    EXPECT_EQ(onOther.arrivals, 1);
    EXPECT_THAT(takeErrors(), ElementsAre(::testing::HasSubstr("boom")));
}

TEST_F(TweenTest, ACompletionHandlerMayStartTheNextTween) {
    Hopper& hopper = shell->AddComponent<Hopper>(0.5f, 2);
    TweenOptions hop = over(0.5f);
    hop.onComplete = "landed";
    Tween::MoveBy(*shell, Vector3(1, 0, 0), hop);
    runFrames(30);
    EXPECT_EQ(hopper.hops, 1);
    // The new hop is added while the old one is being completed. Removing the finished tween must
    // not take the new one of the same kind with it.
    EXPECT_TRUE(Tween::isTweening(*shell));
    runFrames(30);
    EXPECT_EQ(hopper.hops, 2);
    EXPECT_TRUE(nearVector(shellAt(), Vector3(2, 0, 0)));

    // Instant hops chained from their own handlers take one frame each, never a loop in one.
    GameObject& flea = GameObject::Create("flea");
    // A limit of 1000 leaves room for a runaway chain: if new tweens were run in the frame that
    // created them, far more than 3 hops would be counted.
    Hopper& quick = flea.AddComponent<Hopper>(0.0f, 1000);
    TweenOptions instant = over(0.0f);
    instant.onComplete = "landed";
    Tween::MoveBy(flea, Vector3(1, 0, 0), instant);
    runFrames(3);
    EXPECT_EQ(quick.hops, 3);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOneWithoutCompletingIt) {
    Target& onShell = shell->AddComponent<Target>();
    TweenOptions first = over(1.0f);
    first.onComplete = "hit";
    first.onCompleteParams = 1;
    Tween::MoveTo(*shell, Vector3(10, 0, 0), first);
    // Lasts 90 frames, which outlives both moves, so any effect of replacing the move on the turn
    // would show.
    Tween::RotateTo(*shell, Vector3(0, 90, 0), over(1.5f));
    runFrames(30);

    // After half of its second the first move has reached (5, 0, 0). The new one starts there, so
    // halfway through it stands at z = 5.
    Tween::MoveTo(*shell, Vector3(5, 0, 10), over(0.5f));
    runFrames(15);
    EXPECT_TRUE(nearVector(shellAt(), Vector3(5, 0, 5), 1e-3f)) << "from where the first left it";
    runFrames(15);
    EXPECT_EQ(shellAt(), Vector3(5, 0, 10));
    EXPECT_TRUE(Tween::isTweening(*shell)) << "the turn is another kind and keeps going";
    runFrames(30);
    EXPECT_TRUE(sameRotation(shell->transform().rotation(), yaw(90)));
    // The replaced move must stay silent, even though it would have had time to finish by now.
    EXPECT_THAT(onShell.hits, IsEmpty());
}

TEST_F(TweenTest, ADelayedTweenOfTheSameKindQueuesBehindTheRunningOne) {
    Target& onShell = shell->AddComponent<Target>();
    const Vector3 start = shellAt();
    TweenOptions climb = over(0.5f);
    climb.onComplete = "hit";
    climb.onCompleteParams = 1;
    TweenOptions fall = over(0.5f);
    fall.delay = 0.5f;
    Tween::MoveBy(*shell, Vector3(0, 4, 0), climb);
    // The delay equals the climb's duration, so the fall becomes due in the frame in which the
    // climb ends. If it took over too early, the climb would lose its last bit of height and its
    // message.
    Tween::MoveBy(*shell, Vector3(0, -3, 0), fall);

    runFrames(30);
    EXPECT_TRUE(nearVector(shellAt(), start + Vector3(0, 4, 0), 1e-4f)) << "the climb ran out";
    EXPECT_THAT(onShell.hits, ElementsAre(1));
    runFrames(30);
    // Relative moves add up: 4 up and 3 down leave the shell 1 above its start.
    EXPECT_TRUE(nearVector(shellAt(), start + Vector3(0, 1, 0), 1e-4f)) << "then the fall";

    TweenOptions waiting = over(0.5f);
    waiting.delay = 0.2f;
    Tween::MoveBy(*shell, Vector3(0, 0, 9), waiting);
    Tween::MoveBy(*shell, Vector3(2, 0, 0), over(0.5f));
    // The waiting move would need 42 frames, 12 of delay and 30 of movement. After 60 a surviving
    // one would have shown up as 9 on z.
    runFrames(60);
    EXPECT_TRUE(nearVector(shellAt(), start + Vector3(2, 1, 0), 1e-4f))
        << "a tween without delay drops the one still waiting";
}

TEST_F(TweenTest, StopLeavesTheObjectWhereItIsWithoutCompletion) {
    Target& onShell = shell->AddComponent<Target>();
    TweenOptions options = over(1.0f);
    options.onComplete = "arrived";
    Tween::MoveTo(*shell, Vector3(10, 0, 0), options);
    Tween::RotateBy(*shell, Vector3(0, 90, 0), options);
    runFrames(30);
    // One call ends both kinds. The move and the turn share the same options, so zero arrivals
    // covers both.
    Tween::Stop(*shell);
    const Vector3 stoppedAt = shellAt();
    EXPECT_FALSE(Tween::isTweening(*shell));
    runFrames(60);
    EXPECT_EQ(shellAt(), stoppedAt);
    // Half of the 90 degree turn had been made when it was stopped, and that half stays.
    EXPECT_TRUE(sameRotation(shell->transform().rotation(), yaw(45), 1e-3f));
    EXPECT_EQ(onShell.arrivals, 0);
}

TEST_F(TweenTest, TweensWaitWhileTimeIsFrozenOrTheirObjectIsHidden) {
    Tween::MoveTo(*shell, Vector3(10, 0, 0), over(1.0f));
    runFrames(15);
    const Vector3 quarter = shellAt();

    Time::setTimeScale(0.0f);
    // Tweens follow scaled time, so these two seconds count for nothing.
    runFrames(120);
    EXPECT_EQ(shellAt(), quarter);
    Time::setTimeScale(1.0f);

    shell->SetActive(false);
    runFrames(120);
    EXPECT_EQ(shellAt(), quarter);
    // A tween on a hidden object is paused, not dropped, and still counts as running.
    EXPECT_TRUE(Tween::isTweening(*shell));
    shell->SetActive(true);

    // Frames spent frozen or hidden add nothing: 15 + 44 leaves one of the 60 frames to go.
    runFrames(44);
    EXPECT_TRUE(Tween::isTweening(*shell));
    runFrames(1);
    EXPECT_EQ(shellAt(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsDroppedSilently) {
    GameObject& tank = GameObject::Create("tank");
    Target& onTank = tank.AddComponent<Target>();
    TweenOptions shot = over(0.5f);
    shot.onComplete = "hit";
    shot.onCompleteTarget = tank;
    shot.onCompleteParams = 5;
    Tween::MoveTo(*shell, Vector3(0, 0, 5), shot);
    runFrames(10);
    // The tweened object goes away while the message's target stays alive, so a late message would
    // still be recorded by the tank.
    runFrameCalling([&] { Destroy(*shell); });
    runFrames(60);
    EXPECT_THAT(onTank.hits, IsEmpty());
}

TEST_F(TweenTest, BadOptionsAreRefusedWithAnError) {
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        TweenOptions options;
        Vector3 target;
    };
    // These are built by hand because each one spoils a single option; the time of 1 second in the
    // others is valid.
    TweenOptions negativeTime = over(-1.0f);
    TweenOptions negativeDelay = over(1.0f);
    negativeDelay.delay = -0.5f;
    TweenOptions nanSpeed = over(1.0f);
    nanSpeed.speed = nan;
    const Case cases[] = {
        {"negative time", negativeTime, Vector3(1, 0, 0)},
        {"negative delay", negativeDelay, Vector3(1, 0, 0)},
        {"speed not a number", nanSpeed, Vector3(1, 0, 0)},
        {"target not a number", over(1.0f), Vector3(nan, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tween::MoveTo(*shell, c.target, c.options);
        // Checked on every round, since the shell is shared and a tween that slipped through would
        // also affect the next case.
        EXPECT_FALSE(Tween::isTweening(*shell));
        EXPECT_EQ(takeErrors().size(), 1u);
    }
    // A quaternion of length zero cannot be normalised, so it must be refused before it can turn
    // the object's rotation into NaN.
    Tween::RotateTo(*shell, Quaternion(0, 0, 0, 0), over(1.0f));
    EXPECT_FALSE(Tween::isTweening(*shell));
    EXPECT_EQ(takeErrors().size(), 1u) << "a zero quaternion is no rotation";
}

}  // namespace
