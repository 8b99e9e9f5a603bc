#include "engine/PhysicsTree.h"

#include <array>
#include <bit>

namespace {

// Cells along each axis of the curve: 10 bits each, 30 in all.
constexpr float kCurveCells = 1023.0f;
// A box wider than this share of the scene's spread goes in the large list...
constexpr float kLargeShare = 0.25f;
// ...unless so many are that large that the list would cost more than the tree saves.
constexpr std::size_t kMostLargePerItem = 16;

Aabb merged(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool encloses(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

Vector3 centre(const Aabb& box) {
    return (box.min + box.max) * 0.5f;
}

float widest(Vector3 v) {
    return std::max({v.x, v.y, v.z});
}

// The ten low bits of v, two zero bits after each.
std::uint32_t spreadBits(std::uint32_t v) {
    v = (v * 0x00010001u) & 0xFF0000FFu;
    v = (v * 0x00000101u) & 0x0F00F00Fu;
    v = (v * 0x00000011u) & 0xC30C30C3u;
    v = (v * 0x00000005u) & 0x49249249u;
    return v;
}

std::uint32_t cell(float position, float low, float scale) {
    return static_cast<std::uint32_t>(std::clamp((position - low) * scale, 0.0f, kCurveCells));
}

std::uint32_t curveOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}

// Stable by the curve position in the upper word, ten bits a pass.
void radixSortByCurve(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch) {
    constexpr int kBits = 10;
    constexpr std::uint64_t kMask = (1u << kBits) - 1;
    scratch.resize(keys.size());
    for (int shift = 32; shift < 32 + 3 * kBits; shift += kBits) {
        std::array<std::uint32_t, (1u << kBits) + 1> start{};
        for (std::uint64_t key : keys)
            ++start[((key >> shift) & kMask) + 1];
        for (std::size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (std::uint64_t key : keys)
            scratch[start[(key >> shift) & kMask]++] = key;
        keys.swap(scratch);
    }
}

}  // namespace

void BoundingTree::build(const std::vector<Input>& inputs, int idCount) {
    mNodes.clear();
    mItems.clear();
    mItemBoxes.clear();
    mLarge.clear();
    mLargeBoxes.clear();
    mItemOf.assign(static_cast<std::size_t>(idCount), -1);
    mLeafOf.assign(static_cast<std::size_t>(idCount), -1);
    if (inputs.empty()) return;
    setAsideLarge(inputs);
    if (mTreeInputs.empty()) return;
    sortAlongCurve(inputs);
    for (std::uint64_t key : mOrder) {
        const Input& input = inputs[key & 0xFFFFFFFFu];
        mItems.push_back(input.id);
        mItemBoxes.push_back(input.box);
    }
    mNodes.reserve(mItems.size() / kLeafSize * 2 + 1);
    buildRange(0, static_cast<int>(mItems.size()), -1);
}

void BoundingTree::setAsideLarge(const std::vector<Input>& inputs) {
    Aabb centres{centre(inputs[0].box), centre(inputs[0].box)};
    for (const Input& input : inputs) {
        const Vector3 c = centre(input.box);
        centres = {glm::min(centres.min, c), glm::max(centres.max, c)};
    }
    const float threshold = kLargeShare * widest(centres.max - centres.min);
    mTreeInputs.clear();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (threshold > 0.0f && widest(inputs[i].box.max - inputs[i].box.min) > threshold) {
            mLarge.push_back(static_cast<int>(i));
        } else {
            mTreeInputs.push_back(static_cast<int>(i));
        }
    }
    if (mLarge.size() * kMostLargePerItem > inputs.size()) {
        mLarge.clear();
        mTreeInputs.clear();
        for (std::size_t i = 0; i < inputs.size(); ++i)
            mTreeInputs.push_back(static_cast<int>(i));
    }
    // mLarge held input indices until now; from here on it holds ids like mItems.
    for (std::size_t i = 0; i < mLarge.size(); ++i) {
        const Input& input = inputs[mLarge[i]];
        mLarge[i] = input.id;
        mLargeBoxes.push_back(input.box);
        mItemOf[input.id] = static_cast<int>(i);
        mLeafOf[input.id] = kInLargeList;
    }
}

void BoundingTree::sortAlongCurve(const std::vector<Input>& inputs) {
    Aabb centres{centre(inputs[mTreeInputs[0]].box), centre(inputs[mTreeInputs[0]].box)};
    for (int index : mTreeInputs) {
        const Vector3 c = centre(inputs[index].box);
        centres = {glm::min(centres.min, c), glm::max(centres.max, c)};
    }
    // Cubic cells: in a flat sea of ships the height takes few of them, so the first cuts go
    // across the sea rather than between what floats and what flies over all of it.
    const float spread = widest(centres.max - centres.min);
    const float scale = spread > 0.0f ? kCurveCells / spread : 0.0f;
    mOrder.clear();
    for (int index : mTreeInputs) {
        const Vector3 c = centre(inputs[index].box);
        const std::uint32_t key = spreadBits(cell(c.x, centres.min.x, scale)) << 2 |
                                  spreadBits(cell(c.y, centres.min.y, scale)) << 1 |
                                  spreadBits(cell(c.z, centres.min.z, scale));
        mOrder.push_back(std::uint64_t{key} << 32 | static_cast<std::uint32_t>(index));
    }
    radixSortByCurve(mOrder, mOrderScratch);
}

int BoundingTree::splitPoint(int begin, int end) const {
    const std::uint32_t differing = curveOf(mOrder[begin]) ^ curveOf(mOrder[end - 1]);
    // One cell (or one point) for all: halves keep the tree shallow.
    if (differing == 0) return begin + (end - begin) / 2;
    // Where the highest differing bit turns on, so each half is one aligned cell of the curve
    // and no node's box spans a jump of the curve.
    const std::uint32_t bit = 1u << (31 - std::countl_zero(differing));
    const auto first = mOrder.begin() + begin;
    const auto cut = std::partition_point(first, mOrder.begin() + end, [bit](std::uint64_t key) {
        return (curveOf(key) & bit) == 0;
    });
    return begin + static_cast<int>(cut - first);
}

int BoundingTree::buildRange(int begin, int end, int parent) {
    const int index = static_cast<int>(mNodes.size());
    mNodes.push_back({mItemBoxes[begin], parent, -1, begin, 0});
    if (end - begin <= kLeafSize) {
        Node& leaf = mNodes[index];
        leaf.count = end - begin;
        for (int i = begin; i < end; ++i) {
            leaf.box = merged(leaf.box, mItemBoxes[i]);
            mItemOf[mItems[i]] = i;
            mLeafOf[mItems[i]] = index;
        }
        return index;
    }
    const int middle = splitPoint(begin, end);
    buildRange(begin, middle, index);
    const int second = buildRange(middle, end, index);
    mNodes[index].second = second;
    mNodes[index].box = merged(mNodes[index + 1].box, mNodes[second].box);
    return index;
}

bool BoundingTree::grow(int id, const Aabb& box) {
    if (id < 0 || id >= static_cast<int>(mLeafOf.size()) || mLeafOf[id] == -1) return false;
    if (mLeafOf[id] == kInLargeList) {
        mLargeBoxes[mItemOf[id]] = box;
        return true;
    }
    mItemBoxes[mItemOf[id]] = box;
    for (int node = mLeafOf[id]; node >= 0 && !encloses(mNodes[node].box, box);
         node = mNodes[node].parent) {
        mNodes[node].box = merged(mNodes[node].box, box);
    }
    return true;
}

Vector3 BoundingTree::inverseOf(Vector3 direction) {
    // A zero component becomes a tiny one so no slab computes 0 * infinity.
    constexpr float kTinyComponent = 1e-30f;
    Vector3 inverse;
    for (int i = 0; i < 3; ++i) {
        const float d = direction[i];
        inverse[i] = 1.0f / (std::fabs(d) < kTinyComponent ? std::copysign(kTinyComponent, d) : d);
    }
    return inverse;
}
