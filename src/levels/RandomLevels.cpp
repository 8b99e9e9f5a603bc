// Random level generation and ground themes.
#include "game/GameScript.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/NotBuiltYet.h"

void GameScript::makeRandLevel() {
    notBuiltYet("GameScript::makeRandLevel");
}

void GameScript::makeRandLevelDmk() {
    notBuiltYet("GameScript::makeRandLevelDmk");
}

void GameScript::placeTownsZephra() {
    notBuiltYet("GameScript::placeTownsZephra");
}

void GameScript::setLevelTheme(LevelTheme newLevelTheme) {
    if (themeParents.empty()) return;
    levelTheme = newLevelTheme;
    const auto shown = static_cast<std::size_t>(newLevelTheme);
    if (shown >= themeParents.size())
        Debug::LogWarning("setLevelTheme: the scene has no scenery for the theme " +
                          std::string(toString(newLevelTheme)));
    for (std::size_t i = 0; i < themeParents.size(); ++i)
        if (GameObject* group = themeParents[i].get()) group->SetActive(i == shown);
    // Roots are copied first: a receiver may create or destroy objects.
    const std::vector<GameObject*> roots = World::roots();
    for (GameObject* root : roots)
        root->BroadcastMessage("setLevelThemeMsg", newLevelTheme);
}
