// The dump's `audio` list: the clips started since the previous dump, read from the null device,
// consumed by a `dump` and not by an `expect`; and its `music` (the looping sources) and
// `listener`.
#include <sstream>

#include "app/ScenarioRunner.h"
#include "engine/Audio.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "support/AudioAssertions.h"
#include "support/EngineFixture.h"

namespace {

// Fires a shot at its own position when told to.
class Gun : public Component {
  public:
    static const MessageTable& messageTable() {
        // Built once, on first use. It links to Component's table and adds `fire` under the name
        // that the scripts' `send` lines use.
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&Gun::fire>("fire");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void fire(float volume) {
        AudioSource::PlayClipAtPoint(constantClip("shot", 0.1f, 48), transform().position(),
                                     volume);
    }
};

class AudioDumpTest : public EngineTest {
  protected:
    // The base fixture goes first and the null device is installed on top of it; TearDown undoes
    // this in reverse.
    void SetUp() override {
        EngineTest::SetUp();
        Audio::installDevice(std::make_unique<NullAudioDevice>());
        PrefabLibrary::add("Gun", [](GameObject& root) { root.AddComponent<Gun>(); });
    }
    void TearDown() override {
        Audio::reset();
        Audio::closeDevice();
        EngineTest::TearDown();
    }

    // A failed run is recorded but does not stop the test, so callers check the number of
    // documents before indexing. `out` belongs to the fixture and keeps growing, so a second call
    // in one test would return the earlier documents again.
    std::vector<nlohmann::json> dumps(const std::string& script) {
        ScenarioRunner runner("test.scn", kFrameSeconds, out, err);
        EXPECT_EQ(runner.run(readScript(script, "test.scn")), ScenarioRunner::kPassed) << err.str();
        std::vector<nlohmann::json> documents;
        std::istringstream text(out.str());
        for (std::string line, document; std::getline(text, line);) {
            document += line + "\n";
            // Only a brace alone at the start of a line closes a document; nested ones are
            // indented. The exchange empties the buffer for the next document.
            if (line == "}")
                documents.push_back(nlohmann::json::parse(std::exchange(document, "")));
        }
        return documents;
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AudioDumpTest, ADumpShowsEachStartOnceAndAnExpectLeavesThemForIt) {
    const auto documents = dumps(
        "spawn Gun 1 2.5 -3\n"
        "send Gun(Clone) fire 0.7\n"
        "expect audio[clip=shot].count == 1\n"
        "expect audio[clip=shot].count == 1\n"
        "dump\n"
        "dump\n"
        "send Gun(Clone) fire 0.1\n"
        "dump\n");
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(
        documents[0]["audio"],
        nlohmann::json::parse(R"([{"clip": "shot", "volume": 0.7, "position": [1, 2.5, -3]}])"));
    EXPECT_TRUE(documents[1]["audio"].empty());
    ASSERT_EQ(documents[2]["audio"].size(), 1u);
    // Compared as a double: 0.1f widened would be 0.10000000149, so this holds only if the dump
    // writes the short decimal form of the float.
    EXPECT_EQ(documents[2]["audio"][0]["volume"], 0.1);
}

// Only looping sources are music: a source that plays one-shots is left out, stopped music stays
// listed as not playing, and an unset clip reads as null.
TEST_F(AudioDumpTest, MusicListsTheLoopingSourcesAndTheListenerItsPauseAndVolume) {
    PrefabLibrary::add("Band", [](GameObject& root) {
        auto& tune = root.AddComponent<AudioSource>();
        tune.setLoop(true);
        tune.setClip(constantClip("tune", 0.1f, 4800));
        tune.setVolume(0.35f);
        tune.Play();
        // Never given a clip, a volume or a Play, so it shows the defaults: null, 1 and not
        // playing.
        GameObject& idle = GameObject::Create("Idle", &root.transform());
        idle.AddComponent<AudioSource>().setLoop(true);
        GameObject& drum = GameObject::Create("Drum", &root.transform());
        drum.AddComponent<AudioSource>().setClip(constantClip("drum", 0.1f, 4800));
    });
    // Paused before the spawn, yet the tune is still expected as playing: the listener's pause
    // does not change a source's own state.
    AudioListener::setPause(true);
    AudioListener::setVolume(0.0f);
    const auto documents = dumps("spawn Band 0 0 0\ndump\n");
    ASSERT_EQ(documents.size(), 1u);
    // The `json` delimiter is needed because `(Clone)"` contains the `)"` that would end a plain
    // raw string.
    const auto music = nlohmann::json::parse(
        R"json([{"name": "Band(Clone)", "clip": "tune", "volume": 0.35, "playing": true},
                {"name": "Idle", "clip": null, "volume": 1, "playing": false}])json");
    EXPECT_EQ(documents[0]["music"], music);
    // The JSON library compares numbers by value, so the integer 0 matches a volume written as
    // 0.0.
    EXPECT_EQ(documents[0]["listener"], nlohmann::json::parse(R"({"paused": true, "volume": 0})"));
}

}  // namespace
