// Named layers. Every GameObject sits on one of 32 layers (gameObject.layer()); ray casts pick
// the layers they see with a mask holding one bit per layer. The engine's layers keep their
// usual places: 0 "Default", 2 "Ignore Raycast", 5 "UI"; layers 8 and up belong to the game,
// and 8 is "renderFirst", the ground. Names are project settings: Application::reset keeps them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kFirstUserLayer = 8;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty when it is unnamed or outside 0..31.
    static std::string LayerToName(int layer);
    // The bits of the named layers; a name no layer has logs an error and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a game layer (8..31). Refused with an error for engine layers, empty names and names
    // another layer already has.
    static bool SetLayerName(int layer, std::string_view name);
};
