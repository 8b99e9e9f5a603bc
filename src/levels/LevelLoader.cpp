/*
 * Awake publishes this loader through the static s_levelLoader reference.
 */
#include "levels/LevelLoader.h"

void LevelLoader::Awake() {
    s_levelLoader = Ref<LevelLoader>(this);
}

void LevelLoader::readLevelFile(const std::string&) {}

void LevelLoader::saveLevelFile() {}
