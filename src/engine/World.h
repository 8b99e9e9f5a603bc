// The engine's bookkeeping of everything alive: the objects, the components in creation order,
// the queues of pending destruction and invocations. Game code never calls this; the
// application loop, the scene manager, templates and test fixtures do.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Messages.h"

class World {
  public:
    // Roots in creation order (objects without a parent, including ones being destroyed).
    static const std::vector<GameObject*>& roots();
    static std::size_t objectCount();

    // While a template or scene is being built, new objects and components do not wake; they all
    // wake together, in creation order, when the outermost build ends.
    static void beginConstruction();
    static void endConstruction();

    // Frame phases, called by the application loop in this order.
    static void runStarts();
    static void runFixedUpdates();
    static void runUpdates();
    static void runInvokes();
    static void runLateUpdates();
    // Destroys everything whose time has come; OnDisable and OnDestroy run children first.
    static void flushDestroyed();

    // Ends every object at once (scene replacement, tests).
    static void destroyAll();

    // Internal hooks for GameObject, Transform and Component.
    static GameObject& createObject(std::string name, Transform* parent);
    static void attachComponent(GameObject& object, std::unique_ptr<Component> component);
    static void requestDestroy(GameObject& object, float delay);
    static void requestDestroy(Component& component, float delay);
    static void setActive(GameObject& object, bool active);
    static void setEnabled(Component& component, bool enabled);
    static void reparent(Transform& child, Transform* parent);
    static void invoke(Component& component, MessageId id, float delay, float repeatRate);
    static void cancelInvoke(const Component& component, const MessageId* id);
    static bool isInvoking(const Component& component, MessageId id);
};

// Builds under one construction for the length of a scope, ending it even when a builder throws.
class ConstructionScope {
  public:
    ConstructionScope() { World::beginConstruction(); }
    ~ConstructionScope() { World::endConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};
