// A bounding-volume tree over axis-aligned boxes: rebuilt when the physics re-reads the scene,
// widened in place when a body moves between rebuilds. Items are the caller's small integer ids.
// Building sorts the items along a Z-order curve through their centres and cuts the sorted list
// where the curve crosses from one cell to the next, down to leaves, which costs time in step
// with the number of items. The few boxes that span a good part of the scene (the ground, the
// sea) stay out of the tree in a list every query checks, so they widen no node. Only the
// physics files use it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/PhysicsGeometry.h"

class BoundingTree {
  public:
    struct Input {
        Aabb box;
        int id = 0;  // in [0, idCount)
    };

    // Replaces the tree with one over `inputs`.
    void build(const std::vector<Input>& inputs, int idCount);
    // Moves item `id` to `box`, widening the nodes above it; false when the item is not held.
    bool grow(int id, const Aabb& box);

    // Calls visit(id) for every item whose box touches `box`.
    template <class F>
    void visitOverlaps(const Aabb& box, F&& visit) const;
    // Calls test(id, limit) for every item whose box the ray reaches within `limit`, the large
    // ones first, then through the tree nearer nodes first. The test lowers `limit` to its
    // nearest hit, which prunes everything beyond.
    template <class F>
    void visitRay(Vector3 origin, Vector3 direction, float limit, F&& test) const;

  private:
    struct Node {
        Aabb box;
        int parent = -1;
        int second = -1;  // an inner node's second child; its first is the next node
        int first = 0;    // a leaf's first entry in mItems
        int count = 0;    // items in a leaf; 0 for inner nodes
    };
    struct Entry {
        float distance;
        int node;
    };
    static constexpr int kLeafSize = 8;
    // Deeper than any tree built here: 30 levels for the bits of the curve, then halving among
    // items in one cell, fewer than 32 more.
    static constexpr int kStackDepth = 64;
    static constexpr int kInLargeList = -2;  // mLeafOf of an item kept out of the tree

    void setAsideLarge(const std::vector<Input>& inputs);
    void sortAlongCurve(const std::vector<Input>& inputs);
    // Where to cut the items of [begin, end) in two.
    int splitPoint(int begin, int end) const;
    int buildRange(int begin, int end, int parent);
    static Vector3 inverseOf(Vector3 direction);
    // Whether the ray meets the box within limit, and where it enters (0 when it starts inside).
    static bool rayEntry(const Aabb& box, Vector3 origin, Vector3 inverse, float limit,
                         float& enter) {
        const Vector3 a = (box.min - origin) * inverse;
        const Vector3 b = (box.max - origin) * inverse;
        const Vector3 near = glm::min(a, b);
        const Vector3 far = glm::max(a, b);
        enter = std::max({near.x, near.y, near.z, 0.0f});
        return enter <= std::min({far.x, far.y, far.z, limit});
    }

    std::vector<Node> mNodes;
    std::vector<int> mItems;        // ids in the tree, leaf by leaf
    std::vector<Aabb> mItemBoxes;   // the box of each entry of mItems
    std::vector<int> mLarge;        // ids kept out of the tree
    std::vector<Aabb> mLargeBoxes;  // the box of each entry of mLarge
    std::vector<int> mItemOf;       // by id: its entry in mItems or mLarge, -1 when absent
    std::vector<int> mLeafOf;       // by id: its leaf node, kInLargeList, or -1 when absent
    std::vector<int> mTreeInputs;   // while building: the inputs that go into the tree
    std::vector<std::uint64_t> mOrder, mOrderScratch;  // curve position << 32 | input index
};

template <class F>
void BoundingTree::visitOverlaps(const Aabb& box, F&& visit) const {
    for (std::size_t i = 0; i < mLarge.size(); ++i) {
        if (intersects(mLargeBoxes[i], box)) visit(mLarge[i]);
    }
    if (mNodes.empty()) return;
    int stack[kStackDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = mNodes[stack[--top]];
        if (!intersects(node.box, box)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                if (intersects(mItemBoxes[i], box)) visit(mItems[i]);
            }
            continue;
        }
        stack[top++] = node.second;
        stack[top++] = static_cast<int>(&node - mNodes.data()) + 1;
    }
}

template <class F>
void BoundingTree::visitRay(Vector3 origin, Vector3 direction, float limit, F&& test) const {
    const Vector3 inverse = inverseOf(direction);
    float enter = 0.0f;
    for (std::size_t i = 0; i < mLarge.size(); ++i) {
        if (rayEntry(mLargeBoxes[i], origin, inverse, limit, enter)) test(mLarge[i], limit);
    }
    if (mNodes.empty() || !rayEntry(mNodes[0].box, origin, inverse, limit, enter)) return;
    Entry stack[kStackDepth];
    int top = 0;
    stack[top++] = {enter, 0};
    while (top > 0) {
        const Entry entry = stack[--top];
        if (entry.distance > limit) continue;
        const Node& node = mNodes[entry.node];
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                if (rayEntry(mItemBoxes[i], origin, inverse, limit, enter)) test(mItems[i], limit);
            }
            continue;
        }
        Entry near{0.0f, entry.node + 1};
        Entry far{0.0f, node.second};
        const bool nearHit = rayEntry(mNodes[near.node].box, origin, inverse, limit, near.distance);
        const bool farHit = rayEntry(mNodes[far.node].box, origin, inverse, limit, far.distance);
        if (nearHit && farHit && far.distance < near.distance) std::swap(near, far);
        if (farHit) stack[top++] = far;
        if (nearHit) stack[top++] = near;
    }
}
