/*
 * setLevel accepts any level and leaves the bar display unchanged.
 */
#include "units/StructureHud.h"

void StructureHud::setLevel(int) {}
