// A named node of the scene: an active flag, a layer, one Transform and an ordered list of
// components. The engine owns every GameObject; create them with GameObject::Create or
// Instantiate and end them with Destroy, which takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class GameObject final : public Object {
  public:
    // A new active object at the origin, under `parent` when given (local position zero).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    int layer() const { return mLayer; }
    void setLayer(int layer) { mLayer = layer; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    // Raises OnEnable / OnDisable (and a first Awake) on every object whose effective state
    // changes.
    void SetActive(bool active);
    // SetActive on this object and every descendant: how the UI shows and hides a whole panel.
    void SetActiveRecursively(bool active);

    Transform& transform() const { return *mTransform; }
    // True from Destroy until the end of the frame, when the object goes.
    bool destroyRequested() const { return mDestroyRequested; }

    // Adds a component; it wakes at once when this object is active and not being built.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : mComponents) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : mComponents) {
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        return found;
    }
    // Searches this object, then its descendants depth first, skipping inactive ones unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // The first active object with this name, roots in creation order, each tree depth first.
    // Objects destroyed this frame are no longer found, though they exist until its end.
    static GameObject* Find(std::string_view name);
    // The same, active or not.
    static GameObject* FindIncludingInactive(std::string_view name);

    bool SendMessage(std::string_view name, const Value& argument = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
        return ::SendMessage(*this, name, argument, options);
    }
    bool BroadcastMessage(std::string_view name, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
        return ::BroadcastMessage(*this, name, argument, options);
    }

  private:
    friend class Lifecycle;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> component);
    template <class F>
    void visitTree(bool includeInactive, F&& visit) const;

    std::string mName;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;  // kept by the world as activity and parents change
    bool mDestroyRequested = false;
    std::size_t mWorldIndex = 0;      // position in the world's creation-order list
    Transform* mTransform = nullptr;  // also the first entry of mComponents
    std::vector<std::unique_ptr<Component>> mComponents;
};

template <class F>
void GameObject::visitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    if (!visit(*this)) return;
    for (int i = 0; i < mTransform->childCount(); ++i) {
        mTransform->GetChild(i).gameObject().visitTree(includeInactive, visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitTree(includeInactive, [&](const GameObject& object) {
        if (!found) found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    visitTree(includeInactive, [&](const GameObject& object) {
        for (T* typed : object.GetComponents<T>())
            found.push_back(typed);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = mTransform; t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return mGameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return mGameObject->GetComponentInParent<T>();
}

// Ends an object (with its children) or a single component at the end of the frame, or after
// `delay` seconds of scaled time. Destroying something already on its way out does nothing.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
