// The runner against a small world: templates spawned the way a launch does it, messages sent
// by name, watched objects and the fault paths that end a run.
#include <cstdio>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "engine/FieldVisitor.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

// Records the launch messages and shows its state to the dump.
class Probe : public Recorder {
  public:
    // The table is built once, on first use, and links to the one of Recorder, so the messages
    // Recorder handles stay reachable by name.
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Recorder::messageTable())
                                              .on<&Probe::setTeam>("setTeam")
                                              .on<&Probe::preStart>("preStart")
                                              .on<&Probe::setLevel>("setLevel")
                                              .on<&Probe::setSpeed>("setSpeed")
                                              .on<&Probe::setLabel>("setLabel")
                                              .on<&Probe::explode>("explode");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    // The value is kept for the dump, and record() logs the call so that eventsFor() can show its
    // place in the launch order.
    void setTeam(int value) {
        team = value;
        record("setTeam");
    }
    void preStart() { record("preStart"); }
    void setLevel(int value) {
        level = value;
        record("setLevel");
    }
    // setSpeed and setLabel leave no event; tests check them through the values that describe()
    // shows.
    void setSpeed(float value) { speed = value; }
    void setLabel(const std::string& value) { text = value; }
    // Stands in for game code that fails, so a test can see the runner turn the exception into a
    // script error.
    void explode() { throw std::runtime_error("boom"); }

    // The names given here become the keys below objects.Probe(Clone) in a dump, which the
    // scripts' expect lines use.
    void describe(FieldVisitor& fields) const override {
        fields.field("team", team);
        fields.field("level", level);
        fields.field("speed", speed);
        fields.field("text", text);
    }

    int team = 0;
    int level = 1;
    float speed = 0.0f;
    std::string text;
};

