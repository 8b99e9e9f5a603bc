#include "levels/LevelLoader.h"

#include "game/NotBuiltYet.h"

void LevelLoader::Awake() {
    s_levelLoader = Ref<LevelLoader>(this);
}

void LevelLoader::readLevelFile(const std::string&) {
    notBuiltYet("LevelLoader::readLevelFile");
}

void LevelLoader::saveLevelFile() {
    notBuiltYet("LevelLoader::saveLevelFile");
}
