// Named pools of reusable template instances.
#pragma once

class PoolManager {
  public:
    // Forgets every pool (their instances go with the scene).
    static void reset();
};
