// Gestures from pointer input: when a press becomes a drag, what each drag event carries, the
// release at the end of every press, and subscribers that come, go or die.
#include <stdexcept>
#include <vector>

#include "engine/Gestures.h"
#include "engine/Input.h"
#include "support/EngineFixture.h"

namespace {

// Listens while active, as the game's manager does.
class GestureProbe : public Component {
  public:
    void OnEnable() override { listen(); }
    void OnDisable() override { Gestures::unsubscribe(*this); }

    // One owner holds two subscriptions, told apart by what the handler takes: a DragInfo for
    // drags, a position for releases. Calling this again replaces them and does not add a second
    // pair.
    void listen() {
        Gestures::subscribe(Ref<Component>(this),
                            [this](const DragInfo& drag) { drags.push_back(drag); });
        Gestures::subscribe(Ref<Component>(this), [this](Vector2 position) {
            releases.push_back(position);
            // Has to be read inside the handler: during the release isDragging still tells how the
            // press went, and afterwards it is false.
            releasedDrags.push_back(Gestures::isDragging());
        });
    }

    Vector2 dragSum() const {
        Vector2 sum(0.0f);
        for (const DragInfo& drag : drags)
            sum += drag.delta;
        return sum;
    }

    std::vector<DragInfo> drags;
    std::vector<Vector2> releases;
    std::vector<bool> releasedDrags;  // per release: whether the press had become a drag
};

// Counts calls in a counter it does not own, and never unsubscribes.
class Bystander : public Component {
  public:
    // The handlers keep a reference to the caller's counter, so the count can still be read after
    // this component is destroyed. The counter must outlive any gesture that could reach them.
    void listen(int& calls) {
        Gestures::subscribe(Ref<Component>(this), [&calls](const DragInfo&) { ++calls; });
        Gestures::subscribe(Ref<Component>(this), [&calls](Vector2) { ++calls; });
    }
};

// Which kind of input event the fixture's press, moveTo and release put in the queue.
enum class Source { Mouse, Touch };

class GesturesTest : public EngineTest {
  protected:
    GestureProbe& makeProbe(const std::string& name = "Manager") {
        return GameObject::Create(name).AddComponent<GestureProbe>();
    }

    // One frame per call: the pointer of `source` goes down, moves or comes up at `at`.
    void press(Vector2 at, Source source = Source::Mouse) {
        frame(source == Source::Mouse ? InputEvent::mouseDown(0, at)
                                      : InputEvent::touchBegan(0, at));
    }
    void moveTo(Vector2 at, Source source = Source::Mouse) {
        frame(source == Source::Mouse ? InputEvent::mouseMove(at) : InputEvent::touchMoved(0, at));
    }
    void release(Vector2 at, Source source = Source::Mouse) {
        frame(source == Source::Mouse ? InputEvent::mouseUp(0, at) : InputEvent::touchEnded(0, at));
    }
    // Runs a frame for each event, so that movements are not merged. A test that wants two events
    // in the same frame queues the first one itself and passes the second here.
    static void frame(const InputEvent& event) {
        Input::queueEvent(event);
        runFrames(1);
    }
};

TEST_F(GesturesTest, APressBecomesADragOnlyPastEightPixels) {
    struct Case {
        Vector2 move;
        bool drag;
    };
    // The straight-line distance must exceed 8, not just reach it. (5, 6) is about 7.8 pixels away
    // and stays a press, (6, 6) is about 8.5 and drags, although neither axis passes 8 alone.
    const Case cases[] = {
        {{7, 0}, false}, {{8, 0}, false}, {{9, 0}, true},   {{0, -9}, true},
        {{5, 6}, false}, {{6, 6}, true},  {{-8, 0}, false}, {{0, 0}, false},
    };
    // With mouse simulation off a lone touch is a press of its own.
    Input::setSimulateMouseWithTouches(false);
    for (Source source : {Source::Mouse, Source::Touch}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << (source == Source::Mouse ? "mouse " : "touch ")
                                              << c.move.x << "," << c.move.y);
            GestureProbe& probe = makeProbe();
            const Vector2 start(100, 200);
            press(start, source);
            moveTo(start + c.move, source);
            // Released where the pointer already is, so the release frame adds no movement and a
            // drag stays at exactly one event.
            release(start + c.move, source);
            ASSERT_EQ(probe.drags.size(), c.drag ? 1u : 0u);
            if (c.drag) {
                EXPECT_EQ(probe.drags[0].pos, start + c.move);
                // The first event carries that frame's whole movement, not just the part beyond
                // the threshold.
                EXPECT_EQ(probe.drags[0].delta, c.move);
            }
            EXPECT_THAT(probe.releases, ::testing::ElementsAre(start + c.move));
            EXPECT_THAT(probe.releasedDrags, ::testing::ElementsAre(c.drag));
            EXPECT_FALSE(Gestures::isDragging());
            World::destroyAll();
        }
    }
}

