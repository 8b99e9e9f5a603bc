/*
 * Runs a click configured by data: it checks that the button is enabled, debounces, switches the
 * listed objects, sends the named message and finally tells the game manager. Objects are switched
 * before the call, so its receiver finds them already shown or hidden.
 */
#include "input/ButtonGeneric.h"

#include <exception>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "game/GameScript.h"

namespace {

bool buttonEnabled(const ButtonGeneric& button) {
    const UIButton* widget = button.GetComponent<UIButton>();
    // A button without a UIButton counts as enabled.
    return !widget || widget->isEnabled;
}

void setAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects)
        if (GameObject* present = object.get()) present->SetActive(active);
}

void callOperation(const ButtonGeneric& button) {
    if (GameObject* target = button.target.get()) {
        if (button.paramInt == ButtonGeneric::kNoParam)
            target->SendMessage(button.functionName);
        else
            target->SendMessage(button.functionName, button.paramInt);
        return;
    }
    GameScript* game = GameScript::s_Game.get();
    if (!game) {
        Debug::LogWarning("no game manager to call " + button.functionName + " on");
        return;
    }
    // The manager's object gets the name alone; paramInt goes only to an explicit target.
    game->gameObject().SendMessage(button.functionName);
}

}  // namespace

const MessageTable& ButtonGeneric::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonGeneric::OnClick>("OnClick");
    return table;
}

void ButtonGeneric::OnClick() {
    if (!buttonEnabled(*this)) return;
    if (!Time::realtimeDebounce(lastClickTime, kDebounceSeconds)) return;
    // Null entries are skipped. An object in both lists ends up hidden, because hide is applied
    // second.
    setAllActive(show, true);
    setAllActive(hide, false);
    if (!functionName.empty()) {
        // A standard exception from the call is logged and goes no further, so buttonPressed()
        // below still runs.
        try {
            callOperation(*this);
        } catch (const std::exception& failure) {
            Debug::LogError("Exception calling button callback: " + functionName + " - " +
                            failure.what());
        }
    }
    // Whatever the button does, its touch must not also land on the field behind it.
    if (GameScript* game = GameScript::s_Game.get()) game->buttonPressed();
}
