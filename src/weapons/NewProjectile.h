// A projectile that flies a tweened path.
#pragma once

#include "engine/Component.h"

class NewProjectile : public Component {};
