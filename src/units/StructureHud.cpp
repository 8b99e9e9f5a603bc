/*
 * Keeps a unit's bar display in step with the ship it points at. Update reads that ship and its
 * body every frame; it rewrites the bar scale and the colour only when the value last shown
 * differs, and sets the level and capture markers from the current state. setLevel is not part of
 * that loop and relies on the hudType that the last Update chose. Without a ship or a body the
 * display stays as it was.
 */
#include "units/StructureHud.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "units/TeamColours.h"

namespace {

constexpr int kHeroLevel = 2;

void show(const Ref<Transform>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

bool shown(const Ref<Transform>& part) {
    return part && part->gameObject().activeSelf();
}

void paint(const Ref<Transform>& part, Color color) {
    if (!part) return;
    auto* renderer = part->gameObject().GetComponent<MeshRenderer>();
    if (!renderer) return;
    if (Material* material = renderer->material(0)) material->color = color;
}

}  // namespace

void StructureHud::Update() {
    if (!ship || !ship->mStats) return;
    const ShipController& unit = *ship;
    const GameShip& body = *unit.mStats;
    hudType = unit.canMove ? HudType::unit : HudType::structure;
    if (hudType == HudType::unit) {
        show(hpBar, false);
        show(hpBarBack, false);
    }
    show(levelsParent, unit.maxLevel >= 2 && hudType == HudType::structure);
    // hp starts at -1, so a body with zero or more health sets the bar on the first pass.
    if (hp != body.health.x) {
        hp = body.health.x;
        if (hpBar) {
            Vector3 scale = hpBar->localScale();
            scale.x = body.healthFraction();
            hpBar->setLocalScale(scale);
        }
    }
    if (body.beingCaptured && !shown(capturing)) show(capturing, true);
    if (!body.beingCaptured && shown(capturing)) {
        if (unit.maxLevel > 1) show(levelsParent, true);
        show(capturing, false);
    }
    // Has to be the last write to levelsParent, since it overrides the ones above: zero health or
    // a running capture hides the levels.
    if (body.health.x == 0.0f || body.beingCaptured) show(levelsParent, false);
    if (body.team != team) {
        // A team without a colour, such as 3, is still remembered, so the old paint stays and the
        // lookup is not repeated.
        team = body.team;
        if (auto colour = teamColour(team)) setColor(*colour);
    }
}

void StructureHud::setLevel(int newLevel) {
    level = std::clamp(newLevel, 0, static_cast<int>(levels.size()));
    if (hudType == HudType::unit) {
        if (level == kHeroLevel) show(hero, true);
        return;
    }
    // Level 2 of three markers lights indices 0 and 1 and hides index 2.
    for (std::size_t i = 0; i < levels.size(); ++i)
        show(levels[i], static_cast<int>(i) < level);
}

void StructureHud::setColor(Color color) {
    // Colours beyond full intensity are kept within the range a material shows.
    const Color c{std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                  std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)};
    for (const Ref<Transform>& marker : levels)
        paint(marker, c);
    paint(hpBar, c);
    paint(capturing, c);
}

void StructureHud::describe(FieldVisitor& fields) const {
    fields.field("hudType", std::string_view(hudType == HudType::unit ? "unit" : "structure"));
    fields.field("level", level);
    fields.field("team", team);
    fields.field("hp", hp);
}
