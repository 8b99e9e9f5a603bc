// What the physics knows of the scene: the colliders and bodies taking part, and the world shapes
// and tree it last read from them. Colliders and bodies report here as they are enabled and
// disabled; only the physics files and those two components use it.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/PhysicsGeometry.h"
#include "engine/PhysicsTree.h"

class Collider;
class Rigidbody;
class Transform;

// Two colliders by instance id, in either order.
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    auto operator<=>(const PairKey&) const = default;
};
PairKey pairKey(std::uint64_t a, std::uint64_t b);

struct ColliderSlot {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // the attached body as of the last read; may be null
    WorldShape shape;
    Aabb box;
    std::uint64_t id = 0;        // the collider's instance id
    std::uint32_t layerBit = 0;  // 1 << its layer
    bool valid = false;          // false: the shape could not be built; it takes part in nothing
    bool trigger = false;
    int nextOfBody = -1;  // the next slot attached to the same body; -1 ends the list
    // What the attached body was worked out from; any change means working it out again.
    const Transform* parent = nullptr;
    const Transform* root = nullptr;
    std::uint32_t bodyEpoch = 0;
};

class PhysicsScene {
  public:
    static void addCollider(Collider& collider);
    // Also ends the collider's trigger pairs and contacts.
    static void removeCollider(Collider& collider);
    static void addBody(Rigidbody& body);
    static void removeBody(Rigidbody& body);

    // Re-reads every collider's shape and attached body and rebuilds the tree.
    static void sync();
    // Syncs when colliders or bodies came or went since the last sync, or a frame began since.
    static void syncIfStale();
    // Re-reads the colliders attached to a body that has just moved and widens the tree for them.
    static void refreshBody(const Rigidbody& body);

    static const std::vector<ColliderSlot>& slots();
    // The slots of the triggers that could be built, as of the last sync.
    static const std::vector<int>& triggers();
    static const std::vector<Rigidbody*>& bodies();
    static const BoundingTree& tree();
    // The body's first attached slot (see ColliderSlot::nextOfBody), or -1.
    static int firstSlotOf(const Rigidbody& body);
    // The collider's slot, or -1 while it takes part in nothing.
    static int slotOf(const Collider& collider);

    static void setIgnored(const Collider& a, const Collider& b, bool ignore);
    static bool ignoredPair(std::uint64_t a, std::uint64_t b);
    // Layers that never meet, kept as a project setting: reset leaves them.
    static void setLayersIgnored(int a, int b, bool ignore);
    static bool layersIgnored(int a, int b);
    // Whether two slots never meet, by their layers or as a pair.
    static bool ignored(const ColliderSlot& a, const ColliderSlot& b);
    // Drops the ignored pairs of a collider that is going away.
    static void forgetIgnored(const Collider& collider);

    // Forgets ignored pairs and marks everything for a fresh read.
    static void reset();

  private:
    static void readShape(ColliderSlot& slot);
    static void readBody(ColliderSlot& slot);
};
