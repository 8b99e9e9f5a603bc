// The general-purpose button: it acts on the release of a click over it, at most once per 0.05 s
// of real time and only while enabled; shows and hides its objects, calls its operation on its
// target (with its argument) or on the manager, reports a failing call, and never lets its touch
// fall through onto the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/UIButton.h"
#include "input/ButtonGeneric.h"
#include "input/InputFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Lets GoogleTest name the failing case in its output; the constraint keeps it to the case
// structs, which have a name.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Logs what a button calls on it.
class CallLog : public Component {
  public:
    // In call order, with the argument written into the text, so one comparison checks the method,
    // its argument and how often it ran.
    std::vector<std::string> calls;

    // Starts from the table of Component, so the inherited messages still work, and adds the three
    // names a button can send. It is built once, on first use, and shared by all instances.
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&CallLog::ping>("ping")
                                              .on<&CallLog::setCount>("setCount")
                                              .on<&CallLog::explode>("explode");
        return table;
    }
    // The virtual way in: a message sent to the object finds this table through the base class.
    const MessageTable& messages() const override { return messageTable(); }

    void ping() { calls.push_back("ping"); }
    void setCount(int count) { calls.push_back("setCount " + std::to_string(count)); }
    // The text of the exception is part of the log line that the test of a failing call expects.
    void explode() { throw std::runtime_error("no such panel"); }
};

const Vector3 kBehindButton(0.0f, 0.0f, 20.0f);  // the ground under the screen centre

// Puts a button over the field and a logging target beside it. Tests either click with the mouse,
// which goes through the input and can reach the field too, or call OnClick() directly, which
// tests the button alone.
class ButtonTest : public InputTest {
  protected:
    // A 100 x 40 button at the centre of the screen, over the field.
    ButtonGeneric& addButton(GameScript& game) {
        GameObject& object = GameObject::Create("button", &game.uiRoot2d->transform());
        object.AddComponent<UIButton>().hitSize = Vector2(100.0f, 40.0f);
        // Four frames are about 0.067 s, so the first click of a test is not swallowed by the time
        // limit.
        runFrames(4);  // clicks count from 0.05 s of real time on
        return object.AddComponent<ButtonGeneric>();
    }

    static CallLog& addTarget() { return GameObject::Create("target").AddComponent<CallLog>(); }

    // The middle of a 1280 x 720 screen, where both the button and the ground point kBehindButton
    // lie, so a click that falls through would hit a unit placed there.
    static void click() { mouseTap(Vector2(640.0f, 360.0f)); }
};

// Over the field -------------------------------------------------------------------------------

enum class Does { callTarget, callManager, showOnly };

struct OverFieldCase {
    const char* name;
    Does does;
};

class OverField : public ButtonTest, public ::testing::WithParamInterface<OverFieldCase> {};

// Each case adds only what its job needs. A name with a target calls the target, a name alone
// calls the manager, and with no name the button just shows its object.
TEST_P(OverField, DoesItsJobAndTheFieldBehindSeesNoTap) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    addSurface();
    game.energy[0] = 450.0f;
    TapCounter& unit = addUnit(kBehindButton);
    ButtonGeneric& button = addButton(game);
    CallLog& target = addTarget();
    GameObject& shown = GameObject::Create("shown");
    // Hidden first, so that finding it active proves the click showed it.
    shown.SetActive(false);
    button.show.emplace_back(shown);
    if (GetParam().does == Does::callTarget) {
        button.functionName = "ping";
        button.target = Ref<GameObject>(target.gameObject());
    }
    // No target is set here, which is what sends the call to the manager; its zoomOut takes the
    // zoom from 0 to -10.
    if (GetParam().does == Does::callManager) button.functionName = "zoomOut";

    click();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(target.calls.size(), GetParam().does == Does::callTarget ? 1u : 0u);
    EXPECT_EQ(game.zoom, GetParam().does == Does::callManager ? -10.0f : 0.0f);
    // The unit is right behind the button and would count a tap that got through, as it does in
    // the test of the disabled button.
    EXPECT_EQ(unit.taps, 0);
    EXPECT_THAT(launchedAt(), IsEmpty());
    EXPECT_FALSE(game.cancelTap);  // the release it marked has come and gone
}

INSTANTIATE_TEST_SUITE_P(Jobs, OverField,
                         ::testing::Values(OverFieldCase{"CallsItsTarget", Does::callTarget},
                                           OverFieldCase{"CallsTheManager", Does::callManager},
                                           OverFieldCase{"OnlyShows", Does::showOnly}));

TEST_F(ButtonTest, DisabledButtonDoesNothingAndLetsTheTapThrough) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    addSurface();
    TapCounter& unit = addUnit(kBehindButton);
    ButtonGeneric& button = addButton(game);
    CallLog& target = addTarget();
    button.functionName = "ping";
    button.target = Ref<GameObject>(target.gameObject());
    // Switched off on the UIButton, not on the ButtonGeneric, which has to respect it.
    button.GetComponent<UIButton>()->isEnabled = false;
    click();
    // A second way in, past the input: OnClick() itself must refuse while disabled. The unit still
    // counts one tap, because only the mouse click reaches the field.
    button.OnClick();
    EXPECT_THAT(target.calls, IsEmpty());
    EXPECT_EQ(unit.taps, 1);
}

