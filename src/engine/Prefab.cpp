/*
 * Keeps templates in a name-keyed map and turns them into live objects: Instantiate creates a
 * root, lets the template's builder fill it, then renames and places it.
 */
#include "engine/Prefab.h"

#include "engine/World.h"

std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& PrefabLibrary::prefabs() {
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> library;
    return library;
}

const Prefab& PrefabLibrary::add(std::string name, Prefab::Builder builder) {
    auto prefab = std::make_unique<Prefab>(name, std::move(builder));
    // Reusing a name destroys the earlier template, so pointers to it from add or find stop being
    // valid.
    auto& slot = prefabs()[std::move(name)];
    slot = std::move(prefab);
    return *slot;
}

const Prefab* PrefabLibrary::find(std::string_view name) {
    auto it = prefabs().find(name);
    return it == prefabs().end() ? nullptr : it->second.get();
}

std::vector<std::string> PrefabLibrary::names() {
    std::vector<std::string> out;
    for (const auto& [name, prefab] : prefabs())
        out.push_back(name);
    return out;
}

void PrefabLibrary::clear() {
    prefabs().clear();
}

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    // Lives until the function returns, so the copy wakes with its final name and pose.
    ConstructionScope building;
    GameObject& root = GameObject::Create(prefab.name(), parent);
    prefab.build(root);
    root.setName(prefab.name() + "(Clone)");
    root.transform().setPositionAndRotation(position, rotation);
    return root;
}
