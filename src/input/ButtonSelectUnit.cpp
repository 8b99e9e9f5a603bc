/*
 * Runs the command bar's unit buttons, from their set-up by the game manager to the player's
 * click. The manager gives each button its id, price and lock state by its position in the bar,
 * and recolours the icons by what the player can afford. A click then sends messages to the
 * manager's object: a locked button asks for its unlock, an unlocked one makes its unit the active
 * kind and takes the glow from its neighbours.
 */
#include "input/ButtonSelectUnit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <string>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/GameScript.h"

namespace {

const Color kUnlockCostYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);

// Whole units, halves away from zero.
std::string wholeNumber(float value) {
    // Rounded to an integer first, as to_string on a float would print six decimals: 99.5 gives
    // "100".
    return std::to_string(static_cast<long long>(std::round(value)));
}

void showIf(const Ref<UISprite>& widget, bool shown) {
    if (UISprite* sprite = widget.get()) sprite->gameObject().SetActive(shown);
}

bool playingZephra() {
    return GameScript::whichGame == WhichGame::Zephra;
}

}  // namespace

// hideGlow is registered beside the click because the buttons reach each other with it by name,
// through a broadcast.
const MessageTable& ButtonSelectUnit::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&ButtonSelectUnit::OnClick>("OnClick")
                                          .on<&ButtonSelectUnit::hideGlow>("hideGlow");
    return table;
}

// In Zephra the button is open from the start, so a click works even if init() never reaches it.
void ButtonSelectUnit::Awake() {
    if (!playingZephra()) return;
    unlocked = true;
    unitId = 0;
}

void ButtonSelectUnit::init(float cost, bool hero, bool unlockedL, int unitIdL, int unlockCost) {
    if (playingZephra()) {
        unlocked = true;
        unitId = 0;
        return;
    }
    // A button with no lock icon keeps the id and lock state it already has, and its label is left
    // alone.
    if (!lockedIcon) return;
    unitId = unitIdL;
    unlocked = unlockedL;
    showIf(lockedIcon, !unlocked);
    // The try covers only the label, so a failure there still lets the hero icon be set below.
    try {
        UILabel& label = *costLabel;
        // The number changes meaning with the lock: a locked unit with unlock cost 2 shows a
        // yellow 2, and once unlocked its price in white.
        label.text = unlocked ? wholeNumber(cost) : wholeNumber(static_cast<float>(unlockCost));
        label.color = unlocked ? Color::white() : kUnlockCostYellow;
    } catch (const std::exception&) {
        // A button without its price still chooses its kind.
    }
    showIf(heroIcon, hero);
}

void ButtonSelectUnit::hideGlow() {
    if (GameObject* shown = glow.get()) shown->SetActive(false);
}

void ButtonSelectUnit::OnClick() {
    GameScript* game = GameScript::s_Game.get();
    if (!game) {
        Debug::LogWarning("no game manager for the unit button " + name());
        return;
    }
    GameObject& manager = game->gameObject();
    // Returns before anything is deselected, so asking for an unlock leaves the current selection
    // and active kind as they were.
    if (!unlocked) {
        manager.SendMessage("unlockUnit", unitId);
        return;
    }
    game->deselectAllUnitsResetShadow();
    // Type and level go together: a hero has the same type as its basic kind, and only the level
    // tells them apart.
    manager.SendMessage("setActiveUnitType", unitType);
    manager.SendMessage("setActiveUnitLevel", level);
    // The broadcast to the parent reaches this button too, so its own glow is lit afterwards; in
    // the other order it would go dark at once.
    if (Transform* row = transform().parent()) row->gameObject().BroadcastMessage("hideGlow");
    if (GameObject* shown = glow.get()) shown->SetActive(true);
}

// Walks only the buttons the bar has, however many kinds the catalogue lists.
void GameScript::initUnitButtons() {
    if (unitButtons.empty()) return;
    loadUnitUnlocks();
    const std::size_t buttons = std::min<std::size_t>(unitButtons.size(), kUnitCount);
    for (std::size_t at = 0; at < buttons; ++at) {
        ButtonSelectUnit* button = unitButtons[at].get();
        if (!button) continue;
        const int id = static_cast<int>(at);
        button->init(unitPrice(id), unitKind(id).hero, unitUnlocked[at], id, unitUnlockCosts[at]);
    }
}

// A unit the player can afford right now shows bright; the price must be strictly exceeded.
void GameScript::colourUnitButtons() {
    try {
        for (std::size_t id = 0; id < unitButtons.size(); ++id) {
            const int unit = static_cast<int>(id);
            const bool affordable = energy[0] > unitPrice(unit) && unitUnlocked.at(id);
            unitButtons[id]->icon->color = affordable ? Color::white() : Color::black();
        }
    } catch (const std::exception&) {
        // A half-built command bar must not stop the match.
    }
}