std::string number(float value) {
    // %g drops trailing zeros, so 10.0 prints as 10 and 10.5 stays as it is. Its longest result
    // for a float, such as -3.40282e+38, fits well within 24 characters.
    char text[24];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string point(Vector2 at) {
    return "(" + number(at.x) + "," + number(at.y) + ")";
}

// Writes one line per frame of what the game could see of the input in that frame's Update:
// buttons ("L+" down, "L" held, "L-" up; "R" for the right button), touches (finger id and
// phase letter), keys, the wheel axis, and the gestures reported earlier in the frame.
class InputProbe : public Component {
  public:
    // Both handlers are registered with this component as owner, which lets OnDisable drop them
    // with a single call. They append to mGestures, since gestures are reported before Update runs
    // in the same frame.
    void OnEnable() override {
        Gestures::subscribe(Ref<Component>(this), [this](const DragInfo& drag) {
            mGestures += " drag" + point(drag.pos) + "+" + point(drag.delta);
        });
        Gestures::subscribe(Ref<Component>(this),
                            [this](Vector2 at) { mGestures += " release" + point(at); });
    }
    void OnDisable() override { Gestures::unsubscribe(*this); }

    void Update() override {
        std::string line = std::to_string(Time::frameCount()) + ":";
        line += button(0, "L") + button(1, "R");
        // The phase value picks its letter by position, so the letters must follow the order of
        // the enum: a touch that begins with finger 0 prints as 0B and its end as 0E.
        for (const Touch& touch : Input::touches())
            line += " " + std::to_string(touch.fingerId) + "BMSEC"[static_cast<int>(touch.phase)];
        for (const auto& [key, name] : kKeys) {
            if (Input::GetKeyDown(key)) line += " " + std::string(name) + "+";
            if (Input::GetKeyUp(key)) line += " " + std::string(name) + "-";
        }
        if (const float wheel = Input::GetAxis("Mouse ScrollWheel"); wheel != 0.0f)
            line += " wheel" + number(wheel);
        lines.push_back(line + mGestures);
        // Cleared after use so that a gesture shows on the line of its own frame and not on later
        // ones too.
        mGestures.clear();
    }

    std::vector<std::string> lines;

  private:
    static std::string button(int index, const char* name) {
        // The order of these tests matters: a button also counts as held in the frame it goes
        // down, so asking for held first would print L where L+ is wanted.
        if (Input::GetMouseButtonDown(index)) return std::string(" ") + name + "+";
        if (Input::GetMouseButtonUp(index)) return std::string(" ") + name + "-";
        if (Input::GetMouseButton(index)) return std::string(" ") + name;
        return "";
    }

    // Keys outside this table leave no trace in the lines, so a test for another key must add it
    // here first.
    static constexpr std::pair<KeyCode, const char*> kKeys[] = {
        {KeyCode::Escape, "escape"}, {KeyCode::Alpha1, "1"}, {KeyCode::Alpha2, "2"},
        {KeyCode::Alpha3, "3"},      {KeyCode::Alpha4, "4"}, {KeyCode::Alpha5, "5"},
        {KeyCode::W, "w"},           {KeyCode::L, "l"},      {KeyCode::F5, "f5"},
    };
    std::string mGestures;
};

class ScenarioRunnerTest : public EngineTest {
  protected:
    // The base fixture is set up before anything is registered. A spawned copy of a template is
    // found under its name with "(Clone)" added.
    void SetUp() override {
        EngineTest::SetUp();
        PrefabLibrary::add("Probe", [](GameObject& root) { root.AddComponent<Probe>(); });
        PrefabLibrary::add("InputProbe", [](GameObject& root) { root.AddComponent<InputProbe>(); });
        SceneManager::registerScene("Field", [] {});
    }

    int run(const std::string& script) {
        // Each call gets a new runner, but out and err belong to the fixture and keep growing over
        // several calls. The name test.scn is what error messages put before the line number.
        ScenarioRunner runner("test.scn", kFrameSeconds, out, err);
        return runner.run(readScript(script, "test.scn"));
    }

    // Spawns an input probe, runs the script after one settling frame, and gives what the probe
    // saw in the frames the script ran.
    std::vector<std::string> inputSeen(const std::string& script) {
        // The settling frame is frame 1, so the first frame of the script under test is number 2
        // in the expected lines.
        const int status = run("spawn InputProbe 0 0 0\nframes 1\n" + script);
        EXPECT_EQ(status, ScenarioRunner::kPassed) << err.str();
        GameObject* object = GameObject::Find("InputProbe(Clone)");
        if (!object) return {};
        std::vector<std::string> lines = object->GetComponent<InputProbe>()->lines;
        // Removes the line of the settling frame, which the script did not cause.
        lines.erase(lines.begin());
        return lines;
    }

    nlohmann::json lastDump() const {
        const std::string text = out.str();
        // A dump opens with a brace at the start of a line, so the last "\n{" marks the latest
        // one. When the output is a single dump from its first character, rfind gives npos, and
        // npos + 1 wraps to 0, which takes the whole text.
        return nlohmann::json::parse(text.substr(text.rfind("\n{") + 1));
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScenarioRunnerTest, SpawnFollowsTheOrderOfALaunch) {
    // After the position 1 0 5 come team 2 and level 3. Probe starts with level 1, so a 3 in the
    // dump can come just from the message.
    ASSERT_EQ(run("spawn Probe 1 0 5 2 3\nframes 1\nwatch Probe(Clone)\ndump\n"),
              ScenarioRunner::kPassed)
        << err.str();
    // Awake comes before the launch messages and Start after them, so a component can rely on its
    // team and level by the time Start runs.
    EXPECT_THAT(eventsFor({"Awake", "setTeam", "preStart", "setLevel", "Start"}),
                ::testing::ElementsAre("Probe(Clone).Awake", "Probe(Clone).setTeam",
                                       "Probe(Clone).preStart", "Probe(Clone).setLevel",
                                       "Probe(Clone).Start"));
    const auto probe = lastDump()["objects"]["Probe(Clone)"];
    EXPECT_EQ(probe["team"], 2);
    EXPECT_EQ(probe["level"], 3);
    EXPECT_EQ(probe["position"], nlohmann::json::parse("[1.0, 0.0, 5.0]"));
    EXPECT_NEAR(probe["rotation"][1].get<double>(), 180.0, 1e-3) << "team 2 faces -z";
}

TEST_F(ScenarioRunnerTest, SpawnWithoutTeamSendsNothing) {
    // With just a position given, there is no team or level to send.
    ASSERT_EQ(run("spawn Probe 0 0 0\nframes 1\n"), ScenarioRunner::kPassed) << err.str();
    EXPECT_THAT(eventsFor({"setTeam", "preStart", "setLevel"}), ::testing::IsEmpty());
}

TEST_F(ScenarioRunnerTest, SendConvertsItsArgumentByHowItIsWritten) {
    // The spelling decides the type: 2 arrives as an int, 1.5 as a float, and a whole number still
    // reaches a method that takes a float, as 4 does. The quotes keep "12" a string.
    const char* script =
        "spawn Probe 0 0 0\n"
        "send Probe(Clone) setTeam 2\n"
        "send Probe(Clone) setSpeed 1.5\n"
        "send Probe(Clone) setSpeed 4\n"
        "send Probe(Clone) setLabel \"12\"\n"
        "watch Probe(Clone)\n"
        "expect objects.Probe(Clone).team == 2\n"
        "expect objects.Probe(Clone).speed == 4\n"
        "expect objects.Probe(Clone).text == \"12\"\n";
    EXPECT_EQ(run(script), ScenarioRunner::kPassed) << err.str();
}

TEST_F(ScenarioRunnerTest, WatchedObjectThatIsGoneShowsAsNull) {
    ASSERT_EQ(run("watch Nobody\ndump\n"), ScenarioRunner::kPassed);
    // A watched name keeps its key in the dump even though no such object ever existed.
    EXPECT_TRUE(lastDump()["objects"]["Nobody"].is_null());
}

TEST_F(ScenarioRunnerTest, DumpShowsLogLinesOnce) {
    ASSERT_EQ(run("spawn Probe 0 0 0\nsend Probe(Clone) noSuchMessage\ndump\ndump\n"),
              ScenarioRunner::kPassed);
    // The undelivered message is expected here, so it is taken out of the errors the fixture has
    // collected.
    takeErrors();
    const std::string text = out.str();
    // The output holds two dumps. The last "\n{" starts the second, and what stands before it is
    // the first. The log line belongs to the first alone, as a dump shows what was logged since
    // the one before.
    const auto second = nlohmann::json::parse(text.substr(text.rfind("\n{") + 1));
    const auto first = nlohmann::json::parse(text.substr(0, text.rfind("\n{") + 1));
    ASSERT_EQ(first["log"].size(), 1u);
    EXPECT_THAT(first["log"][0]["text"].get<std::string>(),
                ::testing::HasSubstr("has no receiver"));
    EXPECT_TRUE(second["log"].empty());
}

TEST_F(ScenarioRunnerTest, QuitStopsTheScript) {
    EXPECT_EQ(run("frames 2\nquit\nframes 5\n"), ScenarioRunner::kPassed);
    // The count stays at 2, so the five frames after quit were never run.
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(ScenarioRunnerTest, FaultsEndTheRunAsScriptErrors) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The number after test.scn is the line of the failing command, so a fault on a second line
    // expects 2. In the last case 1e30 seconds would be more frames than an int can count, so the
    // command must refuse it before converting.
    const Case cases[] = {
        {"frames 1\nspawn Kraken 0 0 0\n", "test.scn:2: spawn: no template named \"Kraken\""},
        {"send Nobody ping\n", "test.scn:1: send: no active object named \"Nobody\""},
        {"scene Atlantis\n", "test.scn:1: scene: no scene named \"Atlantis\""},
        {"spawn Probe 0 0 0\nsend Probe(Clone) explode\n",
         "test.scn:2: send: the game threw: boom"},
        {"click ButtonPause\n",
         "test.scn:1: click: no active object named \"ButtonPause\" with a button"},
        {"frames 1\nseconds 1e30\n",
         "test.scn:2: seconds: \"1e30\" seconds are more than 2147483647 frames of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // run() appends to the same stream, so without this a message from an earlier case could
        // satisfy the check.
        err.str("");
        EXPECT_EQ(run(c.script), ScenarioRunner::kScriptError);
        EXPECT_THAT(err.str(), ::testing::HasSubstr(c.message));
        // Removes what a case spawned, so the next one starts without a leftover Probe(Clone).
        World::destroyAll();
    }
    takeErrors();
}

// A stored setting may hold any bytes, and stays in the store for every later run.
TEST_F(ScenarioRunnerTest, DumpAndExpectStayValidWithBytesThatAreNotText) {
    // The bytes e9 and ff are not valid UTF-8 where they stand. The dump shows each as U+FFFD to
    // remain valid JSON, while the store must give back the original bytes.
    ASSERT_EQ(run("pref string odd \"caf\xe9 \xff\"\ndump\nexpect prefs.odd contains caf\n"),
              ScenarioRunner::kPassed)
        << err.str();
    EXPECT_EQ(lastDump()["prefs"]["odd"], "caf\uFFFD \uFFFD");
    EXPECT_EQ(PlayerPrefs::GetString("odd"), "caf\xe9 \xff");
}

TEST_F(ScenarioRunnerTest, SceneLoadsAtOnceWithoutAFrame) {
    EXPECT_EQ(run("scene Field\nexpect scene == Field\nexpect frame == 0\n"),
              ScenarioRunner::kPassed)
        << err.str();
}

TEST_F(ScenarioRunnerTest, TapPressesInOneFrameAndReleasesInTheNext) {
    using ::testing::ElementsAre;
    // The press is seen in frame 2 and the lift in frame 3, where the release gesture also lands
    // because it is reported before Update.
    EXPECT_THAT(inputSeen("tap 640 360\n"), ElementsAre("2: L+", "3: L- release(640,360)"));
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(ScenarioRunnerTest, TouchTapLandsAndLifts) {
    using ::testing::ElementsAre;
    EXPECT_THAT(inputSeen("tap 10.5 700 touch\n"),
                ElementsAre("2: L+ 0B", "3: L- 0E release(10.5,700)"))
        << "a touch drives the mouse unless the game switches that off";
}

TEST_F(ScenarioRunnerTest, DragPressesMovesInStepsAndReleases) {
    const auto seen = inputSeen("drag 100 100 300 150\n");
    // From (100,100) to (300,150) in ten steps is (20,5) a step. The press takes frame 2, the
    // steps frames 3 to 12 and the lift frame 13.
    ASSERT_EQ(seen.size(), 12u) << "down, ten steps, up";
    EXPECT_EQ(seen[0], "2: L+");
    EXPECT_EQ(seen[1], "3: L drag(120,105)+(20,5)");
    EXPECT_EQ(seen[10], "12: L drag(300,150)+(20,5)");
    EXPECT_EQ(seen[11], "13: L- release(300,150)");
    EXPECT_EQ(Time::frameCount(), 13);
}

TEST_F(ScenarioRunnerTest, DragStepsSetItsLengthAndShortDragsStayTaps) {
    using ::testing::ElementsAre;
    // The last argument sets the number of steps: 30 pixels in 3 steps move 10 each. The second
    // drag moves just 7 pixels, too few to be reported as a drag, so frame 8 shows the held button
    // alone.
    EXPECT_THAT(inputSeen("drag 0 0 30 0 3\ndrag 50 50 57 50 1\n"),
                ElementsAre("2: L+", "3: L drag(10,0)+(10,0)", "4: L drag(20,0)+(10,0)",
                            "5: L drag(30,0)+(10,0)", "6: L- release(30,0)", "7: L+", "8: L",
                            "9: L- release(57,50)"));
}

// The right button's drag draws the selection box; its release is no tap.
TEST_F(ScenarioRunnerTest, RightDragUsesTheRightButtonAndDragsWithoutARelease) {
    using ::testing::ElementsAre;
    // Two steps from (400,300) to (200,100) move (-100,-100) each, and the button goes up in frame
    // 5 without a release gesture.
    EXPECT_THAT(inputSeen("rdrag 400 300 200 100 2\n"),
                ElementsAre("2: R+", "3: R drag(300,200)+(-100,-100)",
                            "4: R drag(200,100)+(-100,-100)", "5: R-"));
}

TEST_F(ScenarioRunnerTest, TwoFingersAreHeldTheirFramesThenLifted) {
    using ::testing::ElementsAre;
    // With no count given the fingers are down for five frames, 2 to 6, and lift in the seventh.
    // The mouse follows the first finger, so the release is at (100,200).
    EXPECT_THAT(inputSeen("twofinger 100 200 900 500\n"),
                ElementsAre("2: L+ 0B 1B", "3: L 0S 1S", "4: L 0S 1S", "5: L 0S 1S", "6: L 0S 1S",
                            "7: L- 0E 1E release(100,200)"));
}

TEST_F(ScenarioRunnerTest, WithoutMouseSimulationTouchCommandsAreTouchesOnly) {
    using ::testing::ElementsAre;
    // The L marks vanish, but a single touch still reports its release. The two fingers, held for
    // one frame here, report none.
    Input::setSimulateMouseWithTouches(false);
    EXPECT_THAT(inputSeen("tap 10.5 700 touch\ntwofinger 100 200 900 500 1\n"),
                ElementsAre("2: 0B", "3: 0E release(10.5,700)", "4: 0B 1B", "5: 0E 1E"));
}

TEST_F(ScenarioRunnerTest, KeysGoDownInOneFrameAndUpInTheNext) {
    using ::testing::ElementsAre;
    // Each key command takes two frames, so six of them fill frames 2 to 13.
    EXPECT_THAT(inputSeen("key escape\nkey 1\nkey 5\nkey w\nkey l\nkey f5\n"),
                ElementsAre("2: escape+", "3: escape-", "4: 1+", "5: 1-", "6: 5+", "7: 5-", "8: w+",
                            "9: w-", "10: l+", "11: l-", "12: f5+", "13: f5-"));
}

TEST_F(ScenarioRunnerTest, WheelSetsTheAxisForOneFrame) {
    using ::testing::ElementsAre;
    // Frame 3 has nothing after its number, which shows that the axis went back to 0 by itself
    // after one frame.
    EXPECT_THAT(inputSeen("wheel 0.5\nframes 1\nwheel -2\n"),
                ElementsAre("2: wheel0.5", "3:", "4: wheel-2"));
}

}  // namespace
