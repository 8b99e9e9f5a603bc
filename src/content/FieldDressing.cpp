#include "content/FieldDressing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/LandThemes.h"
#include "content/SceneParts.h"
#include "engine/GameObject.h"
#include "game/GameScript.h"

namespace {

constexpr float kTreeSpacing = 8.0f;
constexpr float kTreesBeyondSide = 5.0f;
constexpr float kRockSpacing = 26.0f;
// Scenery runs on past both ends, where the headquarters stand and the camera still looks.
constexpr float kPastEnds = 12.0f;
// The wide headquarters run from beyond the three in the middle out to near the field's side, at
// most a unit's reach apart, so a unit arriving at the far end down any column finds one in range.
constexpr float kWideBasesInsideSide = 6.0f;
constexpr float kBaseSpacing = 12.5f;

// A fixed wobble per index: the same field always grows the same wood, and no draw is taken
// from the shared random generator, whose sequence a seeded match replays.
float wobble(int i, int modulus) {
    return float((i * 7) % modulus) - 0.5f * float(modulus - 1);
}

void plant(const LandTheme& theme, Vector3 at, float height, Transform& parent) {
    if (theme.cacti) {
        addCactus(at, 0.6f * height, theme.plants, &parent);
        return;
    }
    addTree(at, height, theme.plants, &parent);
}

void plantSides(FieldSize field, const LandTheme& theme, Transform& parent) {
    int i = 0;
    for (float z = -kPastEnds; z <= field.zMax + kPastEnds; z += kTreeSpacing, ++i) {
        const float x = field.xRange + kTreesBeyondSide;
        plant(theme, {-x - wobble(i, 5), 0.0f, z}, 3.0f + 0.3f * float(i % 3), parent);
        plant(theme, {x + wobble(i + 2, 5), 0.0f, z + 0.5f * kTreeSpacing},
              3.2f - 0.3f * float(i % 2), parent);
    }
}

void placeBoulders(FieldSize field, const LandTheme& theme, Transform& parent) {
    int i = 0;
    for (float z = 0.3f * kRockSpacing; z < field.zMax; z += kRockSpacing, ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        addRock({side * (field.xRange + 2.5f + 0.3f * wobble(i, 3)), 0.0f, z},
                1.2f + 0.15f * float(i % 3), &parent, theme.stone);
    }
}

void spreadBases(Transform& group, float xMax) {
    const float first = FieldDressing::kInnerBasesX;
    const float last = xMax - kWideBasesInsideSide;
    const int used = std::clamp(static_cast<int>(std::ceil((last - first) / kBaseSpacing)), 1,
                                FieldDressing::kWideBasesASide);
    for (int i = 0; i < group.childCount(); ++i) {
        Transform& base = group.GetChild(i);
        const int slot = i / 2;
        base.gameObject().SetActive(slot < used);
        Vector3 at = base.localPosition();
        at.x = std::copysign(first + (last - first) * float(slot + 1) / float(used), at.x);
        base.setLocalPosition(at);
    }
}

}  // namespace

void FieldDressing::Start() {
    const GameScript* game = GameScript::s_Game.get();
    if (!game) return;
    const FieldSize field{game->zMax, game->xMax};
    if (GameObject* ground = GameObject::Find("Ground")) fitLand(*ground, field);
    for (const Ref<GameObject>& group : {game->team1WideBases, game->team2WideBases})
        if (group && group->activeSelf()) spreadBases(group->transform(), game->xMax);
    // Every theme's group is dressed, shown or not, so a later change of theme finds its scenery.
    const std::size_t themes = std::min(game->themeParents.size(), kLandThemes.size());
    for (std::size_t t = 0; t < themes; ++t) {
        GameObject* group = game->themeParents[t].get();
        if (!group) continue;
        plantSides(field, kLandThemes[t], group->transform());
        placeBoulders(field, kLandThemes[t], group->transform());
    }
}
