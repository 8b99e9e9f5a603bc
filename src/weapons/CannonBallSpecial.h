// Marks the Zephra strike ball with the unit it was hurled at.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class Transform;

class CannonBallSpecial : public Component {
  public:
    Ref<Transform> target;
};
