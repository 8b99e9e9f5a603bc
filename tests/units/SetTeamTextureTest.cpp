// SetTeamTexture: the setTeamMsg switch, the forced side of setTo, and the logged failures that
// leave the texture as it was.
#include "units/SetTeamTexture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Messages.h"
#include "support/EngineFixture.h"

namespace {

// All textures have the same single white pixel. The tests compare the pointers, so each call
// gives a texture that equals no other.
TexturePtr texture(const std::string& name) {
    return std::make_shared<const Texture>(name, 1, 1,
                                           std::vector<std::uint8_t>{255, 255, 255, 255});
}

// A model with a body material (0) and a team material (1), both showing `start`, whose
// materials a second renderer shares, so a switch must not leak into it.
struct Model {
    // The scene owns all four objects; the pointers are good only while it stands.
    GameObject* object;
    MeshRenderer* renderer;
    MeshRenderer* other;
    SetTeamTexture* switcher;
};

class SetTeamTextureTest : public EngineTest {
  protected:
    // Every call builds new materials and objects, so a loop can ask for a fresh model per case
    // and not inherit the last one's changes.
    Model makeModel() {
        auto body = std::make_shared<Material>("body");
        auto team = std::make_shared<Material>("team");
        body->mainTexture = start;
        team->mainTexture = start;
        GameObject& object = GameObject::Create("Model");
        auto& renderer =
            object.AddComponent<MeshRenderer>(nullptr, std::vector<MaterialPtr>{body, team});
        auto& other = GameObject::Create("Other").AddComponent<MeshRenderer>(
            nullptr, std::vector<MaterialPtr>{body, team});
        auto& switcher = object.AddComponent<SetTeamTexture>();
        // Team 1 is entry 0 and team 2 is entry 1; team 0, the neutral side, has none.
        switcher.teamTextures = {blue, red};
        switcher.materialIndex = 1;
        return {&object, &renderer, &other, &switcher};
    }

    // Looks the material up in the renderer each time. A switch gives this renderer a material of
    // its own, so a pointer kept from makeModel would go on showing `start`.
    static TexturePtr shown(const Model& model) {
        return model.renderer->sharedMaterials()[1]->mainTexture;
    }

    // Gives the plain log lines since the last call and moves the mark on, so each line is
    // returned once. Warnings and errors are left out but passed over as well.
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const LogEntry& entry : Debug::entriesSince(mark))
            if (entry.level == LogLevel::log) lines.push_back(entry.text);
        mark = Debug::lastSequence();
        return lines;
    }

    TexturePtr start = texture("start");
    TexturePtr blue = texture("blue");
    TexturePtr red = texture("red");
    // Taken when the fixture is constructed, so lines logged by earlier tests are not counted.
    std::uint64_t mark = Debug::lastSequence();
};

TEST_F(SetTeamTextureTest, TheTeamMessageShowsThatTeamsTextureOnThisRendererAlone) {
    Model model = makeModel();
    // Sent as a message with a receiver required, so this also covers that the component is
    // registered for "setTeamMsg"; the second switch below calls the method directly.
    BroadcastMessage(*model.object, "setTeamMsg", Value(2), SendMessageOptions::RequireReceiver);
    EXPECT_EQ(shown(model), red);
    EXPECT_EQ(model.renderer->sharedMaterials()[0]->mainTexture, start) << "the body material";
    EXPECT_EQ(model.other->sharedMaterials()[1]->mainTexture, start) << "a renderer sharing it";

    model.switcher->setTeamMsg(1);
    EXPECT_EQ(shown(model), blue);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SetTeamTextureTest, SetToForcesItsSideEveryFrameUntilCleared) {
    Model model = makeModel();
    model.switcher->setTo = 2;
    runFrames(1);
    EXPECT_EQ(shown(model), red);

    // A message still takes effect at once, even with a side forced; the forced side comes back
    // only when the next frame runs.
    model.switcher->setTeamMsg(1);
    EXPECT_EQ(shown(model), blue);
    runFrames(1);
    EXPECT_EQ(shown(model), red) << "forced back on the next frame";

    // -1 is the value for "not forced"; two frames then pass without red returning.
    model.switcher->setTo = -1;
    model.switcher->setTeamMsg(1);
    runFrames(2);
    EXPECT_EQ(shown(model), blue);
}

TEST_F(SetTeamTextureTest, FailuresAreLoggedAndLeaveTheTexture) {
    struct Case {
        const char* what;
        int team;
        // Breaks the model before the message; empty for the cases in which the team number alone
        // is wrong.
        std::function<void(Model&)> breakIt;
        const char* reason;
    };
    // With two entries only teams 1 and 2 are valid, so 0, 3 and -1 fall outside. The model has
    // materials 0 and 1, which makes 2 the first index past the end.
    const std::vector<Case> cases{
        {"neutral has no entry", 0, {}, "no texture for team 0"},
        {"a team past the list", 3, {}, "no texture for team 3"},
        {"a negative team", -1, {}, "no texture for team -1"},
        {"a missing entry", 2, [](Model& m) { m.switcher->teamTextures[1] = nullptr; },
         "the texture of team 2 is missing"},
        {"a material index past the renderer's", 1, [](Model& m) { m.switcher->materialIndex = 2; },
         "no material 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = makeModel();
        if (c.breakIt) c.breakIt(model);
        model.switcher->setTeamMsg(c.team);
        // Also moves the mark, so the next case does not see this one's line.
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind from position 0 can match only at the very start, so this is a "begins with"
        // check.
        EXPECT_EQ(lines[0].rfind("Can not set team texture - ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_EQ(shown(model), start);
    }
}

TEST_F(SetTeamTextureTest, WithoutARendererTheMessageIsLoggedNotThrown) {
    GameObject& bare = GameObject::Create("Bare");
    auto& switcher = bare.AddComponent<SetTeamTexture>();
    switcher.teamTextures = {blue, red};
    // Called directly on an object that never had a renderer; the logged line has to name that
    // object.
    EXPECT_NO_THROW(switcher.setTeamMsg(1));
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Can not set team texture - no MeshRenderer on Bare");
}

TEST_F(SetTeamTextureTest, AForcedNeutralSideLogsEveryFrameAsAPlainLine) {
    Model model = makeModel();
    // 0 is a forced side like any other, not "off", so each of the three frames tries it, fails
    // and logs one line.
    model.switcher->setTo = 0;
    runFrames(3);
    EXPECT_EQ(logLines().size(), 3u);
    EXPECT_EQ(shown(model), start);
    EXPECT_TRUE(takeErrors().empty()) << "a plain log line, not an error";
}

}  // namespace
