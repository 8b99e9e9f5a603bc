#include "ui/LoadingTaps.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

constexpr const char* kLoaderScene = "SceneLoader";

// A change is under way from the frame it is asked for until the loading scene, once it is up,
// has replaced everything.
bool sceneChangeUnderway() {
    return SceneManager::loadPending() || GameObject::Find(kLoaderScene);
}

}  // namespace

bool acceptLoadingTap(float& lastClickTime, float debounce) {
    return !sceneChangeUnderway() && Time::realtimeDebounce(lastClickTime, debounce);
}

void loadSceneLoaderOnTop() {
    SceneManager::LoadSceneAdditive(kLoaderScene);
}
