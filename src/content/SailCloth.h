// The cloth of a sailing ship's sails: sheets mapped edge to edge, the tear mask the controller
// cuts away as the ship is shot up, and the emblem painted over them.
#pragma once

#include "engine/Material.h"
#include "engine/MathTypes.h"
#include "engine/Mesh.h"

namespace sea {

// A flat sheet of `size` whose faces map the texture once across, edge to edge.
Mesh sailSheet(Vector3 size, Color color);
// White cloth whose alpha marks where it tears first: 0.25 to 1 inside, 1 along the hems, so
// that a cut-off at 0.2 keeps it whole and higher cut-offs open holes from the middle out.
TexturePtr sailTearMask();
// A compass rose, transparent around it.
TexturePtr sailEmblem();

}  // namespace sea
