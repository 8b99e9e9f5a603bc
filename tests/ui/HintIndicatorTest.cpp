// The tutorial's blinking pointer.
#include "ui/HintIndicator.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

// Tracks a blinking pointer by position alone: it is shown when it stands at kHome and hidden when
// it is 1000 units below, while its object stays active. pointer() builds it, and runUntil steps
// the frames up to each moment to be checked.
constexpr Vector3 kHome(3.0f, 4.0f, 20.0f);

class HintIndicatorTest : public EngineTest {
  protected:
    GameObject& pointer() {
        GameObject& object = GameObject::Create("Tut1");
        // Placed before the component is added and activated, so that home is kHome from the
        // start.
        object.transform().setPosition(kHome);
        object.AddComponent<HintIndicator>();
        object.SetActive(false);
        object.SetActive(true);
        return object;
    }

    static bool shown(const GameObject& object) { return object.transform().position() == kHome; }
    static bool hiddenBelowHome(const GameObject& object) {
        return object.transform().position() == kHome - Vector3(0.0f, 1000.0f, 0.0f);
    }

    // Runs frames until `seconds` of game time have passed since the start of the test.
    void runUntil(float seconds) {
        // Runs whole frames and stops short of passing `seconds`, so times must rise from call to
        // call. mElapsed counts only the frames run here.
        while (mElapsed + kFrameSeconds <= seconds) {
            runFrames(1);
            mElapsed += kFrameSeconds;
        }
    }

  private:
    float mElapsed = 0.0f;
};

struct BlinkCase {
    float at;
    bool shown;
};

TEST_F(HintIndicatorTest, HiddenForFourSecondsThenShownOneSecondInTwo) {
    GameObject& object = pointer();
    for (const BlinkCase c : {BlinkCase{0.1f, false}, BlinkCase{3.9f, false}, BlinkCase{4.1f, true},
                              BlinkCase{4.9f, true}, BlinkCase{5.1f, false}, BlinkCase{5.9f, false},
                              BlinkCase{6.1f, true}, BlinkCase{6.9f, true}, BlinkCase{7.1f, false},
                              BlinkCase{8.1f, true}}) {
        SCOPED_TRACE(c.at);
        runUntil(c.at);
        EXPECT_EQ(shown(object), c.shown);
        EXPECT_EQ(hiddenBelowHome(object), !c.shown);
    }
}

TEST_F(HintIndicatorTest, ShowingItAgainNeitherMovesItFromHomeNorRestartsItsClock) {
    GameObject& object = pointer();
    runUntil(4.5f);
    ASSERT_TRUE(shown(object));
    const float clock = object.GetComponent<HintIndicator>()->timeEnabled;
    // If activation took the current position as home, each round would sink the pointer another
    // 1000 units.
    for (int again = 0; again < 5; ++again) {
        object.SetActive(false);
        object.SetActive(true);
    }
    EXPECT_TRUE(hiddenBelowHome(object)) << "each activation hides it, at the same place";
    EXPECT_FLOAT_EQ(object.GetComponent<HintIndicator>()->timeEnabled, clock);
    // Within the shown second from 6 to 7. A clock restarted at 4.5 s would have reached only 2 s
    // and kept it hidden.
    runUntil(6.5f);
    EXPECT_TRUE(shown(object)) << "back at home, not five drops below";
}

}  // namespace
