/*
 * Keeps one table of layer names, shared by the functions here, and translates between names,
 * indices and bit masks. An empty string in the table marks an unnamed layer. GetMask and
 * SetLayerName both search through NameToLayer, and SetLayerName refuses duplicates so that a name
 * leads to one layer.
 */
#include "engine/Layers.h"

#include <array>

#include "engine/Debug.h"

namespace {

std::array<std::string, LayerMask::kLayerCount>& names() {
    // Built on the first call, so code running during static initialisation can already use it.
    static std::array<std::string, LayerMask::kLayerCount> table = [] {
        std::array<std::string, LayerMask::kLayerCount> initial;
        initial[0] = "Default";
        initial[2] = "Ignore Raycast";
        initial[5] = "UI";
        initial[8] = "renderFirst";
        return initial;
    }();
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer, which is 1 at the start.
    if (name.empty()) return -1;
    const auto& table = names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (table[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogError("LayerMask::GetMask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        // Layers 0 and 5 give 1 + 32 = 33; the unsigned shift also holds for layer 31.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < kFirstUserLayer || layer >= kLayerCount) {
        Debug::LogError("LayerMask::SetLayerName: layer " + std::to_string(layer) +
                        " is not a game layer (8..31)");
        return false;
    }
    if (name.empty()) {
        Debug::LogError("LayerMask::SetLayerName: layer " + std::to_string(layer) +
                        " needs a name");
        return false;
    }
    const int holder = NameToLayer(name);
    // Giving a layer the name it already has is allowed.
    if (holder >= 0 && holder != layer) {
        Debug::LogError("LayerMask::SetLayerName: \"" + std::string(name) +
                        "\" already names layer " + std::to_string(holder));
        return false;
    }
    names()[layer] = std::string(name);
    return true;
}
