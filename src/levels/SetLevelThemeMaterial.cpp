/*
 * Shows a broadcast theme by using its numeric value as an index into themeMaterials, so that list
 * has to follow the order of LevelTheme. When nothing can be shown the renderer is left untouched.
 */
#include "levels/SetLevelThemeMaterial.h"

#include <cstddef>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Messages.h"

const MessageTable& SetLevelThemeMaterial::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable())
            .on<&SetLevelThemeMaterial::setLevelThemeMsg>("setLevelThemeMsg");
    return table;
}

void SetLevelThemeMaterial::setLevelThemeMsg(LevelTheme levelTheme) {
    const auto index = static_cast<std::size_t>(levelTheme);
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (renderer && index < themeMaterials.size() && themeMaterials[index]) {
        renderer->setSharedMaterials({themeMaterials[index]});
        return;
    }
    // One flag covers both causes and no later success clears it, so the first failure silences
    // the rest.
    if (mWarned) return;
    mWarned = true;
    Debug::LogWarning(gameObject().name() + ": no " + std::string(toString(levelTheme)) +
                      (renderer ? " material to show" : " look: it has no renderer"));
}