TEST_F(GesturesTest, DragEventsCarryEachFramesMovement) {
    GestureProbe& probe = makeProbe();
    press({0, 0});
    // Ten steps of 3 px. Those to 3 and 6 stay under the threshold; those from 9 to 30 give eight
    // events, and the move to (20, 40) makes the ninth.
    for (float x = 3; x <= 30; x += 3)
        moveTo({x, 0});
    moveTo({30, 0});  // no movement: no event
    moveTo({20, 40});
    release({20, 40});
    // The drag starts at 9 px, so its events cover the way from 6 px on.
    ASSERT_EQ(probe.drags.size(), 9u);
    EXPECT_EQ(probe.drags.front().pos, Vector2(9, 0));
    EXPECT_EQ(probe.drags.front().delta, Vector2(3, 0));
    EXPECT_EQ(probe.drags.back().pos, Vector2(20, 40));
    EXPECT_EQ(probe.drags.back().delta, Vector2(-10, 40));
    // The deltas add up to 8 * 3 - 10 = 14 across and 40 up, the way from (6, 0) to the end. The
    // first 6 px are not made up for later.
    EXPECT_EQ(probe.dragSum(), Vector2(20, 40) - Vector2(6, 0));
    EXPECT_THAT(probe.releases, ::testing::ElementsAre(Vector2(20, 40)));
    EXPECT_THAT(probe.releasedDrags, ::testing::ElementsAre(true));
}

TEST_F(GesturesTest, OnceADragAlwaysADragEvenBackInsideTheThreshold) {
    GestureProbe& probe = makeProbe();
    press({50, 50});
    moveTo({60, 50});
    EXPECT_TRUE(Gestures::isDragging());
    // Only 2 px from where the press began, yet still reported, with a delta of -8. The threshold
    // decides when a drag starts, not whether it goes on.
    moveTo({52, 50});
    release({51, 50});
    ASSERT_EQ(probe.drags.size(), 3u) << "the release frame's own movement comes first";
    EXPECT_EQ(probe.drags[2].delta, Vector2(-1, 0));
    EXPECT_EQ(probe.dragSum(), Vector2(1, 0));
    EXPECT_THAT(probe.releases, ::testing::ElementsAre(Vector2(51, 50)));
}

// The right button drags the selection box of a desktop: it reports drags, but its release is no
// tap on the field. The middle button makes no gesture at all.
TEST_F(GesturesTest, TheRightButtonDragsWithoutAReleaseAndTheMiddleMakesNoGesture) {
    struct Case {
        int button;
        std::size_t drags;
    };
    // Button 1 reports the single 100 px move as one drag; button 2 reports nothing for the same
    // input.
    for (const Case c : {Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.button);
        GestureProbe& probe = makeProbe();
        frame(InputEvent::mouseDown(c.button, {0, 0}));
        frame(InputEvent::mouseMove({100, 0}));
        EXPECT_EQ(Gestures::isDragging(), c.drags > 0);
        frame(InputEvent::mouseUp(c.button, {100, 0}));
        ASSERT_EQ(probe.drags.size(), c.drags);
        if (c.drags > 0) {
            EXPECT_EQ(probe.drags[0].delta, Vector2(100, 0));
        }
        EXPECT_TRUE(probe.releases.empty());
        EXPECT_FALSE(Gestures::isDragging());
        // The next left press is a press of its own.
        frame(InputEvent::mouseDown(0, {10, 10}));
        frame(InputEvent::mouseUp(0, {10, 10}));
        EXPECT_THAT(probe.releases, ::testing::ElementsAre(Vector2(10, 10)));
        World::destroyAll();
    }
}

TEST_F(GesturesTest, TwoFingersDownReportNoDrag) {
    // Run in both modes, since a touch may also act as the mouse and must not bring in a drag that
    // way.
    for (bool simulate : {true, false}) {
        SCOPED_TRACE(simulate ? "simulating the mouse" : "touches only");
        Input::setSimulateMouseWithTouches(simulate);
        GestureProbe& probe = makeProbe();
        // Landing together.
        Input::queueEvent(InputEvent::touchBegan(0, {100, 100}));
        // The first finger is still queued, so both land in the same frame. The 100 px move that
        // follows would be a drag for one finger alone.
        frame(InputEvent::touchBegan(1, {300, 300}));
        frame(InputEvent::touchMoved(0, {200, 100}));
        Input::queueEvent(InputEvent::touchEnded(0, {200, 100}));
        frame(InputEvent::touchEnded(1, {300, 300}));
        EXPECT_TRUE(probe.drags.empty());

        // A second finger stops a drag for the rest of its press.
        press({0, 0}, Source::Touch);
        moveTo({20, 0}, Source::Touch);
        ASSERT_EQ(probe.drags.size(), 1u);
        frame(InputEvent::touchBegan(1, {500, 500}));
        moveTo({40, 0}, Source::Touch);
        frame(InputEvent::touchEnded(1, {500, 500}));
        // The second finger has been lifted again, but the drag it ended must not resume: the
        // count stays at 1 until the first finger comes up.
        moveTo({60, 0}, Source::Touch);
        release({60, 0}, Source::Touch);
        EXPECT_EQ(probe.drags.size(), 1u);
        // Looks only at the latest release, leaving open how many the two-finger press before it
        // reported.
        EXPECT_EQ(probe.releases.back(), Vector2(60, 0));
        World::destroyAll();
        Input::reset();
    }
}