TEST_F(ButtonTest, ActsOnTheReleaseNotThePress) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    ButtonGeneric& button = addButton(game);
    CallLog& target = addTarget();
    button.functionName = "ping";
    button.target = Ref<GameObject>(target.gameObject());
    Input::queueEvent(InputEvent::mouseDown(0, Vector2(640.0f, 360.0f)));
    // The button is held for two frames without any call, so neither the press nor the holding
    // acts.
    runFrames(2);
    EXPECT_THAT(target.calls, IsEmpty());
    Input::queueEvent(InputEvent::mouseUp(0, Vector2(640.0f, 360.0f)));
    runFrames(1);
    EXPECT_THAT(target.calls, ElementsAre("ping"));
}

// Times run from the first accepted click. The one at 0.033 s is refused and the one at 0.067 s
// counts, although it comes only 0.033 s after the refused one, so a refused click does not
// restart the 0.05 s.
TEST_F(ButtonTest, ClicksWithin50MillisecondsOfAnAcceptedOneCountOnce) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    ButtonGeneric& button = addButton(game);
    CallLog& target = addTarget();
    button.functionName = "ping";
    button.target = Ref<GameObject>(target.gameObject());
    button.OnClick();
    button.OnClick();
    runFrames(2);  // 0.033 s
    button.OnClick();
    EXPECT_EQ(target.calls.size(), 1u);
    runFrames(2);  // 0.067 s
    button.OnClick();
    EXPECT_EQ(target.calls.size(), 2u);
}

// The call ------------------------------------------------------------------------------------

struct CallCase {
    const char* name;
    const char* functionName;
    int paramInt;
    // The expected log of the target; empty when no method should run.
    std::vector<std::string> calls;
};

class TargetCall : public ButtonTest, public ::testing::WithParamInterface<CallCase> {};

// The name and the number go to the target as a message, so the method is chosen at run time and
// its parameter has to match what is sent.
TEST_P(TargetCall, PassesTheArgumentUnlessItIsTheNoneMarker) {
    const CallCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Saltreign);
    ButtonGeneric& button = addButton(game);
    CallLog& target = addTarget();
    button.functionName = c.functionName;
    button.paramInt = c.paramInt;
    button.target = Ref<GameObject>(target.gameObject());
    button.OnClick();
    EXPECT_EQ(target.calls, c.calls);
}

// The marker for no argument is a value of its own and not 0, so 0 can be passed on like any other
// number. A name that no component knows leaves the log empty.
INSTANTIATE_TEST_SUITE_P(
    Arguments, TargetCall,
    ::testing::Values(CallCase{"WithArgument", "setCount", 7, {"setCount 7"}},
                      CallCase{"ZeroIsAnArgument", "setCount", 0, {"setCount 0"}},
                      CallCase{"NoArgumentWanted", "ping", ButtonGeneric::kNoParam, {"ping"}},
                      CallCase{"NoReceiverIsFine", "nobodyHasThis", 3, {}}));

TEST_F(ButtonTest, TheNoneMarkerSendsNoArgumentAtAll) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    ButtonGeneric& button = addButton(game);
    CallLog& target = addTarget();
    button.functionName = "setCount";
    button.target = Ref<GameObject>(target.gameObject());
    button.OnClick();
    EXPECT_THAT(target.calls, IsEmpty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("argument of kind none")));
}

TEST_F(ButtonTest, ShowsAndHidesSkippingObjectsThatAreGone) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    ButtonGeneric& button = addButton(game);
    GameObject& panel = GameObject::Create("panel");
    panel.SetActive(false);
    GameObject& other = GameObject::Create("other");
    // The empty reference comes first here and last in the hide list, so the test shows that it is
    // skipped and does not end the loop before the panel is reached.
    button.show = {Ref<GameObject>(), Ref<GameObject>(panel)};
    button.hide = {Ref<GameObject>(other), Ref<GameObject>()};
    button.OnClick();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(other.activeSelf());
}

// The exception must not leave OnClick(): it is caught there and logged with the name of the
// function and its text.
TEST_F(ButtonTest, AFailingCallIsLoggedWithItsNameAndTheClickStillCounts) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    ButtonGeneric& button = addButton(game);
    button.functionName = "explode";
    button.target = Ref<GameObject>(addTarget().gameObject());
    button.OnClick();
    EXPECT_THAT(takeErrors(),
                ElementsAre("Exception calling button callback: explode - no such panel"));
    // Still set because OnClick() was called directly and no release has passed since. It shows
    // that the touch is kept off the field even when the call fails.
    EXPECT_TRUE(game.cancelTap);
}

TEST_F(ButtonTest, WithoutAManagerTheCallIsSkippedWithAWarning) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    ButtonGeneric& button = addButton(game);
    button.functionName = "zoomOut";
    // Cleared only after the level and the button are set up. The script object itself lives on,
    // so the reference in game can still be read at the end.
    GameScript::s_Game = nullptr;
    // Taken just before the click, so that entries logged during the setup are not counted.
    const std::uint64_t mark = Debug::lastSequence();
    button.OnClick();
    const std::vector<LogEntry> logged = Debug::entriesSince(mark);
    // Stops the test unless there is exactly one entry, which the next line indexes.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, LogLevel::warning);
    EXPECT_EQ(game.zoom, 0.0f);
}

}  // namespace
