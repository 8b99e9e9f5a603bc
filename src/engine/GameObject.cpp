/*
 * Forwards creation, activation, component attachment and destruction to World and does the name
 * lookup itself. Both finders run one depth-first search over World's roots and differ only in
 * whether inactive objects count.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

GameObject::GameObject(std::string name) : mName(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::createObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    World::setActive(*this, active);
}

void GameObject::SetActiveRecursively(bool active) {
    // This object is switched before its children, so each level below is handled under a parent
    // already in its new state.
    SetActive(active);
    for (int i = 0; i < mTransform->childCount(); ++i)
        mTransform->GetChild(i).gameObject().SetActiveRecursively(active);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    World::attachComponent(*this, std::move(component));
}

namespace {

GameObject* findInTree(GameObject& object, std::string_view name, bool includeInactive) {
    // Giving up here skips the whole subtree: a child of an object marked for destruction is not
    // found even by the search that includes inactive ones. The same pruning applies to an
    // inactive object in the plain search.
    if (object.destroyRequested()) return nullptr;
    if (!includeInactive && !object.activeSelf()) return nullptr;
    if (object.name() == name) return &object;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* found = findInTree(t.GetChild(i).gameObject(), name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* findByName(std::string_view name, bool includeInactive) {
    for (GameObject* root : World::roots()) {
        if (GameObject* found = findInTree(*root, name, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return findByName(name, false);
}

GameObject* GameObject::FindIncludingInactive(std::string_view name) {
    return findByName(name, true);
}

void Destroy(GameObject& object, float delay) {
    World::requestDestroy(object, delay);
}
void Destroy(Component& component, float delay) {
    World::requestDestroy(component, delay);
}
