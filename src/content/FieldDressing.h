// Fits a land scene to the field its level turned out to have: the level file may size the field
// only when the manager starts, after the scene was built for the largest one. The ground and
// its darker verges follow the field's sides; each theme's group gets the plants and boulders
// that line them outside where units walk; and the wide headquarters of a broad field spread
// along both ends out to its sides.
#pragma once

#include "engine/Component.h"

// Created after the manager, so that its Start follows the level's start-up.
class FieldDressing : public Component {
  public:
    // Each wide-base group holds this many a side, left and right in turn; a field uses as many
    // as its width needs.
    static constexpr int kWideBasesASide = 3;
    // The three headquarters in the middle of each end stand at 0 and at plus and minus this;
    // the wide ones spread outward from there.
    static constexpr float kInnerBasesX = 12.0f;

    void Start() override;
};
