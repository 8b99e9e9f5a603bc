// A weapon mount that fires cannonballs.
#pragma once

#include "engine/Component.h"

class Cannon : public Component {
  public:
    float rechargeTime = 3.0f;  // seconds between shots
};
