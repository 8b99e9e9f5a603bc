// What a player sees of a bare avoid zone placed by a level: a pond for a round one, a patch of
// marsh for a box, each as large as the zone the units steer around. The level sets the zone's
// size after its copy is made, so the marking is shaped when it starts.
#pragma once

#include "engine/Component.h"

class ZoneMarking : public Component {
  public:
    void Start() override;
};
