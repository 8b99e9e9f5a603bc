// A ship's sail: a trigger cannonballs pass through, slowed.
#pragma once

#include "engine/Component.h"

class ShipSail : public Component {};