TEST_F(GesturesTest, InactiveSubscribersHearNothingUntilActiveAgain) {
    GestureProbe& probe = makeProbe();
    // Goes through the probe's OnDisable, which unsubscribes it; activating it again subscribes it
    // through OnEnable.
    probe.gameObject().SetActive(false);
    press({0, 0});
    moveTo({50, 0});
    release({50, 0});
    EXPECT_TRUE(probe.drags.empty());
    EXPECT_TRUE(probe.releases.empty());
    probe.gameObject().SetActive(true);
    press({0, 0});
    release({0, 0});
    EXPECT_THAT(probe.releases, ::testing::ElementsAre(Vector2(0, 0)));
    // The probe is still active here, so this shows that unsubscribing is enough by itself to
    // silence it.
    Gestures::unsubscribe(probe);
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(probe.releases.size(), 1u);
}

TEST_F(GesturesTest, ADestroyedSubscriberIsDropped) {
    int calls = 0;
    Bystander& gone = GameObject::Create("Gone").AddComponent<Bystander>();
    // This component has no OnDisable that unsubscribes, so only the death of its owner can end
    // the subscription.
    gone.listen(calls);
    GestureProbe& probe = makeProbe();
    press({0, 0});
    release({0, 0});
    // A press without movement makes one release and no drag, hence a single call.
    EXPECT_EQ(calls, 1);
    Destroy(gone.gameObject());
    runFrames(1);
    press({0, 0});
    // With the subscription alive this drag and its release would add two calls. The probe shows
    // that the gestures did take place.
    moveTo({30, 0});
    release({30, 0});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(probe.releases.size(), 2u);
}

TEST_F(GesturesTest, HandlersMayChangeSubscriptionsAndThrow) {
    GestureProbe& thrower = makeProbe("Thrower");
    // Replaces the release handler that Thrower registered when it was enabled; its drag handler
    // stays.
    Gestures::subscribe(Ref<Component>(thrower), [](Vector2) { throw std::runtime_error("oops"); });
    GestureProbe& first = makeProbe("First");
    GestureProbe& second = makeProbe("Second");
    GestureProbe& late = makeProbe("Late");
    // It subscribed on being created, so it is taken out here for the handler below to add it back
    // in the middle of a release.
    Gestures::unsubscribe(late);
    // Changes the subscriptions while a release is being delivered: one subscriber not yet reached
    // is removed and another is added. The delivery must cope with its list changing under it,
    // drop the first and leave the second for the next release.
    Gestures::subscribe(Ref<Component>(first), [&](Vector2 at) {
        first.releases.push_back(at);
        Gestures::unsubscribe(second);
        late.listen();
    });
    press({0, 0});
    release({1, 1});
    EXPECT_THAT(takeErrors(), ::testing::ElementsAre("exception in a gesture handler: oops"));
    EXPECT_THAT(first.releases, ::testing::ElementsAre(Vector2(1, 1)))
        << "subscribing again replaces the handler; one throwing does not stop the others";
    EXPECT_TRUE(second.releases.empty()) << "unsubscribed before its turn";
    EXPECT_TRUE(late.releases.empty()) << "subscribed during the release it missed";
    // In this release First calls late.listen() again before Late's turn. Replacing a handler in
    // mid-delivery must neither lose the call nor double it.
    press({0, 0});
    release({2, 2});
    EXPECT_THAT(late.releases, ::testing::ElementsAre(Vector2(2, 2)));
    EXPECT_TRUE(second.releases.empty());
    // Thrower has thrown again in the second release; that error is expected and is taken out of
    // the log.
    takeErrors();
}

TEST_F(GesturesTest, ANullOwnerIsRefused) {
    Gestures::subscribe(Ref<Component>(), [](Vector2) {});
    EXPECT_THAT(takeErrors(), ::testing::ElementsAre(::testing::HasSubstr("owner is null")));
    // With nobody subscribed, a full press and release has to pass quietly; a null owner that had
    // been stored would be met here.
    press({0, 0});
    release({0, 0});
}

}  // namespace
