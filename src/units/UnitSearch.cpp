// The directional enemy search of broadsides.
#include "units/GameShip.h"

GameShip* GameUnit::Find(const GameUnit*, Vector3, float, float) {
    return nullptr;
}
