// Object templates: a name and a builder that fills an object tree with components and field
// values. Templates live for the whole run in one library, so scenes, the level loader and the
// harness can ask for them by name; a field that holds a template keeps a `const Prefab*`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"

class Prefab {
  public:
    // Fills `root`, which already carries the template's name; children are made with
    // GameObject::Create(name, &root.transform()). Nothing wakes until the builder returns.
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder)
        : mName(std::move(name)), mBuilder(std::move(builder)) {}
    const std::string& name() const { return mName; }
    void build(GameObject& root) const { mBuilder(root); }

  private:
    std::string mName;
    Builder mBuilder;
};

class PrefabLibrary {
  public:
    // Registers a template; a second template of the same name replaces the first.
    static const Prefab& add(std::string name, Prefab::Builder builder);
    static const Prefab* find(std::string_view name);
    static std::vector<std::string> names();  // sorted
    static void clear();

  private:
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& prefabs();
};

// Builds a copy of the template named "<name>(Clone)" at a world pose, under `parent` when
// given, then runs Awake and OnEnable over the whole copy; Start follows before its first frame,
// so messages sent right after this call arrive before Start.
GameObject& Instantiate(const Prefab& prefab, Vector3 position = Vector3(0.0f),
                        Quaternion rotation = kIdentityRotation, Transform* parent = nullptr);
