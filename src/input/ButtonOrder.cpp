/*
 * Passes the button's order to the game manager on a click, after setting cancelTap; without a
 * manager it logs a warning and sends nothing.
 */
#include "input/ButtonOrder.h"

#include "engine/Debug.h"
#include "game/GameScript.h"

const MessageTable& ButtonOrder::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonOrder::OnClick>("OnClick");
    return table;
}

void ButtonOrder::OnClick() {
    GameScript* game = GameScript::s_Game.get();
    if (!game) {
        Debug::LogWarning("no game manager for the order button " + name());
        return;
    }
    game->cancelTap = true;
    game->sendOrder(order);
}
