#include "game/GameScript.h"

#include "engine/FieldVisitor.h"

void GameScript::describe(FieldVisitor& fields) const {
    fields.enumField("whichGame", toString(whichGame));
    fields.enumField("buildForStore", toString(buildForStore));
    fields.field("releaseBuild", releaseBuild);
    fields.field("useMouseInput", useMouseInput);
    fields.field("DEBUG_BUILD", DEBUG_BUILD);
    fields.enumField("backButtonAction", toString(backButtonAction));
    fields.field("timeSinceAdShown", timeSinceAdShown);
}
