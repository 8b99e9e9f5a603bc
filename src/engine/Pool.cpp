#include "engine/Pool.h"

void PoolManager::reset() {}
