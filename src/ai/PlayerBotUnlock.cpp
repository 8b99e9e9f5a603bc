// The player bot spends its unlock points as a player who wants a stronger army soonest: the
// tank first, since it is the kind the bot fields after infantry, then the cheap foot soldiers,
// the chopper, the artillery and the heroes. It waits until its points cover the next kind of that
// order rather than buying a cheaper one out of turn, and buys through the game's own road: it
// taps the locked unit button and answers yes to the question that opens.
#include <array>
#include <string>

#include "ai/PlayerBot.h"
#include "engine/GameObject.h"
#include "engine/UIControl.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"
#include "game/UnitCatalogue.h"
#include "input/ButtonSelectUnit.h"

namespace {

// Unit ids, as the command bar numbers its buttons.
constexpr std::array kUnlockOrder{4, 2, 1, 3, 5, 6, 7, 8, 9, 10, 11};

const ButtonSelectUnit* unitButton(int id) {
    const UIControl* control = UIControl::findByName("unitButton" + std::to_string(id));
    return control ? control->GetComponent<ButtonSelectUnit>() : nullptr;
}

// The first kind of the order that is still locked; none once all are open.
const ButtonSelectUnit* nextLocked() {
    for (const int id : kUnlockOrder) {
        const ButtonSelectUnit* button = unitButton(id);
        if (button && !button->unlocked) return button;
    }
    return nullptr;
}

}  // namespace

bool PlayerBot::spendUnlockPoints(const GameScript& game) {
    if (GameScript::whichGame != WhichGame::Dunmarch || game.tutorialStep != 0) return false;
    const ButtonSelectUnit* button = nextLocked();
    if (!button || mLevel.unlockAsked == button->unitId) return false;
    if (storedInt(Setting::unlockPoints) < unitKind(button->unitId).unlockCost) return false;
    const UIControl* control = button->GetComponent<UIControl>();
    if (!control) return false;
    mLevel.unlockAsked = button->unitId;
    mLevel.unlockAnswer = true;
    click(control->hitRect().center());
    return true;
}
