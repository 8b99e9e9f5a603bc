// Gives an object's renderer the material of the theme in force: the manager broadcasts
// setLevelThemeMsg to the whole scene whenever it changes the theme.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "game/GameTypes.h"

class SetLevelThemeMaterial : public Component {
  public:
    std::vector<MaterialPtr> themeMaterials;  // by LevelTheme

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    // A theme without a material, or an object without a renderer, keeps its look and is
    // reported once.
    void setLevelThemeMsg(LevelTheme levelTheme);

  private:
    bool mWarned = false;
};
