// The runner against a small world: templates spawned the way a launch does it, messages sent
// by name, watched objects and the fault paths that end a run.
#include <sstream>

#include "app/ScenarioRunner.h"
#include "engine/EngineFixture.h"
#include "engine/FieldVisitor.h"
#include "engine/PlayerPrefs.h"

namespace {

// Records the launch messages and shows its state to the dump.
class Probe : public Recorder {
  public:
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

    void setTeam(int value) {
        team = value;
        record("setTeam");
    }
    void preStart() { record("preStart"); }
    void setLevel(int value) {
        level = value;
        record("setLevel");
    }
    void setSpeed(float value) { speed = value; }
    void setLabel(const std::string& value) { text = value; }
    void explode() { throw std::runtime_error("boom"); }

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

class ScenarioRunnerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PrefabLibrary::add("Probe", [](GameObject& root) { root.AddComponent<Probe>(); });
        SceneManager::registerScene("Field", [] {});
    }

    int run(const std::string& script) {
        ScenarioRunner runner("test.scn", kFrameSeconds, out, err);
        return runner.run(readScript(script, "test.scn"));
    }

    nlohmann::json lastDump() const {
        const std::string text = out.str();
        return nlohmann::json::parse(text.substr(text.rfind("\n{") + 1));
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScenarioRunnerTest, SpawnFollowsTheOrderOfALaunch) {
    ASSERT_EQ(run("spawn Probe 1 0 5 2 3\nframes 1\nwatch Probe(Clone)\ndump\n"),
              ScenarioRunner::kPassed)
        << err.str();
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
    ASSERT_EQ(run("spawn Probe 0 0 0\nframes 1\n"), ScenarioRunner::kPassed) << err.str();
    EXPECT_THAT(eventsFor({"setTeam", "preStart", "setLevel"}), ::testing::IsEmpty());
}

TEST_F(ScenarioRunnerTest, SendConvertsItsArgumentByHowItIsWritten) {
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
    EXPECT_TRUE(lastDump()["objects"]["Nobody"].is_null());
}

TEST_F(ScenarioRunnerTest, DumpShowsLogLinesOnce) {
    ASSERT_EQ(run("spawn Probe 0 0 0\nsend Probe(Clone) noSuchMessage\ndump\ndump\n"),
              ScenarioRunner::kPassed);
    takeErrors();
    const std::string text = out.str();
    const auto second = nlohmann::json::parse(text.substr(text.rfind("\n{") + 1));
    const auto first = nlohmann::json::parse(text.substr(0, text.rfind("\n{") + 1));
    ASSERT_EQ(first["log"].size(), 1u);
    EXPECT_THAT(first["log"][0]["text"].get<std::string>(),
                ::testing::HasSubstr("has no receiver"));
    EXPECT_TRUE(second["log"].empty());
}

TEST_F(ScenarioRunnerTest, QuitStopsTheScript) {
    EXPECT_EQ(run("frames 2\nquit\nframes 5\n"), ScenarioRunner::kPassed);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(ScenarioRunnerTest, FaultsEndTheRunAsScriptErrors) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nspawn Kraken 0 0 0\n", "test.scn:2: spawn: no template named \"Kraken\""},
        {"send Nobody ping\n", "test.scn:1: send: no active object named \"Nobody\""},
        {"scene Atlantis\n", "test.scn:1: scene: no scene named \"Atlantis\""},
        {"spawn Probe 0 0 0\nsend Probe(Clone) explode\n",
         "test.scn:2: send: the game threw: boom"},
        {"click ButtonPause\n", "test.scn:1: click: not available yet"},
        {"autoplay on\n", "test.scn:1: autoplay: not available yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        err.str("");
        EXPECT_EQ(run(c.script), ScenarioRunner::kScriptError);
        EXPECT_THAT(err.str(), ::testing::HasSubstr(c.message));
        World::destroyAll();
    }
    takeErrors();
}

TEST_F(ScenarioRunnerTest, SceneLoadsAtOnceWithoutAFrame) {
    EXPECT_EQ(run("scene Field\nexpect scene == Field\nexpect frame == 0\n"),
              ScenarioRunner::kPassed)
        << err.str();
}

}  // namespace
