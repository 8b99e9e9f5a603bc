/*
 * Turns a tap on either button into one step between waves: one hides the upgrade panel and sets
 * the clock running, the other reloads the level. Both taps arrive as an "OnClick" message through
 * the class's table, and each handler needs its singleton before it spends the debounce.
 */
#include "waves/WaveButtons.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/GameScript.h"
#include "waves/GameZephra.h"

namespace {

constexpr float kDebounce = 0.1f;

}  // namespace

const MessageTable& ButtonZephraUpgradesDone::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonZephraUpgradesDone::OnClick>("OnClick");
    return table;
}

void ButtonZephraUpgradesDone::OnClick() {
    GameZephra* waves = GameZephra::s_GameZephra.get();
    if (!waves || !Time::realtimeDebounce(lastClickTime, kDebounce)) return;
    Time::setTimeScale(1.0f);
    if (GameObject* screen = waves->upgradePanel.get()) screen->SetActive(false);
}

const MessageTable& ButtonZephraNext::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonZephraNext::OnClick>("OnClick");
    return table;
}

void ButtonZephraNext::OnClick() {
    GameScript* game = GameScript::s_Game.get();
    if (!game || !Time::realtimeDebounce(lastClickTime, kDebounce)) return;
    game->reloadLevel();
}
