// What one level is: front end or battle, and the size of its field. The level file's "conf"
// record overwrites every field.
#pragma once

#include <string>

#include "engine/Component.h"

class LevelConf : public Component {
  public:
    int levelType = 1;     // 0: front-end scene, 1: battle level (the AI and taps want exactly 1)
    float zMax = 70.0f;    // depth of the field
    float xRange = 20.0f;  // half width of the field
    // Shown 1.25 s, 30 s and 60 s into a first play; a backslash-n stands for a line break.
    std::string hint1, hint2, hint3;

    void describe(FieldVisitor& fields) const override;
};
