/*
 * Finds the scene's main light by searching each root's tree, parent before children, until an
 * enabled Light turns up.
 */
#include "engine/Lighting.h"

#include "engine/World.h"

namespace {

Light* findIn(GameObject& object) {
    // An inactive object hides its whole subtree from the search.
    if (!object.activeSelf()) return nullptr;
    if (auto* light = object.GetComponent<Light>(); light && light->enabled()) return light;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (Light* light = findIn(t.GetChild(i).gameObject())) return light;
    }
    return nullptr;
}

}  // namespace

Light* Light::main() {
    for (GameObject* root : World::roots()) {
        if (Light* light = findIn(*root)) return light;
    }
    return nullptr;
}
