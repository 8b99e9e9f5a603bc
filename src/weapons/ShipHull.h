// The solid hull of a ship: what cannonballs hit.
#pragma once

#include "engine/Component.h"

class ShipHull : public Component {};
