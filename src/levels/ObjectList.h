// What a generated level is made from: the pool of structures and obstacles the generator moves
// onto the field or takes out of play, and the special structures it places first. Both lists
// also keep the features apart: every entry counts where it stands.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class Transform;

class ObjectList : public Component {
  public:
    std::vector<Ref<Transform>> objs;       // the pool; empty entries are skipped
    std::vector<Ref<Transform>> shipyards;  // placed first; the first two keep their lanes clear
};
