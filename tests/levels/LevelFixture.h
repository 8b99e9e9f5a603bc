// The level loader with a small template per record kind, a scratch folder for the files it
// reads and writes, and a manager whose configuration the "conf" lines fill.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "game/LevelConf.h"
#include "levels/LevelLoader.h"
#include "support/ScratchDirectory.h"
#include "support/UnitFixture.h"

// The copies the reader made of the template `kind`, in the order it made them.
inline std::vector<GameObject*> built(const std::string& kind) {
    std::vector<GameObject*> copies;
    for (GameObject* root : World::roots())
        if (root->name() == kind + "(Clone)") copies.push_back(root);
    return copies;
}
// The template of every copy the reader made, in the order it made them.
inline std::vector<std::string> builtKinds() {
    constexpr std::string_view kCopy = "(Clone)";
    std::vector<std::string> kinds;
    for (GameObject* root : World::roots())
        if (root->name().ends_with(kCopy))
            kinds.push_back(root->name().substr(0, root->name().size() - kCopy.size()));
    return kinds;
}

class LevelTest : public UnitTest {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        mDir = testScratchDirectory("levels");
        std::filesystem::create_directories(mDir);
        registerTemplates();
        mLogStart = Debug::lastSequence();
    }

    void TearDown() override {
        std::filesystem::remove_all(mDir);
        UnitTest::TearDown();
    }

    // A manager that never runs, its configuration on "_Conf", and the loader with every template.
    LevelConf& makeLevelScene() {
        GameScript& game = makeManager(WhichGame::Dunmarch);
        LevelConf& conf = GameObject::Create("_Conf").AddComponent<LevelConf>();
        game.conf = Ref<LevelConf>(conf);
        loader();
        return conf;
    }

    // The scene's loader, made with every template on first use. Kept here rather than read from
    // s_levelLoader, which a scene being built does not set until it wakes.
    LevelLoader& loader() {
        if (LevelLoader* existing = mLoader.get()) return *existing;
        auto& made = GameObject::Create("_LevelLoader").AddComponent<LevelLoader>();
        for (const LevelLoader::Kind& kind : LevelLoader::kinds())
            made.*(kind.prefab) = PrefabLibrary::find(kind.name);
        mLoader = Ref<LevelLoader>(made);
        return made;
    }

    // Writes `text` as the loader's level file and reads block `levelId` from it.
    void readLevel(const std::string& text, const std::string& levelId) {
        writeFile("levels.txt", text);
        loader().text = path("levels.txt");
        loader().readLevelFile(levelId);
    }

    std::filesystem::path path(const std::string& name) const { return mDir / name; }
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> warnings() const { return loggedSince(mLogStart, LogLevel::warning); }

  private:
    // Structures carry a unit controller, obstacles none, avoid zones their trigger volume, each
    // with sizes no record of the tests uses, so a size that is not set shows.
    static void registerTemplates() {
        for (const LevelLoader::Kind& kind : LevelLoader::kinds()) {
            const std::string name(kind.name);
            if (name.starts_with("Structure")) {
                PrefabLibrary::add(name, [](GameObject& root) {
                    root.AddComponent<GameShip>();
                    root.AddComponent<ShipController>();
                });
            } else {
                PrefabLibrary::add(name, [](GameObject&) {});
            }
        }
        PrefabLibrary::add("AvoidZoneSphere", [](GameObject& root) {
            auto& sphere = root.AddComponent<SphereCollider>();
            sphere.radius = 9.0f;
            sphere.isTrigger = true;
        });
        PrefabLibrary::add("AvoidZoneBox", [](GameObject& root) {
            auto& box = root.AddComponent<BoxCollider>();
            box.size = Vector3(9.0f);
            box.isTrigger = true;
        });
    }

    std::filesystem::path mDir;
    std::uint64_t mLogStart = 0;
    Ref<LevelLoader> mLoader;
};
