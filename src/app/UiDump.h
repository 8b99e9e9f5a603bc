// The dump's view of the UI: one entry per object that carries a label, sprite, button, check box
// or pop-up list, active or not, in hierarchy order (roots in creation order, each depth first):
// `name`, `path` (object names from the top of its hierarchy, "/"-joined), `active` (in the
// hierarchy), then as they apply `text` (label), `color` (its widget's colour as [r, g, b, a]),
// `enabled` (button) and `value` (check box state, pop-up selection).
#pragma once

#include <nlohmann/json.hpp>

nlohmann::ordered_json uiJson();
