// A viewpoint of the menu camera. The camera shows `show`, the menu panel of this place, while it
// flies here and hides it when it flies on.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class Transform;

class NodeData : public Component {
  public:
    Ref<Transform> show;  // may be null: a place without a panel of its own
};
