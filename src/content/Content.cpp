#include "content/Content.h"

#include "content/ShowcaseScene.h"
#include "engine/SceneManager.h"

void registerContent(WhichGame) {
    // A scene with nothing in it: the start of every run until the menus exist.
    SceneManager::registerScene(kStartScene, [] {});
    SceneManager::registerScene(kWindowedStartScene, buildShowcaseScene);
}
