#include "game/LevelConf.h"

void LevelConf::describe(FieldVisitor&) const {}
