// The loading scene: only the menu's own prefix loads the menu; every other prefix is a world.
#include <gtest/gtest.h>

#include "content/BattleScenes.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/SettingKeys.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"

namespace {

struct LoaderCase {
    const char* name;
    const char* prefix;
    const char* arrivesAt;  // the object the loaded scene holds
};

class LoaderSceneTest : public GameTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderSceneTest, ThePrefixChoosesTheMenuOrTheLevel) {
    const LoaderCase& c = GetParam();
    // buildLoaderScene is the code under test. The two scenes registered after it are stubs
    // holding one named object each, so finding "menu" or "level" tells which scene was loaded.
    SceneManager::registerScene("SceneLoader", buildLoaderScene);
    SceneManager::registerScene("MainMenu", [] { GameObject::Create("menu"); });
    // The level scene's name is the stored prefix and number joined: "oldMainMenu" and 2 give
    // "oldMainMenu2". The prefix contains "MainMenu", so a loader that matched part of the name
    // would go to the menu and fail.
    SceneManager::registerScene("oldMainMenu2", [] { GameObject::Create("level"); });
    storeString(Setting::levelPrefix, c.prefix);
    storeInt(Setting::levelNum, 2);
    SceneManager::loadSceneNow("SceneLoader");
    // One frame is all the loading scene gets to replace itself.
    runFrames(1);
    EXPECT_NE(GameObject::Find(c.arrivesAt), nullptr);
    EXPECT_EQ(GameObject::Find("SceneLoader"), nullptr) << "the loading scene is replaced";
}

INSTANTIATE_TEST_SUITE_P(Prefixes, LoaderSceneTest,
                         ::testing::Values(LoaderCase{"menu", "MainMenu", "menu"},
                                           LoaderCase{"worldNamedLikeTheMenu", "oldMainMenu",
                                                      "level"}),
                         caseName);

}  // namespace
