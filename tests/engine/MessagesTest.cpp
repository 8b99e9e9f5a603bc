/*
 * Checks calls made by name: messages sent to an object or its whole subtree, and calls put off
 * with Invoke. Each component type below publishes a table that ties a string to a member function
 * and builds on its base's table, and a name is resolved through the table its virtual messages()
 * returns. The handlers leave traces in fields or in the shared event log. A test sends or
 * schedules, runs frames where time matters, and then reads those traces along with the return
 * value and the logged errors. Taking the errors empties them, so each check sees just what came
 * since the last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class MessagesTest : public EngineTest {};

// The values count up from 0, so a message carrying the integer 2 arrives as blue.
enum class Team { neutral, red, blue };

// Keeps what its last handler received, so a test sees how the argument converted.
class Receiver : public Component {
  public:
    // Built on the first call and shared by every Receiver after that. The base table is fetched
    // during that call, so it is ready whatever order the types are first used in.
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&Receiver::setSpeed>("setSpeed")
                                              .on<&Receiver::setTeam>("setTeam")
                                              .on<&Receiver::setCount>("setCount")
                                              .on<&Receiver::setLabel>("setLabel")
                                              .on<&Receiver::setHeading>("setHeading")
                                              .on<&Receiver::poke>("poke");
        return table;
    }
    // Virtual, so a caller holding a plain Component still gets this type's table. Without the
    // override the base table would answer and none of these names would be found.
    const MessageTable& messages() const override { return messageTable(); }

    // std::to_string prints a float with six decimals, which is why the expected texts read
    // "3.000000".
    void setSpeed(float speed) { received = "speed " + std::to_string(speed); }
    void setTeam(Team team) { received = "team " + std::to_string(static_cast<int>(team)); }
    void setCount(int count) { received = "count " + std::to_string(count); }
    void setLabel(const std::string& label) { received = "label " + label; }
    void setHeading(Vector3 heading) {
        received = "heading " + std::to_string(heading.x) + " " + std::to_string(heading.y) + " " +
                   std::to_string(heading.z);
    }
    // Takes no parameter, so whatever argument comes with the message is dropped.
    void poke() { received = "poke"; }

    // Emptied before each case, so text here afterwards means that a handler ran.
    std::string received;
};

class Gunner : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&Gunner::setTarget>("setTarget")
                                              .on<&Gunner::setLeader>("setLeader");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    // Counts the call even when the object is null, which separates a null that was delivered from
    // a message that never arrived.
    void setTarget(GameObject* object) {
        target = object;
        ++calls;
    }
    // Takes a reference to one component type, so an argument that is not a Gunner arrives empty.
    void setLeader(Ref<Gunner> gunner) {
        leader = gunner;
        ++calls;
    }

    GameObject* target = nullptr;
    Ref<Gunner> leader;
    int calls = 0;
};

class Unit : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&Unit::takeDamage>("takeDamage")
                                              .on<&Unit::heal>("heal");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void takeDamage(int amount) { health -= amount; }
    void heal() { health = 10; }

    int health = 10;
};

// Armour halves the damage it takes; it also answers to "repair".
class ArmouredUnit : public Unit {
  public:
    // Starts from Unit's table, so "heal" is found without being listed again. Registering
    // "takeDamage" a second time replaces the inherited entry.
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Unit::messageTable())
                                              .on<&ArmouredUnit::takeDamage>("takeDamage")
                                              .on<&ArmouredUnit::repair>("repair");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    // Hides the base function rather than overriding it, since neither is virtual. The table entry
    // is what makes a message reach this one. The division drops any remainder, so 5 would cost 2.
    void takeDamage(int amount) { health -= amount / 2; }
    void repair() { ++repairs; }

    int repairs = 0;
};

// Logs "<object>.fire" / "<object>.beep" and keeps the scaled time of every fire.
class Timer : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&Timer::fire>("fire")
                                              .on<&Timer::beep>("beep");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    // Leaves two traces: the log shows the order across objects, the list shows when each call
    // came.
    void fire() {
        recordEvent(name() + ".fire");
        fireTimes.push_back(Time::time());
    }
    void beep() { recordEvent(name() + ".beep"); }

    std::vector<float> fireTimes;
};

TEST_F(MessagesTest, SendMessageReachesEveryHandlerOnTheObjectOnly) {
    GameObject& tank = GameObject::Create("tank");
    tank.AddComponent<Recorder>("hull");
    tank.AddComponent<Receiver>();
    // The label tells the two recorders apart in the log. This one is disabled but its object
    // stays active.
    tank.AddComponent<Recorder>("gun").setEnabled(false);
    GameObject::Create("crew", &tank.transform()).AddComponent<Recorder>();
    // Empties the log after the set-up, so what follows comes from the message alone.
    clearEvents();

    // A disabled component still answers; the child is not part of the object.
    EXPECT_TRUE(tank.SendMessage("ping"));
    EXPECT_THAT(eventsFor({"ping"}), ElementsAre("hull.ping", "gun.ping"));

    clearEvents();
    // Being inactive silences the whole object, unlike a disabled component, and the sender is
    // told that nobody received the message.
    tank.SetActive(false);
    EXPECT_FALSE(tank.SendMessage("ping"));
    EXPECT_THAT(eventsFor({"ping"}), IsEmpty());
}

TEST_F(MessagesTest, BroadcastMessageReachesActiveDescendantsParentsFirst) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Recorder>();
    GameObject& a = GameObject::Create("a", &root.transform());
    a.AddComponent<Recorder>();
    GameObject::Create("a1", &a.transform()).AddComponent<Recorder>();
    GameObject& b = GameObject::Create("b", &root.transform());
    b.AddComponent<Recorder>();
    GameObject::Create("b1", &b.transform()).AddComponent<Recorder>();
    // Only b is switched off, yet b1 falls silent as well, because an object under an inactive
    // parent is not active either.
    b.SetActive(false);
    clearEvents();

    EXPECT_TRUE(root.BroadcastMessage("ping"));
    EXPECT_THAT(eventsFor({"ping"}), ElementsAre("root.ping", "a.ping", "a1.ping"));

    clearEvents();
    // A broadcast goes down from where it starts, so root hears nothing this time.
    EXPECT_TRUE(a.BroadcastMessage("ping"));
    EXPECT_THAT(eventsFor({"ping"}), ElementsAre("a.ping", "a1.ping"));

    clearEvents();
    // Starting at an inactive object reaches nobody, the object itself included.
    EXPECT_FALSE(b.BroadcastMessage("ping"));
    EXPECT_THAT(eventsFor({"ping"}), IsEmpty());
}

TEST_F(MessagesTest, ARequiredMessageThatNobodyReceivesLogsAnError) {
    GameObject& awake = GameObject::Create("awake");
    awake.AddComponent<Recorder>();
    GameObject& asleep = GameObject::Create("asleep");
    asleep.AddComponent<Recorder>();
    asleep.SetActive(false);
    constexpr auto require = SendMessageOptions::RequireReceiver;
    constexpr auto dontRequire = SendMessageOptions::DontRequireReceiver;

    struct Case {
        const char* what;
        // Wrapped in a function so the message goes out inside the loop, under the trace that
        // names its case, and not while the table is being built.
        std::function<bool()> send;
        bool received;
        bool logsError;
    };
    // An inactive target counts as having no receiver even though it has the handler. Without the
    // requirement the result is still false, but no error is logged.
    const Case cases[] = {
        {"handled", [&] { return awake.SendMessage("ping", {}, require); }, true, false},
        {"unhandled", [&] { return awake.SendMessage("unheard", {}, require); }, false, true},
        {"inactive target", [&] { return asleep.SendMessage("ping", {}, require); }, false, true},
        {"unhandled broadcast", [&] { return awake.BroadcastMessage("unheard", {}, require); },
         false, true},
        {"not required", [&] { return awake.SendMessage("unheard", {}, dontRequire); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.send(), c.received);
        if (c.logsError) {
            EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("has no receiver")));
        } else {
            EXPECT_THAT(takeErrors(), IsEmpty());
        }
    }
}

TEST_F(MessagesTest, ArgumentsConvertToTheHandlersParameterOrAreRefused) {
    Receiver& receiver = GameObject::Create("receiver").AddComponent<Receiver>();

    struct Case {
        const char* message;
        Value argument;
        // Refusal is marked by null and not by empty text, so the loop can branch on the pointer.
        const char* received;  // nullptr: refused
    };
    // An integer widens to a float or becomes an enum value, but a float never narrows to either.
    // A bool does not pass for a number, and an empty value does not pass for 0.
    const Case cases[] = {
        {"setSpeed", Value(3), "speed 3.000000"},
        {"setSpeed", Value(2.5f), "speed 2.500000"},
        {"setSpeed", Value(true), nullptr},
        {"setTeam", Value(2), "team 2"},
        {"setTeam", Value(Team::red), "team 1"},
        {"setTeam", Value(1.0f), nullptr},
        {"setCount", Value(7), "count 7"},
        {"setCount", Value(2.5f), nullptr},
        {"setCount", Value(), nullptr},
        {"setLabel", Value("north"), "label north"},
        {"setLabel", Value(4), nullptr},
        {"setHeading", Value(Vector3(1, 2, 3)), "heading 1.000000 2.000000 3.000000"},
        {"setHeading", Value("up"), nullptr},
        {"poke", Value(42), "poke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " given " + c.argument.kindName());
        // One receiver serves all the cases, so text left from the case before would spoil the
        // check that a refused message ran no handler.
        receiver.received.clear();
        const bool delivered = receiver.gameObject().SendMessage(c.message, c.argument);
        if (c.received) {
            EXPECT_TRUE(delivered);
            EXPECT_EQ(receiver.received, c.received);
            EXPECT_THAT(takeErrors(), IsEmpty());
        } else {
            EXPECT_FALSE(delivered);
            EXPECT_EQ(receiver.received, "");
            // The error has to name both the message and the kind of argument, so a bad call can
            // be found from the log.
            EXPECT_THAT(takeErrors(),
                        ElementsAre(AllOf(HasSubstr(c.message), HasSubstr("does not fit"),
                                          HasSubstr(c.argument.kindName()))));
        }
    }
}

TEST_F(MessagesTest, ObjectArgumentsArriveAsTypedPointersOrNull) {
    Gunner& gunner = GameObject::Create("gunner").AddComponent<Gunner>();
    GameObject& enemy = GameObject::Create("enemy");
    Gunner& sergeant = enemy.AddComponent<Gunner>();
    GameObject& self = gunner.gameObject();

    self.SendMessage("setTarget", Value(enemy));
    EXPECT_EQ(gunner.target, &enemy);
    self.SendMessage("setLeader", Value(&sergeant));
    EXPECT_EQ(gunner.leader.get(), &sergeant);

    // The wrong type of object, and one that has gone, both arrive as null.
    self.SendMessage("setTarget", Value(&sergeant));
    EXPECT_EQ(gunner.target, nullptr);
    self.SendMessage("setLeader", Value(enemy));
    EXPECT_EQ(gunner.leader.get(), nullptr);
    // Taken while the enemy still exists, so it later stands for an object that has gone.
    const Value goneEnemy(enemy);
    // The target is null already at this point. Setting it to something else makes the null that
    // arrives below visible.
    gunner.target = &self;
    Destroy(enemy);
    // Gives the destruction a frame to take effect before the stale value is sent.
    runFrames(1);
    self.SendMessage("setTarget", goneEnemy);
    EXPECT_EQ(gunner.target, nullptr);
    // Three target messages and two leader messages. All five were delivered, the three that
    // arrived as null included.
    EXPECT_EQ(gunner.calls, 5);

    // A number is no object at all, so it is refused with an error instead of arriving as null.
    EXPECT_FALSE(self.SendMessage("setTarget", Value(3)));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("does not fit")));
}

TEST_F(MessagesTest, ADerivedClassKeepsItsBaseHandlersAndMayReplaceThem) {
    Unit& unit = GameObject::Create("unit").AddComponent<Unit>();
    ArmouredUnit& tank = GameObject::Create("tank").AddComponent<ArmouredUnit>();

    unit.SendMessage("takeDamage", 4);
    tank.SendMessage("takeDamage", 4);
    // From 10, the full 4 leaves 6 on the plain unit, and half of it leaves 8 on the armoured one.
    EXPECT_EQ(unit.health, 6);
    EXPECT_EQ(tank.health, 8);

    EXPECT_TRUE(tank.SendMessage("heal"));
    EXPECT_EQ(tank.health, 10);
    EXPECT_TRUE(tank.SendMessage("repair"));
    EXPECT_EQ(tank.repairs, 1);
    // Additions to the derived table do not leak into the base's, so a plain Unit does not know
    // this name.
    EXPECT_FALSE(unit.SendMessage("repair"));
}

// The parameter is the time scale.
class InvokeDelayTest : public EngineTest, public ::testing::WithParamInterface<float> {};

// Half a second of real time at every scale, so the frame counts stay the same.
TEST_P(InvokeDelayTest, InvokeFiresOnceAfterItsDelayOfScaledTime) {
    const float scale = GetParam();
    GameObject& battery = GameObject::Create("battery");
    Timer& timer = battery.AddComponent<Timer>();
    // A second timer on the same object, to show that a pending call belongs to the component and
    // not to the object.
    Timer& other = battery.AddComponent<Timer>();
    Time::setTimeScale(scale);

    // The delay grows with the scale. At scale 2 it is 1 second of scaled time, which still passes
    // in half a second of real time.
    timer.Invoke("fire", 0.5f * scale);
    EXPECT_TRUE(timer.IsInvoking("fire"));
    EXPECT_FALSE(other.IsInvoking("fire"));
    // Stops a few frames short of the half second, and the next run goes a few frames past it, so
    // rounding in the summed frame times cannot decide the result.
    runFrames(27);
    EXPECT_THAT(timer.fireTimes, IsEmpty());
    runFrames(6);
    ASSERT_THAT(timer.fireTimes, SizeIs(1));
    EXPECT_GE(timer.fireTimes[0], 0.5f * scale);
    EXPECT_FALSE(timer.IsInvoking("fire"));

    // Long enough for a call that wrongly repeated to show up.
    runFrames(60);
    EXPECT_THAT(timer.fireTimes, SizeIs(1));
    EXPECT_THAT(other.fireTimes, IsEmpty()) << "only the invoking component is called";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, InvokeDelayTest, ::testing::Values(0.5f, 1.0f, 2.0f));

TEST_F(MessagesTest, InvokeWaitsWhileTimeIsFrozen) {
    Timer& timer = GameObject::Create("battery").AddComponent<Timer>();
    timer.Invoke("fire", 0.1f);
    Time::setTimeScale(0.0f);
    // Frames go by but scaled time stands still, so none of the 0.1 second delay is used up,
    // however many frames run.
    runFrames(120);
    EXPECT_THAT(timer.fireTimes, IsEmpty());

    Time::setTimeScale(1.0f);
    runFrames(9);
    EXPECT_THAT(timer.fireTimes, SizeIs(1));
}

TEST_F(MessagesTest, CancelInvokeDropsCallsByNameOrAll) {
    Timer& timer = GameObject::Create("battery").AddComponent<Timer>();
    timer.Invoke("fire", 0.1f);
    timer.Invoke("beep", 0.1f);
    timer.CancelInvoke("fire");
    EXPECT_FALSE(timer.IsInvoking("fire"));
    EXPECT_TRUE(timer.IsInvoking("beep"));
    // Runs past the delay of both calls, so the missing "fire" was dropped and is not merely late.
    runFrames(12);
    EXPECT_THAT(eventLog(), ElementsAre("battery.beep"));

    clearEvents();
    timer.Invoke("fire", 0.1f);
    timer.InvokeRepeating("beep", 0.1f, 0.1f);
    // Without a name it drops everything pending on this component, the single call and the
    // repeating one alike.
    timer.CancelInvoke();
    runFrames(30);
    EXPECT_THAT(eventLog(), IsEmpty());
}

TEST_F(MessagesTest, InvokeRepeatingFiresEveryRateUntilCancelled) {
    Timer& timer = GameObject::Create("battery").AddComponent<Timer>();
    // The calls fall due at 0.105, 0.355, 0.605 and 0.855 seconds. The sixty frames take in these
    // four and end before the fifth at 1.105.
    timer.InvokeRepeating("fire", 0.105f, 0.25f);
    runFrames(60);

    ASSERT_THAT(timer.fireTimes, SizeIs(4));
    EXPECT_GE(timer.fireTimes[0], 0.105f);
    for (std::size_t i = 1; i < timer.fireTimes.size(); ++i) {
        // Calls happen on frames, so a gap may miss the exact rate by up to one frame.
        EXPECT_NEAR(timer.fireTimes[i] - timer.fireTimes[i - 1], 0.25f, kFrameSeconds);
    }
    // A repeating call stays pending after it fires, unlike a single one.
    EXPECT_TRUE(timer.IsInvoking("fire"));

    timer.CancelInvoke("fire");
    runFrames(60);
    EXPECT_THAT(timer.fireTimes, SizeIs(4));
}

TEST_F(MessagesTest, InvokeOfAMissingHandlerOrOnADestroyedComponentDoesNothing) {
    GameObject& battery = GameObject::Create("battery");
    Timer& timer = battery.AddComponent<Timer>();
    timer.Invoke("launch", 0.1f);
    // No frame has run, so the missing handler is reported when Invoke is called and not when the
    // delay ends. Nothing is left pending.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("launch")));
    EXPECT_FALSE(timer.IsInvoking("launch"));

    timer.InvokeRepeating("fire", 0.1f, 0.1f);
    // The pending calls go with the component. The timer reference must not be used once the
    // frames below have run.
    Destroy(battery);
    runFrames(30);
    EXPECT_THAT(eventLog(), IsEmpty());
}

}  // namespace
