/*
 * Fills a world's level buttons once, on the first frame that finds the manager. Update reads the
 * unlocked count and picks the marker template, then passes each button it finds to fillButton,
 * which sets its state and hands open ones to addRecordMarkers.
 */
#include "ui/WorldPanel.h"

#include <algorithm>
#include <string>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"

namespace {

constexpr int kMarkers = 5;  // one per difficulty
// With a spacing of 11 the five markers stand at x -22, -11, 0, 11 and 22 from the button, centred
// on it and 36 lower.
const Vector3 kFirstMarkerOffset(-22.0f, -36.0f, 0.0f);
constexpr float kMarkerSpacing = 11.0f;
const Vector3 kMarkerScale(13.0f, 23.0f, 17.0f);
const Color kBeaten(0.0f, 1.0f, 0.0f, 1.0f);
const Color kNotBeaten(0.5f, 0.5f, 0.5f, 1.0f);

// A world opens at least its first level.
int unlockedLevels(const std::string& prefix) {
    // The default covers a world with no stored count, the maximum a stored 0 or less.
    return std::max(storedIntIfAny({Setting::levelsUnlocked, prefix}).value_or(1), 1);
}

}  // namespace

void WorldPanel::Update() {
    const GameScript* game = GameScript::s_Game.get();
    if (initialized || !game) return;
    // Set before the filling, since a second pass would add another set of markers.
    initialized = true;
    const Prefab* marker = game->useNewDifficulty ? game->uiLevelBeatenPrefab : nullptr;
    if (game->useNewDifficulty && !marker)
        Debug::LogWarning("no uiLevelBeatenPrefab: the level records of \"" + levelPrefix +
                          "\" are not shown");
    const int unlocked = unlockedLevels(levelPrefix);
    for (int level = 1; level <= kLevelButtonsPerWorld; ++level)
        if (Transform* button = transform().find(std::to_string(level)))
            fillButton(*button, level, unlocked, marker);
}

void WorldPanel::fillButton(Transform& button, int level, int unlocked, const Prefab* marker) {
    const bool open = level <= unlocked;
    if (UIButton* control = button.GetComponent<UIButton>()) control->isEnabled = open;
    Transform* labelObject = button.find("Label");
    UILabel* label = labelObject ? labelObject->GetComponent<UILabel>() : nullptr;
    if (label) label->text = open ? std::to_string(level) : "?";
    if (!open) {
        if (labelObject) labelObject->setLocalScale(Vector3(0.0f));
        return;
    }
    if (marker) addRecordMarkers(*marker, button, level);
}

void WorldPanel::addRecordMarkers(const Prefab& marker, const Transform& button, int level) {
    // With 3 stored, markers 0 to 2 turn green while 3 and 4 are grey; 0 leaves all grey, and 5 or
    // more turns all green.
    const int beaten = storedInt({Setting::difBeaten, levelPrefix + std::to_string(level)});
    for (int k = 0; k < kMarkers; ++k) {
        // The copies hang on the panel, not on the button, so the button's local position has to
        // be added to the offset.
        GameObject& copy = Instantiate(marker, Vector3(0.0f), kIdentityRotation, &transform());
        copy.transform().setLocalPosition(button.localPosition() + kFirstMarkerOffset +
                                          Vector3(kMarkerSpacing * k, 0.0f, 0.0f));
        copy.transform().setLocalScale(kMarkerScale);
        if (UISprite* sprite = copy.GetComponent<UISprite>())
            sprite->color = k < beaten ? kBeaten : kNotBeaten;
    }
}
