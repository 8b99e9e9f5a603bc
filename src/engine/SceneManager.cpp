/*
 * Queues scene loads by name and later carries them out by running the registered builders, with
 * builders, queue and active name in one shared function-local state. LoadScene and
 * LoadSceneAdditive check the name and append a request, nothing more. processPendingLoads then
 * hands each request, in order, to loadSceneNow, which clears the world unless the load is
 * additive and runs the builder.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Debug.h"
#include "engine/World.h"

namespace {

struct PendingLoad {
    std::string name;
    bool additive;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingLoad> pending;
    std::string activeName;
};

SceneState& state() {
    static SceneState instance;
    return instance;
}

bool known(std::string_view name) {
    if (SceneManager::hasScene(name)) return true;
    Debug::LogError("scene \"" + std::string(name) + "\" is not registered");
    return false;
}

}  // namespace

void SceneManager::registerScene(std::string name, Builder builder) {
    state().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) {
    return state().builders.find(name) != state().builders.end();
}

std::vector<std::string> SceneManager::sceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : state().builders)
        names.push_back(name);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (known(name)) state().pending.push_back({std::string(name), false});
}

void SceneManager::LoadSceneAdditive(std::string_view name) {
    if (known(name)) state().pending.push_back({std::string(name), true});
}

bool SceneManager::loadPending() {
    return !state().pending.empty();
}

bool SceneManager::loadSceneNow(std::string_view name, bool additive) {
    // The lookup below dereferences its result unchecked, so an unknown name has to leave here,
    // before the old scene is destroyed.
    if (!known(name)) return false;
    auto& s = state();
    // Copy: a builder may register scenes and so move the map's entries.
    const Builder builder = s.builders.find(name)->second;
    if (!additive) {
        World::destroyAll();
        // Set before the builder runs, so a builder that asks for the active scene already gets
        // the new name.
        s.activeName = std::string(name);
    }
    ConstructionScope building;
    builder();
    return true;
}

const std::string& SceneManager::activeSceneName() {
    return state().activeName;
}

void SceneManager::processPendingLoads() {
    // The queue is taken out before it is walked: a load that a builder asks for lands in the
    // emptied queue and waits for the next call.
    auto loads = std::move(state().pending);
    state().pending.clear();
    for (const auto& load : loads)
        loadSceneNow(load.name, load.additive);
}

void SceneManager::reset() {
    auto& s = state();
    s.builders.clear();
    s.pending.clear();
    s.activeName.clear();
}
