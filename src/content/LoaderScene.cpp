// The loading scene: loaded on top of a level or the menu, it reads the stored level identity and
// replaces everything with the scene of that level on its first frame.
#include <string>

#include "content/BattleScenes.h"
#include "content/SeaLevelScenes.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"

namespace {

// Every Dunmarch level is built into the one battle scene; the random world of Saltreign reuses
// its first scene; other levels have a scene each, named by world and number.
std::string levelScene(const std::string& prefix, int levelNum) {
    if (GameScript::whichGame == WhichGame::Dunmarch) return kDunmarchBattleScene;
    if (prefix == "rand") return "rand1";
    return prefix + std::to_string(levelNum);
}

class SceneLoader : public Component {
  public:
    bool startedLoad = false;

    void Update() override {
        if (startedLoad) return;
        startedLoad = true;
        const int levelNum = storedInt(Setting::levelNum);
        const std::string prefix = storedString(Setting::levelPrefix);
        if (prefix == kMainMenuScene) {
            SceneManager::LoadScene(prefix);
            return;
        }
        storeInt(Setting::NotFirstLoad, 1);
        const std::string scene = levelScene(prefix, levelNum);
        if (SceneManager::hasScene(scene)) {
            SceneManager::LoadScene(scene);
            return;
        }
        // A level this build does not have, or whose data did not read, must not leave the player
        // on the loading screen.
        const std::string problem = seaLevelProblem(scene);
        Debug::LogWarning("no scene \"" + scene + "\" for level " + std::to_string(levelNum) +
                          " of \"" + prefix + "\"" + (problem.empty() ? "" : " (" + problem + ")") +
                          "; back to the main menu");
        storeString(Setting::levelPrefix, kMainMenuScene);
        SceneManager::LoadScene(kMainMenuScene);
    }

    void describe(FieldVisitor& fields) const override { fields.field("startedLoad", startedLoad); }
};

}  // namespace

void buildLoaderScene() {
    GameObject::Create("SceneLoader").AddComponent<SceneLoader>();
}
