/*
 * Hands a level's six settings to a field visitor, each under its own member name.
 */
#include "game/LevelConf.h"

#include "engine/FieldVisitor.h"

void LevelConf::describe(FieldVisitor& fields) const {
    fields.field("levelType", levelType);
    fields.field("zMax", zMax);
    fields.field("xRange", xRange);
    fields.field("hint1", hint1);
    fields.field("hint2", hint2);
    fields.field("hint3", hint3);
}
