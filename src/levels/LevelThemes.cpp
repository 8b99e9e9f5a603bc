// The ground theme in force: one scenery group shown, and every object told so that those whose
// look follows the theme can change it.
#include "game/GameScript.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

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
