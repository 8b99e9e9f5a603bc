// Damage taken by a unit's body.
#include "units/GameUnit.h"

float GameUnit::ApplyDamage(float, GameObject*) {
    return 0.0f;
}
