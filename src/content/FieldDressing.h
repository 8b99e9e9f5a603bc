// Fits a land scene to the field its level turned out to have: the level file may size the field
// only when the manager starts, after the scene was built for the largest one. The ground and
// its darker verges follow the field's sides, and trees and boulders line them outside where
// units walk.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

// The colours of one kind of land.
struct Dressing {
    Color grass;
    Color verge;  // past the field's sides
    Color leaves;
};

// Created after the manager, so that its Start follows the level's start-up.
class FieldDressing : public Component {
  public:
    Dressing dressing{};

    void Start() override;
};
