#include "units/StructureHud.h"

#include "game/NotBuiltYet.h"

void StructureHud::setLevel(int) {
    notBuiltYet("StructureHud::setLevel");
}
