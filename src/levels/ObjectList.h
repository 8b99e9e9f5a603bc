// The features a generated level has placed so far, which later placements keep away from.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class Transform;

class ObjectList : public Component {
  public:
    std::vector<Ref<Transform>> objs;       // placed features; empty entries are skipped
    std::vector<Ref<Transform>> shipyards;  // the launch bases, kept apart like the features
};
