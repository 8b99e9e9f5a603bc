// The manager reaches the level files through the scene's level loader.
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "game/GameScript.h"
#include "levels/LevelLoader.h"

namespace {

// `wanted` finishes the warning's sentence, as in "to read level 3". The result may be null, and
// both callers then do nothing.
LevelLoader* levelLoader(std::string_view wanted) {
    LevelLoader* loader = LevelLoader::s_levelLoader.get();
    if (!loader) Debug::LogWarning("no level loader in the scene to " + std::string(wanted));
    return loader;
}

}  // namespace

void GameScript::readLevelFile(const std::string& levelId) {
    if (LevelLoader* loader = levelLoader("read level " + levelId)) loader->readLevelFile(levelId);
}

// Whether the file was written is known only to the loader; its result is not passed on here.
void GameScript::saveLevelFile() {
    if (LevelLoader* loader = levelLoader("save the scene's levels")) loader->saveLevelFile();
}
