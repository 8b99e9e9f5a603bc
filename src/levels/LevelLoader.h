// Builds levels from the shipped level file and writes hand-laid levels back to it. One per
// level scene; the manager reaches it through s_levelLoader.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class LevelLoader : public Component {
  public:
    static inline Ref<LevelLoader> s_levelLoader;  // set when its object is created; may be null

    std::string fileName = "levels.txt";

    void Awake() override;
    // Builds the block of `levelId`; an id the file lacks gives a level without structures.
    void readLevelFile(const std::string& levelId);
    // Writes every level laid out in the scene to fileName.
    void saveLevelFile();
};
