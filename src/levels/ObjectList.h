// The features a generated level has placed so far, which later placements keep away from.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class Transform;

class ObjectList : public Component {
  public:
    std::vector<Ref<Transform>> objs;
    std::vector<Ref<Transform>> shipyards;
};
