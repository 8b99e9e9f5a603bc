// Puts a unit on the field the way the harness's spawn does: placed, turned for its side, given
// its team, then preStart.
#pragma once

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Vector.h"

inline void launch(const char* kind, Vector3 at, int team) {
    const Prefab* prefab = PrefabLibrary::find(kind);
    if (!prefab) return;
    const Quaternion facing = team == 2 ? euler(0.0f, 180.0f, 0.0f) : kIdentityRotation;
    GameObject& unit = Instantiate(*prefab, at, facing);
    unit.BroadcastMessage("setTeam", team);
    unit.SendMessage("preStart");
}
