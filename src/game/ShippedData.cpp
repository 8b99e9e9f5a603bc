/*
 * Reads the environment on every call, so a non-empty SHIPPED_DATA_DIR wins over the compiled-in
 * folder without a rebuild.
 */
#include "game/ShippedData.h"

#include <cstdlib>

#ifndef SHIPPED_DATA_DIR
#error "the game library is built with SHIPPED_DATA_DIR, the folder of the shipped data files"
#endif

std::filesystem::path shippedDataDir() {
    const char* overridden = std::getenv("SHIPPED_DATA_DIR");
    if (overridden && *overridden) return overridden;
    return SHIPPED_DATA_DIR;
}
